// What a text console needs of its window: scroll bars, a caret and the beep.
#include <gtest/gtest.h>

#include "platform/windows/Caret.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::Point;
using plat::Rect;
using plat::WindowHandle;
namespace msg = plat::msg;
namespace scroll = plat::scroll;

// A console-like window with both scroll bars: client 200 x 100 at 100,100 before the bars.
struct Console {
    // Declared before w, so it is constructed first, ahead of the window's creation.
    wintest::Recorder rec;
    WindowHandle w = wintest::MakeTopLevel("Stdio Window", {100, 100, 300, 200},
                                           plat::style::HScroll | plat::style::VScroll);
    Console()
    {
        plat::ShowWindow(w, plat::ShowCommand::Show);
        wintest::PumpAll();
        // Cleared after showing and pumping, so each test records only the messages its own
        // actions cause.
        rec.Clear();
    }
    // Pumps first so posted scroll requests reach the window, then returns each vertical request
    // as its code (low word) and position (high word), and clears the record so the next call
    // reports only newer requests.
    std::vector<std::pair<uint32_t, int>> Scrolls()
    {
        wintest::PumpAll();
        std::vector<std::pair<uint32_t, int>> out;
        for (const wintest::Seen& s : rec.Of(msg::VScroll))
            out.emplace_back(plat::LowWord(s.wParam), static_cast<int16_t>(plat::HighWord(s.wParam)));
        rec.Clear();
        return out;
    }
};

TEST(ScrollBar, RangeAndPositionAreKeptWithinEachOther)
{
    Console c;
    const int sb = plat::GetMetrics().scrollBarSize;
    // Each bar takes a strip of width sb from the client area, so both sides shrink: 200 - sb by
    // 100 - sb.
    EXPECT_EQ(plat::GetClientRect(c.w), (Rect{0, 0, 200 - sb, 100 - sb}));
    plat::SetScrollRange(c.w, scroll::Vertical, 1, 50);
    // Returns the old position, 1, which is the low end of the range just set; the requested 80 is
    // clamped to the maximum, 50.
    EXPECT_EQ(plat::SetScrollPos(c.w, scroll::Vertical, 80), 1);
    EXPECT_EQ(plat::GetScrollPos(c.w, scroll::Vertical), 50);
    // Shrinking the range to 1..20 pulls the stored position of 50 down to 20.
    plat::SetScrollRange(c.w, scroll::Vertical, 1, 20);
    EXPECT_EQ(plat::GetScrollPos(c.w, scroll::Vertical), 20);
    plat::SetScrollRange(c.w, scroll::Horizontal, 10, 5); // an upside-down range is empty
    // The maximum is raised to the minimum, giving 10..10.
    EXPECT_EQ(plat::GetScrollRange(c.w, scroll::Horizontal), (std::pair<int32_t, int32_t>{10, 10}));
}

TEST(ScrollBar, PressesOnArrowsTrackAndThumbPostScrollRequests)
{
    Console c;
    plat::SetScrollRange(c.w, scroll::Vertical, 0, 100);
    // The vertical bar lies right of the client area: arrows at its ends, track between.
    const Point corner = plat::ClientToScreen(c.w, {0, 0});
    const Rect client = plat::GetClientRect(c.w);
    const int sb = plat::GetMetrics().scrollBarSize;
    // The middle column of the vertical bar, in screen coordinates: the client's right edge plus
    // half a bar width.
    const int x = corner.x + client.right + sb / 2;
    const int top = corner.y, bottom = corner.y + client.bottom;
    plat::Click({x, bottom - 2});
    plat::Click({x, top + 2});
    // Just above the down arrow; with the position at 0 the thumb sits at the top, so this point
    // is track below it.
    plat::Click({x, bottom - sb - 2}); // the track below the thumb
    EXPECT_EQ(c.Scrolls(), (std::vector<std::pair<uint32_t, int>>{{scroll::LineDown, 0},
                                                                  {scroll::EndScroll, 0},
                                                                  {scroll::LineUp, 0},
                                                                  {scroll::EndScroll, 0},
                                                                  {scroll::PageDown, 0},
                                                                  {scroll::EndScroll, 0}}));

    // Dragging the thumb (at the top of the track) to the far end reports the positions.
    const Point thumb{x, top + sb + sb / 2};
    // The move comes first so that the press lands on the thumb.
    plat::InjectMouseMove(thumb);
    plat::InjectMouseButton(plat::MouseButton::Left, true, thumb);
    wintest::PumpAll();
    // Dragging past the bar's bottom end is clamped to the range maximum, 100.
    plat::InjectMouseMove({x, bottom + 50});
    plat::InjectMouseButton(plat::MouseButton::Left, false, {x, bottom + 50});
    EXPECT_EQ(c.Scrolls(),
              (std::vector<std::pair<uint32_t, int>>{
                  {scroll::ThumbTrack, 100}, {scroll::ThumbPosition, 100}, {scroll::EndScroll, 100}}));
    EXPECT_EQ(plat::GetScrollPos(c.w, scroll::Vertical), 0); // the window sets it itself
}

