#include "game/action/catch/CatchParts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/RecReader.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlaySceneObj.h"
#include "game/action/catch/PlaySettings.h"
#include "game/action/catch/PlayTargets.h"
#include "game/action/river/3DSceneParts.h"
#include "game/action/river/RiverModuleSettings.h"
#include "game/travel/SceneObj.h"

namespace {

// The place's line that names its background picture, after the head every scene record has.
constexpr int32_t kBackgroundLine = CSceneObj::kHeadLines + 1;

std::string InEntry(int32_t entry) { return "(entry " + std::to_string(entry) + ")"; }

// Why the place's background picture will not do, as "names the background picture CBM 9700
// (line 5), which is missing"; empty when it will. The place is there and holds a value.
std::string BackgroundFault(const CPlaySceneObj& place)
{
    const int32_t placeId = place.GetRecordId();
    const std::string line = "(line " + std::to_string(kBackgroundLine) + ")";
    CSceneRecord record(placeId);
    for (int32_t i = 1; i < kBackgroundLine; ++i)
        record.Line();
    if (!record.Line())
        return "ends before the background picture " + line;
    if (const std::optional<std::string> text = TextInPlaceOfNumber(placeId, kBackgroundLine))
        return "names the background picture " + *text + " " + line + ", which is no number";
    const int32_t picture = place.GetBackgroundId();
    if (const std::string fault = UnusablePicture(picture); !fault.empty())
        return "names the background picture CBM " + std::to_string(picture) + " " + line + ", which " +
               fault;
    return "";
}

// Why the place's deepest depth, the line after its "end" line, will not do, as "gives the
// deepest depth 32768 (line 7), which is above 32767"; empty when it will. The field keeps it in
// 16 bits, so a depth above 32767 would read below 0, as words read 0: no creature would stay in
// the field, and the bank would be fished for nothing. A place without an "end" line, or one
// that ends after it, keeps no creature in the field either, as the rules read it.
std::string DepthFault(const CPlaySceneObj& place)
{
    if (place.GetMaxDepthLine() == 0)
        return "";
    return UnusableShortAmount(place.GetRecordId(), place.GetMaxDepthLine(), "the deepest depth");
}

// The scene list's entry for the water kind, the catch place it names and the place's picture
// and deepest depth.
std::string PlaceFault(int16_t waterKind)
{
    const int32_t listId = GetOptionalCatchSetting(kSettingSceneList);
    const std::unique_ptr<CRecReader> list = OpenList(listId);
    const std::string name = "the scene list STR " + std::to_string(listId);
    const std::string place = " for water kind " + std::to_string(waterKind) + " " + InEntry(waterKind);
    if (waterKind >= list->GetEntryCount())
        return name + " ends before the catch place" + place;
    int32_t placeId = 0;
    if (!list->ReadNumber(waterKind, placeId)) {
        const std::string text = list->GetEntryText(waterKind);
        return name + " names the catch place " + Quoted(text.c_str(), static_cast<int32_t>(text.size())) +
               place + ", which is no number";
    }
    const std::string named = "the catch place STR " + std::to_string(placeId);
    if (const std::string fault = UnusableRecord(placeId); !fault.empty())
        return name + " names " + named + place + ", which " + fault;
    CPlaySceneObj catchPlace(placeId);
    catchPlace.Load();
    const std::string of = named + " for water kind " + std::to_string(waterKind) + " ";
    if (const std::string fault = BackgroundFault(catchPlace); !fault.empty())
        return of + fault;
    if (const std::string fault = DepthFault(catchPlace); !fault.empty())
        return of + fault;
    return "";
}

// Why the number of entry `entry` of the type list, naming a type's part, will not do, as "the
// sprite SEQ 9722 (entry 4), which is missing"; empty when it will. `faults` gives the part's
// resource and why, both empty when it will do.
template <typename Faults>
std::string TypeEntryFault(const CRecReader& list, int32_t entry, const char* part, Faults faults)
{
    int32_t id = 0;
    if (!list.ReadNumber(entry, id)) {
        const std::string text = list.GetEntryText(entry);
        return std::string(part) + " " + Quoted(text.c_str(), static_cast<int32_t>(text.size())) + " " +
               InEntry(entry) + ", which is no number";
    }
    const auto [resource, fault] = faults(id);
    return fault.empty() ? ""
                         : std::string(part) + " " + resource + " " + InEntry(entry) + ", which " + fault;
}

// What a type found at entry `j` of the list names: its sprite (image, sequence and cel table
// of its number), its type record and its catch picture; empty when they will all do.
std::string TypeFault(const CRecReader& list, int32_t j)
{
    const auto record = [](int32_t id) { return std::pair{"STR " + std::to_string(id), UnusableRecord(id)}; };
    const auto picture = [](int32_t id) {
        return std::pair{"CBM " + std::to_string(id), UnusablePicture(id)};
    };
    if (std::string fault = TypeEntryFault(list, j + 1, "the sprite", UnusableSprite); !fault.empty())
        return fault;
    if (std::string fault = TypeEntryFault(list, j + 1, "the type record", record); !fault.empty())
        return fault;
    return TypeEntryFault(list, j + 2, "the catch picture", picture);
}

// The types of the catch stock, as the play field takes them from the type list.
std::string TypesFault(uint16_t catchStock)
{
    if (catchStock == 0)
        return "";
    const int32_t listId = GetOptionalCatchSetting(kSettingTypeList);
    const std::string name = "the type list STR " + std::to_string(listId);
    const std::vector<std::string> names = CPlayField::TypeNames(catchStock, listId);
    if (names.empty())
        return name + " holds none of the types of the route node's catch stock " +
               std::to_string(catchStock);
    const std::unique_ptr<CRecReader> list = OpenList(listId);
    const size_t taken = std::min<size_t>(names.size(), CPlayTargetSet::kMaxTypes);
    for (size_t i = 0; i < taken; ++i) {
        // A name the field cannot find again (one holding a zero byte) makes no type.
        const int32_t j = CPlayTargetSet::FindType(*list, names[i]);
        if (j < 0)
            continue;
        if (const std::string fault = TypeFault(*list, j); !fault.empty())
            return std::string(name)
                .append(" names for ")
                .append(Quoted(names[i].c_str(), static_cast<int32_t>(names[i].size())))
                .append(" ")
                .append(fault);
    }
    return "";
}

} // namespace

std::string UnusableCatchParts(int16_t waterKind, uint16_t catchStock)
{
    if (std::string fault = PlaceFault(waterKind); !fault.empty())
        return fault;
    return TypesFault(catchStock);
}
