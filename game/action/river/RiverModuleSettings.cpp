#include "game/action/river/RiverModuleSettings.h"

#include "engine/framework/Str.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/river/3DSceneParts.h"

namespace {

// No entry holds a character: a record of only blanks and comments reads as one empty entry.
bool IsBlank(const CRecReader& settings)
{
    for (int32_t i = 0; i < settings.GetEntryCount(); ++i)
        if (const CStr* entry = settings.GetEntry(i); entry && entry->GetLength() > 0)
            return false;
    return true;
}

// Why entry `list` of `settings` will not do, as "name the hit texts STR 0 (entry 9), which is
// missing"; empty when it names a list the data holds.
std::string ListFault(const CRecReader& settings, const NeededSettingsList& list)
{
    const std::string entry = " (entry " + std::to_string(list.entry) + ")";
    if (list.entry >= settings.GetEntryCount())
        return std::string("end before ") + list.what + entry;
    int32_t id = 0;
    if (!settings.ReadNumber(list.entry, id)) {
        const CStr* text = settings.GetEntry(list.entry);
        return std::string("name ") + list.what + " " +
               (text && text->GetText() ? Quoted(text->GetText(), text->GetLength()) : "\"\"") + entry +
               ", which is no number";
    }
    CRecReader named;
    if (LoadTplRec(named, id, CLibMgr::kAllLibraries, false) == -1)
        return std::string("name ") + list.what + " STR " + std::to_string(id) + entry + ", which is missing";
    return "";
}

} // namespace

std::string UnusableSettings(const char* name, int32_t id, std::initializer_list<NeededSettingsList> lists)
{
    std::string record = std::string(name) + " STR " + std::to_string(id) + " ";
    CRecReader settings;
    if (LoadTplRec(settings, id, CLibMgr::kAllLibraries, false) == -1)
        return record + "are missing";
    if (IsBlank(settings))
        return record + "are empty";
    for (const NeededSettingsList& list : lists)
        if (const std::string fault = ListFault(settings, list); !fault.empty())
            return record.append(fault);
    return "";
}

std::unique_ptr<CRecReader> OpenList(int32_t id)
{
    auto list = std::make_unique<CRecReader>();
    LoadTplRec(*list, id, CLibMgr::kAllLibraries, false);
    return list;
}
