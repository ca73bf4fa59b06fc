// What the game draws over its screens, in the built game program headless: each picture must
// equal its golden beside the script that takes it, and each script's head gives the command
// that remakes its pictures. The plain rain's clip plays over the travel view's picture, not
// over the route map, and lies under the pace popup (golden/rain-clip.txt), and a clip that
// starts as an event's dialog is answered falls over the trail picture, not over the dialog
// (journey.txt's start, its picture rain-after-dialog.png remade by this test with
// QM_UPDATE_GOLDEN=1); a game loaded while the pace popup is open shows no popup
// (pace-load.txt); a button's help goes when an event's dialog comes up over it
// (help-event.txt); and a small dialog that comes up while the blank message of a module being
// built is on view stands over the screen the player was on: the store's scene
// (dialog-over-store.txt) or the trail (dialog-over-trail.txt); and the loss window over the
// trail closes by Enter, its OK being the window's default button (loss-window.txt); the
// guidebook over a landmark whose characters play their clips shows the book alone (the scripts'
// first steps, the picture compared with the guidebook's own golden).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

qmtest::ProgramRun RunScript(const std::string& script, const char* seed,
                             const std::vector<std::string>& pictures)
{
    qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, script, {"--headless", "--seed", seed}, pictures);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run;
}

TEST(DrawnOverRun, TheRainsClipFallsOverTheTravelPictureAndLeavesTheRouteMapWhole)
{
    const qmtest::ProgramRun run = RunScript("rain-clip.txt", "2", {"rain-clip.png", "rain-pace.png"});
    EXPECT_NE(run.out.find("event 1848-04-03 115\n"), std::string::npos) << run.out;
}

TEST(DrawnOverRun, RainRightAfterAnAnsweredDialogFallsOverTheTrailPicture)
{
    // journey.txt's new game with its companions and store (seed 2) sets out; Enter answers each
    // dialog as it comes. On 7 April the answer to "The party has had no fresh food for days."
    // starts the rain's clip at once: its drops fall over the trail picture, not over the
    // dialog's paper and picture still on the screen until its next paint.
    std::string script = qmtest::GoldenScriptTo("journey.txt", "tick 45");
    ASSERT_NE(script, "");
    script.resize(script.size() - std::string("tick 45\n").size());
    for (int step = 0; step < 122; ++step)
        script += "tick 10\nkey Enter\n";
    const std::filesystem::path picture = qmtest::TempDir() / "rain-after-dialog.png";
    script += "tick 10\nscreenshot " + picture.string() + "\n";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "2", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("event 1848-04-07 58\nresolve 1848-04-07 58 0 1\nresolve 1848-04-07 114 0 1\n"
                           "event 1848-04-07 115\n"),
              std::string::npos)
        << "the rain's clip right after the dialog\n"
        << run.out;
    qmtest::ExpectGoldenPicture(picture,
                                qmtest::SourceDir() / "tests/game/program/golden/rain-after-dialog.png");
}

TEST(DrawnOverRun, AGameLoadedWhileThePacePopupIsOpenShowsNoPopup)
{
    RunScript("pace-load.txt", "1", {"pace-before-load.png", "pace-loaded.png"});
}

TEST(DrawnOverRun, AButtonsHelpGoesWhenAnEventsDialogComesUpOverIt)
{
    const qmtest::ProgramRun run =
        RunScript("help-event.txt", "1", {"help-event-button.png", "help-event-dialog.png"});
    EXPECT_NE(run.out.find("event 1848-04-03 88\n"), std::string::npos) << run.out;
}

TEST(DrawnOverRun, ADialogWhileAModuleIsBuiltStandsOverTheScreenThePlayerWasOn)
{
    RunScript("dialog-over-store.txt", "1", {"dialog-over-store.png"});
    RunScript("dialog-over-trail.txt", "1", {"dialog-over-trail.png"});
}

// Whether the two PNG files hold the same pixels.
bool SamePixels(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return ReadIndexedPng(a).pixels == ReadIndexedPng(b).pixels;
}

// The guidebook, a whole screen, opened from the options panel over a landmark whose characters
// play their clips shows the book alone: after 200 ticks it is the very picture of its welcome
// opened from the trail (GuidebookRun's golden guidebook-welcome.png). The landmarks: Millbrook's
// store after the leader's choice (the storekeeper plays his clip from time to time), and the
// Tern River's ferry landing as the ferryman says his piece (the raft's clip loops). Closed, the
// book gives back the landmark, whose clips go on: the landing's raft rocks again.
TEST(DrawnOverRun, TheGuidebookOverALandmarkShowsTheBookAlone)
{
    struct Case {
        const char* name;
        const char* script; // the golden script whose seed 1 the case plays to its line `last`
        const char* last;
        const char* then; // the steps after it
        bool clipLoops;   // a clip of the landmark plays all the time
    };
    const std::vector<Case> cases = {
        {"store", "make-guidebook-goldens.txt", "tick 5", "", false},
        {"landing", "characters.txt", "press 20208", "tick 30\n", true},
    };
    const std::filesystem::path welcome =
        qmtest::SourceDir() / "tests/game/program/golden/guidebook-welcome.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = qmtest::GoldenScriptTo(c.script, c.last);
        ASSERT_NE(script, "");
        script += c.then;
        const std::filesystem::path book = qmtest::TempDir() / (std::string("book-over-") + c.name + ".png");
        const std::filesystem::path back = qmtest::TempDir() / (std::string("back-at-") + c.name + ".png");
        const std::filesystem::path later = qmtest::TempDir() / (std::string("later-at-") + c.name + ".png");
        script += "press 5002\ntick 2\npress 5420\ntick 200\nscreenshot " + book.string() +
                  "\npress 8011\ntick 5\nscreenshot " + back.string() + "\ntick 10\nscreenshot " +
                  later.string() + "\n";
        const qmtest::ProgramRun run = qmtest::RunProgram(
            QM3_PROGRAM, {"--headless", "--seed", "1", "--script", qmtest::WriteScript(script).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(qmtest::MatchesPicture(book, welcome));
        EXPECT_FALSE(SamePixels(back, book)) << "the landmark is back";
        if (c.clipLoops) {
            EXPECT_FALSE(SamePixels(back, later)) << "its clips go on";
        }
    }
}

TEST(DrawnOverRun, TheLossWindowOverTheTrailClosesByEnter)
{
    const qmtest::ProgramRun run =
        RunScript("loss-window.txt", "2", {"loss-window.png", "loss-window-closed.png"});
    // The wagon tips over on 5 April and loses goods (a change of the seed's draws moves it); the
    // second picture, taken after Enter, shows the window gone and the route panel in use again.
    EXPECT_NE(run.out.find("event 1848-04-05 90\nresolve 1848-04-05 90 0 3\n"), std::string::npos) << run.out;
}

} // namespace
