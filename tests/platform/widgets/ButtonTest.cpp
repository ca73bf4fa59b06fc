/*
 * Tests the system button widget and shared widget behaviour through WidgetFixture, which makes
 * widgets in its window, feeds them mouse and key input, and records what they send the owner. The
 * button tests check that a click needs both the press and the release inside, that only Space
 * clicks by key, that check marks change only when the owner sets them, that a disabled button
 * ignores clicks, and that the owner colours a disabled caption. The widget tests check the
 * reserved class names, the style bits, subclassing and the choice of cursor.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/drawing/DrawContext.h"
#include "platform/windows/Desktop.h"
#include "tests/platform/widgets/WidgetTestKit.h"
#include "tests/support/TestEnv.h"

using namespace plat;
using widgettest::WidgetFixture;

namespace {

const Rect kButtonRect{10, 10, 90, 34};

TEST(Button, APressAndReleaseInsideClicksAndGivesTheFocus)
{
    WidgetFixture f;
    const WindowHandle b = f.Make(widgetclass::Button, 0, kButtonRect, "AB");
    f.Click(b, {5, 5});
    EXPECT_EQ(f.Codes(b), (std::vector<uint32_t>{notify::ButtonClicked}));
    EXPECT_EQ(GetFocus(), b);

    // Pressed inside, let go outside: no click; back inside before letting go: a click.
    f.recorder.Clear();
    f.Press(b, {5, 5}, true);
    f.MoveTo(b, {200, 5});
    f.Press(b, {200, 5}, false);
    EXPECT_TRUE(f.Codes(b).empty());
    f.Press(b, {5, 5}, true);
    f.MoveTo(b, {200, 5});
    f.MoveTo(b, {6, 6});
    f.Press(b, {6, 6}, false);
    EXPECT_EQ(f.Codes(b).size(), 1u);
}

TEST(Button, SpaceClicksTheFocusedButtonAndOtherKeysDoNot)
{
    WidgetFixture f;
    // Enter does not click even with the default push-button style; only Space does.
    const WindowHandle b = f.Make(widgetclass::Button, wstyle::DefPushButton, kButtonRect, "AB");
    SetFocus(b);
    f.Key('A');
    f.Key(key::Enter);
    EXPECT_TRUE(f.Codes(b).empty());
    f.Key(key::Space);
    EXPECT_EQ(f.Codes(b), (std::vector<uint32_t>{notify::ButtonClicked}));
}

TEST(Button, CheckMarksChangeOnlyWhenTheOwnerSetsThem)
{
    WidgetFixture f;
    for (const uint32_t kind : {wstyle::CheckBox, wstyle::RadioButton}) {
        qmtest::WaitPastDoubleClick(); // the new button's click is one of its own
        const WindowHandle b = f.Make(widgetclass::Button, kind, kButtonRect, "Bi");
        // The click is notified, yet the check stays off: the button never sets its own mark.
        f.Click(b, {3, 12});
        EXPECT_EQ(f.Codes(b).size(), 1u);
        EXPECT_FALSE(GetButtonCheck(b));
        SetButtonCheck(b, true);
        f.Click(b, {3, 12});
        EXPECT_TRUE(GetButtonCheck(b));
        // Destroyed so that the next kind's button does not overlap it at the same rectangle.
        DestroyWindow(b);
    }
}

TEST(Button, ADisabledButtonIgnoresClicksAndTheTextCanChange)
{
    WidgetFixture f;
    const WindowHandle b = f.Make(widgetclass::Button, 0, kButtonRect, "AB");
    EnableWindow(b, false);
    f.Click(b, {5, 5});
    EXPECT_TRUE(f.Codes(b).empty());
    SetWidgetText(b, "yAy");
    EXPECT_EQ(GetWidgetText(b), "yAy");
    EXPECT_EQ(GetWidgetTextLength(b), 3);
}

TEST(Widgets, TheClassesAreTheSystemsOwnAndComeBackAfterAReset)
{
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {widgetclass::Button, widgetclass::ScrollBar, widgetclass::ListBox,
                                 widgetclass::ComboBox, widgetclass::Edit}) {
            WindowClass cls;
            cls.name = name;
            cls.proc = DefaultWindowProc;
            EXPECT_FALSE(RegisterWindowClass(cls)) << name << " is taken by the system";
        }
        // The second round repeats the check after a reset, showing that the system classes are
        // registered again.
        ResetWindowSystem();
    }
    // The widget style bits lie above every window style bit.
    for (const uint32_t bits :
         {wstyle::ButtonKindMask, wstyle::VerticalBar, wstyle::WantKeys, wstyle::MultiLine,
          wstyle::AlignCenter, wstyle::AlignRight, wstyle::AutoHScroll, wstyle::AutoVScroll})
        EXPECT_LT(0x7FFFu, bits);
}

TEST(Widgets, ASubclassProcedureSeesMessagesFirstAndCanPassThemOn)
{
    WidgetFixture f;
    const WindowHandle e = f.Make(widgetclass::Edit, 0, {10, 10, 200, 30});
    std::vector<uint8_t> seen;
    WindowProc previous;
    // previous is set from SubclassWidget's return before any message reaches the lambda, which
    // captures it by reference and forwards every message it does not swallow.
    previous = SubclassWidget(e, [&](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        if (m == msg::Char) {
            seen.push_back(static_cast<uint8_t>(w));
            if (w == 'y')
                return 0; // swallowed
        }
        return previous(h, m, w, l);
    });
    ASSERT_TRUE(previous);
    SetFocus(e);
    f.Type("AyB");
    EXPECT_EQ(seen, (std::vector<uint8_t>{'A', 'y', 'B'}));
    EXPECT_EQ(GetWidgetText(e), "AB");

    // Taking the procedure away again answers it and leaves the widget's own.
    EXPECT_TRUE(SubclassWidget(e, previous));
    f.Type("i");
    EXPECT_EQ(GetWidgetText(e), "ABi");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(SubclassWidget(f.window, previous)) << "not a widget";
}

TEST(Widgets, TheOwnerChoosesTheCursorOverAWidget)
{
    WidgetFixture f;
    const WindowHandle b = f.Make(widgetclass::Button, 0, kButtonRect, "AB");
    f.MoveTo(b, {4, 4});
    const auto cursors = f.recorder.Of(msg::SetCursor);
    ASSERT_FALSE(cursors.empty());
    // The SetCursor message goes to the owner window, with the button in wParam.
    EXPECT_EQ(cursors.back().window, f.window);
    EXPECT_EQ(static_cast<WindowHandle>(cursors.back().wParam), b);
}

TEST(Button, TheOwnerColoursTheCaptionOfADisabledButtonToo)
{
    WidgetFixture f;
    const WindowHandle b = f.Make(widgetclass::Button, 0, kButtonRect, "AB");
    EnableWindow(b, false);
    // Only ButtonColor messages about b are answered, by setting text colour index 249; every
    // other message returns nullopt.
    f.recorder.SetHandler([&](WindowHandle, uint32_t m, uintptr_t w, intptr_t l) -> std::optional<intptr_t> {
        if (m != msg::ButtonColor || static_cast<WindowHandle>(l) != b)
            return std::nullopt;
        reinterpret_cast<DrawContext*>(w)->SetTextColor(ColorRef::FromIndex(249));
        return 1;
    });
    InvalidateRect(b, nullptr, false);
    wintest::PumpAll();
    const Rect client = GetClientRect(b);
    const Point corner = ClientToScreen(b, {0, 0});
    int inked = 0;
    // Counts the desktop pixels of index 249 over the button's client area after it has repainted.
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            inked += DesktopPixel(corner.x + x, corner.y + y) == 249;
    EXPECT_GT(inked, 0) << "the caption is drawn in the owner's colour";
}

} // namespace
