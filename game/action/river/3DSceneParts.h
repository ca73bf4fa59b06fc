#pragma once
// The parts of a river that lines 10-12 of its settings record name, the scenery list, the raft
// figure and the panorama picture, and whether the data holds each as the scene will load it. A
// part the scene cannot use would otherwise end the game when loaded (the raft figure's sequence
// and cel table are required) or leave the river without it in silence (its scenery, its raft,
// its panorama), so the scene's check refuses the river instead.
#include <string>

class CSceneProp;

// The first part the settings name that the river cannot use, with why, as "the raft figure SEQ
// 7040 (line 11), which is empty"; empty when every part named will do. 0 on a line names none.
// A part is missing when its line reads a negative number (a line that is no number reads -1)
// or the data holds no such resource; empty when the resource has no bytes (a scenery list: no
// value, only blanks and comments); and it does not read as its kind when its bytes give the
// scene's load nothing to use: a sprite without a first cel of some size, a sequence without an
// animation and a frame, a cel table without an anchor, a picture with no image or one that
// cannot be made.
std::string UnusableNamedPart(const CSceneProp& props);
