/*
 * Builds the catch window. Setup loads the picture with transparent drawing, places it, may add a
 * centred text frame inside it, and disables the menu bar. AddButtons lays three buttons against
 * the window's drawn rect: keep in the middle, let go to its left, ask to its right. Button
 * presses come back to HandleMessage, which enables the bar again and sends the id on to the
 * receiver Setup stored. The destructor enables the bar if no button did.
 */
#include "game/action/catch/PlayImage.h"

#include <memory>

#include "engine/controls/MenuBar.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/imagectl/ImgBtnWnd.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "game/base/GameImages.h"

namespace {

// Returns null when the image does not load; every caller checks for that.
std::unique_ptr<CImgSet> LoadPicture(int32_t id)
{
    std::unique_ptr<CImgSet> image = LoadImage("CBMP", 0, id, false, 0);
    if (image)
        image->SetDrawProc(DrawTransparent);
    return image;
}

} // namespace

CPlayImage::CPlayImage(int32_t id, const CPoint& placement)
    : CImageWnd(id, CPoint(0, 0), placement.GetH(), placement.GetV())
{
    SetTakesInput(false);
}

CPlayImage::~CPlayImage()
{
    // Covers a window removed while it still waits for a button; without this the menu bar would
    // stay disabled.
    if (barDisabled_)
        EnableMenuBar(true);
}

void CPlayImage::SetOwner(CBaseObj* owner)
{
    // Worked out before the base call changes the owner, so the window registers only when it
    // moves to a new, non-null owner; setting the same owner twice registers once.
    const bool fresh = owner && owner != GetOwner();
    CImageWnd::SetOwner(owner);
    if (fresh)
        RegisterLiveObject(this);
}

bool CPlayImage::HandleMessage(CMessage& message, CBaseObj*)
{
    const int32_t id = message.GetId();
    // Clearing barDisabled_ keeps the destructor from enabling the bar a second time. The receiver
    // can be null before Setup, and then only the bar is enabled.
    if (id == kMsgKeep || id == kMsgLetGo || id == kMsgAsk) {
        EnableMenuBar(true);
        barDisabled_ = false;
        if (receiver_)
            SendMsg(*receiver_, id, 0, 0, this);
    }
    return true;
}

void CPlayImage::Setup(CFrame* receiver, int32_t pictureId, const CStr* text)
{
    CBusyCursor busy;
    receiver_ = receiver;
    SetImages(LoadPicture(pictureId).release(), true);
    MoveTo(GetDrawnRect().GetLeft(), GetDrawnRect().GetTop(), -10);
    if (text) {
        const CRect& r = GetDrawnRect();
        // The text sits 30 in from the top, 20 in from each side and 80 above the bottom; a 300 by
        // 200 window at the origin gives text from 20 to 280 across and from 30 to 120 down.
        const CRect inside(static_cast<int16_t>(r.GetTop() + 30), static_cast<int16_t>(r.GetLeft() + 20),
                           static_cast<int16_t>(r.GetBottom() - 80), static_cast<int16_t>(r.GetRight() - 20));
        auto* frame =
            new CTextFrame(-2, inside, std::make_unique<CStr>(text->GetText()), kTextStyle, true, false);
        frame->SetHJust(kJustifyCenter);
        frame->SetTextColor(kTextColour);
        frame->MoveTo(inside.GetLeft(), inside.GetTop(), 0);
        AddChild(frame, false);
    }
    EnableMenuBar(false);
    barDisabled_ = true;
}

void CPlayImage::AddButtons()
{
    CBusyCursor busy;
    std::unique_ptr<CImgSet> keep = LoadPicture(kKeepImage);
    std::unique_ptr<CImgSet> letGo = LoadPicture(kLetGoImage);
    std::unique_ptr<CImgSet> ask = LoadPicture(kAskImage);
    // The buttons come as a set of three or not at all; images already loaded are freed by their
    // unique_ptrs.
    if (!keep || !letGo || !ask)
        return;
    CRect size;
    keep->GetImageRect(size, 0);
    const CRect& r = GetDrawnRect();
    // Each button's top is this line minus its own height, so all three buttons end kButtonLift
    // above the window's bottom.
    const auto bottom = static_cast<int16_t>(r.GetBottom() - kButtonLift);
    // Keep is centred. With the window's left at 100, a width of 300, keep 60 wide and let go 50
    // wide, keep goes to 220, let go to 220-4-50=166 and ask to 220+60+4=284.
    const auto keepLeft = static_cast<int16_t>(r.GetLeft() + (r.GetWidth() - size.GetWidth()) / 2);
    CRect letGoSize;
    letGo->GetImageRect(letGoSize, 0);
    CRect askSize;
    ask->GetImageRect(askSize, 0);
    struct Button {
        std::unique_ptr<CImgSet>& image;
        int32_t message;
        int16_t left;
        int16_t height;
    } buttons[] = {
        {keep, kMsgKeep, keepLeft, size.GetHeight()},
        {letGo, kMsgLetGo, static_cast<int16_t>(keepLeft - kButtonGap - letGoSize.GetWidth()),
         letGoSize.GetHeight()},
        {ask, kMsgAsk, static_cast<int16_t>(keepLeft + size.GetWidth() + kButtonGap), askSize.GetHeight()},
    };
    for (Button& b : buttons) {
        auto* button = new CImgBtnWnd(-2, CPoint(b.left, static_cast<int16_t>(bottom - b.height)), b.message,
                                      this, 2, b.image.release(), 0, 0);
        AddChild(button, true);
    }
}
