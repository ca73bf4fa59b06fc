// The hunting run: the game program, headless with a fixed seed, runs golden/hunt.txt (a new
// game on the trail at node 2 presses Hunt without the powder horn the hunt asks for: the
// missing-item message, then the trail again) and every picture the script takes must equal
// its golden beside the script; no message box may come up on the way.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 1 --script tests/game/program/golden/hunt.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace {

TEST(HuntRun, HuntingWithoutPowderShowsTheMessageAndTheTrailAgain)
{
    const qmtest::ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "hunt.txt", {"--headless", "--seed", "1"}, {"hunt-no-powder.png", "hunt-trail.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-01 2"), std::string::npos) << run.out;
}

} // namespace
