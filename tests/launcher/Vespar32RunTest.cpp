// The built launcher, run headless on the sample tour from scripts as a person's session would
// be replayed: its screens against their goldens, what its items start, its command line, a
// second launcher started while one runs, a run with neither a display nor a script, and on
// SDL's dummy drivers.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "launcher/Vespar32Program.h"
#include "platform/programs/NamedLock.h"
#include "platform/programs/Settings.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = VESPAR32_PROGRAM;

fs::path LauncherFolder() { return fs::absolute(kProgram).lexically_normal().parent_path(); }

qmtest::ProgramRun RunScript(const std::string& script, std::vector<std::string> args = {})
{
    args.insert(args.begin(), {"--script", qmtest::WriteScript(script).string()});
    return qmtest::RunProgram(kProgram, args);
}

void ExpectGolden(const fs::path& made, const char* golden)
{
    qmtest::ExpectGoldenPicture(made, qmtest::SourceDir() / "tests" / "launcher" / "golden" / golden);
}

// A copy of the sample tour in the test's folder, which a test may damage.
fs::path CopyOfTheTour()
{
    const fs::path tour = qmtest::TempDir() / "tour";
    fs::create_directories(tour);
    fs::copy(LauncherFolder() / "TourData", tour / "TourData", fs::copy_options::recursive);
    return tour;
}

