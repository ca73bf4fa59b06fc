/*
 * Exercises the platform window layer: frame geometry from styles, creation and its refusals,
 * class registration, destruction order, z-order, hit testing, per-window data, show states,
 * moving, sizing and system commands. Most tests create windows through the WindowTestKit helpers
 * with a Recorder that logs the messages each window receives, so expectations compare message
 * lists and rectangles. The expected rectangles follow one set of frame sizes: a 3-pixel fixed
 * border, 4 for a resizable frame, 1 for a thin border, a 19-pixel caption and menu bar, and a
 * 15-pixel tool-window caption.
 */
#include <gtest/gtest.h>

#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::Rect;
using plat::WindowHandle;
namespace msg = plat::msg;
namespace style = plat::style;

TEST(Window, OuterRectangleFollowsTheStyle)
{
    struct Case {
        const char* what;
        uint32_t style;
        uint32_t exStyle;
        bool menu;
        Rect outer;
    };
    const Rect client{100, 100, 740, 580};
    // For "caption" the sides and bottom grow by 3 (97, 743, 583) and the top by 3+19 (78). A menu
    // takes 19 more (59), a resizable frame is 4 (96, and 77 on top), and a tool window's caption
    // is 15 (82).
    const Case cases[] = {
        {"caption", style::Caption | style::SysMenu, 0, false, {97, 78, 743, 583}},
        {"caption and menu", style::Caption | style::SysMenu, 0, true, {97, 59, 743, 583}},
        {"resizable", style::Caption | style::ThickFrame, 0, false, {96, 77, 744, 584}},
        {"thin popup", style::Popup | style::Border, 0, false, {99, 99, 741, 581}},
        {"bare popup", style::Popup, 0, true, {100, 81, 740, 580}},
        {"tool window", style::Popup | style::Caption, plat::exstyle::ToolWindow, false, {97, 82, 743, 583}},
        {"child ignores a menu", style::Child, 0, true, client},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::OuterRectForClient(client, c.style, c.exStyle, c.menu), c.outer) << c.what;

    // The 640 x 480 main window with caption and menu fits the 800 x 600 screen.
    const Rect main = plat::OuterRectForClient({0, 0, 640, 480}, style::Caption | style::SysMenu, 0, true);
    // 640+3+3 = 646 wide, and 480+3+19+19+3 = 524 high, under the 600-pixel screen height.
    EXPECT_EQ(main.Width(), 646);
    EXPECT_EQ(main.Height(), 524);
    EXPECT_LE(main.Height(), plat::GetMetrics().screenHeight);
}

TEST(Window, CreationSendsCreateAndSizeAndLeavesTheClientAreaInvalid)
{
    wintest::Recorder rec;
    // The rectangle given is the client area in screen coordinates; the outer rect below is it
    // grown by the 3-pixel border and the 19-pixel caption (60-22 = 38).
    const WindowHandle w = wintest::MakeTopLevel("Main", {80, 60, 720, 540});
    ASSERT_NE(w, 0u);
    // Only Create and Size arrive on creation, and Size packs the 640 x 480 client size into
    // lParam.
    EXPECT_EQ(rec.Messages(w), (std::vector<uint32_t>{msg::Create, msg::Size}));
    EXPECT_EQ(rec.Of(msg::Size)[0].lParam, plat::PackWords(640, 480));
    EXPECT_EQ(plat::GetClientRect(w), (Rect{0, 0, 640, 480}));
    EXPECT_EQ(plat::GetWindowRect(w), (Rect{77, 38, 723, 543}));
    EXPECT_EQ(plat::ClientToScreen(w, {0, 0}), (plat::Point{80, 60}));
    // A new window's whole client area waits to be painted, and the window stays hidden until
    // shown.
    EXPECT_EQ(plat::GetUpdateRect(w), (Rect{0, 0, 640, 480}));
    EXPECT_FALSE(plat::IsVisible(w));
    EXPECT_EQ(plat::GetTitle(w), "Main");
    EXPECT_EQ(plat::GetClassName(w), "Test");
}

