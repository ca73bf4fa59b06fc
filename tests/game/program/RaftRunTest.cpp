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
// lacks the river's map or its settings record, or whose settings name a part the data lacks,
// or whose rafting settings will not do (from a folder or a packed data library), chooses
// "Raft it"; the player is told what is missing and the party stays on the near bank
// with the river's choices (golden/raft-no-river.png, remade by
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='RaftRun*').
//
// What the player sees of what the raft strikes, from the same trip's "Raft it" on: a boulder
// seen coming up to the raft's bow, then the crash on it (raft-boulder-ahead.png,
// raft-boulder-hit.png); the raft turned left of downstream, where the far hills go on past the
// panorama's end (raft-turned.png), then run onto the grass of the bank (raft-aground.png); and
// the raft left alone while the mouse still rests where "Raft it" was clicked (raft-start.png).
// Remade by the same QM_UPDATE_GOLDEN=1 command.
//
// Alt+Enter as the rafting's first keys, from keys-river.qm3, leaves the keys to the rafting: "("
// after them shows the code-word window as raft-code-word.png has it.
//
// The code-word window cancelled: the river is back at once, before any further step. The help
// of "Raft it" says how to raft (raft-help.png, remade by the same QM_UPDATE_GOLDEN=1 command).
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
    // raft.txt to "Raft it", then a look at what follows, in a copy of the game whose data lacks
    // the river's map, names a settings record it does not hold, lacks the settings record, or
    // holds one with only comments, cut short or naming a scenery list, raft figure or panorama
    // picture the data lacks or holds empty, or whose rafting settings are missing, lack a list
    // the run needs or name it by no number.
    const std::string raftIt = qmtest::GoldenScriptTo("raft.txt", "press 20207");
    ASSERT_NE(raftIt, "");
    struct Case {
        const char* name;
        qm3test::DataChange change;
        const char* why;
        // The changed data played from a packed library, not a folder.
        bool packed = false;
    };
    const Case cases[] = {
        {"no-map", {"CBM/007100.CBM", nullptr}, "the map picture CBM 7100 of river 0 is missing"},
        {"settings-999",
         {"STR/007012.STR", "\"999\"\n"},
         "the river settings STR 999 of river 0 are missing"},
        {"no-settings", {"STR/007020.STR", nullptr}, "the river settings STR 7020 of river 0 are missing"},
        {"settings-comments-only",
         {"STR/007020.STR", "// The river's settings, with none of their lines.\n"},
         "the river settings STR 7020 of river 0 are empty"},
        {"settings-cut-after-name",
         {"STR/007020.STR", "\"Cedar Run\"\n"},
         "the river settings STR 7020 of river 0 end before the description (line 2)"},
        {"settings-cut-before-raft",
         {"STR/007020.STR",
          "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\"\n"},
         "the river settings STR 7020 of river 0 end before the raft figure (line 11)"},
        {"settings-scenery-999",
         {"STR/007020.STR", "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" "
                            "\"999\" \"7040\" \"7050\"\n"},
         "the river settings STR 7020 of river 0 name the scenery list STR 999 (line 10), which is missing"},
        {"settings-raft-999",
         {"STR/007020.STR", "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" "
                            "\"7030\" \"999\" \"7050\"\n"},
         "the river settings STR 7020 of river 0 name the raft figure RLS 999 (line 11), which is missing"},
        {"settings-panorama-999999",
         {"STR/007020.STR", "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" "
                            "\"7030\" \"7040\" \"999999\"\n"},
         "the river settings STR 7020 of river 0 name the panorama picture CBM 999999 (line 12), which is "
         "missing"},
        // An empty sequence of the raft figure ended the game on a fatal report as the figure was made.
        {"raft-sequence-empty",
         {"SEQ/007040.SEQ", ""},
         "the river settings STR 7020 of river 0 name the raft figure SEQ 7040 (line 11), which is empty"},
        // Rafting settings that will not do ended the game on a fatal report as the module was made.
        {"rafting-settings-map-list-taken-out",
         {"STR/007010.STR", nullptr},
         "the rafting settings STR 7000 name the map pictures' list STR 7010 (entry 1), which is missing"},
        {"rafting-settings-taken-out",
         {"STR/007000.STR", nullptr},
         "the rafting settings STR 7000 are missing",
         true},
        {"rafting-settings-hit-texts-no-number",
         {"STR/007000.STR", "\"7002\" \"7010\" \"7011\" \"7012\" \"7005\" \"0\" \"0\" \"0\" \"0\" \"hits\" "
                            "\"0\" \"7003\" \"0\"\n"},
         // The run prints a message's quotes as \".
         "the rafting settings STR 7000 name the hit texts \\\"hits\\\" (entry 9), which is no number",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path picture = qmtest::TempDir() / (std::string(c.name) + ".png");
        const std::string script = raftIt + "tick 12\nscreenshot " + picture.string() + "\n";
        const fs::path game = qm3test::GameWithDataChanged(c.name, {c.change});
        if (c.packed)
            qm3test::PackData(game);
        const qmtest::ProgramRun run = qmtest::RunProgram(
            game, {"--headless", "--seed", "2", "--script", qmtest::WriteScript(script).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("msgbox \"CRaftingModule::Step.\" \"This river cannot be rafted: " +
                               std::string(c.why) + ".\" ok\n"),
                  std::string::npos)
            << run.out;
        const std::vector<std::string> route = RouteLines(run.out);
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.back(), "scene 20200") << "still at the river:\n" << run.out;
        qmtest::ExpectGoldenPicture(picture, Golden() / "raft-no-river.png");
    }
}

