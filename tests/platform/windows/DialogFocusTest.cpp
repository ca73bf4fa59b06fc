// The dialog default procedure keeps the focus among a dialog's controls through activation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/DialogBox.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::WindowHandle;
namespace msg = plat::msg;

// A dialog (or a window of the plain default procedure, or a drawn dialog such as the print
// set-up, which names the control it focuses first: here the first one) holding two controls,
// beside another program window; the second control has the focus. Each row takes the
// activation away and gives it back, with something done in between, and names the window that
// has the focus then.
TEST(DialogFocus, TheControlThatHadTheFocusHasItAgainWhenTheDialogIsActivatedAgain)
{
    wintest::Recorder controls; // class "Test", the controls' and the other window's
    // Set by a row: what the dialog's own procedure does with its activation before the
    // default procedure has it.
    std::function<void(WindowHandle)> onActivate;
    plat::WindowClass dialogClass;
    dialogClass.name = "Dialog";
    dialogClass.proc = [&onActivate](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (m == msg::Activate && plat::LowWord(wp) != plat::activate::Inactive && onActivate)
            onActivate(w);
        return plat::DefaultDialogProc(w, m, wp, lp);
    };
    ASSERT_TRUE(plat::RegisterWindowClass(dialogClass));
    plat::WindowClass plainClass = dialogClass;
    plainClass.name = "Plain";
    plainClass.proc = plat::DefaultWindowProc;
    ASSERT_TRUE(plat::RegisterWindowClass(plainClass));

    enum class Kind { Dialog, Plain, Drawn };
    enum class Away { Program, OtherWindow };
    enum class Between {
        Nothing,
        ControlDestroyed,
        FocusOnTheDialog,
        FirstControlFocused,
        ActivationFocuses,
        DialogMinimized
    };
    enum class Has { Second, First, Dialog, Other };
    struct Row {
        const char* name;
        Kind kind;
        Away away;
        Between between;
        Has has;
    };
    const Row rows[] = {
        {"the program away and back", Kind::Dialog, Away::Program, Between::Nothing, Has::Second},
        {"another window activated, then the dialog", Kind::Dialog, Away::OtherWindow, Between::Nothing,
         Has::Second},
        {"the control gone meanwhile", Kind::Dialog, Away::Program, Between::ControlDestroyed, Has::Dialog},
        {"the dialog had the focus itself", Kind::Dialog, Away::OtherWindow, Between::FocusOnTheDialog,
         Has::Dialog},
        {"the other control focused, which activates the dialog", Kind::Dialog, Away::OtherWindow,
         Between::FirstControlFocused, Has::First},
        {"the activation focused the other control", Kind::Dialog, Away::Program, Between::ActivationFocuses,
         Has::First},
        // A minimized dialog takes no focus: the other window keeps it.
        {"the dialog minimized, then activated", Kind::Dialog, Away::OtherWindow, Between::DialogMinimized,
         Has::Other},
        {"a plain window", Kind::Plain, Away::Program, Between::Nothing, Has::Dialog},
        {"a plain window, another window activated", Kind::Plain, Away::OtherWindow, Between::Nothing,
         Has::Dialog},
        {"a drawn dialog", Kind::Drawn, Away::Program, Between::Nothing, Has::Second},
        // With no control of its own kept, a drawn dialog gives the focus to its first control.
        {"a drawn dialog that had the focus itself", Kind::Drawn, Away::OtherWindow,
         Between::FocusOnTheDialog, Has::First},
    };
    for (const Row& r : rows) {
        const WindowHandle other = wintest::MakeTopLevel("Other", {400, 50, 500, 150});
        std::unique_ptr<plat::widgets::DialogBox> drawn;
        WindowHandle dialog = 0;
        if (r.kind == Kind::Drawn) {
            drawn = std::make_unique<plat::widgets::DialogBox>(0, "Names", 300, 200);
            dialog = drawn->Hwnd();
        } else {
            dialog = wintest::MakeTopLevel("Names", {50, 50, 350, 250}, 0, 0,
                                           r.kind == Kind::Plain ? "Plain" : "Dialog");
        }
        const WindowHandle first = wintest::MakeChild(dialog, {10, 10, 200, 30});
        const WindowHandle second = wintest::MakeChild(dialog, {10, 40, 200, 60});
        if (drawn)
            drawn->SetFocusTo(first);
        plat::ShowWindow(other, plat::ShowCommand::Show);
        plat::ShowWindow(dialog, plat::ShowCommand::Show);
        plat::ActivateWindow(dialog);
        plat::SetFocus(r.between == Between::FocusOnTheDialog ? dialog : second);
        wintest::PumpAll();

        if (r.away == Away::Program)
            plat::InjectAppActive(false);
        else
            plat::ActivateWindow(other);
        wintest::PumpAll();
        if (r.between == Between::ControlDestroyed)
            plat::DestroyWindow(second);
        if (r.between == Between::DialogMinimized)
            plat::ShowWindow(dialog, plat::ShowCommand::Minimize);
        if (r.between == Between::ActivationFocuses)
            onActivate = [first](WindowHandle) { plat::SetFocus(first); };
        if (r.between == Between::FirstControlFocused)
            plat::SetFocus(first);
        else if (r.away == Away::Program)
            plat::InjectAppActive(true);
        else
            plat::ActivateWindow(dialog);
        wintest::PumpAll();

        EXPECT_EQ(plat::GetActiveWindow(), dialog) << r.name;
        const WindowHandle expected = r.has == Has::Second  ? second
                                      : r.has == Has::First ? first
                                      : r.has == Has::Other ? other
                                                            : dialog;
        EXPECT_EQ(plat::GetFocus(), expected) << r.name;
        onActivate = nullptr;
        plat::DestroyWindow(dialog);
        drawn.reset();
        plat::DestroyWindow(other);
        wintest::PumpAll();
    }
}

} // namespace
