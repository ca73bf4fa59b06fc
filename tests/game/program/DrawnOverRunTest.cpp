// What the game draws over its screens, in the built game program headless: each picture must
// equal its golden beside the script that takes it, and each script's head gives the command that
// remakes its pictures. The plain rain's clip plays over the travel view's picture, not over the
// route map, and lies under the pace popup (golden/rain-clip.txt); a game loaded while the pace
// popup is open shows no popup (pace-load.txt); a button's help goes when an event's dialog
// comes up over it (help-event.txt); and a small dialog that comes up while the blank message of
// a module being built is on view stands over the screen the player was on: the store's scene
// (dialog-over-store.txt) or the trail (dialog-over-trail.txt).
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

} // namespace
