// The trip status screen in the built game program, run headless from a new game: opened from
// the control bar's options panel, its six panels rated, the trail going on, the start-over
// question answered "no" (5000), and the screen opened again afresh. And at the route's end,
// from a saved trip there: the valley's scene leads to it, its closing screens follow and the
// trip starts anew.
//
// The golden pictures are remade by the tests' own scripts, run from the source folder as their
// heads say (make-trip-status-goldens.txt, make-trip-end-goldens.txt).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(TripStatusRun, PanelsTheTrailAndTheStartOverQuestionAnsweredNoFromANewGame)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "make-trip-status-goldens.txt", {"--seed", "1"},
                                {"trip-status-panels.png", "trip-status-trail.png",
                                 "trip-status-start-over.png", "trip-status-again.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
}

TEST(TripStatusRun, AtTheRoutesEndTheSceneLeadsToTheRatingItsClosingScreensAndANewTrip)
{
    namespace fs = std::filesystem;
    fs::create_directories(qm3test::SlotFile(1).parent_path());
    fs::copy_file(qmtest::SourceDir() / "tests" / "game" / "program" / "golden" / "trip-slot2.qm3",
                  qm3test::SlotFile(1), fs::copy_options::overwrite_existing);
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "make-trip-end-goldens.txt", {"--headless", "--seed", "1"},
                                {"trip-end-scene.png", "trip-end-picture.png", "trip-end-final.png",
                                 "trip-end-over.png", "trip-end-new.png", "trip-end-new-game.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The new trip starts at the route's start, on 1 April again.
    EXPECT_NE(run.out.find("arrive 1848-04-01 0\n"), std::string::npos) << run.out;
}

} // namespace
