#pragma once
// The catch turn's settings: string list 9500, one number an entry (image, sequence, record
// and sound ids).
#include <cstdint>

constexpr int32_t kCatchSettingsRecord = 9500;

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

// Entry `entry` of the settings as a number. A missing settings list, and an entry that is
// missing or not a number, are fatal reports that name the entry.
int32_t GetCatchSetting(int16_t entry);
// The id of the string list that entry `entry` names; a fatal report names the entry when the
// data holds no such list.
int32_t GetCatchListId(int16_t entry);