TEST(Caret, BlinksInvertedWhileShownAndGoesWithItsWindow)
{
    Console c;
    const Point origin = plat::ClientToScreen(c.w, {0, 0});
    // Reads the desktop pixel at a client-relative point.
    auto at = [&](int x, int y) { return plat::DesktopPixel(origin.x + x, origin.y + y); };
    const uint8_t paper = at(10, 10);
    ASSERT_EQ(paper, 255);
    // A caret 2 wide and 13 tall at (10, 10) covers x 10..11 and y 10..22, which is why (11, 22)
    // inverts and (12, 10) does not.
    ASSERT_TRUE(plat::CreateCaret(c.w, 2, 13));
    plat::SetCaretPos({10, 10});
    EXPECT_EQ(at(10, 10), paper); // created hidden
    plat::ShowCaret(c.w);
    EXPECT_EQ(at(10, 10), 0); // white inverted
    EXPECT_EQ(at(11, 22), 0);
    EXPECT_EQ(at(12, 10), paper);
    // Each blink period toggles the caret between drawn and undrawn.
    qmtest::Clock().Advance(plat::GetMetrics().caretBlinkMs);
    EXPECT_EQ(at(10, 10), paper); // the off phase
    qmtest::Clock().Advance(plat::GetMetrics().caretBlinkMs);
    EXPECT_EQ(at(10, 10), 0);
    plat::HideCaret(c.w);
    plat::HideCaret(c.w);
    plat::ShowCaret(c.w);
    EXPECT_EQ(at(10, 10), paper); // hidden twice, shown once
    plat::ShowCaret(c.w);
    EXPECT_EQ(at(10, 10), 0);
    EXPECT_FALSE(plat::ShowCaret(c.w)); // already showing

    // A window lying over the caret hides it.
    plat::WindowParams cover;
    cover.className = "Test";
    cover.style = plat::style::Popup | plat::style::Visible;
    cover.rect = plat::Rect::FromSize(origin.x, origin.y, 30, 30);
    const WindowHandle above = plat::CreateWindow(cover);
    // Validating the popup leaves it unpainted, so the desktop shows its own surface there and no
    // caret.
    plat::ValidateRect(above, nullptr);
    EXPECT_EQ(at(10, 10), plat::GetClientTarget(above).surface->At(10, 10));
    plat::DestroyWindow(above);
    // Destroying the caret's window takes the caret with it, so DestroyCaret finds none and
    // returns false.
    plat::DestroyWindow(c.w);
    EXPECT_FALSE(plat::DestroyCaret());
}

TEST(Beep, IsCountedAndHooked)
{
    int heard = 0;
    // The hook runs on every beep, alongside the count.
    plat::SetBeepHook([&] { ++heard; });
    plat::Beep();
    plat::Beep();
    EXPECT_EQ(plat::GetBeepCount(), 2);
    EXPECT_EQ(heard, 2);
}

} // namespace
