/*
 * Renders an engine window off-screen and captures its pixels as an indexed image.
 * LoadScreenPalette finds a colour table, and InitScreenFonts sets up drawing fonts. ShowingWindow
 * turns a built template into a window held by a unique_ptr. ShowScreen creates and paints that
 * window and dispatches waiting messages. TakeScreen reads the client area back along with the
 * palette's 256 colours; it needs the window's surface, so it follows ShowScreen.
 */
#include "tools/ScreenPicture.h"

#include <stdexcept>
#include <string>

#include "engine/controls/Frame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/FontList.h"
#include "engine/graphics/Palette.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RsrcBlock.h"
#include "platform/Platform.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Window.h"

namespace {

constexpr uint32_t kEveryLibrary = 0xFFFFFFFFu;

// The lowest number of a "CLT" in any library.
std::optional<int32_t> LowestPalette()
{
    std::optional<int32_t> lowest;
    // Walks every library in the manager's list and asks each for CLT numbers by index until its
    // status is no longer ok. The id is used only while the status stays ok, and the smallest one
    // seen is kept.
    for (CLibNode* node = GetLibMgr()->GetFirstNode(); node; node = node->next) {
        CResLib& lib = *node->library;
        for (int16_t i = 0; i < INT16_MAX; ++i) {
            const int32_t id = lib.GetResourceId("CLT", i);
            if (lib.GetStatus() != kLibOk)
                break;
            if (!lowest || id < *lowest)
                lowest = id;
        }
    }
    return lowest;
}

// The client area's rows as the window's own surface holds them.
std::vector<uint8_t> SurfaceRows(const plat::ClientTarget& target, int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        // origin offsets the client area within the window's surface.
        const uint8_t* row = target.surface->Row(target.origin.y + y) + target.origin.x;
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// The client area's rows as the desktop composes them with the window's widgets, which paint
// their own windows.
std::vector<uint8_t> ComposedRows(CWind& window, int width, int height)
{
    // The client corner, in screen coordinates, picks which desktop area is composed.
    const plat::Point corner = plat::ClientToScreen(window.GetHwnd(), {0, 0});
    plat::Surface composed(width, height);
    plat::ComposeArea(composed, plat::Rect::FromSize(corner.x, corner.y, width, height));
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = composed.Row(y);
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

} // namespace

std::unique_ptr<CPalette> LoadScreenPalette(std::optional<int32_t> id)
{
    // With no id given, the lowest-numbered CLT in any library is used.
    if (!id)
        id = LowestPalette();
    if (!id)
        throw std::runtime_error("no colour table: the libraries hold no CLT");
    std::unique_ptr<CRsrcBlock> table = GetLibMgr()->LoadResource("CLT", *id, kEveryLibrary, false);
    if (!table)
        throw std::runtime_error("no resource CLT " + std::to_string(*id));
    // The block is released, so table no longer deletes it.
    return std::make_unique<CPalette>(table.release());
}

std::vector<PngColor> PaletteColours(CPalette& palette)
{
    std::vector<PngColor> colours;
    for (int i = 0; i < 256; ++i) {
        PngColor c;
        palette.GetEntry(i, &c.r, &c.g, &c.b);
        colours.push_back(c);
    }
    return colours;
}

void InitScreenFonts()
{
    FontList fonts;
    // Falls back to InitFonts(nullptr) when no font list loads.
    if (LoadFontList(fonts))
        CDrawEnv::InitFonts(&fonts);
    else
        CDrawEnv::InitFonts(nullptr);
}

std::unique_ptr<CWind> ShowingWindow(CBaseObj* built)
{
    // A built window with no first frame is deleted and gives null. A bare frame is wrapped in a
    // new top-level off-screen window, and anything else is deleted. Every path either returns
    // built inside the unique_ptr or deletes it.
    if (auto* window = dynamic_cast<CWind*>(built)) {
        if (!window->GetFirstFrame()) {
            delete window;
            return nullptr;
        }
        return std::unique_ptr<CWind>(window);
    }
    auto* root = dynamic_cast<CFrame*>(built);
    if (!root) {
        delete built;
        return nullptr;
    }
    return std::make_unique<CWind>(CWind::kTypeTopLevel, root, nullptr, CWind::kFlagOffScreen);
}

void DispatchWaiting()
{
    plat::PlatMessage message;
    // Handles at most 10000 messages, so messages that keep arriving cannot keep the tool here.
    // Each dispatch runs inside its own CDispatchScope.
    for (int n = 0; n < 10000 && plat::PeekWindowMessage(message, true); ++n) {
        CDispatchScope pass;
        plat::DispatchWindowMessage(message);
    }
}

void ShowScreen(CWind& window, CPalette& palette)
{
    uint32_t exStyle = 0;
    uint32_t style = window.GetStyle(exStyle);
    if (style == 0) // a template window: a plain popup will do for a picture
        style = plat::style::Popup;
    // The window is only now created, using its own type and the style chosen above.
    window.Create(window.GetType(), nullptr, style, exStyle, nullptr);
    window.SetPalette(&palette);
    window.ShowWnd();
    window.Redraw(nullptr);
    DispatchWaiting();
}

IndexedImage TakeScreen(CWind& window, CPalette& palette)
{
    // Waiting messages are dispatched once more before the surface is read.
    DispatchWaiting();
    const plat::ClientTarget target = plat::GetClientTarget(window.GetHwnd());
    if (!target.surface)
        throw std::runtime_error("the window has no picture");
    IndexedImage image;
    image.width = target.client.Width();
    image.height = target.client.Height();
    // A client area with no width or no height cannot make a picture.
    if (image.width < 1 || image.height < 1)
        throw std::runtime_error("the screen's root frame is empty");
    // With no child windows the window's own surface is read directly. With children, the desktop
    // composes the area so their pixels are included.
    image.pixels = plat::GetChildren(window.GetHwnd()).empty()
                       ? SurfaceRows(target, image.width, image.height)
                       : ComposedRows(window, image.width, image.height);
    image.palette = PaletteColours(palette);
    return image;
}
