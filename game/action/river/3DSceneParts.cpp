// The check of the river settings record's numbers and the parts it names, of the sprites and
// scenery records its scenery list names for the map, of the map and height pictures and of the
// set-up record's cursors' record and fine ground mesh entries: each read as the scene's load
// reads it, without a fatal report.
#include "game/action/river/3DSceneParts.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/controls/anim/Sequence.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/CachedImages.h"
#include "engine/graphics/RleDrawParts.h"
#include "engine/resources/FrameStrip.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/RsrcBlock.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/river/3DRiverMap.h"
#include "game/travel/SceneAnim.h"
#include "game/travel/SceneObj.h"

namespace {

constexpr uint32_t kAllLibraries = CLibMgr::kAllLibraries;

// Why the bytes of a part's resource give its load nothing to use; empty when they do.
using FaultOfBytes = std::string (*)(int32_t id);

// "cel 3" for the part of a resource at fault, counted from 1.
std::string Counted(const char* what, int32_t index)
{
    return std::string(what) + " " + std::to_string(index + 1);
}

// Whether a record holds no value: a text of blanks and comments reads as one empty entry.
bool HoldsNoValue(const CTplRec& record)
{
    for (int32_t i = 0; i < record.GetEntryCount(); ++i)
        if (record.GetEntryLength(i) > 0)
            return false;
    return true;
}

// The scenery list: the legend takes its values in order.
std::string StringListFault(int32_t id)
{
    const std::unique_ptr<CTplRec> list = CreateTplRec(id, kAllLibraries, false);
    return list && !HoldsNoValue(*list) ? "" : "is empty";
}

// Whether every row of the cel covers its width with runs that lie inside the cel's data: a
// row that ends early is drawn short and the rows after it not at all.
bool RowsWhole(const RleCelTable& table, const RleCel& cel)
{
    const uint8_t* src = table.Data() + cel.offset;
    const uint8_t* end = src + cel.length;
    rle::Run run{};
    for (int32_t row = 0; row < cel.height; ++row)
        for (int32_t covered = 0; covered < cel.width; covered += run.count)
            if (!rle::ReadRun(src, end, run))
                return false;
    return true;
}

// A sprite, the raft figure's or a piece of scenery's: the figure is placed by its first cel and
// every cel may be shown, so each must have some size and all its rows.
std::string SpriteFault(int32_t id)
{
    const std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("RLS", id, kAllLibraries, false);
    const CMemoryLock locked(block.get());
    const RleCelTable table(locked.Data(), locked.Size());
    if (table.GetCount() == 0)
        return "does not read as a sprite";
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        RleCel cel;
        if (!table.GetCel(i, cel) || cel.width == 0 || cel.height == 0)
            return "does not read as a sprite: " + Counted("cel", i) + " is damaged";
        if (!RowsWhole(table, cel))
            return "does not read as a sprite: " + Counted("cel", i) + " is cut short";
    }
    return "";
}

// Why the bytes of a sequence or cel table lack entries their counts say (SeqBlockFault); read
// before a view swaps them.
std::string BlockFault(CRsrcBlock* block, bool cel)
{
    const CMemoryLock locked(block);
    return SeqBlockFault(locked.Data(), locked.Size(), cel);
}

// A sprite's sequence: the sprite starts on animation 0 and plays its frames, each of which the
// block must hold (one cut short is played on the frames it keeps).
std::string SequenceFault(int32_t id)
{
    const std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("SEQ", id, kAllLibraries, false);
    const std::string cut = BlockFault(block.get(), false);
    const CSequence sequence(block.get());
    if (sequence.GetAnimationCount() == 0 || sequence.GetFrameCount() == 0)
        return "does not read as a sequence";
    return cut.empty() ? "" : "does not read as a sequence: " + cut;
}

// A sprite's cel table: the anchors its cels are drawn by, each of which the block must hold (a
// cel without its anchor is drawn out of place).
std::string CelTableFault(int32_t id)
{
    const std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("CEL", id, kAllLibraries, false);
    const std::string cut = BlockFault(block.get(), true);
    const CCelTable cels(block.get());
    if (cels.GetCount() == 0)
        return "does not read as a cel table";
    return cut.empty() ? "" : "does not read as a cel table: " + cut;
}

