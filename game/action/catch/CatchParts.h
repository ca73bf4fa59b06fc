#pragma once
// The parts of the catch that a cast at the bank reads, named by the catch settings' scene list
// (entry 14) and type list (entry 7): the catch place of the module's water kind with its
// background picture and deepest depth, and the types of the route node's catch stock with their
// sprites, type records and catch pictures. Each is read as the play field and its targets will
// read it, without a fatal report. A part that will not do would otherwise leave the catch turn
// without a field (no place, no picture: no lure, no holder), without a fish to bite (no types,
// or a depth that reads below 0, where no creature stays), end the game as a creature is made (a
// sprite without its sequence), draw the creatures as smears across the sky (no background
// picture to draw them over) or lay the catch window, which is the type's catch picture, out
// around nothing; the module refuses the river at its stop instead, as it does for its settings
// (RiverModuleSettings.h) and the river scene's parts (3DSceneParts.h).
#include <cstdint>
#include <string>

// Why the catch parts will not do for water kind `waterKind` and the catch stock `catchStock`
// (a bit a type of the type list, the first type bit 0); empty when they will. The settings'
// lists must be there (CRiverPlayModule::UnusableSettings). As:
// - "the scene list STR 9702 ends before the catch place for water kind 2 (entry 2)", "... names
//   the catch place \"??\" for water kind 2 (entry 2), which is no number", "... names the
//   catch place STR 9703 for water kind 2 (entry 2), which is missing" (or "is empty");
// - "the catch place STR 9703 for water kind 2 ends before the background picture (line 5)",
//   "... names the background picture CBM 9700 (line 5), which is missing" (or "is empty", "does
//   not read as a picture", or its text, "which is no number"); 0 names no picture, as no field
//   is drawn without one;
// - "the catch place STR 9703 for water kind 2 gives the deepest depth \"deep\" (line 7), which
//   is no number", "... -5 (line 7), which is below 0", "... 32768 (line 7), which is above
//   32767" (UnusableShortAmount): the line after the place's "end" line, kept in 16 bits. A place
//   with no "end" line, or ending after it, gives no depth and is fished with no creature in its
//   field, as is one giving the depth 0;
// - "the type list STR 9701 holds none of the types of the route node's catch stock 3" when the
//   stock is not 0 and selects no whole three of the list (a list shorter than the stock reads
//   the types it lacks as none, as the field does); for each type the stock selects, "the type
//   list STR 9701 names for \"Pike\" the sprite SEQ 9722 (entry 4), which is missing", "... the
//   type record STR 9722 (entry 4), which is empty", "... the catch picture CBM 9712 (entry 5),
//   which does not read as a picture", or a quoted text, "which is no number".
// The first fault in that order is told.
std::string UnusableCatchParts(int16_t waterKind, uint16_t catchStock);
