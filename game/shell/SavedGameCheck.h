#pragma once
// Reading a saved game through before it replaces the game that runs. Loading writes into the
// running game as it reads (the disc, the travel module's trip, the module states), so a file
// that turns out damaged halfway would leave a journey half replaced; the check reads the same
// file into a trip of its own first, and only a file that reads to its end is loaded.
#include <cstdint>

class CQM3Doc;

// Reads the document's file as a load does, into the document itself (its name, disc, diary
// and landmark flags) and into a trip of its own, leaving the running game, its disc and its
// random draws as they were. A module-state record may name the modules the load will meet
// in the game window made anew for it (CQM3Doc::IsModuleAtLoad), whatever screen runs now, so
// that a file the check passes is one the load reads. Answers the load's code (CDoc::kOk when
// the whole file reads); a failure has shown the load's message and dropped the document's
// file spec, as a failed load does.
int16_t CheckSavedGame(CQM3Doc& doc);