// A picture, the panorama or the map or height picture: drawn or read from its images, each of
// which must be made and decoded whole; the load keeps an image whose coded data end early,
// black where they give nothing.
std::string PictureFault(int32_t id)
{
    const std::unique_ptr<CLibRsrcList> picture = LoadCbmImgSet(nullptr, id, kAllLibraries, -1, true);
    if (!picture || picture->GetCount() == 0 || !picture->GetSource()->IsValid())
        return "does not read as a picture";
    CFrameStrip strip(GetLibMgr()->LoadResource("CBM", id, kAllLibraries, false));
    for (int16_t i = 0; i < strip.GetFrameCount(); ++i) {
        CPoint size;
        strip.GetFrameSize(size, i);
        std::vector<uint8_t> pixels(static_cast<size_t>(size.GetH()) * static_cast<size_t>(size.GetV()));
        const PixelRows rows{pixels.data(), size.GetH(), size.GetV(), size.GetH(), false};
        if (strip.DecodeFrame(rows, i, nullptr) != CFrameStrip::kOk)
            return "does not read as a picture: " + Counted("image", i) + " is cut short";
    }
    return "";
}

struct PartKind {
    const char* type;
    FaultOfBytes fault;
};

// A sprite with the sequence and cel table of its number, as a sequence element loads it: the
// sequence or cel table missing or empty ends the game as the element is made.
constexpr PartKind kSpriteKinds[] = {{"RLS", SpriteFault}, {"SEQ", SequenceFault}, {"CEL", CelTableFault}};
constexpr PartKind kListKinds[] = {{"STR", StringListFault}};
constexpr PartKind kPictureKinds[] = {{"CBM", PictureFault}};

// A line of the river settings that names a part of the river, and the resources that part is
// made of, each under the number the line gives.
struct NamedPart {
    CSceneProp::Line line;
    int32_t (CSceneProp::*id)() const;
    std::span<const PartKind> kinds;
};
constexpr NamedPart kNamedParts[] = {
    {CSceneProp::kSceneryListLine, &CSceneProp::GetSceneryListId, kListKinds},
    {CSceneProp::kRaftFigureLine, &CSceneProp::GetRaftFigureSeqId, kSpriteKinds},
    {CSceneProp::kPanoramaLine, &CSceneProp::GetPanoramaImageId, kPictureKinds},
};

// Why resource `type` id will not do as the part: "is missing", "is empty" or "does not read as
// ..."; empty when it will.
std::string PartFault(const PartKind& kind, int32_t id)
{
    if (id < 0 || !GetLibMgr()->HasResource(kind.type, id, kAllLibraries))
        return "is missing";
    if (GetLibMgr()->GetResourceSize(kind.type, id, kAllLibraries) == 0)
        return "is empty";
    return kind.fault(id);
}

// The first of the kinds that resource id will not do as, as "SEQ 5700" and why; empty when
// it will do as all of them.
std::pair<std::string, std::string> KindsFault(std::span<const PartKind> kinds, int32_t id)
{
    for (const PartKind& kind : kinds)
        if (std::string fault = PartFault(kind, id); !fault.empty())
            return {std::string(kind.type) + " " + std::to_string(id), fault};
    return {};
}

} // namespace

std::string Quoted(const char* text, int32_t length)
{
    constexpr int32_t kShown = 24;
    std::string quoted = "\"";
    for (int32_t i = 0; i < length && i < kShown; ++i)
        quoted += text[i] >= ' ' && text[i] <= '~' ? text[i] : '?';
    return quoted + (length > kShown ? "...\"" : "\"");
}

namespace {

// A line of a scene record as the record's reader reads it: its number (none when it is no
// number) and its text.
struct RecordLine {
    std::optional<int32_t> number;
    std::string text;
};

// Line `line` of scene record `id`; none when the record ends before it.
std::optional<RecordLine> ReadRecordLine(int32_t id, int32_t line)
{
    CSceneRecord numbers(id);
    CSceneRecord texts(id);
    for (int32_t i = 1; i < line; ++i) {
        numbers.Line();
        texts.Line();
    }
    constexpr int32_t kNoNumber = INT32_MIN;
    const std::unique_ptr<CStr> text = texts.Line();
    if (!text)
        return std::nullopt;
    RecordLine read{std::nullopt, std::string(text->GetText(), static_cast<size_t>(text->GetLength()))};
    if (const int32_t number = numbers.Number(kNoNumber); number != kNoNumber)
        read.number = number;
    return read;
}

std::string QuotedText(const RecordLine& read)
{
    return Quoted(read.text.c_str(), static_cast<int32_t>(read.text.size()));
}

// What a line gives as a refusal shows it: its number where the line is written as that number,
// else its text in quotes. The reader reads a number from a line's first six characters, so a
// hardness written "99999999" is read as 999999, a number the data does not hold.
std::string Written(const RecordLine& read)
{
    std::string text = read.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return read.number && text == std::to_string(*read.number) ? text : QuotedText(read);
}

std::string OnLine(int32_t line) { return " (line " + std::to_string(line) + ")"; }

// "gives the hardness -8 (line 4)": what line `line`, read as `read`, gives.
std::string Gives(const RecordLine& read, const std::string& what, int32_t line)
{
    return "gives " + what + " " + Written(read) + OnLine(line);
}

// Why `read`, line `line` that gives `what`, will not do as an amount of 0 to 32767, as "gives the
// hardness -8 (line 4), which is below 0"; empty when it will. The amount is kept in 16 bits, where
// one above 32767 would read below 0.
std::string AmountFault(const RecordLine& read, const std::string& what, int32_t line)
{
    const std::string gives = Gives(read, what, line);
    if (!read.number)
        return gives + ", which is no number";
    if (*read.number < 0)
        return gives + ", which is below 0";
    if (*read.number > INT16_MAX)
        return gives + ", which is above 32767";
    return "";
}

} // namespace

