#pragma once
// The numbers of a river's settings record and the parts that its lines 10-12 name (the scenery
// list, the raft figure and the panorama picture), the sprites the scenery list names for the map
// and their scenery records, the map and height pictures, and the cursors' record and fine ground
// mesh the scene's set-up names, and whether each will do as the scene reads it. A number given
// in words would otherwise be played as -1 in silence (a raft that never breaks, one turned from
// downstream), and a part the scene cannot use would end the game when loaded (a sprite's sequence
// and cel table are required) or leave the river without it in silence (its scenery, its raft,
// its panorama, its banks, its cursors, or part of them), or mend the raft as it strikes an
// object, so the scene's check refuses the river instead.
// The checks of a sprite, a record and a picture serve a module that checks more parts of its
// river the same way (the catch at the bank).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class C3DRiverMap;
class CRecReader;
class CSceneProp;

// The first of the settings' numbered lines from the sound id on (3-14) that will not do, with
// the verb its refusal takes and why, as "give the damage limit \"ten\" (line 9), which is no
// number" or "name the raft figure SEQ 7040 (line 11), which is empty"; empty when every line
// will do. A line that gives a number the river is played by (the sound id and level, the
// roughness, the pass-through switch, the downstream heading, the moving switch, the damage
// limit, the switch and the ground colour) will not do when it holds words: they read as -1 (the
// switch as 0), so that a damage limit of "ten" would give a raft that never breaks. Any number
// there will do, and a line the record ends before is left to the caller.
// Lines 10-12 name the river's parts: the first part the settings name that the river cannot use,
// with why, as "the raft figure SEQ 7040 (line 11), which is empty". 0 on a line names none.
// A part is missing when its line reads a negative number or the data holds no such resource; a
// line that is no number is quoted ("the panorama picture \"sky\" (line 12), which is no
// number"). A part is empty when the resource has no bytes (a scenery list: no value, only
// blanks and comments); and it does not read as its kind when its bytes give the scene's load
// nothing to use or less than it draws: a sprite without cels, or with a cel of no size or one
// whose entry or rows pass the end of its data, a sequence without an animation and a frame or
// whose block holds fewer animations or frames than it counts, a cel table without an anchor or
// holding fewer than it counts (SeqBlockFault, as `qmseq show` refuses them), a picture with no
// image, one that cannot be made or whose coded data end early.
std::string UnusableSettingsLine(const CSceneProp& props);

// What the scenery list `list` named by the settings gives the map's values (C3DRiverMap::
// ShowsValue) that the scene cannot use, as "the scenery list STR 7030 (line 10), whose sprite
// SEQ 5700 (line 5) is missing"; empty when all of it will do. A line of the list read for a
// value's sprite must be a number (-1 and 0, or a section's heading, are none; a number below -1
// names a missing sprite), and the sprite it names must do as the raft figure's must: its
// sprite, sequence and cel table, each there and readable. A scenery value's record, the STR of
// its sprite's number, gives the raft's hardness against the object: where the data holds it,
// its sound id, hardness and draw-ground flag must be numbers, and its animation value where it
// has one, and the hardness 0 to 32767 (UnusableShortAmount: "whose scenery record STR 7071 (line
// 5) gives the hardness -8 (line 4), which is below 0"); one of comments or blank entries only is
// empty. A record the data lacks, or whose bytes read as no entry at all (a sprite's), is none.
// The sprites and records of values the map does not show are never loaded and not asked after.
std::string UnusableScenery(const CSceneProp& props, const C3DRiverMap& map, const CRecReader& list);

// Why picture CBM id will not do as the river's map or height picture, as it would not as the
// panorama: "is missing", "is empty", "does not read as a picture" or "does not read as a
// picture: image 1 is cut short"; empty when it will. A map or height picture cut short still
// loads, what it lost read as nothing: the map's banks and boulders gone, the banks laid flat.
std::string UnusablePicture(int32_t id);

// "the river scene's set-up STR 7998".
std::string SetUpRecordName(int32_t setUpId);

// Why entry `entry` of the river scene's set-up record `setUp` (STR setUpId), which names `what`
// ("the fine ground mesh"), names nothing, as "the river scene's set-up STR 7998 is missing",
// "... is empty", "... ends before the fine ground mesh (entry 2)" or "... names the fine ground
// mesh \"??\" (entry 2), which is no number"; empty when the entry is a number.
std::string UnnamedSetUpEntry(const CRecReader& setUp, int32_t setUpId, int16_t entry, const char* what);

// Why entry `entry` of the set-up record names no cursors' record the steering can show its
// cursors from: the entry names nothing (UnnamedSetUpEntry), or a record that is missing (0 or
// a negative number among them) or empty, as "the river scene's set-up STR 7998 names the
// cursors' record STR 0 (entry 1), which is missing"; empty when it names one. Without it every
// zone would show the plain arrow, in silence.
std::string UnusableCursors(const CRecReader& setUp, int32_t setUpId, int16_t entry);

// The first of sprite id's resources, its sprite, sequence and cel table, that will not do as
// the raft figure's would not, with why: {"SEQ 5700", "is missing"}; both empty when all do.
std::pair<std::string, std::string> UnusableSprite(int32_t id);

// Why string list id will not do as a record read line by line, as the scenery list would not:
// "is missing" or "is empty" (only blanks and comments); empty when it will.
std::string UnusableRecord(int32_t id);

// Line `line` (from 1) of the record `id`, read as a scene record is read, in quotes when it
// reads as no number; none when it is a number or the record ends before it.
std::optional<std::string> TextInPlaceOfNumber(int32_t id, int32_t line);

// Why line `line` (from 1) of the record `id`, read as a scene record is read and giving `what`
// ("the hardness"), will not do as an amount of 0 to 32767, as "gives the hardness \"hard\" (line
// 4), which is no number", "... -8 (line 4), which is below 0" or "... 40000 (line 4), which is
// above 32767"; empty when it will or the record ends before the line. The amount is kept in 16
// bits, where one above 32767 would read below 0 and words as 0 or -1. A line that is not written
// as the number read from its first six characters is quoted: "gives the hardness \"99999999\"
// (line 4), which is above 32767".
std::string UnusableShortAmount(int32_t id, int32_t line, const std::string& what);

// A text in double quotes as a refusal shows it, the text a number was read from: a character
// that is not printable as '?', and cut after 24 characters.
std::string Quoted(const char* text, int32_t length);
