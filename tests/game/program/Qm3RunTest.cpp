// The built game program, run headless on the sample data from a script (as a person's
// session would be replayed), and once on SDL's dummy drivers.
//
// The golden pictures hold the game area after start-up and with the options panel open:
//   build/test/game/qm3 --script tests/game/program/golden/make-goldens.txt
// run from the source folder remakes them. The opening screen's attract movie and the new game
// that follows it are remade likewise from golden/make-attract-goldens.txt, the script the test
// runs. The trip screen of a game named on the command line (command-line-game.png) is remade
// by running its test with QM_UPDATE_GOLDEN=1:
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='Qm3Run.*GoesOnWhere*'
// The prompt for a disc not in its drive (disc-prompt.png) likewise:
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='Qm3Run.*DiscNotInItsDrive*'
// The prompt for disc 1 under a new game's "The journey begins..." box (disc-1-prompt.png) likewise:
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='Qm3Run.*WithoutDiscOne*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/program/Qm3Program.h"
#include "tests/game/program/FixtureGame.h"
#include "tests/game/program/GameCopy.h"
#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"
#include "tools/save/QmSave.h"

namespace fs = std::filesystem;

namespace {

using qm3test::FixtureGame;
using qm3test::FixtureTrip;
using qmtest::ProgramRun;
using qmtest::WriteScript;

ProgramRun RunQm3(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                  int killAfterMs = 0)
{
    return qmtest::RunProgram(QM3_PROGRAM, args, extraEnv, killAfterMs);
}

void ExpectGolden(const fs::path& made, const char* golden)
{
    qmtest::ExpectGoldenPicture(made, qmtest::SourceDir() / "tests" / "game" / "program" / "golden" / golden);
}

// The fixture game written as a file in the test's folder.
fs::path WriteFixtureGame()
{
    const fs::path fixture = qmtest::TempDir() / "fixture.qm3";
    std::ofstream(fixture, std::ios::binary) << FixtureGame();
    return fixture;
}

TEST(Qm3Run, OpeningScreenAndOptionsPanelThenTheSoundToggleAndQuit)
{
    const fs::path opening = qmtest::TempDir() / "opening.png";
    const fs::path panel = qmtest::TempDir() / "panel.png";
    const ProgramRun run = RunQm3({"--script", WriteScript("tick 10\n"
                                                           "screenshot " +
                                                           opening.string() +
                                                           "\n"
                                                           "press 5002\n"
                                                           "tick 5\n"
                                                           "screenshot " +
                                                           panel.string() +
                                                           "\n"
                                                           "# the sound toggle, then the panel's quit\n"
                                                           "press 5412\n"
                                                           "tick 2\n"
                                                           "press 5423\n"
                                                           "tick 1\n")
                                                   .string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectGolden(opening, "opening.png");
    ExpectGolden(panel, "options-panel.png");
    const std::string settings =
        qmtest::ReadWholeFile(qmtest::TempDir() / "config" / "kvl" / "user.settings");
    EXPECT_NE(settings.find("\"soundon\" string \"FALSE"), std::string::npos) << settings;
}

TEST(Qm3Run, TheIdleOpeningScreenPlaysItsMovieThenANewGameReachesTheTrip)
{
    // The goldens' own script, its pictures written to the test's folder instead.
    const fs::path golden = qmtest::SourceDir() / "tests" / "game" / "program" / "golden";
    std::string script = qmtest::ReadWholeFile(golden / "make-attract-goldens.txt");
    const std::string folder = "tests/game/program/golden/";
    for (size_t at = script.find(folder); at != std::string::npos; at = script.find(folder, at))
        script.replace(at, folder.size(), qmtest::TempDir().string() + "/");
    const ProgramRun run = RunQm3({"--seed", "1", "--script", WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectGolden(qmtest::TempDir() / "attract-movie.png", "attract-movie.png");
    ExpectGolden(qmtest::TempDir() / "new-game.png", "new-game.png");
}

TEST(Qm3Run, AltF4QuitsAsClosingTheWindowDoes)
{
    // The opening screen quits at once: nothing after the key runs.
    const fs::path after = qmtest::TempDir() / "after.png";
    const ProgramRun run =
        RunQm3({"--script",
                WriteScript("tick 10\nkey Alt+F4\ntick 5\nscreenshot " + after.string() + "\n").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(after)) << "the game ran on after Alt+F4";
}

TEST(Qm3Run, NoWindowsMarkerFileIsLeftOnceTheGameHasQuit)
{
    const ProgramRun run =
        RunQm3({"--headless", "--seed", "1", "--script", WriteScript("tick 20\nquit\n").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The settings' own lock files stay; a titled window's marker ("window%5C...") goes with it.
    std::vector<std::string> locks;
    for (const auto& entry : fs::directory_iterator(qmtest::ProgramConfigHome() / "kvl"))
        if (entry.path().extension() == ".lock")
            locks.push_back(entry.path().filename().string());
    EXPECT_FALSE(locks.empty()) << "the settings' locks";
    for (const std::string& lock : locks)
        EXPECT_NE(lock.rfind("window", 0), 0u) << lock;
}

TEST(Qm3Run, AFailedLoadLeavesTheOpeningScreenUsableAndANewGameStarts)
{
    const fs::path slot = qm3test::SlotFile(1);
    fs::create_directories(slot.parent_path());
    std::ofstream(slot, std::ios::binary) << "no saved game";
    const ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "failed-load.txt", {"--headless", "--seed", "1"},
        {"failed-load-open.png", "failed-load-opening.png", "failed-load-new-game.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "msgbox \"\" \"This is not a Quillmark III saved game.\" ok\n");
    EXPECT_NE(run.out.find("scene 1848-04-01 20100"), std::string::npos) << run.out;
}

TEST(Qm3Run, TheSaveOfferedOnClosingComesOverAnEventsDialogWithItsWholeTitle)
{
    const ProgramRun run = qmtest::RunGoldenScript(QM3_PROGRAM, "save-prompt.txt",
                                                   {"--headless", "--seed", "1"}, {"save-prompt.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
}

TEST(Qm3Run, HelpPopupsAHotKeyOfTheMenuAComboBoxAndARouteMapCaption)
{
    const ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "help-and-menu.txt", {"--headless", "--seed", "1"},
        {"help-options.png", "menu-open-game.png", "help-post-wagon-master.png", "help-post-surveyor.png",
         "help-post-blacksmith.png", "setup-home-places.png", "help-pace.png", "help-status.png",
         "route-map-caption.png", "help-guidebook-tab.png", "help-save.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(Qm3Run, AWindowSmallerThanTheGameShowsItShrunkToFit)
{
    const ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "small-window.txt", {"--headless", "--seed", "1"},
                                {"small-window-wide.png", "small-window-narrow.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(Qm3Run, BadCommandLinesAndScriptsExitWithOne)
{
    // Refused before the game starts: the program's own run, in this process.
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string err;
    };
    const std::string file = (qmtest::TempDir() / "script.txt").string();
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "", "qm3: unknown option --bogus\n"},
             // A line feed or escape in an argument cannot split the line or reach the terminal.
             {{"--bo\ngus\x1b"}, "", "qm3: unknown option --bo\\x0Agus\\x1B\n"},
             {{"--seed", "x"}, "", "qm3: bad seed \"x\"\n"},
             {{"--script", file}, "tick\nwiggle 3\n", "qm3: " + file + ":2: unknown command \"wiggle\"\n"},
         }) {
        WriteScript(c.script);
        std::vector<std::string> args{"qm3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(::RunQm3(args, in, out, err), 1) << c.err;
        EXPECT_EQ(err.str().substr(0, c.err.size()), c.err);
    }

    // A script that fails while the game runs: the built program ends with status 1.
    WriteScript("# fine\npress 77\n");
    const ProgramRun run = RunQm3({"--script", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qm3: " + file + ":2: no object 77\n");
}

TEST(Qm3Run, MessageBoxesArePrintedWithTheirAnswer)
{
    // A saved game named on the command line that is not there: its load fails.
    const ProgramRun run =
        RunQm3({"--script", WriteScript("answer cancel\ntick\n").string(), "C:\\NOSUCH.QM3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "msgbox \"\" \"The saved game cannot be read.\" ok\n");
}

std::string QmSaveLines(const fs::path& file)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQmSave({file.string()}, out, err), 0) << err.str();
    return out.str();
}

TEST(Qm3Run, AGameNamedOnTheCommandLineIsSavedThroughTheControlBarIntoASlot)
{
    const fs::path fixture = WriteFixtureGame();
    const fs::path slot = qm3test::SlotFile(2);
    // The game as opened, then saved through the options panel into the second slot under a
    // typed name and Enter; quitting offers the save again, which is declined.
    const fs::path script = WriteScript("tick 5\n"
                                        "press 5002\n"
                                        "tick 2\n"
                                        "press 5422\n"
                                        "tick 2\n"
                                        "# the first slot, then the second: each pick puts the\n"
                                        "# slot's name in the name field, selected\n"
                                        "click 200 170\n"
                                        "tick 1\n"
                                        "click 200 187\n"
                                        "tick 2\n"
                                        "type Second try\n"
                                        "# Enter saves, as Save does\n"
                                        "key Enter\n"
                                        "tick 2\n"
                                        "press 5423\n"
                                        "tick 2\n"
                                        "press 14001\n"
                                        "tick 1\n");
    std::string expected = QmSaveLines(fixture);
    expected.replace(expected.find("name \"Fixture trail\""), 20, "name \"Second try\"");
    // Each run opens the last one's save: three saves and loads leave the game as it was.
    fs::path game = fixture;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const ProgramRun result = RunQm3({"--headless", "--script", script.string(), game.string()});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        ASSERT_TRUE(fs::exists(slot));
        EXPECT_EQ(QmSaveLines(slot), expected);
        game = slot;
    }
}

TEST(Qm3Run, ASaveOfAGameFromASlotTakesTheNameTypedInPlaceOfItsOwn)
{
    // The fixture game saved into slot 1 as "First", then saved again: the dialog opens on slot
    // 1 with "First" in the name field, selected, so that "Second" typed replaces it.
    const fs::path fixture = WriteFixtureGame();
    const fs::path slot = qm3test::SlotFile(1);
    const fs::path script = WriteScript("tick 5\n" + qm3test::SaveSteps(1, "First") +
                                        "press 5422\n"
                                        "tick 2\n"
                                        "type Second\n"
                                        "key Enter\n"
                                        "tick 2\n");
    const ProgramRun run = RunQm3({"--headless", "--script", script.string(), fixture.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::exists(slot));
    EXPECT_NE(QmSaveLines(slot).find("name \"Second\"\n"), std::string::npos) << QmSaveLines(slot);
}

TEST(Qm3Run, AGameNamedOnTheCommandLineGoesOnWhereContinueAJourneyTakesIt)
{
    // The fixture game named on the command line, and the same game opened from slot 1
    // through Continue a Journey: the player sees the same trip screen, the wagon on its way,
    // 100 ticks after the load. The golden is remade by running this test with
    // QM_UPDATE_GOLDEN=1.
    const fs::path fixture = WriteFixtureGame();
    const fs::path named = qmtest::TempDir() / "named.png";
    const ProgramRun byName =
        RunQm3({"--headless", "--seed", "1", "--script",
                WriteScript("tick 100\nscreenshot " + named.string() + "\n").string(), fixture.string()});
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.err, "");
    EXPECT_EQ(byName.out, "");
    ExpectGolden(named, "command-line-game.png");

    const fs::path slot = qm3test::SlotFile(1);
    fs::create_directories(slot.parent_path());
    fs::copy_file(fixture, slot);
    const fs::path continued = qmtest::TempDir() / "continued.png";
    const ProgramRun fromSlot =
        RunQm3({"--headless", "--seed", "1", "--script",
                WriteScript(qm3test::OpenSlotOneSteps() + "tick 95\nscreenshot " + continued.string() + "\n")
                    .string()});
    EXPECT_EQ(fromSlot.status, 0) << fromSlot.err;
    EXPECT_EQ(fromSlot.err, "");
    EXPECT_EQ(fromSlot.out, "");
    // The same screen, pixel for pixel, as the game named on the command line showed.
    const IndexedImage fromSlotPicture = ReadIndexedPng(continued);
    const IndexedImage byNamePicture = ReadIndexedPng(named);
    EXPECT_TRUE(fromSlotPicture.pixels == byNamePicture.pixels &&
                fromSlotPicture.palette == byNamePicture.palette);
}

// Runs `game`, a copy of the game lacking a disc's marker, with the script `toPrompt` and then
// `args`: the prompt for the disc must be `golden`, and its Give Up (102) must leave the opening
// screen as the game starts with it (opening.png, compared and never remade here).
void ExpectDiscPromptGivenUp(const fs::path& game, const std::string& toPrompt, const char* golden,
                             const std::vector<std::string>& args = {})
{
    const fs::path prompt = qmtest::TempDir() / golden;
    const fs::path opening = qmtest::TempDir() / "opening.png";
    const std::string script = toPrompt + "screenshot " + prompt.string() +
                               "\npress 102\ntick 10\nscreenshot " + opening.string() + "\n";
    std::vector<std::string> command = {"--headless", "--seed", "1", "--script",
                                        WriteScript(script).string()};
    command.insert(command.end(), args.begin(), args.end());
    const ProgramRun run = qmtest::RunProgram(game, command);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    ExpectGolden(prompt, golden);
    EXPECT_TRUE(qmtest::MatchesPicture(opening, qmtest::SourceDir() / "tests" / "game" / "program" /
                                                    "golden" / "opening.png"));
}

TEST(Qm3Run, AGameOnADiscNotInItsDriveIsAskedForOnAPanelAndGivingUpLeavesTheOpeningScreen)
{
    // The fixture game (disc 2) named on the command line of a game whose disc 2 is not in its
    // drive (its library is there, its marker QM3DISC2.MRK is not): the prompt for the disc
    // stands on a panel of its own over the opening screen, whose buttons it hides. The golden is
    // remade by running this test with QM_UPDATE_GOLDEN=1.
    ExpectDiscPromptGivenUp(
        qm3test::GameWith("no-disc-2", {"qm3", "QM3Data.qmd", "QM3Lang.lng", "QM3DISC1.MRK", "QM3DISC"}),
        "tick 10\n", "disc-prompt.png", {WriteFixtureGame().string()});
}

TEST(Qm3Run, ANewGameWithoutDiscOneAsksForItBelowTheJourneyBeginsBoxAndGivingUpLeavesTheOpeningScreen)
{
    // A new game (Travel the Trail, then the wagon master) in a game whose disc 1 is not in its
    // drive (its library is there, its marker QM3DISC1.MRK is not): the prompt for the disc
    // stands on its panel below the box "The journey begins..." the game put up, clear of it
    // (template list 1). Give Up resets the trip. The golden is remade by running this test
    // with QM_UPDATE_GOLDEN=1.
    ExpectDiscPromptGivenUp(
        qm3test::GameWith("no-disc-1", {"qm3", "QM3Data.qmd", "QM3Lang.lng", "QM3DISC2.MRK", "QM3DISC"}),
        qm3test::OpeningSteps() + "press 428\ntick 10\n", "disc-1-prompt.png");
}

TEST(Qm3Run, ASavedGameWhoseTripIsDamagedIsRefusedAndTheTripStartsOver)
{
    // Nine members in the trip's party: the load ends with its message, the trip is thrown
    // away and the game is back at its opening screen.
    std::string game = FixtureGame();
    const size_t trip = game.size() - 2 - FixtureTrip().size();
    game[trip + 60] = 9;
    const fs::path fixture = qmtest::TempDir() / "damaged.qm3";
    std::ofstream(fixture, std::ios::binary) << game;
    const fs::path opening = qmtest::TempDir() / "opening.png";
    const ProgramRun run =
        RunQm3({"--headless", "--script",
                WriteScript("tick 10\nscreenshot " + opening.string() + "\n").string(), fixture.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "msgbox \"\" \"The saved game cannot be read.\" ok\n");
    ExpectGolden(opening, "opening.png");
}

// Nothing could show such a run or give it input: it would wait for good.
TEST(Qm3Run, WithNeitherADisplayNorAScriptTheGameSaysWhyAndEnds)
{
    qmtest::ExpectEndWithoutDisplayOrScript(QM3_PROGRAM, "qm3");
}

TEST(Qm3Run, OnSdlDummyDriversTheGameRunsUntilTheSessionEnds)
{
    const ProgramRun run = RunQm3({"--seed", "7"}, qmtest::SdlDummyDrivers(), 300);
    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
