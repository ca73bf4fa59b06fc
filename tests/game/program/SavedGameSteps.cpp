/*
 * Builds the script steps and slot paths that the saved-game program tests share, and checks saved
 * slots against their goldens. Each step function returns newline-separated script commands
 * (press, tick, click, type, key) that callers join into one script. SaveSteps extends
 * SaveDialogSteps with the Save press, and ToTheTernRiverSteps starts with OpeningSteps. SlotFile
 * gives the path under the test's temp folder where the game writes a slot. TakeSlot and
 * ExpectSlotAsGolden read that file through QmSaveText, which runs qmsave in process.
 */
#include "tests/game/program/SavedGameSteps.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"
#include "tools/save/QmSave.h"

namespace fs = std::filesystem;

namespace qm3test {

namespace {

fs::path GoldenFolder() { return qmtest::SourceDir() / "tests" / "game" / "program" / "golden"; }

} // namespace

// The games are appended after the script arguments, so the program opens them as saved games.
qmtest::ProgramRun PlaySeedOne(const std::string& script, const std::vector<std::string>& games)
{
    std::vector<std::string> args = {"--headless", "--seed", "1", "--script",
                                     qmtest::WriteScript(script).string()};
    args.insert(args.end(), games.begin(), games.end());
    return qmtest::RunProgram(QM3_PROGRAM, args);
}

std::string QmSaveText(const fs::path& file)
{
    std::ostringstream out;
    std::ostringstream err;
    // A nonzero qmsave status records a failing check with its error text, but whatever it printed
    // is still returned.
    EXPECT_EQ(RunQmSave({file.string()}, out, err), 0) << err.str();
    return out.str();
}

std::string TakeSlot(int n)
{
    const fs::path slot = SlotFile(n);
    EXPECT_TRUE(fs::exists(slot)) << "slot " << n << " was not saved";
    // A missing slot yields an empty text rather than a second failure from qmsave.
    const std::string text = fs::exists(slot) ? QmSaveText(slot) : "";
    fs::remove(slot);
    return text;
}

fs::path SlotFile(int n)
{
    return qmtest::TempDir() / "share" / "kvl" / "Quillmark III" / "Saved Games" /
           ("SLOT" + std::to_string(n) + ".QM3");
}

// Slot 2 gives the click at y 170 + 17 = 187, and slot 5 gives 238.
std::string SaveDialogSteps(int slot, const std::string& name)
{
    // The save list's rows are 17 pixels apart, slot 1 at 170.
    return "press 5002\n"
           "tick 2\n"
           "press 5422\n"
           "tick 2\n"
           "click 200 " +
           std::to_string(170 + 17 * (slot - 1)) +
           "\n"
           "tick 1\n"
           "type " +
           name + "\n";
}

std::string SaveSteps(int slot, const std::string& name)
{
    return SaveDialogSteps(slot, name) + "press 14000\ntick 2\n";
}

std::string OpenSlotOneSteps()
{
    return "tick 10\n"
           "press 422\n"
           "tick 2\n"
           "click 200 170\n"
           "tick 1\n"
           "press 14000\n"
           "tick 5\n";
}

std::string OpeningSteps() { return "tick 10\npress 421\ntick 2\n"; }

std::string NewGameToNode2Steps()
{
    return "press 428\ntick 5\npress 10104\ntick 3\nkey Enter\ntick 5\nkey Enter\ntick 2\nkey Enter\ntick "
           "45\n";
}

std::string ToTheTernRiverSteps()
{
    std::string script =
        OpeningSteps() +
        "press 428\ntick 5\npress 10104\ntick 3\nkey Enter\ntick 5\nkey Enter\ntick 2\nkey Enter\ntick 30\n";
    // The loop adds 114 steps of 40 ticks, each answering with Enter; the final 40 ticks leave the
    // ferry scene up.
    for (int i = 0; i < 114; ++i)
        script += "tick 40\nkey Enter\n";
    return script + "tick 40\n";
}

std::string CtrlSSteps(int slot)
{
    // Uses the same row spacing as SaveDialogSteps, so slot 1 is clicked at y 170.
    return "key Ctrl+S\ntick 5\nclick 200 " + std::to_string(170 + 17 * (slot - 1)) +
           "\ntick 1\nkey Ctrl+A\ntype Trip\npress 14000\ntick 2\n";
}

std::string QuitSteps()
{
    return "press 5423\n"
           "tick 2\n"
           "press 14001\n"
           "tick 1\n";
}

void ExpectSlotAsGolden(const fs::path& slot, const std::string& name, const std::string& remake)
{
    // ASSERT returns from this function when the slot is absent, so neither golden comparison
    // runs.
    ASSERT_TRUE(fs::exists(slot));
    const fs::path bytes = GoldenFolder() / (name + ".qm3");
    const fs::path text = GoldenFolder() / (name + ".qmsave.txt");
    const std::string hint = "; remake the goldens (and read their texts) with QM_UPDATE_GOLDEN=1 " + remake;
    const std::string slotBytes = qmtest::ReadWholeFile(slot);
    // GoldenText is given the slot's bytes so that, with QM_UPDATE_GOLDEN=1, the golden is written
    // from them before the comparison.
    EXPECT_EQ(slotBytes, qmtest::GoldenText(bytes, slotBytes)) << name << ".qm3" << hint;
    const std::string slotText = QmSaveText(slot);
    EXPECT_EQ(slotText, qmtest::GoldenText(text, slotText)) << name << ".qmsave.txt" << hint;
}

} // namespace qm3test
