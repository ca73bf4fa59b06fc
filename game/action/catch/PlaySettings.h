#pragma once
// The catch turn's settings: string list 9500, one number an entry (image, sequence, record
// and sound ids).
#include <cstdint>

class CTplRec;

constexpr int32_t kCatchSettingsRecord = 9500;

// The entries the play field and its sprites read. The scene list and the type list are needed
// to fish at all; the pictures, the sounds and the catch texts are pieces a record may leave
// out (the field runs without them).
enum CatchSetting : int16_t {
    kSettingMarker = 6,
    kSettingTypeList = 7,
    kSettingHolder = 11,
    kSettingStrip = 12,
    kSettingLure = 13,
    kSettingSceneList = 14,
    kSettingCatchText = 18,
    kSettingLandingSound = 20,
    kSettingCatchSound = 21,
};

// Entry `entry` of the settings as a number, for an entry the module cannot run without. A
// missing settings list, and an entry that is missing or not a number, are fatal reports that
// name the entry; the river catch module checks its settings before it reads them
// (CRiverPlayModule::UnusableSettings), so that there a fault refuses the river instead.
int32_t GetCatchSetting(int16_t entry);
// The id of the string list that entry `entry` names, for a list the module cannot run
// without; a fatal report names the entry when the data holds no such list (as above).
int32_t GetCatchListId(int16_t entry);
// Entry `entry` of the settings as a number, for a piece the record may leave out (a picture,
// a sprite or a sound): -1 when the entry or the whole record is missing or the entry is not a
// number, which loads nothing.
int32_t GetOptionalCatchSetting(int16_t entry);
// Loads the texts of the catch and of the results (the list entry 18 names) into `texts`; they
// stay empty when the entry is left out or names no list.
void LoadCatchTexts(CTplRec& texts);
