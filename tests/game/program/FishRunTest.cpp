// The fishing run: the game program, headless with a fixed seed, runs golden/fish.txt (a new
// game to the trail beyond the river, node 7, where the route panel's Fish button opens the
// river catch module: the bank, a cast, the catch turn's play field, a second cast whose pike
// bites and is kept from the catch window, leaving with the results window, the trail again, a
// save into slot 1) and every picture the script takes must equal its golden
// beside the script; no message box may come up on the way. The slot must equal golden/fish-slot1.qm3 and its
// qmsave text fish-slot1.qmsave.txt, whose diary ends with the fishing's line and whose supplies
// hold the salted catch.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 12 --script tests/game/program/golden/fish.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME; the slot's by
// running this test with QM_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(FishRun, TheFishButtonAtNode7FishesFromTheBankAndShowsTheResults)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "fish.txt", {"--headless", "--seed", "12"},
                                {"fish-bank.png", "fish-cast.png", "fish-play-field.png", "fish-catch.png",
                                 "fish-results.png", "fish-trail.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-25 7"), std::string::npos) << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "fish-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='FishRun*'");
    EXPECT_NE(qmtest::ReadWholeFile(qmtest::SourceDir() / "tests/game/program/golden/fish-slot1.qmsave.txt")
                  .find("Fished from the bank: 4 pounds of fish."),
              std::string::npos);
}

} // namespace