std::optional<std::string> TextInPlaceOfNumber(int32_t id, int32_t line)
{
    const std::optional<RecordLine> read = ReadRecordLine(id, line);
    if (!read || read->number)
        return std::nullopt;
    return QuotedText(*read);
}

std::string UnusableShortAmount(int32_t id, int32_t line, const std::string& what)
{
    const std::optional<RecordLine> read = ReadRecordLine(id, line);
    return read ? AmountFault(*read, what, line) : "";
}

namespace {

// Why line `line` of scenery record `id`, one of its numbers, will not do, as "gives the
// hardness -8 (line 4), which is below 0"; empty when it will. The lines up to the hardness are
// needed; the draw-ground flag (read -1, the ground drawn) and the animation value may be left
// out.
std::string SceneryNumberFault(int32_t id, int32_t line)
{
    const std::string what = CSceneAnim::DescribeLine(static_cast<CSceneAnim::Line>(line));
    const std::optional<RecordLine> read = ReadRecordLine(id, line);
    if (!read)
        return line <= CSceneAnim::kHardnessLine ? "ends before " + what + OnLine(line) : "";
    // The legend holds the hardness in 16 bits.
    if (line == CSceneAnim::kHardnessLine)
        return AmountFault(*read, what, line);
    return read->number ? "" : Gives(*read, what, line) + ", which is no number";
}

// Why scenery record `id`, the STR of a scenery sprite's number, will not do, as "gives the
// hardness -8 (line 4), which is below 0"; empty when it will, or when the data lacks it or its
// bytes read as no entry at all, as a sprite's do (the object then stands on a ground tile with
// the hardness of a bank). One of comments or blank entries only reads entries but no line: it
// is empty. The raft takes hardness x impact off itself as it strikes the object, so a hardness
// below 0, or one read as -1 from text or from a record that ends before it, would mend the
// raft; the record's other numbers must be numbers too.
std::string SceneryRecordFault(int32_t id)
{
    if (!CSceneRecord(id).Exists())
        return "";
    if (!ReadRecordLine(id, CSceneAnim::kHitTextLine))
        return "is empty";
    for (int32_t line = CSceneAnim::kSoundIdLine; line <= CSceneAnim::kAnimValueLine; ++line)
        if (std::string fault = SceneryNumberFault(id, line); !fault.empty())
            return fault;
    return "";
}

// "the scenery list STR 7030 (line 10)": a part as the settings name it, or a line's text, as
// "the damage limit \"ten\" (line 9)".
std::string PartOnLine(CSceneProp::Line line, const std::string& resource)
{
    return std::string(CSceneProp::DescribeLine(line)) + " " + resource + " (line " + std::to_string(line) +
           ")";
}

// Why line `index` of the scenery list, read for a value's sprite, and `sprite`, the sprite the
// value took, will not do, as "whose sprite SEQ 5700 (line 5) is missing"; and for a scenery
// value, whose record is the STR of its sprite's number, why that record will not do, as "whose
// scenery record STR 7071 (line 5) gives the hardness -8 (line 4), which is below 0"; empty when
// they will.
std::string ListLineFault(const CRecReader& list, int16_t index, int32_t sprite, bool scenery)
{
    const CStr* text = list.GetEntry(index);
    const std::string line = std::to_string(index + 1);
    if (int32_t number = 0; text && !list.ReadNumber(index, number) && !C3DRiverMap::OpensSection(text))
        return "whose line " + line + " " + Quoted(text->GetText(), text->GetLength()) + " is no number";
    // 0 and -1 name none; a number below names nothing and is refused as a missing sprite.
    if (sprite == 0 || sprite == -1)
        return "";
    if (const auto [resource, fault] = KindsFault(kSpriteKinds, sprite); !fault.empty())
        return "whose sprite " + resource + " (line " + line + ") " + fault;
    const std::string fault = scenery ? SceneryRecordFault(sprite) : "";
    return fault.empty()
               ? ""
               : "whose scenery record STR " + std::to_string(sprite) + " (line " + line + ") " + fault;
}

// Why the part that the settings' line `part.line` names will not do, as "name the raft figure SEQ
// 7040 (line 11), which is empty"; empty when it will or the line names none.
std::string NamedPartFault(const CSceneProp& props, const NamedPart& part)
{
    const int32_t id = (props.*part.id)();
    if (id == 0)
        return "";
    if (id < 0)
        if (const std::optional<std::string> text = TextInPlaceOfNumber(props.GetPropRecordId(), part.line))
            return "name " + PartOnLine(part.line, *text) + ", which is no number";
    if (const auto [resource, fault] = KindsFault(part.kinds, id); !fault.empty())
        return "name " + PartOnLine(part.line, resource) + ", which " + fault;
    return "";
}

// Why the settings' line `line`, a number the river is played by, will not do: words there read
// as -1 (the switch as 0), as "give the damage limit \"ten\" (line 9), which is no number";
// empty when it is a number or the record ends before it.
std::string NumberLineFault(const CSceneProp& props, CSceneProp::Line line)
{
    const std::optional<std::string> text = TextInPlaceOfNumber(props.GetPropRecordId(), line);
    return text ? "give " + PartOnLine(line, *text) + ", which is no number" : "";
}

} // namespace

