#pragma once
// The parts of a river that lines 10-12 of its settings record name, the scenery list, the raft
// figure and the panorama picture, and the sprites the scenery list names for the map, and
// whether the data holds each as the scene will load it. A part the scene cannot use would
// otherwise end the game when loaded (a sprite's sequence and cel table are required) or leave
// the river without it in silence (its scenery, its raft, its panorama, or part of them), so the
// scene's check refuses the river instead.
#include <string>

class C3DRiverMap;
class CRecReader;
class CSceneProp;

// The first part the settings name that the river cannot use, with why, as "the raft figure SEQ
// 7040 (line 11), which is empty"; empty when every part named will do. 0 on a line names none.
// A part is missing when its line reads a negative number or the data holds no such resource; a
// line that is no number is quoted ("the panorama picture \"sky\" (line 12), which is no
// number"). A part is empty when the resource has no bytes (a scenery list: no value, only
// blanks and comments); and it does not read as its kind when its bytes give the scene's load
// nothing to use or less than it draws: a sprite without cels, or with a cel of no size or one
// whose entry or rows pass the end of its data, a sequence without an animation and a frame, a
// cel table without an anchor, a picture with no image, one that cannot be made or whose coded
// data end early.
std::string UnusableNamedPart(const CSceneProp& props);

// What the scenery list `list` named by the settings gives the map's values (C3DRiverMap::
// ShowsValue) that the scene cannot use, as "the scenery list STR 7030 (line 10), whose sprite
// SEQ 5700 (line 5) is missing"; empty when all of it will do. A line of the list read for a
// value's sprite must be a number (-1, or a section's heading, is none), and the sprite it names
// must do as the raft figure's must: its sprite, sequence and cel table, each there and readable.
// The sprites of values the map does not show are never loaded and not asked after.
std::string UnusableScenery(const CSceneProp& props, const C3DRiverMap& map, const CRecReader& list);