TEST(Vespar32Run, TheMenuWithAnItemHoveredTheAboutScreenAndTheWayBackMatchTheirGoldens)
{
    // The goldens' own script, its pictures written to the test's folder instead.
    std::ifstream in(qmtest::SourceDir() / "tests" / "launcher" / "golden" / "make-goldens.txt");
    std::string script(std::istreambuf_iterator<char>(in), {});
    const std::string folder = "tests/launcher/golden/";
    for (size_t at = script.find(folder); at != std::string::npos; at = script.find(folder, at))
        script.replace(at, folder.size(), qmtest::TempDir().string() + "/");
    const qmtest::ProgramRun run = RunScript(script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    ExpectGolden(qmtest::TempDir() / "screen-1000.png", "screen-1000.png");
    ExpectGolden(qmtest::TempDir() / "screen-1002.png", "screen-1002.png");
    ExpectGolden(qmtest::TempDir() / "screen-1000-again.png", "screen-1000-again.png");
}

TEST(Vespar32Run, TheFirstItemStartsTheGameBesideTheLauncherAndEndsTheTour)
{
    const fs::path never = qmtest::TempDir() / "never.png";
    const qmtest::ProgramRun run =
        RunScript("tick 10\nclick 100 155\ntick 2\nscreenshot " + never.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string folder = LauncherFolder().string();
    EXPECT_EQ(run.out, "spawn \"" + folder + "/qm3\" in \"" + folder + "\"\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(never)); // the tour ended before it
}

TEST(Vespar32Run, TheSiteItemHandsItsAddressOnAndTheTourGoesOn)
{
    // Two clicks apart, past the double-click time.
    const qmtest::ProgramRun run = RunScript("tick 10\nclick 100 235\ntick 30\nclick 100 235\ntick 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "url \"https://quillmark.example/\"\nurl \"https://quillmark.example/\"\n");
}

TEST(Vespar32Run, AClickBurstPressesOnlyWhatTookItsFirstPress)
{
    // The later clicks come 7 ticks after the one before, at the same point. An item takes a
    // double or triple click as one; "Back to the tour" on the About page (150, 354) brings back
    // the menu, whose Exit lies there, and the tour goes on.
    const std::string site = "click 100 235\n";
    const std::string back = "click 150 354\n";
    const std::string url = "url \"https://quillmark.example/\"\n";
    const struct {
        const char* what;
        std::string clicks;
        std::string out;
    } cases[] = {
        {"a double click on the site item", site + "tick 7\n" + site, url},
        {"a triple click on it", site + "tick 7\n" + site + "tick 7\n" + site, url},
        {"a double click on Back to the tour", "click 150 276\ntick 60\n" + back + "tick 7\n" + back, ""},
        {"a triple click on it", "click 150 276\ntick 60\n" + back + "tick 7\n" + back + "tick 7\n" + back,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path after = qmtest::TempDir() / "after.png";
        fs::remove(after);
        const qmtest::ProgramRun run =
            RunScript("tick 10\n" + c.clicks + "tick 10\nscreenshot " + after.string() + "\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(fs::exists(after)) << "the tour went on";
    }
}

TEST(Vespar32Run, ABadCommandLineIsReportedWithTheUsage)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--tour", (qmtest::TempDir() / "nowhere").string()}, "vespar32: no tour folder"},
        {{"--tour"}, "vespar32: --tour needs a value"},
        {{"--fast"}, "vespar32: unknown option --fast"},
        {{"--fa\nst\x1b"}, "vespar32: unknown option --fa\\x0Ast\\x1B\n"},
        {{"--script", (qmtest::TempDir() / "none.txt").string()}, "cannot read the script"},
    };
    // Refused before the tour starts: the program's own run, in this process.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args{"vespar32"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tour::RunVespar32(args, in, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }

    // The built program ends with status 1 and its usage.
    const qmtest::ProgramRun run = qmtest::RunProgram(kProgram, {"--fast"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vespar32: unknown option --fast\n"
                       "usage: vespar32 [--headless] [--script FILE] [--tour DIR] [FILE...]\n");
}

TEST(Vespar32Run, AnotherTourFolderIsDriveCAndWhereProgramsAreFound)
{
    // A copy of the sample tour elsewhere, with a game of its own.
    const fs::path tour = qmtest::TempDir() / "my tour";
    fs::create_directories(tour);
    fs::copy(LauncherFolder() / "TourData", tour / "TourData", fs::copy_options::recursive);
    std::ofstream(tour / "qm3") << "x";
    fs::permissions(tour / "qm3", fs::perms::owner_all);
    const qmtest::ProgramRun run = RunScript("tick 10\nclick 100 155\ntick 2\n", {"--tour", tour.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "spawn \"" + tour.string() + "/qm3\" in \"" + tour.string() + "\"\n");
}

TEST(Vespar32Run, AReadMeThatCannotBeOpenedIsNamedInTheMessage)
{
    // No program to open documents with: the tour's folder and the search path hold none.
    const fs::path tour = CopyOfTheTour();
    const fs::path empty = qmtest::TempDir() / "no programs";
    fs::create_directories(empty);
    const qmtest::ProgramRun run =
        qmtest::RunProgram(kProgram,
                           {"--script", qmtest::WriteScript("tick 10\nclick 100 195\ntick 2\n").string(),
                            "--tour", tour.string()},
                           {"PATH=" + empty.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The message line writes a backslash doubled.
    EXPECT_EQ(run.out,
              "msgbox \"\" \"The read-me, TourData\\\\ReadMe.txt, could not be opened: xdg-open could "
              "not be started.\" ok\n");
}

TEST(Vespar32Run, ARecordThatDoesNotReadIsRefusedWithItsRecordNamed)
{
    const fs::path custom = fs::path("TourData") / "Tourdata.Cus";
    const struct {
        fs::path file;
        const char* text;
        const char* report; // and the source file it names
    } cases[] = {
        {custom / "BTN" / "001000.BTN", "// the menu, its values lost\n",
         "The button record BTN 1000 does not read: it ends before value 2 (another launcher's window "
         "title).\\r\\rFile: TourApp.cpp"},
        {custom / "BTN" / "000000.BTN",
         "string string string string long long long long long long string string list string long string "
         "long string byte byte\n",
         "The button record BTN 1000 does not read: its format ends after item 1 (\\\"Play Quillmark "
         "III\\\"), with text left to read.\\r\\rFile: TourApp.cpp"},
        {custom / "LID" / "000001.LID", "abc, 1, 0, \"Quillmark III tour custom data\", \"VSP\"\n",
         "Bad definition text: LID 1\\r\\rFile: parseraw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path tour = CopyOfTheTour();
        qmtest::ReplaceFile(tour / c.file, c.text);
        const fs::path never = qmtest::TempDir() / "never.png";
        const qmtest::ProgramRun run =
            RunScript("tick 10\nscreenshot " + never.string() + "\n", {"--tour", tour.string()});
        EXPECT_EQ(run.status, 1);
        const std::string refusal = std::string("msgbox \"Fatal Error\" \"Fatal Error: ") + c.report;
        EXPECT_EQ(run.out.substr(0, refusal.size()), refusal);
        EXPECT_NE(run.out.find("msgbox \"Fatal Error\" \"Exiting application.\" ok\n"), std::string::npos);
        EXPECT_FALSE(fs::exists(never));
        fs::remove_all(tour);
    }
}

TEST(Vespar32Run, AnItemCutShortIsRefusedOnTheFirstScreenAndOnTheOneAMenuItemSwitchesTo)
{
    const fs::path records = fs::path("TourData") / "Tourdata.Cus" / "BTN";
    const std::string first = qmtest::ReadWholeFile(LauncherFolder() / records / "001000.BTN");
    const std::string second = qmtest::ReadWholeFile(LauncherFolder() / records / "001002.BTN");
    // The sample's last item, "Exit" on the first screen and "Back to the tour" on the second,
    // ends with its unused value: " 0" and a line feed.
    const std::string firstCut = first.substr(0, first.rfind(" 0\n")) + "\n";
    const std::string cutAfterExit =
        "The button record BTN 1000 does not read: item 7 is cut short after item 6 "
        "(\\\"Exit\\\"): its text ends after ";
    const struct {
        const char* what;
        fs::path file;
        std::string text;
        const char* script; // up to the screen that is refused
        std::string report;
    } cases[] = {
        {"the first screen's Exit one value short", records / "001000.BTN", firstCut, "tick 10\n",
         "The button record BTN 1000 does not read: item 6 is cut short after item 5 (\\\"Quillmark Trails "
         "add-on\\\"): its text ends after 6 of an item's 7 values."},
        {"a part item after Exit", records / "001000.BTN", first + "\"Extra\" 0 \"*MENU 1002\" 0 \"\"\n",
         "tick 10\n", cutAfterExit + "5 of an item's 7 values."},
        {"a lone number after Exit", records / "001000.BTN", first + "5\n", "tick 10\n",
         cutAfterExit + "1 of an item's 7 values."},
        {"the about screen's item one value short", records / "001002.BTN",
         second.substr(0, second.rfind(" 0\n")) + "\n", "tick 10\nclick 100 275\ntick 5\n",
         "The button record BTN 1002 does not read: item 1 is cut short: its text ends after 6 of an item's "
         "7 "
         "values."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path tour = CopyOfTheTour();
        qmtest::ReplaceFile(tour / c.file, c.text);
        const fs::path never = qmtest::TempDir() / "never.png";
        const qmtest::ProgramRun run =
            RunScript(c.script + ("screenshot " + never.string() + "\n"), {"--tour", tour.string()});
        EXPECT_EQ(run.status, 1);
        const std::string refusal =
            "msgbox \"Fatal Error\" \"Fatal Error: " + c.report + "\\r\\rFile: TourApp.cpp";
        EXPECT_EQ(run.out.substr(0, refusal.size()), refusal);
        EXPECT_FALSE(fs::exists(never));
        fs::remove_all(tour);
    }
}

TEST(Vespar32Run, TextsThatCannotBeReadAreSaidOnceBeforeTheMenu)
{
    const fs::path tour = CopyOfTheTour();
    const fs::path texts = tour / "TourData" / "TourLib.Lng";
    qmtest::ReplaceFile(texts, qmtest::ReadWholeFile(texts).substr(0, 100));
    const fs::path menu = qmtest::TempDir() / "menu.png";
    const qmtest::ProgramRun run =
        RunScript("tick 10\nscreenshot " + menu.string() + "\n", {"--tour", tour.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "msgbox \"\" \"The tour's texts, TourData\\\\TourLib.Lng, could not be read.\" ok\n");
    EXPECT_TRUE(fs::exists(menu));
}

// Waits until the launcher started as "first" shows its menu; false (after ending it) when it
// never does.
bool WaitForMenu(pid_t first)
{
    // Its border window's marker is made just before its menu window (a probe of the menu's
    // marker would hold it for a moment, and the launcher would take that for another one).
    plat::SetSettingsFolder(qmtest::ProgramConfigHome() / "kvl");
    const fs::path border = plat::NamedLock::FileFor("window\\BORDERWINDOW\\Quillmark III Tour Border");
    for (int waited = 0; !fs::exists(border) && waited < 30000; waited += 10)
        usleep(10000);
    if (!fs::exists(border)) {
        kill(first, SIGTERM);
        const qmtest::ProgramRun run = qmtest::FinishProgram(first, "first");
        ADD_FAILURE() << "the launcher never showed its menu: " << run.status << " " << run.err << run.out;
        return false;
    }
    usleep(200000);
    return true;
}

// A launcher on SDL's dummy drivers, without a script: it runs until it is ended.
pid_t StartOnSdlDummyDrivers()
{
    return qmtest::StartProgram(kProgram, {}, qmtest::SdlDummyDrivers(), "first");
}

TEST(Vespar32Run, ASecondLauncherEndsAtOnceWhileOneShowsItsMenu)
{
    const pid_t first = StartOnSdlDummyDrivers();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForMenu(first));

    const fs::path picture = qmtest::TempDir() / "second.png";
    const qmtest::ProgramRun second = RunScript("tick 10\nscreenshot " + picture.string() + "\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "");
    EXPECT_FALSE(fs::exists(picture));

    kill(first, SIGTERM);
    qmtest::FinishProgram(first, "first");
    // Once it has gone, a launcher starts again.
    const qmtest::ProgramRun again = RunScript("tick 10\nscreenshot " + picture.string() + "\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::exists(picture));
}

// Nothing could show such a run or give it input: it would wait for good.
TEST(Vespar32Run, WithNeitherADisplayNorAScriptTheLauncherSaysWhyAndEnds)
{
    qmtest::ExpectEndWithoutDisplayOrScript(kProgram, "vespar32");
}

TEST(Vespar32Run, OnSdlDummyDriversTheLauncherRunsUntilTheSessionEnds)
{
    const pid_t first = StartOnSdlDummyDrivers();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForMenu(first));
    kill(first, SIGTERM); // the session ends: the launcher quits
    const qmtest::ProgramRun run = qmtest::FinishProgram(first, "first");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