std::string UnusableSettingsLine(const CSceneProp& props)
{
    for (int32_t number = CSceneProp::kSoundIdLine; number <= CSceneProp::kNumberedLines; ++number) {
        const auto line = static_cast<CSceneProp::Line>(number);
        const auto* part = std::ranges::find(kNamedParts, line, &NamedPart::line);
        std::string fault =
            part != std::end(kNamedParts) ? NamedPartFault(props, *part) : NumberLineFault(props, line);
        if (!fault.empty())
            return fault;
    }
    return "";
}

std::string UnusablePicture(int32_t id) { return PartFault(kPictureKinds[0], id); }

std::pair<std::string, std::string> UnusableSprite(int32_t id) { return KindsFault(kSpriteKinds, id); }

std::string UnusableRecord(int32_t id) { return PartFault(kListKinds[0], id); }

std::string SetUpRecordName(int32_t setUpId)
{
    return "the river scene's set-up STR " + std::to_string(setUpId);
}

std::string UnnamedSetUpEntry(const CRecReader& setUp, int32_t setUpId, int16_t entry, const char* what)
{
    const std::string record = SetUpRecordName(setUpId);
    const std::string where = "(entry " + std::to_string(entry) + ")";
    if (!GetLibMgr()->HasResource("STR", setUpId, kAllLibraries))
        return record + " is missing";
    if (HoldsNoValue(setUp))
        return record + " is empty";
    if (setUp.GetEntryCount() <= entry)
        return record + " ends before " + what + " " + where;
    if (int32_t id = 0; !setUp.ReadNumber(entry, id)) {
        const std::string text = setUp.GetEntryText(entry);
        return record + " names " + what + " " + Quoted(text.c_str(), static_cast<int32_t>(text.size())) +
               " " + where + ", which is no number";
    }
    return "";
}

std::string UnusableCursors(const CRecReader& setUp, int32_t setUpId, int16_t entry)
{
    constexpr const char* kWhat = "the cursors' record";
    if (std::string unnamed = UnnamedSetUpEntry(setUp, setUpId, entry, kWhat); !unnamed.empty())
        return unnamed;
    const int32_t id = setUp.GetNumber(entry);
    // 0 names no record, as the scene opens none: the rules give it no meaning of none here.
    const std::string fault = id == 0 ? "is missing" : PartFault(kListKinds[0], id);
    if (fault.empty())
        return "";
    return SetUpRecordName(setUpId) + " names " + kWhat + " STR " + std::to_string(id) + " (entry " +
           std::to_string(entry) + "), which " + fault;
}

std::string UnusableScenery(const CSceneProp& props, const C3DRiverMap& map, const CRecReader& list)
{
    // The lines of the list that values the map shows read, in order, with the sprite each value
    // took and whether the value is scenery, which reads its sprite's record.
    struct Read {
        int32_t sprite;
        bool scenery;
    };
    std::map<int16_t, Read> read;
    for (int32_t v = 1; v < 256; ++v) {
        const C3DSceneLegend& entry = map.GetLegend(static_cast<uint8_t>(v));
        if (entry.listEntry >= 0 && map.ShowsValue(static_cast<uint8_t>(v)))
            read.emplace(entry.listEntry, Read{entry.objectImageId, entry.kind == C3DSceneLegend::kScenery});
    }
    for (const auto& [index, value] : read)
        if (std::string fault = ListLineFault(list, index, value.sprite, value.scenery); !fault.empty())
            return PartOnLine(CSceneProp::kSceneryListLine,
                              "STR " + std::to_string(props.GetSceneryListId())) +
                   ", " + fault;
    return "";
}
