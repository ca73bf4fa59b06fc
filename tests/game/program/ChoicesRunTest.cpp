// The choices the Enter-only runs never take, in the built game program from a new game: the
// pace and rations popups, a stay at camp, the hill's way down, the ferry, the trading post
// visited and a rest of two days through the days dialog (script golden/choices.txt, whose
// head gives the command that remakes its pictures).
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace {

TEST(ChoicesRun, PaceRationsCampTheHillsWayDownTheFerryAVisitAndARest)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "choices.txt", {"--headless", "--seed", "1"},
                                {"choices-pace.png", "choices-rations.png", "choices-camp.png",
                                 "choices-hill.png", "choices-ferry.png", "choices-visit.png",
                                 "choices-days.png", "choices-rest.png", "choices-end.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The rest kept the party at Sentinel Rock (node 8) two days before it went on.
    EXPECT_NE(run.out.find("arrive 1848-04-21 8\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-23 9\n"), std::string::npos) << run.out;
}

} // namespace