TEST(Window, CreationIsRefusedWithoutClassParentOrConsent)
{
    wintest::Recorder rec;
    plat::WindowParams params;
    params.className = "Nope";
    // No class named "Nope" is registered, so creation returns 0.
    EXPECT_EQ(plat::CreateWindow(params), 0u);

    params.className = "TEST"; // class names match without regard to case
    params.style = style::Child;
    params.parent = 12345;
    // A child needs a parent that is a window, and 12345 is not one.
    EXPECT_EQ(plat::CreateWindow(params), 0u);

    // A Create handler returning -1 refuses the window. Creation returns 0, yet the window was
    // made and receives Destroy, so the handle taken from the log no longer names a window.
    rec.SetHandler([](WindowHandle, uint32_t m, uintptr_t, intptr_t) -> std::optional<intptr_t> {
        return m == msg::Create ? std::optional<intptr_t>(-1) : std::nullopt;
    });
    params.style = style::Popup;
    params.parent = 0;
    EXPECT_EQ(plat::CreateWindow(params), 0u);
    ASSERT_FALSE(rec.Of(msg::Destroy).empty());
    EXPECT_FALSE(plat::IsWindow(rec.Of(msg::Destroy)[0].window));
}

TEST(Window, ClassesAreUniqueAndStayWhileTheirWindowsLive)
{
    wintest::Recorder rec("Shared");
    plat::WindowClass dup;
    dup.name = "SHARED";
    dup.proc = plat::DefaultWindowProc;
    // Registration compares names without case, so "SHARED" clashes with the Recorder's "Shared".
    EXPECT_FALSE(plat::RegisterWindowClass(dup));
    const WindowHandle w = wintest::MakeTopLevel("A", {0, 0, 10, 10}, 0, 0, "Shared");
    // A class cannot be unregistered while a window of it lives; after the window goes it can be,
    // once.
    EXPECT_FALSE(plat::UnregisterWindowClass("shared"));
    plat::DestroyWindow(w);
    EXPECT_TRUE(plat::UnregisterWindowClass("shared"));
    EXPECT_FALSE(plat::UnregisterWindowClass("shared"));
}

TEST(Window, DestroyTakesOwnedWindowsFirstThenTheWindowBeforeItsChildren)
{
    wintest::Recorder rec;
    const WindowHandle main = wintest::MakeTopLevel("Main", {0, 0, 200, 200});
    const WindowHandle child = wintest::MakeChild(main, {10, 10, 50, 50});
    const WindowHandle grandchild = wintest::MakeChild(child, {1, 1, 5, 5});
    const WindowHandle owned = wintest::MakeTopLevel("Dialog", {20, 20, 60, 60}, 0, child);
    const WindowHandle other = wintest::MakeTopLevel("Other", {300, 300, 400, 400});
    // The owner passed in is the child, yet the owner recorded is the child's top-level window.
    EXPECT_EQ(plat::GetOwner(owned), main); // the owner is always a top-level window
    EXPECT_EQ(plat::GetParent(grandchild), child);
    EXPECT_EQ(plat::GetTopLevel(grandchild), main);
    plat::ShowWindow(other, plat::ShowCommand::Show);
    plat::ShowWindow(main, plat::ShowCommand::Show);
    // Focus sits deep in the tree that is destroyed, so destroying main has to move activation to
    // a window that is left.
    plat::SetFocus(grandchild);
    rec.Clear();

    EXPECT_TRUE(plat::DestroyWindow(main));
    std::vector<WindowHandle> order;
    for (const wintest::Seen& s : rec.Of(msg::Destroy))
        order.push_back(s.window);
    // Destroy reaches the owned window first, then the window itself, then its children from the
    // top down.
    EXPECT_EQ(order, (std::vector<WindowHandle>{owned, main, child, grandchild}));
    for (WindowHandle h : {main, child, grandchild, owned})
        EXPECT_FALSE(plat::IsWindow(h));
    EXPECT_EQ(plat::GetFocus(), other); // the activation went to the window left
    EXPECT_EQ(plat::GetActiveWindow(), other);
    // Destroying a handle that no longer names a window returns false.
    EXPECT_FALSE(plat::DestroyWindow(main));
}

