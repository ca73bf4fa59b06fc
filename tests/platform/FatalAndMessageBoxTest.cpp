/*
 * Exercises two platform services. With the hook the tests run under, Fatal throws a FatalError
 * carrying its exact text, and with an empty hook it reports to standard error and exits with a
 * failure code. The scripted message box hands out queued answers first and then the request's
 * default button, and it logs every request it receives.
 */
#include <gtest/gtest.h>

#include "platform/Fatal.h"
#include "platform/windows/MessageBox.h"

namespace {

TEST(Fatal, TestHookThrowsTheExactText)
{
    try {
        plat::Fatal("CWind::Create: no window\r\rExiting application.");
        FAIL() << "Fatal returned";
    } catch (const plat::FatalError& e) {
        EXPECT_STREQ(e.what(), "CWind::Create: no window\r\rExiting application.");
    }
}

TEST(Fatal, DefaultShowsTheMessageAndExitsNonZero)
{
    // An empty hook selects the default behaviour. It is set in the parent process, before
    // EXPECT_EXIT forks.
    plat::SetFatalHook({});
    // Nothing can show the box yet: the report goes to standard error.
    EXPECT_EXIT(plat::Fatal("gone"), ::testing::ExitedWithCode(EXIT_FAILURE), "Fatal Error: gone");
}

TEST(MessageBox, ScriptedAnswersThenDefaultButton)
{
    plat::ScriptedMessageBoxes& boxes = plat::GetScriptedMessageBoxes();
    boxes.QueueAnswer(plat::MbResult::No);
    // The last field is the default button index. Index 2 of Yes, No, Cancel is Cancel, which the
    // second Show returns once the single queued No has been used.
    plat::MessageBoxRequest req{"Save changes?", "QM3", plat::MbIcon::Question, plat::MbButtons::YesNoCancel,
                                2};
    EXPECT_EQ(plat::GetMessageBoxService().Show(req), plat::MbResult::No);
    EXPECT_EQ(plat::GetMessageBoxService().Show(req), plat::MbResult::Cancel);
    ASSERT_EQ(boxes.Log().size(), 2u);
    EXPECT_EQ(boxes.Log()[0].text, "Save changes?");
    EXPECT_EQ(boxes.Log()[0].caption, "QM3");
    EXPECT_EQ(boxes.Log()[0].icon, plat::MbIcon::Question);
}

} // namespace
