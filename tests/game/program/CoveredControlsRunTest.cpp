// Clicks on a panel drawn over live controls, in the built game program: they press none of the
// controls it hides. Each game is saved and compared with the one the same steps save with the
// clicks left out (the ticks kept).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

std::string SavedAfter(const std::string& script)
{
    const qmtest::ProgramRun run = qm3test::PlaySeedOne(script + qm3test::CtrlSSteps(5));
    EXPECT_EQ(run.status, 0) << run.err;
    return qm3test::TakeSlot(5);
}

TEST(CoveredControlsRun, AClickOnAPanelPressesNoControlItHides)
{
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> clicks; // "x y", each followed by 20 ticks
        std::string after;
    };
    const Case cases[] = {
        // Floating leaves the river's choices live beneath the outcome's picture: the ferry
        // would take its fare, Raft it start rafting, Look and Ford it roll again.
        {"the river's choices beneath the float's clip",
         qm3test::ToTheTernRiverSteps() + "click 422 311\ntick 40\n",
         {"305 311", "530 311", "54 311", "161 311"},
         "tick 600\n"},
        // The pace popup stays up beneath the stay panel: "Brisk pace" and "Hard pace" lie under
        // the panel's text; "Back to the Trail" (440, 330) then goes on at the pace set before.
        {"the pace popup beneath the stay panel",
         qm3test::OpeningSteps() + qm3test::NewGameToNode2Steps() +
             "click 48 363\ntick 10\nclick 226 363\ntick 10\n",
         {"290 280", "290 308"},
         "click 440 330\ntick 10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string clicked = c.before;
        std::string still = c.before;
        for (const std::string& at : c.clicks) {
            clicked += "click " + at + "\ntick 20\n";
            still += "tick 20\n";
        }
        EXPECT_EQ(SavedAfter(clicked + c.after), SavedAfter(still + c.after));
    }
}

} // namespace
