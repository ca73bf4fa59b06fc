/*
 * Reads numbered entries of the catch settings record. GetCatchSetting ends the program on a
 * missing or non-numeric entry, and GetCatchListId also requires the named list to load.
 * GetOptionalCatchSetting and LoadCatchTexts accept a missing entry.
 */
#include "game/action/catch/PlaySettings.h"

#include <string>

#include "engine/framework/Diag.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/river/RiverModuleSettings.h"

namespace {

constexpr const char* kReportSource = "PlaySettings";

// A fault of entry `entry`, named with the settings record, ends the program.
void ReportBadEntry(int16_t entry, const std::string& fault, uint32_t line)
{
    const std::string text = "The catch settings STR " + std::to_string(kCatchSettingsRecord) + ": entry " +
                             std::to_string(entry) + " " + fault + ".";
    ReportError(kReportFatal, text.c_str(), kReportSource, line);
}

} // namespace

int32_t GetCatchSetting(int16_t entry)
{
    const CRecReader settings(kCatchSettingsRecord);
    int32_t value = -1;
    // An index past the record's entry count is reported as missing; a lower index as not a
    // number.
    if (!settings.ReadNumber(entry, value))
        ReportBadEntry(entry, entry < settings.GetEntryCount() ? "is not a number" : "is missing", __LINE__);
    return value;
}

int32_t GetCatchListId(int16_t entry)
{
    const int32_t id = GetCatchSetting(entry);
    CTplRec list;
    if (LoadTplRec(list, id, CLibMgr::kAllLibraries, false) == -1)
        ReportBadEntry(entry, "names STR " + std::to_string(id) + ", which is not in the data", __LINE__);
    return id;
}

int32_t GetOptionalCatchSetting(int16_t entry) { return OpenList(kCatchSettingsRecord)->GetNumber(entry); }

void LoadCatchTexts(CTplRec& texts)
{
    // An entry of -1 loads nothing and leaves the texts as they were passed in.
    if (const int32_t id = GetOptionalCatchSetting(kSettingCatchText); id != -1)
        LoadTplRec(texts, id, CLibMgr::kAllLibraries, false);
}
