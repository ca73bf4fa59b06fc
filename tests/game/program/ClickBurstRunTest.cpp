// Double and triple clicks in the built game program, on buttons whose press puts another under
// the pointer: the later presses of the burst press nothing there. The later clicks come 7 ticks
// after the one before, at the same point.
#include <string>

#include <gtest/gtest.h>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

std::string Burst(int clicks, int x, int y)
{
    const std::string click = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    std::string script = click;
    for (int i = 1; i < clicks; ++i)
        script += "tick 7\n" + click;
    return script;
}

TEST(ClickBurstRun, AStopsLeaveStartsNoHuntAndTheTrailGoesOn)
{
    // The travel screen's Hunt lies where the scene's Leave (320, 363) was: the trail goes on to
    // the next day's event instead of a hunt standing still.
    for (const int clicks : {2, 3}) {
        SCOPED_TRACE(clicks);
        const qmtest::ProgramRun run =
            qm3test::PlaySeedOne(qm3test::ToTheTernRiverSteps() + Burst(clicks, 320, 363) + "tick 60\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("scene 1848-04-22 20200\narrive 1848-04-22 7\nevent 1848-04-23 "),
                  std::string::npos)
            << run.out;
    }
}

TEST(ClickBurstRun, TheTripStatusLastClickLeavesTheStartOverQuestionUnanswered)
{
    // Options, Trip Status and its pages; the last page's "click to go on" (270, 270) asks
    // "Start the journey over?", whose Yes lies there. The question is still up for its No
    // (5000), which the script presses, and the journey goes on.
    const std::string status = "click 565 439\ntick 20\nclick 390 261\ntick 30\nclick 320 370\ntick 30\n"
                               "click 320 370\ntick 30\nclick 480 150\ntick 30\n";
    for (const int clicks : {2, 3}) {
        SCOPED_TRACE(clicks);
        const qmtest::ProgramRun run =
            qm3test::PlaySeedOne(qm3test::OpeningSteps() + qm3test::NewGameToNode2Steps() + status +
                                 Burst(clicks, 270, 270) + "tick 10\npress 5000\ntick 10\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

TEST(ClickBurstRun, FloatItFloatsOnceForADoubleOrTripleClick)
{
    // Floating leaves the river's choices live beneath the outcome's picture, "Float it" among
    // them: a later press there would roll the crossing again. The game saved once the party is
    // across is the one a single click leaves.
    std::string once;
    for (const int clicks : {1, 2, 3}) {
        SCOPED_TRACE(clicks);
        const std::string wait = "tick " + std::to_string(674 - 7 * (clicks - 1)) + "\n";
        const qmtest::ProgramRun run = qm3test::PlaySeedOne(
            qm3test::ToTheTernRiverSteps() + Burst(clicks, 422, 311) + wait + qm3test::CtrlSSteps(4));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string saved = qm3test::TakeSlot(4);
        EXPECT_NE(saved.find("\ntrip 20200 0 0 6 7 "), std::string::npos) << "floated across\n" << saved;
        if (clicks == 1)
            once = saved;
        EXPECT_EQ(saved, once);
    }
}

} // namespace