// Runs raft.txt to "Raft it", then `steps`, whose "screenshot NAME" lines write NAME into the
// test's folder; then compares each picture named with its golden.
void RunRaftSteps(const std::string& steps, const std::vector<std::string>& pictures)
{
    const std::string raftIt = qmtest::GoldenScriptTo("raft.txt", "press 20207");
    ASSERT_NE(raftIt, "");
    std::string script = raftIt;
    std::istringstream lines(steps);
    for (std::string line; std::getline(lines, line);)
        script += (line.rfind("screenshot ", 0) == 0
                       ? "screenshot " + (qmtest::TempDir() / line.substr(11)).string()
                       : line) +
                  "\n";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "2", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& picture : pictures)
        qmtest::ExpectGoldenPicture(qmtest::TempDir() / picture, Golden() / picture);
}

std::string Repeat(const std::string& lines, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += lines;
    return all;
}

TEST(RaftRun, ABoulderIsSeenComingUpToTheRaftBeforeItStrikesIt)
{
    // Full ahead with a touch to the right at the start and again half way: the raft keeps to
    // the line of the boulder pair of row 20, seen coming up to its bow, and strikes the nearer
    // boulder at the next step, where it stands drawn at the bow.
    RunRaftSteps("move 560 50\ntick 6\nmove 320 50\ntick 84\nmove 560 50\ntick 12\nmove 320 50\n"
                 "tick 30\nscreenshot raft-boulder-ahead.png\n"
                 "tick 6\nscreenshot raft-boulder-hit.png\n",
                 {"raft-boulder-ahead.png", "raft-boulder-hit.png"});
}

TEST(RaftRun, TheRiverIsDrawnAgainAtOnceWhenTheCodeWordWindowIsCancelled)
{
    // No step of the river comes between the two pictures (the river waits while the window is
    // up): the river's picture after Cancel is the one before the window, with nothing of the
    // window left on it.
    RunRaftSteps("move 80 50\ntick 8\nscreenshot before-code.png\nkey (\ntick 2\npress 635031\n"
                 "screenshot code-cancelled.png\n",
                 {});
    const IndexedImage before = ReadIndexedPng(qmtest::TempDir() / "before-code.png");
    const IndexedImage cancelled = ReadIndexedPng(qmtest::TempDir() / "code-cancelled.png");
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(cancelled.width, 640);
    // The river's area, above the control bar.
    const size_t area = 640 * 400;
    ASSERT_GE(before.pixels.size(), area);
    ASSERT_GE(cancelled.pixels.size(), area);
    size_t differ = 0;
    for (size_t i = 0; i < area; ++i)
        differ += before.pixels[i] != cancelled.pixels[i];
    EXPECT_EQ(differ, 0u) << "pixels of the river's area still not the river's";
}

TEST(RaftRun, TheRaftTakesItsKeysAfterAltEnterAsTheFirstKeys)
{
    // The river's stop scene (keys-river.qm3) gives one of its buttons the key focus, and "Raft
    // it" hides and disables the scene with it. Alt+Enter as the rafting's first keys, at once
    // or after a while, must not hand the focus back to that button, where every key after it
    // would be lost: "(" still opens the code-word window.
    struct Row {
        const char* name;
        std::string keys;
    };
    const std::string altEnter = "key Alt+Enter\ntick 5\n";
    const Row rows[] = {
        {"three at once", Repeat(altEnter, 3)},
        {"one after 2 s", "tick 118\n" + altEnter},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path picture = qmtest::TempDir() / "code-word.png";
        fs::remove(picture);
        const std::string script =
            "tick 5\npress 20207\ntick 2\n" + r.keys + "key (\ntick 2\nscreenshot " + picture.string() + "\n";
        const qmtest::ProgramRun run = qmtest::RunProgram(
            QM3_PROGRAM, {"--headless", "--seed", "1", "--script", qmtest::WriteScript(script).string(),
                          (Golden() / "keys-river.qm3").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(qmtest::MatchesPicture(picture, Golden() / "raft-code-word.png"));
    }
}

TEST(RaftRun, RaftItsHelpSaysHowToRaft)
{
    // The mouse rests on "Raft it" at the river until its help shows: the keys and the mouse
    // that steer the raft (the scene's own line names the keys).
    const std::string raftIt = qmtest::GoldenScriptTo("raft.txt", "press 20207");
    ASSERT_NE(raftIt, "");
    const std::string atRiver = raftIt.substr(0, raftIt.rfind("press 20207"));
    const fs::path picture = qmtest::TempDir() / "raft-help.png";
    const std::string script = atRiver + "move 530 311\ntick 45\nscreenshot " + picture.string() + "\n";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "2", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    qmtest::ExpectGoldenPicture(picture, Golden() / "raft-help.png");
}

TEST(RaftRun, TheMouseRestingWhereRaftItWasClickedDoesNotSteer)
{
    // "Raft it" lies over the view's lower right zone (back and to the right): until the mouse
    // moves, the raft stays where the river starts it, on open water, rather than backing onto
    // the bank before the player has done anything.
    RunRaftSteps("tick 120\nscreenshot raft-start.png\n", {"raft-start.png"});
}

TEST(RaftRun, TheHillsGoOnPastThePanoramasEndAndTheBankRunsTheRaftAground)
{
    // The mouse rests where "Raft it" was clicked, so the raft only turns on the spot.
    // Each Left turns the raft 2 degrees at the next step: heading 350 shows the strip's last
    // 160 pixels and then its beginning again; at heading 320 full ahead runs onto the left bank.
    RunRaftSteps(Repeat("key Left\ntick 6\n", 5) + "screenshot raft-turned.png\n" +
                     Repeat("key Left\ntick 6\n", 15) +
                     "move 320 50\ntick 144\nscreenshot raft-aground.png\n",
                 {"raft-turned.png", "raft-aground.png"});
}

} // namespace