TEST(Window, ZOrderKeepsTopMostWindowsAboveAndOwnedWindowsAboveTheirOwner)
{
    wintest::Recorder rec;
    const WindowHandle a = wintest::MakeTopLevel("A", {0, 0, 10, 10});
    const WindowHandle topMost = wintest::MakeTopLevel("T", {0, 0, 10, 10});
    plat::SetTopMost(topMost, true);
    const WindowHandle b = wintest::MakeTopLevel("B", {0, 0, 10, 10});
    const WindowHandle ownedByA = wintest::MakeTopLevel("O", {0, 0, 10, 10}, 0, a);
    // The list runs from bottom to top: the top-most window stays last, and each new plain window
    // goes above the other plain ones but below it.
    EXPECT_EQ(plat::GetTopLevelWindows(), (std::vector<WindowHandle>{a, b, ownedByA, topMost}));

    // Raising b takes it above ownedByA but not above the top-most window.
    plat::BringToTop(b);
    EXPECT_EQ(plat::GetTopLevelWindows(), (std::vector<WindowHandle>{a, ownedByA, b, topMost}));
    plat::BringToTop(a); // the owned window comes along, above it
    EXPECT_EQ(plat::GetTopLevelWindows(), (std::vector<WindowHandle>{b, a, ownedByA, topMost}));
    // Cleared of top-most, T is a plain window, so raising b takes b above everything.
    plat::SetTopMost(topMost, false);
    plat::BringToTop(b);
    EXPECT_EQ(plat::GetTopLevelWindows(), (std::vector<WindowHandle>{a, ownedByA, topMost, b}));
    // A window owned by a top-most window (a dialog over a store's window) stands above it,
    // made and raised alike, and no plain window raised later comes between them.
    plat::SetTopMost(topMost, true);
    const WindowHandle ownedByTopMost = wintest::MakeTopLevel("D", {0, 0, 10, 10}, 0, topMost);
    plat::BringToTop(b);
    // Setting top-most again lifts T to the top, and D is made above it; raising b stops below T,
    // so nothing comes between T and D.
    EXPECT_EQ(plat::GetTopLevelWindows(),
              (std::vector<WindowHandle>{a, ownedByA, b, topMost, ownedByTopMost}));
    plat::BringToTop(ownedByTopMost);
    // Raising a carries ownedByA along above it, and both stay below the top-most pair.
    plat::BringToTop(a);
    EXPECT_EQ(plat::GetTopLevelWindows(),
              (std::vector<WindowHandle>{b, a, ownedByA, topMost, ownedByTopMost}));
}

TEST(Window, ChildrenAreFoundOnlyInsideTheirParentsClientArea)
{
    wintest::Recorder rec;
    const WindowHandle main = wintest::MakeTopLevel("Main", {100, 100, 300, 300});
    plat::ShowWindow(main, plat::ShowCommand::Show);
    // Child rectangles are in the parent's client coordinates: 150 plus the client's 100 is 250 on
    // the screen, so the child runs past the client's right and bottom edges at 300.
    const WindowHandle child = wintest::MakeChild(main, {150, 150, 250, 250}); // half outside
    const WindowHandle off = wintest::MakeChild(main, {0, 0, 20, 20});
    plat::EnableWindow(off, false);

    EXPECT_EQ(plat::WindowFromPoint({260, 260}), child);
    // (310,310) is past main's outer edge at 303, so no window is found.
    EXPECT_EQ(plat::WindowFromPoint({310, 310}), 0u); // beyond the parent: the desktop
    EXPECT_EQ(plat::WindowFromPoint({299, 260}), child);
    // x = 300 is still inside the child's rectangle but outside the parent's client area, so the
    // point belongs to main's frame.
    EXPECT_EQ(plat::WindowFromPoint({300, 260}), main); // the parent's frame, not the child
    // The disabled child covers (105,105) on the screen (client 0..20 plus 100), yet main is
    // returned.
    EXPECT_EQ(plat::WindowFromPoint({105, 105}), main); // a disabled child lets the point through
    EXPECT_EQ(plat::GetWindowRect(child), (Rect{250, 250, 350, 350}));
}

