/*
 * Builds the blank cover screen shown while a module is being built. Layout places a centred
 * picture with text over it, paints at once, sets the busy cursor and disables the menu bar. The
 * destructor enables the bar again.
 */
#include "game/base/ModuleBackFrm.h"

#include "engine/controls/ImageWnd.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Str.h"
#include "engine/graphics/ImgSet.h"
#include "game/base/GameImages.h"

namespace {

constexpr uint32_t kTextColor = 224;
constexpr int32_t kBusyCursor = 3;

} // namespace

CModuleBackFrm::CModuleBackFrm(int32_t id, const CRect& rect, uint32_t color, uint32_t borderBits)
    : CColorWnd(id, rect, color, borderBits)
{
    // Taking input lets the cover have the mouse for as long as it stands.
    SetTakesInput(true);
}

CModuleBackFrm::~CModuleBackFrm()
{
    // Only a bar this frame disabled is enabled again; when Layout found no menu bar, nothing is
    // touched.
    if (menuDisabled_)
        EnableMenuBar(true);
}

void CModuleBackFrm::Layout(int32_t imageId, std::unique_ptr<CStr> text, int16_t fontId)
{
    const int16_t ownerZ = GetParent() ? GetParent()->GetZ() : 0;
    // Keeps its position but sits 200 below its parent's depth; for example, a parent at depth 0
    // puts it at -200, the picture at -203 and the text at -206.
    MoveTo(GetH(), GetV(), static_cast<int16_t>(ownerZ - 200));
    if (std::unique_ptr<CImgSet> image = LoadImage("CBMP", 0, imageId, false, 0)) {
        CRect size;
        image->GetImageRect(size, 0);
        const CRect& bounds = GetBounds();
        // Centres the picture in the frame; for example, a frame at left 0 that is 640 wide and a
        // picture 300 wide give h = 0 + (640 - 300) / 2 = 170.
        const auto h = static_cast<int16_t>(bounds.GetLeft() + (bounds.GetWidth() - size.GetWidth()) / 2);
        const auto v = static_cast<int16_t>(bounds.GetTop() + (bounds.GetHeight() - size.GetHeight()) / 2);
        picture_ = new CImageWnd(-2, CPoint(h, v), image.release(), 0, 0, true);
        picture_->MoveTo(h, v, static_cast<int16_t>(GetZ() - 3));
        AddChild(picture_, false);
    }
    if (text) {
        CRect area = picture_ ? picture_->GetDrawnRect() : GetBounds();
        // The text area is inset from the picture, or from the frame when no picture loaded: 70
        // from the top, 80 from the bottom and 20 on each side (Set takes top, left, bottom,
        // right).
        area.Set(static_cast<int16_t>(area.GetTop() + 70), static_cast<int16_t>(area.GetLeft() + 20),
                 static_cast<int16_t>(area.GetBottom() - 80), static_cast<int16_t>(area.GetRight() - 20));
        text_ = new CTextFrame(-2, area, std::move(text), fontId, false, false);
        text_->MoveTo(area.GetLeft(), area.GetTop(),
                      static_cast<int16_t>((picture_ ? picture_->GetZ() : GetZ()) - 3));
        text_->SetHJust(1);
        text_->SetVJust(1);
        text_->SetTextColor(kTextColor);
        AddChild(text_, false);
    }
    // Paints and updates now so the cover is on screen before the caller goes on to build the
    // module.
    Draw(true);
    UpdateWindow();
    SetCursor(kBusyCursor);
    if (CMenuBar* bar = GetMenuBar()) {
        bar->Enable(false);
        menuDisabled_ = true;
    }
}
