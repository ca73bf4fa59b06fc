#pragma once
// What the program's saved-game runs share: the game run headless with seed 1, the slot files
// the game writes into the test's folder, the script steps that open the save dialog and save
// into a slot through the control bar, open slot 1 from the opening screen, start a new game,
// save with Ctrl+S and quit, and the comparison of a slot with its goldens.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace qm3test {

// The game program run headless with seed 1 on the script's steps, opening the saved games
// given.
qmtest::ProgramRun PlaySeedOne(const std::string& script, const std::vector<std::string>& games = {});

// The saved game's qmsave text (a failing check when qmsave refuses it).
std::string QmSaveText(const std::filesystem::path& file);
// Slot `n`'s qmsave text, then the slot removed, so that the next run's slot is its own; empty
// (and a failing check) when the slot was not saved.
std::string TakeSlot(int n);

// Slot `n` (1-5) as the game run by qmtest::RunProgram writes it.
std::filesystem::path SlotFile(int n);

// Script steps: through the options panel into the save dialog, slot `slot` (1-5) picked and
// `name` typed into the name field; the dialog stays open (its Save is press 14000).
std::string SaveDialogSteps(int slot, const std::string& name);
// Script steps: through the options panel into slot `slot` (1-5) under `name`.
std::string SaveSteps(int slot, const std::string& name);
// Script steps from the start of the program: the opening screen's open-game choice, slot 1.
std::string OpenSlotOneSteps();
// Script steps from the start of the program to the opening screen's new-game dialog.
std::string OpeningSteps();
// Script steps from the new-game dialog: the wagon master, a ready outfit, the set-up popup and
// the leader's name taken as they come, on the trail at node 2, where the party stands until
// Enter moves it on.
std::string NewGameToNode2Steps();
// Script steps from the start of the program (seed 1): a new game on Enter alone, day by day, to
// the Tern River, the last stop of Millbrook's stretch, with its ferry scene up.
std::string ToTheTernRiverSteps();
// Script steps: Ctrl+S into slot `slot` (1-5) under the name "Trip".
std::string CtrlSSteps(int slot);
// Script steps: the options panel's quit, the save it offers declined.
std::string QuitSteps();

// The slot's bytes and qmsave text against goldens golden/`name`.qm3 and `name`.qmsave.txt;
// with QM_UPDATE_GOLDEN=1 they are written first. `remake` names the command that remakes them.
void ExpectSlotAsGolden(const std::filesystem::path& slot, const std::string& name,
                        const std::string& remake);

} // namespace qm3test
