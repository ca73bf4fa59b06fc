// The rafting run: the game program, headless with a fixed seed, runs golden/raft.txt (a new
// game to the sample route's river, the rafting module's code-word window opened once by its
// key and cancelled, the raft steered down the river, then on along the route) and every
// picture the script takes must equal its golden beside the script; no message box may come
// up on the way.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 2 --script tests/game/program/golden/raft.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME; the golden of the
// run's lines (golden/raft-events.txt) by running this test with QM_UPDATE_GOLDEN=1.
//
// A river that cannot be set up: the same trip to the river, in a copy of the game whose data
// lacks the river's map, chooses "Raft it"; the player is told what is missing and the party
// stays on the near bank with the river's choices (golden/raft-no-river.png, remade by
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='RaftRun*').
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/program/GameCopy.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

fs::path Golden() { return qmtest::SourceDir() / "tests/game/program/golden"; }

// The run's lines without the events' announce and resolve lines: the route travelled.
std::vector<std::string> RouteLines(const std::string& out)
{
    std::vector<std::string> route;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, date, id;
        words >> kind >> date >> id;
        if (kind == "arrive" || kind == "scene" || kind == "event")
            route.push_back(kind + " " + id);
    }
    return route;
}

TEST(RaftRun, ANewGameRaftsTheSampleRiverAndGoesOnAlongTheRoute)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "raft.txt", {"--headless", "--seed", "2"},
                                {"raft-river.png", "raft-code-word.png", "raft-code-closed.png",
                                 "raft-mid-river.png", "raft-after-river.png", "raft-trail.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;

    // The raft leaves the river's scene straight for node 7: through the rafting module, down to
    // the river's end, not the shallow river's way (which would raise route event 94 first).
    // The route goes on past the landmark at node 8.
    const std::vector<std::string> route = RouteLines(run.out);
    const auto river = std::find(route.begin(), route.end(), std::string("scene 20200"));
    ASSERT_TRUE(river != route.end() && river + 1 != route.end()) << run.out;
    EXPECT_EQ(*(river + 1), "arrive 7") << run.out;
    const std::vector<std::string> after(river, route.end());
    for (const char* line : {"arrive 8", "scene 21400", "arrive 9"})
        EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line << "\n" << run.out;

    EXPECT_EQ(run.out, qmtest::GoldenText(Golden() / "raft-events.txt", run.out));
}

TEST(RaftRun, ARiverThatCannotBeSetUpIsToldAndThePartyStaysOnTheNearBank)
{
    // raft.txt to "Raft it", then a look at what follows.
    const std::string raftIt = qmtest::GoldenScriptTo("raft.txt", "press 20207");
    ASSERT_NE(raftIt, "");
    const fs::path picture = qmtest::TempDir() / "raft-no-river.png";
    const std::string script = raftIt + "tick 12\nscreenshot " + picture.string() + "\n";
    const qmtest::ProgramRun run =
        qmtest::RunProgram(qm3test::GameWithDataWithout("game", {"CBM/007100.CBM"}),
                           {"--headless", "--seed", "2", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(
        run.out.find("msgbox \"CRaftingModule::Step.\" \"This river cannot be rafted: the map picture CBM "
                     "7100 of river 0 is missing.\" ok\n"),
        std::string::npos)
        << run.out;
    const std::vector<std::string> route = RouteLines(run.out);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), "scene 20200") << "still at the river:\n" << run.out;
    qmtest::ExpectGoldenPicture(picture, Golden() / "raft-no-river.png");
}

} // namespace
