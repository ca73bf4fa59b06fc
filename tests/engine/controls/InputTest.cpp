/*
 * Tests how a top-level window routes keyboard and mouse input to its frames and controls. The
 * platform layer is driven with injected keys, clicks and moves, and PumpAll then lets the engine
 * handle the resulting messages before each check. Every test shares the InputTest fixture: a
 * 300x200 root in an activated window, with the cursor and help-popup hooks replaced by lambdas
 * that record into cursors and log. Frames and controls added through the fixture write each
 * message they receive into log under their name, so most checks compare log against an exact
 * sequence. Tests advance qmtest::Clock by hand to place clicks inside or outside the double-click
 * and burst times and to make timers due.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/controls/BorderWnd.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/TimerEvent.h"
#include "platform/windows/Metrics.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace wtest;

class InputTest : public WindowsTest {
protected:
    // The hooks are set before the root and window are built, so any cursor or help call made
    // during setup already goes to the recorders. The pump after activation flushes pending
    // messages, and the clears then drop what setup logged so each test sees only its own input.
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Recording stand-ins for the cursor manager and the help popup.
        WindHooks& h = GetWindHooks();
        h.setCursorId = [this](int32_t id, uint32_t) { cursors.push_back(id); };
        h.showHelpFor = [this](CFrame* f) { log.push_back("help:" + std::to_string(f->GetHelpId())); };
        h.dismissHelp = [this] { log.push_back("help:off"); };
        root = Root(300, 200, log);
        wnd = MakeWindow(CWind::kTypeTopLevel, root);
        plat::ActivateWindow(wnd->GetHwnd());
        PumpAll();
        log.clear();
        cursors.clear();
    }
    void TearDown() override { delete wnd; }

    // Each control writes into the shared log under name; kind defaults to 1, and tests pass
    // kKindNativeButton or kKindEditField to get those behaviours.
    TestControl* AddControl(const char* name, CRect rect = CRect(0, 0, 10, 10), int32_t kind = 1)
    {
        auto* c = new TestControl(log, name, rect, -1, kind);
        root->AddChild(c, false);
        return c;
    }
    LogFrame* AddFrame(const char* name, CRect rect)
    {
        auto* f = new LogFrame(log, name, rect);
        root->AddChild(f, false);
        return f;
    }
    // x and y are client coordinates of the window; ScreenOf converts them, and the pump makes
    // press and release both handled before the caller checks log.
    void Click(int x, int y)
    {
        plat::Click(ScreenOf(*wnd, x, y));
        PumpAll();
    }
    void Key(uint8_t key)
    {
        plat::PressKey(key);
        PumpAll();
    }

    CFrame* root = nullptr;
    CWind* wnd = nullptr;
    // Every cursor id passed to the setCursorId hook, in call order.
    std::vector<int32_t> cursors;
};

// The first control added becomes the key focus (as ThePressedControlTakesTheFocus also shows), so
// field gets first refusal. Key entries read "-3/<character>"; root and bystander, which are
// frames, log one more field.
TEST_F(InputTest, KeysGoToTheFocusControlTheDefaultAndCancelControlsTheTabOrderOrEveryone)
{
    TestControl* field = AddControl("field");
    TestControl* ok = AddControl("ok");
    TestControl* cancel = AddControl("cancel");
    TestControl* list = AddControl("list");
    AddFrame("bystander", {100, 100, 110, 110});
    wnd->SetDefaultControl(ok);
    wnd->SetCancelControl(cancel);
    field->wantedKey = 'a';
    list->wantedKey = 'z';
    log.clear();

    // A key nobody takes is broadcast to every live object.
    const auto everyone = [](int key) {
        const std::string k = std::to_string(key);
        return Log{"root:-3/" + k + "/0", "field:-3/" + k, "ok:-3/" + k,
                   "cancel:-3/" + k,      "list:-3/" + k,  "bystander:-3/" + k + "/0"};
    };
    struct Case {
        uint8_t key;
        Log expected;
    };
    // 'A' without Shift arrives as 'a' = 97, which field wants. 'Z' becomes 122; field refuses it,
    // so it goes to list, the first control in tab order that wants 'z'. Enter presses ok and
    // Escape presses cancel: pressed=1, pressed=0, then notify.
    const Case cases[] = {
        {'A', {"field:-3/97"}}, // the focus control takes its key
        {'Z', {"list:-3/122"}}, // the first control in tab order that wants it
        {plat::key::Enter, {"ok:pressed=1", "ok:pressed=0", "ok:notify"}},
        {plat::key::Escape, {"cancel:pressed=1", "cancel:pressed=0", "cancel:notify"}},
        {'Q', everyone('q')},              // the character typed
        {plat::key::Left, everyone(0x1C)}, // arrows map to 0x1C-0x1F
        {plat::key::Delete, everyone(8)},  // Delete to 8
    };
    for (const Case& c : cases) {
        log.clear();
        Key(c.key);
        // Streaming the key makes a failure name the case that broke.
        EXPECT_EQ(log, c.expected) << int(c.key);
    }

    // A hidden default control is passed over: Enter goes to the key queries, then everyone.
    ok->Hide(false, false);
    log.clear();
    Key(plat::key::Enter);
    EXPECT_EQ(log, everyone(13));
}

TEST_F(InputTest, PressingByKeyShowsTheControlPressedForHalfACaretBlink)
{
    TestControl* ok = AddControl("ok");
    TestControl* native = AddControl("native", CRect(0, 0, 10, 10), CWindControl::kKindNativeButton);
    // FlashAndPress returns only after the flash, so the elapsed ticks equal FlashTicks of the
    // platform blink time.
    const uint32_t before = GetTick();
    wnd->FlashAndPress(ok);
    EXPECT_EQ(GetTick() - before, CWind::FlashTicks(plat::GetMetrics().caretBlinkMs));
    log.clear();
    // A native button logs only notify, with no pressed states.
    wnd->FlashAndPress(native); // never flashed
    EXPECT_EQ(log, Log{"native:notify"});

    struct Case {
        uint32_t blinkMs, ticks;
    };
    // The values match half the blink time in 17-ms steps, truncated: 530/2 = 265, 265/17 = 15.6
    // gives 15; 500/2 = 250 gives 14; 1200/2 = 600 gives 35. A time of 0, or any above 1200, gives
    // 15, the 530 result.
    const Case cases[] = {{530, 15}, {500, 14}, {1200, 35}, {0, 15}, {1201, 15}, {0xFFFFFFFFu, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(CWind::FlashTicks(c.blinkMs), c.ticks) << c.blinkMs;
}

TEST_F(InputTest, TabMovesTheFocusAndAnEditFieldReachedByTabIsToldToSelectAll)
{
    TestControl* a = AddControl("a");
    TestControl* edit = AddControl("edit", CRect(0, 0, 10, 10), CWindControl::kKindEditField);
    EXPECT_EQ(CWind::GetKeyFocus(), a);
    log.clear();
    Key(plat::key::Tab);
    EXPECT_EQ(CWind::GetKeyFocus(), edit);
    // Tab sends focus=0 to the old control, focus=1 to the new one, and then -34 to the edit
    // field.
    EXPECT_EQ(log, (Log{"a:focus=0", "edit:focus=1", "edit:-34"}));
    // Shift held around Tab moves the focus backwards, from edit back to a.
    plat::InjectKey(plat::key::Shift, true);
    Key(plat::key::Tab);
    plat::InjectKey(plat::key::Shift, false);
    EXPECT_EQ(CWind::GetKeyFocus(), a);
}

TEST_F(InputTest, ModifiersAndListBoxKeys)
{
    AddFrame("bystander", {100, 100, 110, 110});
    plat::InjectKey(plat::key::Control, true);
    plat::InjectKey(plat::key::Shift, true);
    Key(plat::key::Up);
    plat::InjectKey(plat::key::Shift, false);
    plat::InjectKey(plat::key::Control, false);
    // Up maps to 30 (0x1E, inside the arrow range 0x1C-0x1F); 192 is the modifier field logged
    // with Ctrl and Shift both down.
    EXPECT_EQ(log.back(), "bystander:-3/30/192");

    log.clear();
    // For a list-box key query, Enter returns -2 and is broadcast as 13; Home returns -1.
    EXPECT_EQ(plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::VKeyToItem, plat::key::Enter), -2);
    EXPECT_EQ(log.back(), "bystander:-3/13/0");
    EXPECT_EQ(plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::VKeyToItem, plat::key::Home), -1);
}

TEST_F(InputTest, PressesGoToTheFrameUnderTheMouseAndDoubleClicksOnlyToThePreviousOne)
{
    LogFrame* a = AddFrame("a", {10, 10, 50, 50});
    LogFrame* b = AddFrame("b", {10, 60, 50, 100});
    Click(20, 20);
    qmtest::Clock().Advance(100);
    // 100 ms after the first click on a, the press carries both /dbl and /burst.
    Click(20, 20); // a double click on the same frame
    qmtest::Clock().Advance(100);
    // The platform counts this as a double click, but it lands on b, so b gets plain presses.
    Click(70, 20); // a double click of the platform, but on another frame
    EXPECT_EQ(log, (Log{"a:-1/1@20,20", "a:-1/0@20,20", "a:-1/1@20,20/dbl/burst", "a:-1/0@20,20",
                        "b:-1/1@70,20", "b:-1/0@70,20"}));
    EXPECT_EQ(GetHoverFrame(), b);
    EXPECT_EQ(GetCaptureObj(), nullptr);
    // The capture is released both in the engine and on the platform.
    EXPECT_EQ(plat::GetCapture(), 0u);
    (void)a;
}

TEST_F(InputTest, TheLaterPressesOfAClickBurstPressOnlyTheFrameOfTheFirst)
{
    // The first click's release, as a button's: it opens nothing, pushes a layer over its frame
    // (a dialog under the pointer), replaces its frame by another in the same layer (the next
    // screen), takes its frame out of the window but keeps it, or hides it.
    enum class FirstClick { OpensNothing, PushesALayer, ReplacesItsFrame, TakesItsFrameOut, HidesItsFrame };
    struct Case {
        const char* what;
        FirstClick first;
        uint64_t secondAfterMs;
        uint64_t thirdAfterMs; // 0: no third click
        Log expected;          // from the second click on
    };
    const Log layerPressed = {"layer:-1/1@20,20", "layer:-1/0@20,20"};
    const Log underPressed = {"under:-1/1@20,20", "under:-1/0@20,20"};
    const Case cases[] = {
        {"a double click on one frame",
         FirstClick::OpensNothing,
         100,
         0,
         {"a:-1/1@20,20/dbl/burst", "a:-1/0@20,20"}},
        {"a triple click on one frame",
         FirstClick::OpensNothing,
         100,
         100,
         {"a:-1/1@20,20/dbl/burst", "a:-1/0@20,20", "a:-1/1@20,20/burst", "a:-1/0@20,20"}},
        {"its second press on the layer the first pushed", FirstClick::PushesALayer, 100, 0, {}},
        {"a triple click's third press there", FirstClick::PushesALayer, 100, 400, {}},
        {"a click on the layer after the burst", FirstClick::PushesALayer, 100, 501, layerPressed},
        {"a second press there after the double-click time", FirstClick::PushesALayer, 501, 0, layerPressed},
        {"its second press on a frame that replaced the first's", FirstClick::ReplacesItsFrame, 100, 0, {}},
        {"a triple click's third press there", FirstClick::ReplacesItsFrame, 100, 100, {}},
        {"a second press there after the double-click time",
         FirstClick::ReplacesItsFrame,
         501,
         0,
         {"next:-1/1@20,20", "next:-1/0@20,20"}},
        {"its second press on the frame under one taken out", FirstClick::TakesItsFrameOut, 100, 0, {}},
        {"its second press on the frame under one hidden", FirstClick::HidesItsFrame, 100, 0, {}},
        {"a second press there after the double-click time", FirstClick::HidesItsFrame, 501, 0, underPressed},
    };
    // Each case builds fresh frames: under is added first, so a lies over it with the same rect;
    // layer is pushed only in the PushesALayer cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFrame* under = AddFrame("under", {10, 10, 50, 50});
        LogFrame* a = AddFrame("a", {10, 10, 50, 50});
        LogFrame layer(log, "layer", {10, 10, 50, 50});
        LogFrame* next = nullptr;
        bool acted = false; // the first click's release acts once
        // Param 2 is 0 on the release, which logs as "/0". std::exchange makes only the first
        // release act, so later clicks in the case do not push or destroy again.
        a->onMessage = [&](CMessage& m) {
            if (m.GetParam(2) != 0 || std::exchange(acted, true))
                return;
            switch (c.first) {
            case FirstClick::OpensNothing: break;
            case FirstClick::PushesALayer: wnd->PushFrame(&layer, false); break;
            case FirstClick::ReplacesItsFrame:
                a->Destroy();
                next = AddFrame("next", {10, 10, 50, 50});
                break;
            case FirstClick::TakesItsFrameOut: a->RemoveFromParent(); break;
            case FirstClick::HidesItsFrame: a->Hide(false, false); break;
            }
        };
        // The clock gaps make the burst rule visible: with the second click 100 ms in, a third 400
        // ms later is still swallowed, but 501 ms later it reaches the layer. A second click 501
        // ms after the first presses whatever lies under the pointer.
        Click(20, 20);
        log.clear();
        qmtest::Clock().Advance(c.secondAfterMs);
        Click(20, 20);
        if (c.thirdAfterMs != 0) {
            qmtest::Clock().Advance(c.thirdAfterMs);
            Click(20, 20);
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(GetCaptureObj(), nullptr);
        // The layer is a local, so it must be popped before it leaves scope; in ReplacesItsFrame,
        // a destroyed itself and is not deleted again.
        if (c.first == FirstClick::PushesALayer)
            wnd->PopFrame(&layer);
        if (c.first != FirstClick::ReplacesItsFrame)
            delete a;
        delete next;
        delete under;
        // Advancing 1000 ms keeps the next case's first click out of this case's burst.
        qmtest::Clock().Advance(1000);
        PumpAll();
        log.clear();
    }
}

TEST_F(InputTest, TheReleaseGoesToTheFrameThatHadTheMouseAndTheHoverMovesOn)
{
    LogFrame* a = AddFrame("a", {10, 10, 50, 50});
    LogFrame* b = AddFrame("b", {10, 60, 50, 100});
    plat::InjectMouseButton(plat::MouseButton::Left, true, ScreenOf(*wnd, 20, 20));
    plat::InjectMouseMove(ScreenOf(*wnd, 70, 20));
    plat::InjectMouseButton(plat::MouseButton::Left, false, ScreenOf(*wnd, 70, 20));
    PumpAll();
    // While the button is held, the move and the release at 70,20 go to a, which took the press; b
    // becomes the hover frame only afterwards.
    EXPECT_EQ(log, (Log{"a:-1/1@20,20", "a:-1/2@70,20", "a:-1/0@70,20"}));
    EXPECT_EQ(GetHoverFrame(), b);

    // A press on nothing sends nothing and captures nothing.
    log.clear();
    // No frame covers 150,150.
    plat::InjectMouseButton(plat::MouseButton::Left, true, ScreenOf(*wnd, 150, 150));
    PumpAll();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(GetCaptureObj(), nullptr);
    EXPECT_EQ(plat::GetCapture(), 0u);
    plat::InjectMouseButton(plat::MouseButton::Left, false, ScreenOf(*wnd, 150, 150));
    PumpAll();
    EXPECT_EQ(log, Log{});
    (void)a;
}

TEST_F(InputTest, AClickOutsideAPushedLayerActsOnNothingBelowItThenOrAfterTheLayerGoes)
{
    AddFrame("under", {10, 10, 50, 50});
    TestControl* button = AddControl("button", {60, 10, 90, 50});
    auto* layer = new LogFrame(log, "layer", {0, 0, 100, 100});
    wnd->PushFrame(layer, false);
    // The layer is moved so both clicks land outside it, over under and button.
    layer->MoveBy(150, 100, 0);
    log.clear();
    Click(20, 20);
    Click(70, 20);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(GetCaptureObj(), nullptr);

    wnd->PopFrame(layer);
    // Popping the layer dismisses the help popup.
    EXPECT_EQ(log, Log{"help:off"}) << "the layer taken away takes the help popup with it";
    log.clear();
    delete layer;
    PumpAll();
    // Advancing and pumping again shows that no delayed press reaches under or button once the
    // layer is gone.
    qmtest::Clock().Advance(1000);
    PumpAll();
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(InputTest, ThePressedControlTakesTheFocus)
{
    TestControl* first = AddControl("first", {0, 0, 10, 10});
    TestControl* second = AddControl("second", {20, 20, 40, 40});
    EXPECT_EQ(CWind::GetKeyFocus(), first);
    // Clicking second moves both the global key focus and the window's focus control onto it.
    Click(25, 25);
    EXPECT_EQ(CWind::GetKeyFocus(), second);
    EXPECT_EQ(wnd->GetFocusControl(), second);
}

TEST_F(InputTest, TheHoverFrameSetsTheCursorAndTheHelpPopup)
{
    LogFrame* a = AddFrame("a", {10, 10, 50, 50});
    LogFrame* b = AddFrame("b", {10, 60, 50, 100});
    a->SetCursor(12);
    b->SetHelpId(7);
    SetPopupHelp(true);
    plat::InjectMouseMove(ScreenOf(*wnd, 20, 20));
    plat::InjectMouseMove(ScreenOf(*wnd, 70, 20));
    plat::InjectMouseMove(ScreenOf(*wnd, 150, 150));
    PumpAll();
    // a has cursor 12; b and the empty area give 0. Help logs "help:0" for a (id never set), then
    // off, "help:7" for b, then off again over nothing.
    EXPECT_EQ(cursors, (std::vector<int32_t>{12, 0, 0}));
    EXPECT_EQ(log, (Log{"help:0", "help:off", "help:7", "help:off"}));
    EXPECT_EQ(GetHoverFrame(), nullptr);
}

TEST_F(InputTest, APausedApplicationDropsMouseMovesAndShowsTheArrow)
{
    TestAppl appl(log);
    LogFrame* a = AddFrame("a", {10, 10, 50, 50});
    // Deactivating the application pauses both the application and the game clock.
    plat::InjectAppActive(false);
    PumpAll();
    EXPECT_TRUE(IsAppPaused());
    EXPECT_TRUE(GetGameClock()->IsPaused());
    plat::InjectMouseMove(ScreenOf(*wnd, 20, 20));
    PumpAll();
    EXPECT_EQ(GetHoverFrame(), nullptr);
    cursors.clear();
    // While paused, a SetCursor query sets cursor 0.
    plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::SetCursor, wnd->GetHwnd(), plat::hit::Client);
    EXPECT_EQ(cursors, std::vector<int32_t>{0});

    plat::InjectAppActive(true);
    PumpAll();
    EXPECT_FALSE(IsAppPaused());
    // The point differs from the dropped move at 20,20.
    plat::InjectMouseMove(ScreenOf(*wnd, 21, 21));
    PumpAll();
    EXPECT_EQ(GetHoverFrame(), a);
}

TEST_F(InputTest, AProgramInTheBackgroundStaysPausedWhateverItsOwnWindowsActivate)
{
    TestAppl appl(log);
    // The pause pass restores a full-screen border window, and the border window's activation
    // brings the game's window up: the program is in the background all the same.
    struct Row {
        const char* name;
        bool border;
        bool fullScreen;
    };
    for (const Row& row : {Row{"no border window", false, false}, Row{"in a window", true, false},
                           Row{"full screen", true, true}}) {
        SCOPED_TRACE(row.name);
        if (row.border) {
            CreateBorderWnd("Quillmark", -31998);
            ShowBorderWnd(!row.fullScreen);
        }
        plat::ActivateWindow(wnd->GetHwnd());
        PumpAll();
        int fired = 0;
        // The timer counts its firings in fired through the void* it is given.
        const CTimerEvent step(
            6,
            [](void* n) {
                ++*static_cast<int*>(n);
                return true;
            },
            &fired);
        const uint32_t stood = GetGameClock()->Elapsed();

        plat::InjectAppActive(false);
        PumpAll();
        // Activating the program's own window while the application is inactive does not unpause
        // it.
        plat::ActivateWindow(wnd->GetHwnd()); // the program's own, while it is away
        PumpAll();
        // 100 steps of 17 ms pass while paused: the game clock stays where it stood and the timer
        // never fires.
        qmtest::Clock().Advance(100 * 17);
        RunDueTimers();
        EXPECT_TRUE(IsAppPaused());
        EXPECT_EQ(GetGameClock()->Elapsed(), stood);
        EXPECT_EQ(fired, 0);

        plat::InjectAppActive(true);
        PumpAll();
        EXPECT_FALSE(IsAppPaused());
        EXPECT_EQ(GetGameClock()->Elapsed(), stood) << "the clock goes on from where it stood";
        // After resuming, 6 steps of 17 ms give exactly one firing, so the time spent paused is
        // not made up.
        qmtest::Clock().Advance(6 * 17);
        RunDueTimers();
        EXPECT_EQ(fired, 1) << "one step, not the ones missed";
        DeleteBorderWnd();
    }
}

TEST_F(InputTest, DeactivationEndsADragWithAReleaseAwayFromTheFrame)
{
    LogFrame* a = AddFrame("a", {10, 10, 50, 50});
    plat::InjectMouseButton(plat::MouseButton::Left, true, ScreenOf(*wnd, 20, 20));
    PumpAll();
    wnd->Activate();
    wnd->Deactivate();
    // Deactivation ends the drag with a release at -90,-90, outside a, and drops the capture.
    EXPECT_EQ(log, (Log{"a:-1/1@20,20", "a:-1/0@-90,-90"}));
    EXPECT_EQ(GetCaptureObj(), nullptr);
    EXPECT_FALSE(root->IsEnabled()); // the top layer waits disabled for the next activation
    wnd->Activate();
    EXPECT_TRUE(root->IsEnabled());
    (void)a;
}

TEST_F(InputTest, OnlyThePushedTopLayerGetsTheMouse)
{
    AddFrame("below", {0, 0, 200, 300});
    auto* layer = new LogFrame(log, "layer", {50, 50, 100, 100});
    wnd->PushFrame(layer, false);
    EXPECT_EQ(log, Log{"help:off"}) << "the layer pushed over the window dismisses the help popup";
    log.clear();
    Click(60, 60);
    // 10,10 lies on below but outside the layer, so the click reaches nothing.
    Click(10, 10);
    EXPECT_EQ(log, (Log{"layer:-1/1@60,60", "layer:-1/0@60,60"}));
    wnd->PopFrame(layer);
    delete layer;
}

TEST_F(InputTest, NativeControlNotificationsReachTheirControl)
{
    TestControl* button = AddControl("button");
    button->hwnd = plat::CreateWindow({"WClass", "", plat::style::Child, 0, {0, 0, 10, 10}, wnd->GetHwnd()});
    log.clear();
    // The control is found by the handle passed as the last argument; 40 and 2 arrive as the
    // command's two words.
    plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::Command, plat::PackWords(40, 2),
                            static_cast<intptr_t>(button->hwnd));
    plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::VScroll, plat::PackWords(4, 17),
                            static_cast<intptr_t>(button->hwnd));
    // A scroll with handle 0 matches no control and logs nothing.
    plat::SendWindowMessage(wnd->GetHwnd(), plat::msg::VScroll, plat::PackWords(4, 17), 0);
    EXPECT_EQ(log, (Log{"button:command 40/2", "button:scroll 4/17"}));
    EXPECT_EQ(FindNativeControl(button->hwnd), button);
}

} // namespace
