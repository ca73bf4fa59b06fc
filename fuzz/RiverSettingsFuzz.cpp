// Sets up the sample river's scene with its settings records from the input: the parts of the
// input, separated by zero bytes, replace the river's settings "STR" 7020 (as rafted) and 7021
// (as seen from the bank), its scenery list 7030, the objects 7070 and 7071, the scene's set-up
// 7998 and its cursors 7999 (an empty part keeps the sample's list). The sample's map and height
// pictures stay. The last part's first byte chooses the raft's lists (7010-7012) or the bank's
// (9510-9512), the course and the detail level; the scene is set up, then built and stepped
// with the mouse over each zone, so that whatever the records hold reaches the check of the
// settings' numbers and parts, the legend, the check of the sprites the scenery list names, the
// objects, the cursors, the moves and the drawing. The last part's second byte may pick a part
// the sample's settings name, the raft figure's sprite, sequence or cel table (RLS, SEQ, CEL
// 7040) or the panorama picture (CBM 7050), or the map or height picture (CBM 7100, 7101) or the
// water sprite's sequence (SEQ 7060), which is then cut to the share of its bytes that the third
// byte gives (none left: empty), so that the check of those parts meets them empty or damaged.
// Run: fuzz_RiverSettingsFuzz fuzz/corpus/RiverSettingsFuzz
#include <cstdint>
#include <string>
#include <vector>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "engine/graphics/OffScEnv.h"
#include "fuzz/support/SampleGameRecords.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"

namespace {

constexpr size_t kMaxInput = 16384;
constexpr int kSteps = 9;
constexpr int32_t kRaftLists[] = {7010, 7011, 7012};
constexpr int32_t kBankLists[] = {9510, 9511, 9512};

const std::vector<int32_t> kRecords = {7020, 7021, 7030, 7070, 7071, C3DScene::kSetUpRecord, 7999};
const std::vector<fuzz::ResourceName> kParts = {{"RLS", 7040}, {"SEQ", 7040}, {"CEL", 7040}, {"CBM", 7050},
                                                {"CBM", 7100}, {"CBM", 7101}, {"SEQ", 7060}};

// Writes each part as the sample's, the one that `choice` picks cut short.
void WriteParts(const fuzz::ReplacedRecords& records, const std::string& choice)
{
    static const std::vector<std::string> sample = [] {
        std::vector<std::string> bytes;
        for (const fuzz::ResourceName& part : kParts)
            bytes.push_back(fuzz::SampleResourceBytes(part.type, part.id));
        return bytes;
    }();
    const size_t picked = choice.size() > 1 ? static_cast<uint8_t>(choice[1]) % (kParts.size() + 1) : 0;
    const size_t share = choice.size() > 2 ? static_cast<uint8_t>(choice[2]) : 0;
    for (size_t i = 0; i < kParts.size(); ++i)
        records.WriteResource(kParts[i], i + 1 == picked ? sample[i].substr(0, sample[i].size() * share / 256)
                                                         : sample[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    static const fuzz::ReplacedRecords records(kRecords, kParts);
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, kRecords.size() + 1);
    records.Write(parts);
    WriteParts(records, parts.back());
    const uint8_t choice = parts.back().empty() ? 0 : static_cast<uint8_t>(parts.back()[0]);
    fuzz::Guarded([&] {
        CUtil::SetRandomSeed(choice);
        const int32_t* lists = (choice & 1) != 0 ? kBankLists : kRaftLists;
        const CRect rect(0, 0, 400, 640);
        COffScEnv env;
        env.Init(rect, nullptr, false);
        CAnimFrame frame(1, rect, &env);
        C3DView view(&frame);
        C3DScene scene(rect, env.GetBitmap(), &view, &frame, lists[0], lists[1], lists[2]);
        // Course -1 (none), 0 (the sample river) or one past the lists.
        scene.SetUp(static_cast<int16_t>((choice >> 1) % 3 - 1), false);
        scene.Resume();
        for (int i = 0; i < kSteps && scene.GetStatus() != C3DScene::kFailed; ++i) {
            const CRect& zone = scene.GetZone(static_cast<int16_t>(i % C3DScene::kZoneCount));
            scene.GetMotion().SetMousePoint(zone.TopLeft());
            scene.SetDetailLevel(static_cast<int16_t>((choice >> 3) % 5));
            scene.Step();
        }
    });
    CMsgMgr::FreeAll();
    ClearTimerQueue();
    return 0;
}