TEST(Window, ObjectMapAndExtraDataArePerWindow)
{
    plat::WindowClass cls;
    cls.name = "Extra";
    cls.proc = plat::DefaultWindowProc;
    // Each window of this class gets 16 bytes of extra data.
    cls.extraBytes = 16;
    ASSERT_TRUE(plat::RegisterWindowClass(cls));
    const WindowHandle a = wintest::MakeTopLevel("A", {0, 0, 10, 10}, 0, 0, "Extra");
    const WindowHandle b = wintest::MakeTopLevel("B", {0, 0, 10, 10}, 0, 0, "Extra");
    int objectA = 0;
    plat::SetWindowObject(a, &objectA);
    EXPECT_EQ(plat::GetWindowObject(a), &objectA);
    // The object pointer is kept per window and starts null.
    EXPECT_EQ(plat::GetWindowObject(b), nullptr);

    EXPECT_TRUE(plat::SetWindowExtra(a, 8, 0xDEADBEEF));
    EXPECT_EQ(plat::GetWindowExtra(a, 8), 0xDEADBEEFu);
    // b's extra bytes start at zero, and a's write does not reach them.
    EXPECT_EQ(plat::GetWindowExtra(b, 8), 0u);
    EXPECT_FALSE(plat::SetWindowExtra(a, 9, 1)); // would run past the 16 bytes
    EXPECT_FALSE(plat::SetWindowExtra(a, -1, 1));
    plat::DestroyWindow(a);
    // Destroying the window drops its object pointer.
    EXPECT_EQ(plat::GetWindowObject(a), nullptr);
}

TEST(Window, ShowHideMinimizeMaximizeAndRestore)
{
    wintest::Recorder rec;
    const WindowHandle a = wintest::MakeTopLevel("A", {100, 100, 300, 200}, style::ThickFrame);
    const WindowHandle b = wintest::MakeTopLevel("B", {100, 100, 300, 200}, style::ThickFrame);
    plat::ShowWindow(a, plat::ShowCommand::Show);
    EXPECT_EQ(plat::GetActiveWindow(), a);
    // b becomes visible without taking activation from a, and the call returns false here.
    EXPECT_FALSE(plat::ShowWindow(b, plat::ShowCommand::ShowNoActivate));
    EXPECT_TRUE(plat::IsVisible(b));
    EXPECT_EQ(plat::GetActiveWindow(), a);

    rec.Clear();
    plat::ShowWindow(a, plat::ShowCommand::Maximize);
    const auto sizes = rec.Of(msg::Size);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, plat::size::Maximized);
    // Maximized, the frame lies just off the screen and the caption fills the top.
    EXPECT_EQ(plat::GetWindowRect(a), (Rect{-4, -4, 804, 604}));
    EXPECT_EQ(sizes[0].lParam, plat::PackWords(800, 600 - 19));
    // Maximizing asks the window for its limits through GetMinMaxInfo, and exactly one Size
    // arrives, flagged Maximized.
    EXPECT_FALSE(rec.Of(msg::GetMinMaxInfo).empty());
    plat::ShowWindow(a, plat::ShowCommand::Restore);
    // Restore brings back the 200 x 100 client area the window was made with.
    EXPECT_EQ(plat::GetClientRect(a), (Rect{0, 0, 200, 100}));

    plat::ShowWindow(a, plat::ShowCommand::Minimize);
    EXPECT_TRUE(plat::IsMinimized(a));
    // Minimizing the active window passes activation to b, the other window shown.
    EXPECT_EQ(plat::GetActiveWindow(), b);
    EXPECT_EQ(plat::GetClientRect(a), (Rect{0, 0, 200, 100})); // a minimized window keeps its size
    plat::ShowWindow(b, plat::ShowCommand::Hide);
    EXPECT_FALSE(plat::IsVisible(b));
    EXPECT_EQ(plat::GetActiveWindow(), 0u); // nothing shown is left to activate
}

