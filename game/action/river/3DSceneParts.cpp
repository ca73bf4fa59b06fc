// The check of the river parts that the settings record names: each read as the scene's load
// reads it, without a fatal report.
#include "game/action/river/3DSceneParts.h"

#include <cstdint>
#include <memory>

#include "engine/controls/anim/Sequence.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/CachedImages.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RsrcBlock.h"
#include "engine/resources/TplRecLoader.h"
#include "game/travel/SceneObj.h"

namespace {

constexpr uint32_t kAllLibraries = CLibMgr::kAllLibraries;

// Why the bytes of a part's resource give its load nothing to use; null when they do.
using FaultOfBytes = const char* (*)(int32_t id);

// The scenery list: the legend takes its values in order.
const char* StringListFault(int32_t id)
{
    // A text of blanks and comments reads as one empty entry.
    const std::unique_ptr<CTplRec> list = CreateTplRec(id, kAllLibraries, false);
    for (int32_t i = 0; list && i < list->GetEntryCount(); ++i)
        if (list->GetEntryLength(i) > 0)
            return nullptr;
    return "is empty";
}

// The raft figure's sprite: the figure is placed by its first cel.
const char* SpriteFault(int32_t id)
{
    const std::unique_ptr<CImgSet> sprite = LoadRleImgSet(nullptr, id, kAllLibraries, -1, true);
    CRect cel;
    if (sprite && sprite->GetCount() > 0)
        sprite->GetImageRect(cel, 0);
    return cel.GetWidth() > 0 && cel.GetHeight() > 0 ? nullptr : "does not read as a sprite";
}

// The raft figure's sequence: the figure starts on animation 0 and plays its frames.
const char* SequenceFault(int32_t id)
{
    const std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("SEQ", id, kAllLibraries, false);
    const CSequence sequence(block.get());
    return sequence.GetAnimationCount() > 0 && sequence.GetFrameCount() > 0 ? nullptr
                                                                            : "does not read as a sequence";
}

// The raft figure's cel table: the anchors its cels are drawn by.
const char* CelTableFault(int32_t id)
{
    const std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("CEL", id, kAllLibraries, false);
    const CCelTable cels(block.get());
    return cels.GetCount() > 0 ? nullptr : "does not read as a cel table";
}

// The panorama picture: drawn from its images, each of which must be made.
const char* PictureFault(int32_t id)
{
    const std::unique_ptr<CLibRsrcList> picture = LoadCbmImgSet(nullptr, id, kAllLibraries, -1, true);
    return picture && picture->GetCount() > 0 && picture->GetSource()->IsValid()
               ? nullptr
               : "does not read as a picture";
}

struct PartKind {
    const char* type;
    FaultOfBytes fault;
};

// A line of the river settings that names a part of the river, and the resources that part is
// made of, each under the number the line gives.
struct NamedPart {
    CSceneProp::Line line;
    int32_t (CSceneProp::*id)() const;
    PartKind kinds[3];
};
constexpr NamedPart kNamedParts[] = {
    {CSceneProp::kSceneryListLine, &CSceneProp::GetSceneryListId, {{"STR", StringListFault}}},
    // The figure's sprite, its sequence and the sequence's cel table.
    {CSceneProp::kRaftFigureLine,
     &CSceneProp::GetRaftFigureSeqId,
     {{"RLS", SpriteFault}, {"SEQ", SequenceFault}, {"CEL", CelTableFault}}},
    {CSceneProp::kPanoramaLine, &CSceneProp::GetPanoramaImageId, {{"CBM", PictureFault}}},
};

// Why resource `type` id will not do as the part: "is missing", "is empty" or "does not read as
// ..."; empty when it will.
std::string PartFault(const PartKind& kind, int32_t id)
{
    if (id < 0 || !GetLibMgr()->HasResource(kind.type, id, kAllLibraries))
        return "is missing";
    if (GetLibMgr()->GetResourceSize(kind.type, id, kAllLibraries) == 0)
        return "is empty";
    const char* fault = kind.fault(id);
    return fault ? fault : "";
}

} // namespace

std::string UnusableNamedPart(const CSceneProp& props)
{
    for (const NamedPart& part : kNamedParts) {
        const int32_t id = (props.*part.id)();
        if (id == 0)
            continue;
        for (const PartKind& kind : part.kinds) {
            if (!kind.type)
                continue;
            if (const std::string fault = PartFault(kind, id); !fault.empty())
                return std::string(CSceneProp::DescribeLine(part.line)) + " " + kind.type + " " +
                       std::to_string(id) + " (line " + std::to_string(part.line) + "), which " + fault;
        }
    }
    return "";
}
