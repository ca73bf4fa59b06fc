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
//
// Leave clicked while the catch window shows the pike: the button is greyed and nothing
// happens; once the pike is kept, Leave shows it in the results (the same pictures as the run's).
//
// The Fish button's help on the trail at node 7 tells how to cast and how to turn
// (golden/fish-help.png, remade by the command below).
//
// A river that cannot be set up for fishing (its map picture missing, the map list naming a
// picture the data lacks, or its settings record holding only comments, ending early or naming
// a scenery list, raft figure or panorama picture the data lacks), or catch settings that will
// not do (from a folder or a packed data library): the same trip
// presses Fish, the player is told what is missing and the party is back on the trail
// (golden/fish-no-river.png, remade by
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='*FishRun*').
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/game/program/GameCopy.h"
#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace fish_run_test {

namespace fs = std::filesystem;

namespace {

fs::path Golden() { return qmtest::SourceDir() / "tests/game/program/golden"; }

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

namespace {

TEST(FishRun, LeaveWaitsGreyedWhileTheCatchWindowShowsAFish)
{
    const std::string caught = "screenshot " + (qmtest::TempDir() / "fish-catch.png").string();
    const std::string toCatch = qmtest::GoldenScriptTo("fish.txt", caught);
    ASSERT_NE(toCatch, "");
    // A click on Leave (greyed) changes nothing; KEEP, then Leave and the results' OK, and the
    // game saved: its diary tells the pike.
    const fs::path waits = qmtest::TempDir() / "leave-waits.png";
    const std::string script = toCatch + "click 65 440\ntick 10\nscreenshot " + waits.string() +
                               "\nclick 320 272\ntick 5\npress 5003\ntick 10\nkey Enter\ntick 20\n" +
                               qm3test::SaveSteps(1, "Leave waits");
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "12", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    qmtest::ExpectGoldenPicture(waits, Golden() / "fish-catch.png");
    EXPECT_NE(qmtest::ReadWholeFile(qm3test::SlotFile(1)).find("Fished from the bank: 4 pounds of fish."),
              std::string::npos);
}

TEST(FishRun, TheFishButtonsHelpSaysHowToCastAndTurn)
{
    // fish.txt to the trail at node 7, the mouse resting on the route panel's Fish button.
    const std::string fish = qmtest::GoldenScriptTo("fish.txt", "press 9105");
    ASSERT_NE(fish, "");
    const fs::path picture = qmtest::TempDir() / "fish-help.png";
    const std::string script = fish.substr(0, fish.size() - std::string("press 9105\n").size()) +
                               "move 384 362\ntick 45\nscreenshot " + picture.string() + "\n";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "12", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    qmtest::ExpectGoldenPicture(picture, Golden() / "fish-help.png");
}

struct NoRiver {
    const char* what;
    // A resource of the data library left out, or written anew when `text` is given.
    const char* resource;
    const char* text;
    const char* told;
    // The changed data played from a packed library, not a folder.
    bool packed = false;
};

void PrintTo(const NoRiver& c, std::ostream* out) { *out << c.what; }

class FishRunNoRiver : public ::testing::TestWithParam<NoRiver> {};

TEST_P(FishRunNoRiver, ARiverThatCannotBeSetUpIsToldAndThePartyIsBackOnTheTrail)
{
    // fish.txt to the Fish button, then a look at what follows.
    const std::string fish = qmtest::GoldenScriptTo("fish.txt", "press 9105");
    ASSERT_NE(fish, "");
    const fs::path picture = qmtest::TempDir() / "fish-no-river.png";
    const std::string script = fish + "tick 30\nscreenshot " + picture.string() + "\n";
    const NoRiver& c = GetParam();
    const fs::path game = c.text ? qm3test::GameWithDataWithout("game", {})
                                 : qm3test::GameWithDataWithout("game", {c.resource});
    if (c.text)
        qmtest::ReplaceFile(game.parent_path() / "QM3Data.qmd" / c.resource, c.text);
    if (c.packed)
        qm3test::PackData(game);
    const qmtest::ProgramRun run = qmtest::RunProgram(
        game, {"--headless", "--seed", "12", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("msgbox \"CRiverPlayModule::Step.\" \"This river cannot be fished: " +
                           std::string(c.told) + ".\" ok\n"),
              std::string::npos)
        << run.out;
    // Back on the trail, no results window over it.
    qmtest::ExpectGoldenPicture(picture, Golden() / "fish-no-river.png");
}

INSTANTIATE_TEST_SUITE_P(
    Records, FishRunNoRiver,
    ::testing::Values(NoRiver{"map picture removed", "CBM/007100.CBM", nullptr,
                              "the map picture CBM 7100 of river 2 is missing"},
                      NoRiver{"map list naming none in the data", "STR/009510.STR",
                              "\"999\"\n\"999\"\n\"999\"\n\"999\"\n\"999\"\n",
                              "the map picture CBM 999 of river 2 is missing"},
                      NoRiver{"settings with comments only", "STR/007021.STR",
                              "// The river's settings, with none of their lines.\n",
                              "the river settings STR 7021 of river 2 are empty"},
                      NoRiver{"settings cut after the name", "STR/007021.STR", "\"Cedar Run\"\n",
                              "the river settings STR 7021 of river 2 end before the "
                              "description (line 2)"},
                      NoRiver{"settings cut before the raft figure", "STR/007021.STR",
                              "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" "
                              "\"1\" \"600\" \"7030\"\n",
                              "the river settings STR 7021 of river 2 end before the raft "
                              "figure (line 11)"},
                      NoRiver{"settings naming scenery 999", "STR/007021.STR",
                              "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" "
                              "\"1\" \"600\" \"999\" \"0\" \"7050\"\n",
                              "the river settings STR 7021 of river 2 name the scenery list STR "
                              "999 (line 10), which is missing"},
                      NoRiver{"settings naming raft 999", "STR/007021.STR",
                              "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" "
                              "\"1\" \"600\" \"7030\" \"999\" \"7050\"\n",
                              "the river settings STR 7021 of river 2 name the raft figure RLS "
                              "999 (line 11), which is missing"},
                      NoRiver{"settings naming panorama 999999", "STR/007021.STR",
                              "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" "
                              "\"1\" \"600\" \"7030\" \"0\" \"999999\"\n",
                              "the river settings STR 7021 of river 2 name the panorama picture "
                              "CBM 999999 (line 12), which is missing"},
                      NoRiver{"panorama written empty", "CBM/007050.CBM", "",
                              "the river settings STR 7021 of river 2 name the panorama picture "
                              "CBM 7050 (line 12), which is empty"},
                      // Catch settings that will not do ended the game on a fatal report as the
                      // module was made or the catch turn's field was set up.
                      NoRiver{"catch settings taken out", "STR/009500.STR", nullptr,
                              "the catch settings STR 9500 are missing", true},
                      NoRiver{"type list taken out", "STR/009701.STR", nullptr,
                              "the catch settings STR 9500 name the type list STR 9701 (entry 7), "
                              "which is missing"},
                      NoRiver{"scene list no number", "STR/009500.STR",
                              "\"0\" \"9510\" \"9511\" \"9512\" \"0\" \"0\" \"9706\" \"9701\" \"0\" \"0\" "
                              "\"9750\" \"9731\" \"9732\" \"9733\" \"scenes\" \"0\" \"9705\" \"0\" "
                              "\"9704\" \"9743\" \"9741\" \"9742\"\n",
                              // The run prints a message's quotes as \".
                              "the catch settings STR 9500 name the scene list \\\"scenes\\\" (entry 14), "
                              "which is no number",
                              true},
                      // The catch parts a cast reads that will not do left the catch turn without
                      // its field or its fish, or drew the creatures as smears across the sky, and
                      // said that nothing was caught.
                      NoRiver{"catch place taken out", "STR/009703.STR", nullptr,
                              "the scene list STR 9702 names the catch place STR 9703 for water kind 2 "
                              "(entry 2), which is missing"},
                      NoRiver{"scene list of other bytes", "STR/009702.STR", "\x89PNG\r\n\x1a\nIHDR",
                              // The bytes read as three entries, "?PNG", "?" and "IHDR".
                              "the scene list STR 9702 names the catch place \\\"IHDR\\\" for water kind 2 "
                              "(entry 2), which is no number",
                              true},
                      NoRiver{"type list of other bytes", "STR/009701.STR", "\x89PNG\r\n\x1a\nIHDR",
                              "the type list STR 9701 names for \\\"?PNG\\\" the sprite \\\"?\\\" (entry 1), "
                              "which is no number"},
                      NoRiver{"catch place picture taken out", "CBM/009700.CBM", nullptr,
                              "the catch place STR 9703 for water kind 2 names the background picture CBM "
                              "9700 (line 5), which is missing",
                              true},
                      // A depth above 32767 read below 0, and no creature stayed in the field.
                      NoRiver{"catch place depth 99999", "STR/009703.STR",
                              "\"Quiet pool\" \"under the cut bank\" \"0\" \"0\" \"9700\" "
                              "\"end\" \"99999\"\n",
                              "the catch place STR 9703 for water kind 2 gives the deepest depth 99999 "
                              "(line 7), which is above 32767"}),
    [](const ::testing::TestParamInfo<NoRiver>& info) {
        // The case's words run together, each capitalised.
        std::string name;
        bool up = true;
        for (const char* c = info.param.what; *c; ++c) {
            if (*c != ' ')
                name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            up = *c == ' ';
        }
        return name;
    });

} // namespace

} // namespace fish_run_test