TEST(Window, MoveAndResizeReportAndInvalidate)
{
    wintest::Recorder rec;
    const WindowHandle w = wintest::MakeTopLevel("W", {10, 10, 110, 60});
    // The whole area is validated first, so any invalid area later can only come from the move or
    // the resize.
    plat::ValidateRect(w, nullptr);
    rec.Clear();
    plat::MoveWindowTo(w, 50, 50);
    EXPECT_EQ(rec.Messages(w), (std::vector<uint32_t>{msg::Move}));
    // MoveWindowTo places the outer corner at (50,50), while Move reports the client origin, 50+3
    // and 50+22.
    EXPECT_EQ(rec.Of(msg::Move)[0].lParam, plat::PackWords(53, 72));
    EXPECT_TRUE(plat::GetUpdateRect(w).Empty()); // moving alone keeps the pixels

    rec.Clear();
    // An outer size of 306 x 225 leaves a 300 x 200 client area (306-6, 225-3-22). It arrives in a
    // single Size and is invalidated whole.
    plat::SetWindowRect(w, Rect::FromSize(50, 50, 306, 225));
    EXPECT_EQ(rec.Messages(w), (std::vector<uint32_t>{msg::Size}));
    EXPECT_EQ(plat::GetClientRect(w), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(plat::GetUpdateRect(w), (Rect{0, 0, 300, 200}));
    // The client target's surface is as wide as the outer rect, 306, not the 300-pixel client
    // area.
    EXPECT_EQ(plat::GetClientTarget(w).surface->width, 306);
}

} // namespace

namespace {

TEST(Window, SystemCommandsTakenOffTheWindowAreIgnored)
{
    wintest::Recorder rec;
    const WindowHandle fixed = wintest::MakeTopLevel("Fixed", {100, 100, 300, 200}, style::ThickFrame);
    const WindowHandle free = wintest::MakeTopLevel("Free", {100, 100, 300, 200}, style::ThickFrame);
    plat::ShowWindow(fixed, plat::ShowCommand::Show);
    plat::ShowWindow(free, plat::ShowCommand::Show);
    for (uint32_t c :
         {plat::syscmd::Size, plat::syscmd::Minimize, plat::syscmd::Maximize, plat::syscmd::Restore})
        plat::RemoveSystemCommand(fixed, c);
    EXPECT_FALSE(
        plat::OffersSystemCommand(fixed, plat::syscmd::Minimize | 0x2)); // low bits are not the command
    EXPECT_TRUE(plat::OffersSystemCommand(fixed, plat::syscmd::Close));
    EXPECT_TRUE(plat::OffersSystemCommand(free, plat::syscmd::Minimize));
    // Handle 0 offers no command.
    EXPECT_FALSE(plat::OffersSystemCommand(0, plat::syscmd::Close));

    for (uint32_t c : {plat::syscmd::Minimize, plat::syscmd::Maximize}) {
        // A SysCommand for a removed command changes nothing, whereas the same command sent to
        // free minimizes it.
        plat::SendWindowMessage(fixed, msg::SysCommand, c);
        EXPECT_FALSE(plat::IsMinimized(fixed) || plat::IsMaximized(fixed)) << c;
    }
    plat::SendWindowMessage(free, msg::SysCommand, plat::syscmd::Minimize);
    EXPECT_TRUE(plat::IsMinimized(free));

    // Without the size command the frame starts no resize.
    const Rect before = plat::GetWindowRect(fixed);
    // The press lands on the bottom-right pixel of fixed's frame, where a resize would start.
    // PumpAll lets the press be handled before the 30 x 10 drag.
    plat::InjectMouseMove({before.right - 1, before.bottom - 1});
    plat::InjectMouseButton(plat::MouseButton::Left, true, {before.right - 1, before.bottom - 1});
    wintest::PumpAll();
    plat::InjectMouseMove({before.right + 29, before.bottom + 9});
    plat::InjectMouseButton(plat::MouseButton::Left, false, {before.right + 29, before.bottom + 9});
    // Without the size command, the drag leaves the rectangle as it was.
    EXPECT_EQ(plat::GetWindowRect(fixed), before);

    rec.Clear();
    plat::SendWindowMessage(fixed, msg::SysCommand, plat::syscmd::Close); // still offered
    // Close is still offered, so exactly one Close message follows.
    EXPECT_EQ(rec.Of(msg::Close).size(), 1u);
}

} // namespace
