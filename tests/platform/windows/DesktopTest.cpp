/*
 * Checks how the desktop composes window surfaces into one palette-indexed picture: stacking
 * order, clipping of children to their parent, owned windows, the frame and caption, the shared
 * palette, PNG output, the area the display presents and the conversion of indexed pixels to
 * 32-bit colour. FillClient paints a window by writing palette indices straight into its client
 * surface, and DesktopPixel reads back the index that ends up at a screen point, so each check
 * compares indices rather than colours.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/windows/Desktop.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::Rect;
using plat::WindowHandle;
namespace msg = plat::msg;

// Fills a window's whole client area with one palette index.
void FillClient(WindowHandle w, uint8_t index)
{
    // The target gives the surface, the client's origin within it and the client size in right and
    // bottom, so each row is filled from origin.x for client.right pixels.
    const plat::ClientTarget t = plat::GetClientTarget(w);
    for (int y = 0; y < t.client.bottom; ++y)
        std::fill_n(t.surface->Row(t.origin.y + y) + t.origin.x, t.client.right, index);
}

// With only Popup and Visible, the client pixels land at the rect's own screen coordinates, which
// the cases below rely on: (150, 150) lies inside lower's {100, 100, 300, 300}.
WindowHandle Popup(Rect r, WindowHandle parent = 0, uint32_t style = plat::style::Popup)
{
    plat::WindowParams params;
    params.className = "Test";
    params.style = style | plat::style::Visible;
    params.rect = r;
    params.parent = parent;
    return plat::CreateWindow(params);
}

TEST(Desktop, ComposesWindowsBottomUpWithChildrenClippedToTheirParent)
{
    wintest::Recorder rec;
    const WindowHandle lower = Popup({100, 100, 300, 300});
    const WindowHandle upper = Popup({200, 200, 400, 400});
    // A child's rect is in its parent's client coordinates: upper starts at (200, 200), so the
    // child covers 350 to 460 across and 350 to 380 down, and its part right of 400 lies outside
    // upper.
    const WindowHandle child = Popup({150, 150, 260, 180}, upper, plat::style::Child); // pokes out right
    const WindowHandle hidden = Popup({0, 0, 50, 50});
    FillClient(lower, 1);
    FillClient(upper, 2);
    FillClient(child, 3);
    // hidden is painted before it is hidden, so the desktop colour at (25, 25) shows that a hidden
    // window's pixels are left out.
    FillClient(hidden, 4);
    plat::ShowWindow(hidden, plat::ShowCommand::Hide);

    const uint8_t desktop = plat::DesktopPixel(10, 10);
    EXPECT_EQ(desktop, 6); // the desktop colour, dark cyan of the system colours
    struct Case {
        int x, y;
        uint8_t index;
    };
    // (299, 299) is lower's last pixel but lies in upper, (199, 199) is just outside upper so
    // lower shows, and (399, 379) is the child's last pixel still inside upper.
    const Case cases[] = {
        {150, 150, 1},       {250, 250, 2}, // the upper window covers the lower one
        {299, 299, 2},       {199, 199, 1},
        {350, 350, 3},       {399, 379, 3}, // the child, in the parent's coordinates
        {401, 360, desktop},                // its part beyond the parent is cut off
        {25, 25, desktop},                  // a hidden window shows nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::DesktopPixel(c.x, c.y), c.index) << c.x << "," << c.y;

    // Bringing lower to the top puts it over upper, so the overlap now shows lower's index.
    plat::BringToTop(lower);
    EXPECT_EQ(plat::DesktopPixel(250, 250), 1);
}

TEST(Desktop, OwnedWindowsShowWithAHiddenOwnerButNotWithAMinimizedOne)
{
    wintest::Recorder rec;
    const WindowHandle border = Popup({0, 0, 800, 600});
    // A popup given a parent is owned by it rather than clipped to it, so main keeps showing at
    // (150, 150) with border hidden.
    const WindowHandle main = Popup({100, 100, 200, 200}, border);
    FillClient(border, 1);
    FillClient(main, 2);
    const uint8_t desktop = 6;
    EXPECT_EQ(plat::DesktopPixel(150, 150), 2);
    EXPECT_EQ(plat::DesktopPixel(10, 10), 1);
    plat::ShowWindow(border, plat::ShowCommand::Hide);
    EXPECT_EQ(plat::DesktopPixel(150, 150), 2);
    EXPECT_EQ(plat::DesktopPixel(10, 10), desktop);
    plat::ShowWindow(border, plat::ShowCommand::Minimize); // minimizing the owner hides what it owns
    EXPECT_EQ(plat::DesktopPixel(150, 150), desktop);
    // A window hidden with its minimized owner is not found under the point either.
    EXPECT_EQ(plat::WindowFromPoint({150, 150}), 0u);
    plat::ShowWindow(border, plat::ShowCommand::Restore);
    EXPECT_EQ(plat::DesktopPixel(150, 150), 2);
}

TEST(Desktop, NonClientPartsAreDrawnAroundTheClientArea)
{
    wintest::Recorder rec;
    // MakeTopLevel's rect is the client area and the frame and caption lie outside it, so (150,
    // 90), above the client's top at 100, falls on the caption.
    const WindowHandle w = wintest::MakeTopLevel("Main", {100, 100, 300, 200});
    plat::ShowWindow(w, plat::ShowCommand::Show);
    FillClient(w, 5);
    const Rect outer = plat::GetWindowRect(w);
    EXPECT_EQ(plat::DesktopPixel(outer.left, outer.top), 255);           // the frame's light edge
    EXPECT_EQ(plat::DesktopPixel(outer.right - 1, outer.bottom - 1), 0); // its dark edge
    EXPECT_EQ(plat::DesktopPixel(150, 90), 4);                           // the active caption, dark blue
    EXPECT_EQ(plat::DesktopPixel(150, 150), 5);
    const WindowHandle other = wintest::MakeTopLevel("Other", {500, 100, 600, 200});
    plat::ShowWindow(other, plat::ShowCommand::Show);
    // Showing the second top-level window activates it, so the first window's caption is drawn
    // inactive.
    EXPECT_EQ(plat::DesktopPixel(150, 90), 248); // now inactive: grey
}

TEST(Desktop, PaletteKeepsTheSystemColoursAndTellsTheWindows)
{
    wintest::Recorder rec;
    const WindowHandle w = Popup({0, 0, 10, 10});
    plat::ColorTable colors{};
    // Entry i asks for red i with no green or blue.
    for (int i = 0; i < 256; ++i)
        colors[i] = {static_cast<uint8_t>(i), 0, 0};
    // The call returns 236 for this table; the repeat below, which changes nothing, returns 0.
    EXPECT_EQ(plat::SetDesktopPalette(colors, w), 236);
    EXPECT_EQ(plat::GetDesktopPalette()[0], (plat::Rgb{0, 0, 0}));
    // Index 255 asked for (255, 0, 0) yet stays white, so the ends of the palette keep the system
    // colours, while index 100 takes the new value.
    EXPECT_EQ(plat::GetDesktopPalette()[255], (plat::Rgb{255, 255, 255}));
    EXPECT_EQ(plat::GetDesktopPalette()[100], (plat::Rgb{100, 0, 0}));
    ASSERT_EQ(rec.Of(msg::PaletteChanged).size(), 1u);
    // The window passed to SetDesktopPalette is named in wParam of the single PaletteChanged
    // message.
    EXPECT_EQ(rec.Of(msg::PaletteChanged)[0].wParam, w);
    // A window's surface takes the new colours, so its index 100 now maps to the new red.
    EXPECT_EQ(plat::GetClientTarget(w).surface->colors[100], (plat::Rgb{100, 0, 0}));

    EXPECT_EQ(plat::SetDesktopPalette(colors, w), 0); // nothing changed: no notice
    EXPECT_EQ(rec.Of(msg::PaletteChanged).size(), 1u);
}

TEST(Desktop, WritesAreasAsPalettePng)
{
    wintest::Recorder rec;
    const WindowHandle w = Popup({0, 0, 40, 30});
    FillClient(w, 9);
    const auto path = qmtest::TempDir() / "desk.png";
    const Rect area{0, 0, 40, 30};
    // The area is in screen coordinates and covers the window's 40 by 30 pixels.
    ASSERT_TRUE(plat::WriteDesktopPng(path, &area));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, which puts the width at byte 16, the height at 20 and the colour type at 25.
    ASSERT_GT(bytes.size(), 33u);
    // Byte 0 of the PNG signature is 0x89, so the letters sit at bytes 1 to 3.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores integers most significant byte first.
    auto be32 = [&](size_t at) {
        return (uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) | (uint8_t(bytes[at + 2]) << 8) |
               uint8_t(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 40u); // width and height of the header chunk
    EXPECT_EQ(be32(20), 30u);
    EXPECT_EQ(bytes[25], 3); // colour type: palette
    const Rect nothing{900, 900, 950, 950};
    // An area with no desktop pixels in it fails, and so does a path into a folder that does not
    // exist; that second call passes no area.
    EXPECT_FALSE(plat::WriteDesktopPng(path, &nothing));
    EXPECT_FALSE(plat::WriteDesktopPng(qmtest::TempDir() / "missing" / "x.png"));
}

TEST(Desktop, PresentedAreaIsTheMainWindowsMenuStripAndClientArea)
{
    wintest::Recorder rec;
    // Before any main window is shown, the presented area is the whole 800 by 600 desktop.
    EXPECT_EQ(plat::GetPresentedArea(), (Rect{0, 0, 800, 600}));
    // Neither this popup nor the modal-frame box below becomes the presented window, as the checks
    // after the box show.
    const WindowHandle tool = Popup({0, 0, 50, 50});
    (void)tool;
    // A message box up before the program shows its window (a report at start-up) is shown at
    // its size on the screen, not as the program's screen filling the display.
    plat::WindowParams box;
    box.className = "Test";
    box.style = plat::style::Caption | plat::style::DialogFrame | plat::style::Visible;
    box.exStyle = plat::exstyle::DialogModalFrame;
    box.rect = {300, 250, 500, 350};
    plat::CreateWindow(box);
    EXPECT_EQ(plat::GetPresentedWindow(), 0u);
    EXPECT_EQ(plat::GetPresentedArea(), (Rect{0, 0, 800, 600}));
    const WindowHandle main = wintest::MakeTopLevel("Main", {80, 60, 720, 540});
    // Showing the captioned top-level window makes it the presented window, and the area follows
    // its rect.
    plat::ShowWindow(main, plat::ShowCommand::Show);
    EXPECT_EQ(plat::GetPresentedWindow(), main);
    EXPECT_EQ(plat::GetPresentedArea(), (Rect{80, 60, 720, 540}));
}

TEST(Desktop, ConvertsThroughTheColourTableAlikeOnEitherPath)
{
    // Widths around the 64 pixels the wide path takes at once, top-down and bottom-up rows,
    // output rows longer than the picture (what lies past the width stays).
    struct Case {
        int width, height;
        bool bottomUp;
    } cases[] = {{1, 1, false},  {63, 2, false}, {64, 3, true},
                 {65, 2, false}, {130, 3, true}, {640, 2, false}};
    // A fixed seed makes the random colours and pixels the same on every run.
    std::mt19937 random(50);
    for (const Case& c : cases) {
        plat::Surface surface(c.width, c.height, c.bottomUp);
        // Four random values fill the colour's four members; the expected pixels use only red,
        // green and blue.
        for (plat::Rgb& colour : surface.colors)
            colour = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                      static_cast<uint8_t>(random()), static_cast<uint8_t>(random())};
        for (uint8_t& pixel : surface.pixels)
            pixel = static_cast<uint8_t>(random());
        // Three spare words end each output row and must keep their fill value 0x12345678, which
        // catches writes past the width.
        const size_t pitch = static_cast<size_t>(c.width) + 3;
        std::vector<uint32_t> expected(pitch * static_cast<size_t>(c.height), 0x12345678u);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Expected rows follow At's y, so the converter must order its output rows as At
                // does for either storage order.
                const plat::Rgb& colour = surface.colors[surface.At(x, y)];
                expected[static_cast<size_t>(y) * pitch + static_cast<size_t>(x)] =
                    0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
            }
        for (const bool wide : {false, true}) {
            // Both paths run on the same surface and must each produce the expected words.
            plat::detail::UseWideConversion(wide);
            std::vector<uint32_t> out(expected.size(), 0x12345678u);
            plat::ConvertToRgb32(surface, out.data(), pitch);
            EXPECT_EQ(out, expected) << c.width << " x " << c.height << (wide ? ", wide" : "");
        }
        // The wide path is left switched on when each case ends.
        plat::detail::UseWideConversion(true);
    }
}

} // namespace
