/*
 * Sets up a recording top-level window for widget tests to place children in, drives scripted
 * mouse and keyboard input at points in a widget's client coordinates, and reads back the
 * notifications widgets sent. Every input helper converts the point to screen coordinates through
 * Screen and then pumps all pending messages, so when it returns the widget has handled the input
 * and the recorder holds what it sent. The constructor and Make both clear the recorder after
 * pumping, so Codes, ScrollCodes and ScrollPositions see only traffic from a test's own actions.
 * MatchesGolden pumps, writes the desktop area to a PNG in the temporary folder and compares it
 * with the committed picture.
 */
#include <gtest/gtest.h>

#include "tests/platform/widgets/WidgetTestKit.h"

#include "platform/drawing/Font.h"
#include "platform/windows/Desktop.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestEnv.h"

namespace widgettest {

void UseTestFont()
{
    // The same bitmap font file backs all three face names, so text drawn in any of them comes out
    // identical.
    const std::string bdf = (qmtest::SourceDir() / "tests/platform/fixtures/QuillTest8.bdf").string();
    for (const char* face : {"MS Sans Serif", "Arial", "Courier New"})
        plat::AddFontFace(face, {bdf});
}

WidgetFixture::WidgetFixture()
{
    UseTestFont();
    // The window's rect is given in screen coordinates and the window is created visible, so
    // widgets made in it can be hit by injected clicks at once.
    window = wintest::MakeTopLevel("Widgets", {100, 100, 400, 300}, plat::style::Visible);
    plat::ActivateWindow(window);
    wintest::PumpAll();
    // The activation and creation traffic is dropped here, so a test starts with an empty log.
    recorder.Clear();
}

plat::WindowHandle WidgetFixture::Make(const char* className, uint32_t style, plat::Rect rect,
                                       const std::string& text)
{
    // Child and Visible are always added to the caller's style, so every widget made here shows
    // inside the fixture window.
    const plat::WindowHandle h = plat::CreateWindow(
        {className, text, plat::style::Child | plat::style::Visible | style, 0, rect, window});
    // The text is also set after creation when it is not empty.
    if (!text.empty())
        plat::SetWidgetText(h, text);
    wintest::PumpAll();
    // Clearing after the pump drops whatever the widget sent while being created, so Codes and the
    // scroll readers report only later actions.
    recorder.Clear();
    return h;
}

std::vector<uint32_t> WidgetFixture::Codes(plat::WindowHandle widget) const
{
    std::vector<uint32_t> out;
    // A widget reports through Command messages to its parent: lParam names the sender and the
    // high word of wParam holds the notification code.
    for (const wintest::Seen& s : recorder.Of(plat::msg::Command)) {
        if (static_cast<plat::WindowHandle>(s.lParam) == widget)
            out.push_back(plat::HighWord(s.wParam));
    }
    return out;
}

std::vector<uint32_t> WidgetFixture::ScrollCodes(plat::WindowHandle bar) const
{
    std::vector<uint32_t> out;
    // Horizontal and vertical scroll messages are both taken, matched on the bar named in lParam,
    // and the low word of wParam is the scroll code.
    for (const wintest::Seen& s : recorder.All()) {
        if ((s.message == plat::msg::HScroll || s.message == plat::msg::VScroll) &&
            static_cast<plat::WindowHandle>(s.lParam) == bar)
            out.push_back(plat::LowWord(s.wParam));
    }
    return out;
}

std::vector<int32_t> WidgetFixture::ScrollPositions(plat::WindowHandle bar, uint32_t code) const
{
    std::vector<int32_t> out;
    for (const wintest::Seen& s : recorder.All()) {
        // Only messages whose code matches are kept, and the position is the high word read as a
        // signed 16-bit value, so 0xFFFF comes back as -1.
        if ((s.message == plat::msg::HScroll || s.message == plat::msg::VScroll) &&
            static_cast<plat::WindowHandle>(s.lParam) == bar && plat::LowWord(s.wParam) == code)
            out.push_back(static_cast<int16_t>(plat::HighWord(s.wParam)));
    }
    return out;
}

plat::Point WidgetFixture::Screen(plat::WindowHandle widget, plat::Point client) const
{
    return plat::ClientToScreen(widget, client);
}

void WidgetFixture::Click(plat::WindowHandle widget, plat::Point client)
{
    // The click goes in at the screen point under the widget's client point, so it reaches
    // whatever window is on top there.
    plat::Click(Screen(widget, client));
    wintest::PumpAll();
}

void WidgetFixture::Press(plat::WindowHandle widget, plat::Point client, bool down)
{
    // A single press or release without the other, for drags spread over several calls with MoveTo
    // between them.
    plat::InjectMouseButton(plat::MouseButton::Left, down, Screen(widget, client));
    wintest::PumpAll();
}

void WidgetFixture::MoveTo(plat::WindowHandle widget, plat::Point client)
{
    plat::InjectMouseMove(Screen(widget, client));
    wintest::PumpAll();
}

void WidgetFixture::Key(uint8_t key, bool shift, bool ctrl, bool alt)
{
    // Modifiers go down in the order Shift, Ctrl, Alt and come up in the reverse order, so each is
    // held while the key is pressed.
    if (shift)
        plat::InjectKey(plat::key::Shift, true);
    if (ctrl)
        plat::InjectKey(plat::key::Control, true);
    if (alt)
        plat::InjectKey(plat::key::Alt, true);
    plat::PressKey(key);
    // Pumping before the modifiers are released makes the key's messages be handled while the
    // modifiers are still down.
    wintest::PumpAll();
    if (alt)
        plat::InjectKey(plat::key::Alt, false);
    if (ctrl)
        plat::InjectKey(plat::key::Control, false);
    if (shift)
        plat::InjectKey(plat::key::Shift, false);
    wintest::PumpAll();
}

void WidgetFixture::Type(const std::string& text)
{
    plat::TypeText(text);
    wintest::PumpAll();
}

::testing::AssertionResult MatchesGolden(const std::string& name, const plat::Rect& area)
{
    // Pumping first lets pending paints reach the desktop before it is captured.
    wintest::PumpAll();
    const auto golden = qmtest::SourceDir() / "tests/platform/widgets/golden" / (name + ".png");
    const auto made = qmtest::TempDir() / (name + ".png");
    // The picture is written to the temporary folder under the golden picture's name, and a failed
    // write fails the check before any comparison.
    if (!plat::WriteDesktopPng(made, &area))
        return ::testing::AssertionFailure() << "cannot write " << made;
    return qmtest::MatchesGoldenPicture(made, golden);
}

} // namespace widgettest
