// The outfitting store run: the game program, headless with a fixed seed, runs
// golden/landmark.txt (a new game at the store's landmark scene: the trader's popup takes Bess
// Lowry along, the store window buys two oxen and two sacks of flour, the companion choice
// checks the others and the party sets out, the game saved into slot 1). Every picture the
// script takes must equal its golden beside the script, and the saved slot its goldens
// (landmark-slot1.qm3 and its qmsave text), whose lines show the purchase and the companions.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 1 --script tests/game/program/golden/landmark.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME; the slot's by
// running this test with QM_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(LandmarkRun, TheOutfittingStoreTakesACompanionSellsGoodsAndSetsTheTripOut)
{
    const qmtest::ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "landmark.txt", {"--headless", "--seed", "1"},
        {"landmark-store.png", "landmark-trader.png", "landmark-joined.png", "landmark-store-window.png",
         "landmark-bought.png", "landmark-companions.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene 1848-04-01 20100"), std::string::npos) << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "landmark-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='LandmarkRun*'");
    // 650 dollars, less 2 oxen at 27.50 and 2 sacks of flour at 4.40, plus what the four
    // companions brought; the oxen in the supplies; Bess Lowry, whom the trader sent, a member.
    const std::string slot =
        qmtest::ReadWholeFile(qmtest::SourceDir() / "tests/game/program/golden/landmark-slot1.qmsave.txt");
    for (const char* line : {"\nparty 5 686.2 ", "\nitem 132 2 ", "\nmember \"Bess Lowry\" "})
        EXPECT_NE(slot.find(line), std::string::npos) << line;
}

// golden/journey.txt: a newcomer's start with captions on. The notice of the trail; the store,
// the trader's caption below its words and the answer about the trail ahead beside him, clear of
// the buttons; the companions chosen before the oxen, which leads to the store's screen for a
// party without oxen, whose store sells them (the window names the kind of goods and tells how
// counts behave); the supplies; the companions chosen again, who set out; an event told in a
// sentence; the trip status from Options, whose picture tells how to go back, and back.
TEST(LandmarkRun, ANewcomerWithCaptionsOnBuysOxenAfterChoosingCompanionsAndFindsTheWayBack)
{
    const qmtest::ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "journey.txt", {"--headless", "--seed", "1"},
        {"journey-notice.png", "journey-store.png", "journey-ask.png", "journey-companions.png",
         "journey-no-oxen.png", "journey-store-window.png", "journey-supplies.png", "journey-event.png",
         "journey-status.png", "journey-status-trail.png", "journey-trail.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene 1848-04-01 20100"), std::string::npos) << "the party set out\n" << run.out;
}

// golden/characters.txt, with captions on: the way of the choices script to the Tern River, then
// its ferry landing (landmark 10400): the ferryman's greeting, the click that sends him to his raft
// behind the iris, his idle clip paused by a click and a second click that gives his word under the
// box transition; then the camp below Sentinel Rock (landmark 10500), visited twice: the wanderer's
// random clip started by a click and, in his place, the wanderer who sits and tells his story, then
// the one who walks on. The pictures show each step; the log shows the transitions, each run over a
// black box and back (mode 2), and the stop scenes built again on the way back.
TEST(LandmarkRun, TheFerrymanAndTheWandererAnswerClicksAndRunTransitions)
{
    const qmtest::ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "characters.txt", {"--headless", "--seed", "1"},
        {"characters-landing.png", "characters-raft.png", "characters-word.png", "characters-river.png",
         "characters-camp.png", "characters-sits.png", "characters-story.png", "characters-gone.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene 1848-04-16 20200\ntransition 1848-04-16 0 2\ntransition 1848-04-16 1 2\n"
                           "scene 1848-04-16 20200\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("scene 1848-04-20 21400\nscene 1848-04-20 21400\n"), std::string::npos)
        << "the rock's scene on arrival and after the first visit to the camp\n"
        << run.out;
}

} // namespace
