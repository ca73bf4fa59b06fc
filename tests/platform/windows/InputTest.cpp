/*
 * Drives the window system with injected mouse and keyboard input and checks where the resulting
 * messages go and in what order: activation and focus, key and character messages, system keys,
 * double clicks and click bursts, capture, disabled windows under modal dialogs, hot keys, the
 * program's own activation, Alt+F4 and Alt+Enter, cursor choice and frame sizing. Injected input
 * reaches windows when PumpAll dispatches it, while calls such as SetFocus send their messages at
 * once. A Recorder logs the messages windows of the test class receive, and tests that loop over
 * cases either reset the window system or undo each row's changes, so no state carries from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/Cursor.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::Point;
using plat::Rect;
using plat::WindowHandle;
namespace msg = plat::msg;
namespace key = plat::key;

// Two shown windows side by side; "right" is the active one.
struct TwoWindows {
    // Members are built in declaration order, so the recorder exists before the windows are made.
    wintest::Recorder rec;
    WindowHandle left = wintest::MakeTopLevel("Left", {50, 50, 250, 250});
    WindowHandle right = wintest::MakeTopLevel("Right", {300, 50, 500, 250});
    TwoWindows()
    {
        plat::ShowWindow(left, plat::ShowCommand::Show);
        // right is shown last, which makes it the active window.
        plat::ShowWindow(right, plat::ShowCommand::Show);
        wintest::PumpAll();
        // Clearing drops the creation and activation traffic, so each test reads only what it
        // caused.
        rec.Clear();
    }
};

// The messages of the kinds that matter to key handling, in order.
std::vector<std::pair<uint32_t, uintptr_t>> KeyTraffic(const wintest::Recorder& rec)
{
    std::vector<std::pair<uint32_t, uintptr_t>> out;
    for (const wintest::Seen& s : rec.All()) {
        // Only the six key and character kinds are kept, each with its wParam, the key code or
        // character.
        if (s.message == msg::KeyDown || s.message == msg::KeyUp || s.message == msg::Char ||
            s.message == msg::SysKeyDown || s.message == msg::SysKeyUp || s.message == msg::SysChar)
            out.emplace_back(s.message, s.wParam);
    }
    return out;
}

TEST(Input, APressActivatesItsWindowWhichTakesTheFocus)
{
    TwoWindows t;
    EXPECT_EQ(plat::GetActiveWindow(), t.right);
    // (100, 100) lies in left's client area {50, 50, 250, 250}, so the press lands on left.
    plat::Click({100, 100});
    wintest::PumpAll();
    EXPECT_EQ(plat::GetActiveWindow(), t.left);
    EXPECT_EQ(plat::GetFocus(), t.left);
    // Activation also raises left: it becomes the last entry of the top-level list.
    EXPECT_EQ(plat::GetTopLevelWindows().back(), t.left);

    // The old window hears first, then the new one, which also gets the press itself.
    std::vector<std::pair<WindowHandle, uint32_t>> order;
    for (const wintest::Seen& s : t.rec.All()) {
        if (s.message == msg::Activate || s.message == msg::NcActivate || s.message == msg::LButtonDown ||
            s.message == msg::SetFocus || s.message == msg::KillFocus)
            order.emplace_back(s.window, s.message);
    }
    const std::vector<std::pair<WindowHandle, uint32_t>> expected = {
        {t.right, msg::NcActivate}, {t.right, msg::Activate},  {t.left, msg::NcActivate},
        {t.left, msg::Activate},    {t.right, msg::KillFocus}, {t.left, msg::SetFocus},
        {t.left, msg::LButtonDown},
    };
    EXPECT_EQ(order, expected);
    // The second Activate, the one left receives, says the activation came from a click.
    EXPECT_EQ(t.rec.Of(msg::Activate)[1].wParam, plat::activate::ClickActive);
    // The press point is relative to left's client origin: (100, 100) minus (50, 50).
    EXPECT_EQ(t.rec.Of(msg::LButtonDown)[0].lParam, plat::PackPoint({50, 50})); // client coordinates
}

TEST(Input, KeysArriveAsKeyDownThenTheirCharacter)
{
    TwoWindows t;
    plat::PressKey(key::Enter);
    plat::PressKey(key::Left);
    // Each typed character gets a key: a goes down as key A with character a, and tab and
    // backspace give characters 9 and 8.
    plat::TypeText("a\t\b");
    plat::PressKey(key::Escape);
    plat::InjectKey(key::Control, true);
    // With Control held, Z gives character 26, the letter's control code.
    plat::PressKey('Z');
    plat::InjectKey(key::Control, false);
    wintest::PumpAll();
    using P = std::pair<uint32_t, uintptr_t>;
    const std::vector<P> expected = {
        {msg::KeyDown, key::Enter},
        {msg::Char, 13},
        {msg::KeyUp, key::Enter},
        {msg::KeyDown, key::Left},
        {msg::KeyUp, key::Left}, // arrows give no character
        {msg::KeyDown, 'A'},
        {msg::Char, 'a'},
        {msg::KeyUp, 'A'},
        {msg::KeyDown, key::Tab},
        {msg::Char, 9},
        {msg::KeyUp, key::Tab},
        {msg::KeyDown, key::Backspace},
        {msg::Char, 8},
        {msg::KeyUp, key::Backspace},
        {msg::KeyDown, key::Escape},
        {msg::Char, 27},
        {msg::KeyUp, key::Escape},
        {msg::KeyDown, key::Control},
        {msg::KeyDown, 'Z'},
        {msg::Char, 26},
        {msg::KeyUp, 'Z'},
        {msg::KeyUp, key::Control},
    };
    EXPECT_EQ(KeyTraffic(t.rec), expected);
    for (const wintest::Seen& s : t.rec.All())
        EXPECT_EQ(s.window, t.right); // the focus window gets them all
}

TEST(Input, AltKeysAndF10AreSystemKeys)
{
    TwoWindows t;
    plat::InjectKey(key::Alt, true);
    plat::PressKey('X');
    // The character is injected on its own here, so SysChar arrives after X's key-up, in the order
    // of injection.
    plat::InjectChar('x');
    plat::InjectKey(key::Alt, false);
    wintest::PumpAll();
    using P = std::pair<uint32_t, uintptr_t>;
    const std::vector<P> expected = {
        {msg::SysKeyDown, key::Alt}, {msg::SysKeyDown, 'X'},    {msg::SysKeyUp, 'X'},
        {msg::SysChar, 'x'},         {msg::SysKeyUp, key::Alt},
    };
    EXPECT_EQ(KeyTraffic(t.rec), expected);
    // While Alt is held no plain KeyDown is sent, not even for Alt itself.
    EXPECT_TRUE(t.rec.Of(msg::KeyDown).empty());
}

TEST(Input, DoubleClicksNeedTheSameWindowButtonSpotAndTime)
{
    struct Case {
        const char* what;
        Point second;
        uint64_t afterMs;
        bool sameClass;
        bool doubleClick;
    };
    // A second click pairs only within 2 pixels each way and 500 ms: (102, 98) after 500 ms pairs,
    // (103, 100) or 501 ms does not, and the class must ask for double clicks.
    const Case cases[] = {
        {"same spot, quick", {100, 100}, 200, true, true},
        {"two pixels off", {102, 98}, 500, true, true},
        {"three pixels off", {103, 100}, 100, true, false},
        {"too late", {100, 100}, 501, true, false},
        {"class without double clicks", {100, 100}, 100, false, false},
    };
    for (const Case& c : cases) {
        // Resetting before each case keeps the last case's click from pairing with this one.
        plat::ResetWindowSystem();
        // The class style given here decides whether the recorded class asks for double clicks,
        // which the last case turns off.
        wintest::Recorder rec("Test", c.sameClass ? uint32_t{plat::classstyle::DoubleClicks} : 0u);
        const WindowHandle w = wintest::MakeTopLevel("W", {50, 50, 250, 250});
        plat::ShowWindow(w, plat::ShowCommand::Show);
        plat::Click({100, 100});
        // The test clock moves only when advanced, so the gap between the clicks is exact.
        qmtest::Clock().Advance(c.afterMs);
        plat::Click(c.second);
        wintest::PumpAll();
        EXPECT_EQ(rec.Of(msg::LButtonDoubleClick).size(), c.doubleClick ? 1u : 0u) << c.what;
        // A double click takes the place of the second press, so a pair gives one press and one
        // double click and anything else gives two presses.
        EXPECT_EQ(rec.Of(msg::LButtonDown).size(), c.doubleClick ? 1u : 2u) << c.what;
    }
}

TEST(Input, ADoubleClickStartsOverAndNeedsTheSameWindow)
{
    TwoWindows t;
    plat::Click({100, 100});
    // The first two clicks, at the same spot with no time between, make the one double click; the
    // third starts over.
    plat::Click({100, 100});
    plat::Click({100, 100}); // a third press is a single press again
    // A press in right cannot pair with one in left, nor the next press in left with this one, so
    // the last two are single presses: four presses in all.
    plat::Click({350, 100}); // the other window
    plat::Click({100, 100});
    wintest::PumpAll();
    EXPECT_EQ(t.rec.Of(msg::LButtonDoubleClick).size(), 1u);
    EXPECT_EQ(t.rec.Of(msg::LButtonDown).size(), 4u);
}

TEST(Input, TheLaterPressesOfAClickBurstGoOnlyToTheWindowOfTheFirst)
{
    // The first click's release opens a window under the pointer, as a button opening a dialog
    // does, closes or hides its own window and uncovers the one under it, or hides its window
    // and shows it again (a dialog used twice).
    enum class FirstClick {
        OpensNothing,
        OpensAWindow,
        ClosesItsWindow,
        HidesItsWindow,
        ShowsItsWindowAgain
    };
    enum Under { kFirst, kOpened, kUnder };
    struct Case {
        const char* what;
        FirstClick first;
        uint64_t secondAfterMs;
        uint64_t thirdAfterMs; // 0: no third click
        Under target;          // the window under the pointer from the second click on
        // What that window hears from the second click on ("+" a press marked as a burst's).
        std::vector<std::string> seen;
    };
    // A plain click as seen once a burst is over: a press and a release, neither marked.
    const std::vector<std::string> click = {"down", "up"};
    // In one window the second press becomes a double click and a third becomes a marked press,
    // not another double. Presses within the burst that land in a window other than the first
    // press's are dropped altogether, even a third press 400 ms after the second; after 501 ms the
    // window gets a plain click. A window hidden and shown again gets a marked press but no double
    // click.
    const Case cases[] = {
        {"a double click on one window", FirstClick::OpensNothing, 100, 0, kFirst, {"dbl+", "up"}},
        {"a triple click on one window",
         FirstClick::OpensNothing,
         100,
         100,
         kFirst,
         {"dbl+", "up", "down+", "up"}},
        {"its second press in a window the first opened", FirstClick::OpensAWindow, 100, 0, kOpened, {}},
        {"a triple click's third press there", FirstClick::OpensAWindow, 100, 400, kOpened, {}},
        {"a click there after the burst", FirstClick::OpensAWindow, 100, 501, kOpened, click},
        {"a second press there after the double-click time", FirstClick::OpensAWindow, 501, 0, kOpened,
         click},
        {"its second press in a window it uncovered by closing its own",
         FirstClick::ClosesItsWindow,
         100,
         0,
         kUnder,
         {}},
        {"its second press in a window it uncovered by hiding its own",
         FirstClick::HidesItsWindow,
         100,
         0,
         kUnder,
         {}},
        {"its second press in its window hidden and shown since",
         FirstClick::ShowsItsWindowAgain,
         100,
         0,
         kFirst,
         {"down+", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting leaves no click of the previous case to join this burst.
        plat::ResetWindowSystem();
        wintest::Recorder rec;
        const WindowHandle under = wintest::MakeTopLevel("Under", {50, 50, 250, 250});
        // first is made after under with the same rect, so it covers under and takes the first
        // click.
        const WindowHandle first = wintest::MakeTopLevel("First", {50, 50, 250, 250});
        plat::ShowWindow(under, plat::ShowCommand::Show);
        plat::ShowWindow(first, plat::ShowCommand::Show);
        WindowHandle opened = 0;
        bool acted = false; // the first click's release acts once
        // The handler acts only on first's first LButtonUp: std::exchange sets acted and returns
        // its old value, so every later call falls through.
        rec.SetHandler([&](WindowHandle w, uint32_t m, uintptr_t, intptr_t) -> std::optional<intptr_t> {
            if (w != first || m != msg::LButtonUp || std::exchange(acted, true))
                return std::nullopt;
            if (c.first == FirstClick::OpensAWindow) {
                opened = wintest::MakeTopLevel("Opened", {50, 50, 250, 250});
                plat::ShowWindow(opened, plat::ShowCommand::Show);
            } else if (c.first == FirstClick::ClosesItsWindow) {
                plat::DestroyWindow(first);
            } else if (c.first == FirstClick::HidesItsWindow || c.first == FirstClick::ShowsItsWindowAgain) {
                plat::ShowWindow(first, plat::ShowCommand::Hide);
                // Hiding and showing again keeps the same handle, which is why that case still
                // expects first as the target.
                if (c.first == FirstClick::ShowsItsWindowAgain)
                    plat::ShowWindow(first, plat::ShowCommand::Show);
            }
            return 0;
        });
        plat::Click({100, 100});
        wintest::PumpAll();
        // The target is chosen after the first click, so opened already holds the window the
        // release made.
        const WindowHandle target = c.target == kOpened ? opened : c.target == kUnder ? under : first;
        // Only the traffic from the second click on is checked.
        rec.Clear();
        qmtest::Clock().Advance(c.secondAfterMs);
        plat::Click({100, 100});
        if (c.thirdAfterMs != 0) {
            qmtest::Clock().Advance(c.thirdAfterMs);
            plat::Click({100, 100});
        }
        wintest::PumpAll();
        std::vector<std::string> seen;
        for (const wintest::Seen& s : rec.All()) {
            // Messages numbered from LButtonDown to LButtonDoubleClick are kept, and the mapping
            // below reads each as a press, a release or a double click.
            if (s.message < msg::LButtonDown || s.message > msg::LButtonDoubleClick)
                continue;
            EXPECT_EQ(s.window, target) << s.message;
            // The Burst bit in wParam marks a press that belongs to a click burst.
            const std::string burst = (s.wParam & plat::mousekey::Burst) ? "+" : "";
            seen.push_back(s.message == msg::LButtonDown ? "down" + burst
                           : s.message == msg::LButtonUp ? "up"
                                                         : "dbl" + burst);
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(Input, TheCaptureWindowGetsTheMouseEverywhere)
{
    TwoWindows t;
    // With capture on left, the moves over right and over the bare desktop both go to left.
    plat::SetCapture(t.left);
    plat::InjectMouseMove({400, 100}); // over the right window
    plat::InjectMouseMove({700, 500}); // over the desktop
    plat::ReleaseCapture();
    plat::InjectMouseMove({400, 100});
    wintest::PumpAll();
    const auto moves = t.rec.Of(msg::MouseMove);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].window, t.left);
    // The point is relative to left's client origin, (400, 100) minus (50, 50), though it lies
    // outside left.
    EXPECT_EQ(moves[0].lParam, plat::PackPoint({350, 50}));
    EXPECT_EQ(moves[1].window, t.left);
    // After the release the move goes to the window under the pointer again.
    EXPECT_EQ(moves[2].window, t.right);
    EXPECT_EQ(plat::GetCursorPos(), (Point{400, 100}));
}

TEST(Input, ADisabledWindowGetsNoInputAndIsNotActivated)
{
    TwoWindows t;
    plat::EnableWindow(t.left, false);
    plat::Click({100, 100});
    wintest::PumpAll();
    EXPECT_TRUE(t.rec.Of(msg::LButtonDown).empty());
    // The press on the disabled left reaches nothing and leaves right active.
    EXPECT_EQ(plat::GetActiveWindow(), t.right);
}

// A dialog over its disabled owner keeps the activation and the keys however the owner is
// activated: directly, or by a window that brings the owner up when the program gets the
// activation back (as a border window under the program's windows does); a box over the dialog,
// which the box disabled in turn, takes them over both, and of two windows the owner holds up
// the higher takes them. A window that is never activated (a note over the dialog) takes
// neither. Without a dialog over it, a disabled window activated takes no key, nor does a child
// of it that has the focus.
TEST(Input, ActivatingADisabledOwnerActivatesItsDialogAndNoKeyGoesToADisabledWindow)
{
    TwoWindows t;
    // The handler plays a window that brings the owner up when the program regains the activation;
    // wParam 0 is the loss, which it ignores.
    t.rec.SetHandler([&t](WindowHandle w, uint32_t m, uintptr_t wParam, intptr_t) -> std::optional<intptr_t> {
        if (w == t.right && m == msg::ActivateApp && wParam != 0)
            plat::ActivateWindow(t.left);
        return std::nullopt;
    });
    // The fourth argument gives the owner, which each row reads back through GetOwner to disable
    // it: dialog is owned by left, box by dialog and tool by left.
    const WindowHandle dialog = wintest::MakeTopLevel("Dialog", {100, 100, 200, 200}, 0, t.left);
    const WindowHandle box = wintest::MakeTopLevel("Box", {120, 120, 180, 180}, 0, dialog);
    const WindowHandle tool = wintest::MakeTopLevel("Tool", {60, 60, 160, 160}, 0, t.left);
    plat::WindowParams noteParams;
    noteParams.className = "Test";
    noteParams.style = plat::style::Popup;
    noteParams.exStyle = plat::exstyle::NoActivate;
    noteParams.rect = {140, 140, 190, 160};
    noteParams.parent = dialog;
    // note is a popup owned by dialog that asks never to be activated.
    const WindowHandle note = plat::CreateWindow(noteParams);
    const WindowHandle field = wintest::MakeChild(t.left, {10, 10, 60, 30});
    struct Row {
        const char* name;
        std::vector<WindowHandle> shown; // in order, each over the last
        std::function<void()> activate;
        WindowHandle active;
        WindowHandle keyTo; // the window the key reaches, 0 for none
    };
    const auto owner = [&t] { plat::ActivateWindow(t.left); };
    // Dropping and regaining the program activation lets the handler above activate left.
    const auto program = [] {
        plat::InjectAppActive(false);
        plat::InjectAppActive(true);
    };
    const auto fieldFocused = [&t, field] {
        plat::ActivateWindow(t.left);
        plat::SetFocus(field);
    };
    const Row rows[] = {
        {"the owner activated", {dialog}, owner, dialog, dialog},
        {"the program's activation lost and regained", {dialog}, program, dialog, dialog},
        {"the owner activated under a box over the dialog", {dialog, box}, owner, box, box},
        {"the program's activation regained under the box", {dialog, box}, program, box, box},
        {"the owner activated under its dialog and a tool window over it", {dialog, tool}, owner, tool, tool},
        {"the owner activated under its dialog and a note over that", {dialog, note}, owner, dialog, dialog},
        {"no dialog up", {}, owner, t.left, 0},
        {"no dialog up, a child of the owner focused", {}, fieldFocused, t.left, 0},
    };
    for (const Row& r : rows) {
        // Each window shown disables its owner, as a modal dialog does; a note, which is never
        // activated, is only shown.
        for (WindowHandle h : r.shown) {
            if (h == note) {
                plat::ShowWindow(h, plat::ShowCommand::ShowNoActivate);
                continue;
            }
            plat::EnableWindow(plat::GetOwner(h), false);
            plat::ShowWindow(h, plat::ShowCommand::Show);
        }
        // left is disabled in every row, so the last two rows check a disabled window with nothing
        // over it.
        plat::EnableWindow(t.left, false);
        // Activating right first makes each row's activation start from another window.
        plat::ActivateWindow(t.right);
        wintest::PumpAll();
        t.rec.Clear();
        r.activate();
        EXPECT_EQ(plat::GetActiveWindow(), r.active) << r.name;
        // Escape shows where keys go: to the window named by the KeyDown, or to no window at all.
        plat::PressKey(key::Escape);
        wintest::PumpAll();
        std::vector<WindowHandle> keysTo;
        for (const wintest::Seen& s : t.rec.Of(msg::KeyDown))
            keysTo.push_back(s.window);
        EXPECT_EQ(keysTo, r.keyTo ? std::vector<WindowHandle>{r.keyTo} : std::vector<WindowHandle>{})
            << r.name;
        // The row's windows are hidden and re-enabled, then left, so the next row starts with all
        // of them hidden and enabled.
        for (WindowHandle h : {note, tool, box, dialog}) {
            plat::ShowWindow(h, plat::ShowCommand::Hide);
            plat::EnableWindow(h, true);
        }
        plat::EnableWindow(t.left, true);
    }
}

TEST(Input, FocusMovesWithKillAndSetFocus)
{
    TwoWindows t;
    const WindowHandle child = wintest::MakeChild(t.right, {10, 10, 50, 50});
    t.rec.Clear();
    // SetFocus returns the window that had the focus before, here right.
    EXPECT_EQ(plat::SetFocus(child), t.right);
    EXPECT_EQ(plat::GetFocus(), child);
    // The focus messages are sent at once, with no pump: KillFocus first, then SetFocus.
    ASSERT_EQ(t.rec.All().size(), 2u);
    EXPECT_EQ(t.rec.All()[0].message, msg::KillFocus);
    EXPECT_EQ(t.rec.All()[1].message, msg::SetFocus);
    // SetFocus carries the window that lost the focus in lParam.
    EXPECT_EQ(t.rec.All()[1].lParam, static_cast<intptr_t>(t.right));
    plat::PressKey('Q');
    wintest::PumpAll();
    EXPECT_EQ(t.rec.Of(msg::KeyDown)[0].window, child);

    plat::SetFocus(0);
    plat::PressKey('Q'); // with no focus, keys go to the active window
    wintest::PumpAll();
    EXPECT_EQ(t.rec.Of(msg::KeyDown)[1].window, t.right);
    // A handle that names no window gets 0 back.
    EXPECT_EQ(plat::SetFocus(999999), 0u);
}

TEST(Input, HotKeysAreTakenBeforeAnyWindowWhileTheProgramIsActive)
{
    TwoWindows t;
    EXPECT_TRUE(plat::RegisterHotKey(100, plat::hotkeymod::Alt | plat::hotkeymod::Control, 'A'));
    EXPECT_FALSE(plat::RegisterHotKey(100, 0, 'B')); // id taken
    EXPECT_FALSE(
        plat::RegisterHotKey(101, plat::hotkeymod::Alt | plat::hotkeymod::Control, 'A')); // keys taken
    // A hot key with no key is refused.
    EXPECT_FALSE(plat::RegisterHotKey(102, 0, 0));
    // F1 with no modifiers is accepted.
    EXPECT_TRUE(plat::RegisterHotKey(103, 0, key::F1));

    plat::InjectKey(key::Control, true);
    plat::InjectKey(key::Alt, true);
    // Ctrl+Alt+A matches hot key 100 and is taken before any window, so this press sends no
    // KeyDown for A.
    plat::PressKey('A');
    plat::InjectKey(key::Alt, false);
    plat::PressKey('A'); // Ctrl alone does not match
    plat::InjectKey(key::Control, false);
    // F1 alone matches hot key 103.
    plat::PressKey(key::F1);
    plat::InjectAppActive(false);
    plat::PressKey(key::F1); // not while another program is active
    plat::InjectAppActive(true);
    // Unregistering works once; the second attempt fails, and the next F1 is an ordinary key.
    EXPECT_TRUE(plat::UnregisterHotKey(103));
    EXPECT_FALSE(plat::UnregisterHotKey(103));
    plat::PressKey(key::F1);

    std::vector<uintptr_t> ids;
    plat::PlatMessage m;
    // The queue is read by hand rather than with PumpAll to see the hot key messages, which name
    // no window and carry the hot key id in wParam.
    while (plat::PeekWindowMessage(m)) {
        if (m.message == msg::HotKey) {
            EXPECT_EQ(m.window, 0u);
            ids.push_back(m.wParam);
        }
        plat::DispatchWindowMessage(m);
    }
    // The F1 pressed while another program was active gave neither a hot key nor a key.
    EXPECT_EQ(ids, (std::vector<uintptr_t>{100, 103}));
    std::vector<uintptr_t> downs;
    for (const wintest::Seen& s : t.rec.Of(msg::KeyDown))
        downs.push_back(s.wParam);
    // Alt with Ctrl held is a plain key.
    EXPECT_EQ(downs, (std::vector<uintptr_t>{key::Control, key::Alt, 'A', key::F1}));
}

TEST(Input, LosingAndRegainingTheProgramActivation)
{
    TwoWindows t;
    // Losing the program activation clears the active window and the focus at once, without a
    // pump.
    plat::InjectAppActive(false);
    EXPECT_FALSE(plat::IsAppActive());
    EXPECT_EQ(plat::GetActiveWindow(), 0u);
    EXPECT_EQ(plat::GetFocus(), 0u);
    const auto apps = t.rec.Of(msg::ActivateApp);
    // Two ActivateApp messages arrive, and the first has wParam 0, the loss.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].wParam, 0u);
    EXPECT_EQ(t.rec.Of(msg::Activate).back().wParam, plat::activate::Inactive);

    t.rec.Clear();
    plat::InjectAppActive(true);
    // Regaining it makes right active and focused again, as it was before.
    EXPECT_EQ(plat::GetActiveWindow(), t.right);
    EXPECT_EQ(plat::GetFocus(), t.right);
    EXPECT_EQ(t.rec.Of(msg::ActivateApp).size(), 2u);
    // ActivateApp is sent before the window's own activation messages.
    EXPECT_EQ(t.rec.All().front().message, msg::ActivateApp); // before the activation itself
}

TEST(Input, AltF4ClosesAndAltEnterAsksTheScreenOwner)
{
    TwoWindows t;
    plat::WindowClass border;
    border.name = "Border";
    border.proc = plat::DefaultWindowProc;
    border.background = plat::Rgb{0x40, 0x40, 0x40};
    ASSERT_TRUE(plat::RegisterWindowClass(border));
    plat::WindowParams params;
    params.className = "Border";
    params.style = plat::style::Popup | plat::style::Visible;
    const WindowHandle owner = plat::CreateWindow(params);
    // The screen owner is the window Alt+Enter acts on, though right is the active window.
    plat::SetScreenOwner(owner);
    plat::ActivateWindow(t.right);

    plat::InjectKey(key::Alt, true);
    plat::PressKey(key::Enter);
    plat::InjectKey(key::Alt, false);
    wintest::PumpAll();
    // Alt+Enter maximizes the screen owner and turns on full screen, and the screen border takes
    // the owner class's background colour.
    EXPECT_TRUE(plat::IsMaximized(owner));
    EXPECT_TRUE(plat::IsFullscreen());
    EXPECT_EQ(plat::GetScreenBorderColor(), (plat::Rgb{0x40, 0x40, 0x40}));
    EXPECT_TRUE(t.rec.Of(msg::Char).empty()); // Alt+Enter types nothing

    plat::ActivateWindow(t.right);
    plat::InjectKey(key::Alt, true);
    // Alt+F4 reaches right as one SysCommand, which leads to one Close and then its destruction.
    plat::PressKey(key::F4);
    plat::InjectKey(key::Alt, false);
    wintest::PumpAll();
    EXPECT_EQ(t.rec.Of(msg::SysCommand).size(), 1u);
    EXPECT_EQ(t.rec.Of(msg::Close).size(), 1u);
    EXPECT_FALSE(plat::IsWindow(t.right));
}

TEST(Input, AltF4AsksABarePresentedWindowToCloseAsTheCloseButtonDoes)
{
    // Two popups without a system menu; the display shows the first.
    wintest::Recorder rec;
    plat::WindowParams params;
    params.className = "Test";
    params.style = plat::style::Popup | plat::style::Visible;
    params.rect = {0, 0, 640, 480};
    const WindowHandle game = plat::CreateWindow(params);
    params.rect = {100, 100, 300, 200};
    const WindowHandle other = plat::CreateWindow(params);
    // Neither popup has a system menu, so Alt+F4 gives no SysCommand; a Close goes only to the
    // presented window, and only while it is the active one.
    plat::SetPresentedWindow(game);
    for (const WindowHandle active : {other, game}) {
        plat::ActivateWindow(active);
        wintest::PumpAll();
        rec.Clear();
        plat::InjectKey(key::Alt, true);
        plat::PressKey(key::F4);
        plat::InjectKey(key::Alt, false);
        wintest::PumpAll();
        EXPECT_TRUE(rec.Of(msg::SysCommand).empty());
        const std::vector<wintest::Seen> closes = rec.Of(msg::Close);
        if (active == other) {
            EXPECT_TRUE(closes.empty()) << "a bare window the display does not show stays";
        } else {
            ASSERT_EQ(closes.size(), 1u);
            EXPECT_EQ(closes[0].window, game);
        }
    }
    // The presented window is cleared, leaving none set afterwards.
    plat::SetPresentedWindow(0);
}

TEST(Input, TheWindowPicksTheCursorBeforeEachMouseMessage)
{
    wintest::Recorder rec;
    plat::WindowClass cls;
    cls.name = "Text";
    cls.proc = plat::DefaultWindowProc;
    // Windows of class Text take the I-beam from their class cursor.
    cls.cursor = plat::GetStandardCursor(plat::StandardCursor::IBeam);
    ASSERT_TRUE(plat::RegisterWindowClass(cls));
    const WindowHandle main = wintest::MakeTopLevel("Main", {50, 50, 250, 250}, plat::style::ThickFrame);
    plat::ShowWindow(main, plat::ShowCommand::Show);
    plat::WindowParams params;
    params.className = "Text";
    params.style = plat::style::Child | plat::style::Visible;
    params.rect = {0, 0, 50, 50};
    params.parent = main;
    plat::CreateWindow(params);
    wintest::PumpAll();

    // (60, 60) lies inside the child, which covers (50, 50) to (100, 100) on the screen.
    plat::InjectMouseMove({60, 60}); // over the child
    wintest::PumpAll();
    EXPECT_EQ(plat::GetCursor(), plat::GetStandardCursor(plat::StandardCursor::IBeam));
    const auto asks = rec.Of(msg::SetCursor); // the parent is asked first
    ASSERT_FALSE(asks.empty());
    // The last SetCursor ask carries hit code Client in lParam's low word, and the child's class
    // cursor is the one shown.
    EXPECT_EQ(plat::LowWord(static_cast<uintptr_t>(asks.back().lParam)), plat::hit::Client);

    // (251, 150) is one pixel right of main's client area, on its thick frame.
    plat::InjectMouseMove({251, 150}); // the right sizing border of the main window
    wintest::PumpAll();
    EXPECT_EQ(plat::GetCursor(), plat::GetStandardCursor(plat::StandardCursor::SizeWe));
    // That frame hit is Right, whose cursor is the horizontal sizing one.
    EXPECT_EQ(plat::LowWord(static_cast<uintptr_t>(rec.Of(msg::SetCursor).back().lParam)), plat::hit::Right);
}

TEST(Input, DraggingTheFrameResizesWithinTheWindowsLimits)
{
    wintest::Recorder rec;
    rec.SetHandler([](WindowHandle, uint32_t m, uintptr_t, intptr_t l) -> std::optional<intptr_t> {
        // The handler caps the size reachable by dragging at 300 by 300.
        if (m == msg::GetMinMaxInfo)
            reinterpret_cast<plat::MinMaxInfo*>(l)->maxTrackSize = {300, 300};
        return std::nullopt;
    });
    const WindowHandle w = wintest::MakeTopLevel("W", {100, 100, 200, 200}, plat::style::ThickFrame);
    plat::ShowWindow(w, plat::ShowCommand::Show);
    const Rect before = plat::GetWindowRect(w);
    // The last pixel inside the window rect's bottom-right corner lies on the thick frame, so a
    // press there sizes from that corner.
    plat::InjectMouseMove({before.right - 1, before.bottom - 1});
    plat::InjectMouseButton(plat::MouseButton::Left, true, {before.right - 1, before.bottom - 1});
    // Pumping handles the press, which starts the sizing.
    wintest::PumpAll();
    // The drag moves 30 pixels right and 10 down from the press.
    plat::InjectMouseMove({before.right + 29, before.bottom + 9});
    // The release is 501 pixels right of the press, at the move's height, so the width reaches the
    // 300 limit while the height grows by 10; the rect is read with no further pump.
    plat::InjectMouseButton(plat::MouseButton::Left, false, {before.right + 500, before.bottom + 9});
    const Rect after = plat::GetWindowRect(w);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Width(), 300); // stopped at the largest size the window allows
    EXPECT_EQ(after.Height(), before.Height() + 10);
}

} // namespace
