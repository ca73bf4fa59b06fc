// Plays the actions of landmark characters: arbitrary text is read as a template list ("TPL")
// with the game's template kinds registered, over the game's sample data and language
// libraries, and built for an owner; then every character on it (kind 13) is played as the game plays it:
// a click, the end of its clip, a click again and a click on its clip, each followed by the
// messages they queued (the list asked for in a character's place, a screen transition, a
// stored message broadcast, the idle clip played again), delivered as the clock moves on. So
// the command lists the characters parsed run, not only their reading.
// Run: fuzz_LandmarkActionsFuzz fuzz/corpus/LandmarkActionsFuzz
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/controls/Frame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "engine/media/SmackerFrame.h"
#include "engine/resources/RsrcBlock.h"
#include "engine/resources/RsrcCache.h"
#include "fuzz/support/SampleGameRecords.h"
#include "fuzz/support/TplListHarness.h"
#include "game/landmarks/LmCharFrm.h"
#include "game/shell/TemplateTypes.h"
#include "platform/system/Clock.h"

namespace {

constexpr int32_t kRounds = 4;
constexpr int32_t kTicksPerRound = 40;
constexpr uint64_t kTickMs = 17;

plat::FakeClock& Clock()
{
    static plat::FakeClock clock(1000);
    return clock;
}

void CollectCharacters(CFrame& frame, std::vector<int32_t>& ids)
{
    for (CFrame* child : ChildFrames(frame)) {
        if (dynamic_cast<CLmCharFrm*>(child))
            ids.push_back(child->GetId());
        CollectCharacters(*child, ids);
    }
}

// What a character meets in round r: a click (even rounds), its clip's end (round 1), a click
// on its clip (round 3: its continue actions). The character is looked up again before each,
// as an action may have removed it.
void PlayRound(CFrame& root, const std::vector<int32_t>& ids, int32_t round)
{
    for (const int32_t id : ids) {
        CLmCharFrm* character = root.FindAs<CLmCharFrm>(id);
        if (!character || character->IsLeaving())
            continue;
        CMessage message(round % 2 == 0 ? kMsgMouse : CSmackerFrame::kMsgVideoDone, 0, 0, -1);
        if (round % 2 == 0)
            message.SetParam(1, 2); // the button pressed
        else
            message.SetParam(round == 1 ? CLmCharFrm::kEventFinished : CLmCharFrm::kEventClick, 0);
        character->HandleMessage(message, nullptr);
    }
}

// Lets the queued and delayed messages reach their targets.
void LetTimePass()
{
    for (int32_t tick = 0; tick < kTicksPerRound; ++tick) {
        Clock().Advance(kTickMs);
        ProcessDueMessages();
    }
}

// What the list built, deleted when the input is done unless the actions had it deleted.
struct BuiltList {
    CBaseObj* made;
    bool deleted = false;
    ~BuiltList()
    {
        if (deleted)
            return;
        if (auto* window = dynamic_cast<CWind*>(made))
            delete window;
        else
            delete made;
    }
};

// Notes, before the dispatch scope frees what waits, whether the list's top is among it.
struct NotePending {
    BuiltList& built;
    ~NotePending() { built.deleted = IsDeletePending(built.made); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxTplListInput)
        return 0;
    static const bool ready = [] {
        plat::SetClock(&Clock());
        fuzz::SetUpTplListEngine({{'D', QM_GAME_DATA_DIR, plat::DriveKind::Fixed}});
        fuzz::AddSampleGameLibraries('D');
        RegisterTemplateTypes();
        return true;
    }();
    (void)ready;
    CRsrcCache cache(1 << 20);
    fuzz::Guarded([&] {
        CUtil::SetRandomSeed(1);
        auto block = std::make_unique<CRsrcBlock>("TPL", 1, static_cast<int32_t>(size));
        if (size > 0)
            block->PutBytes(data, static_cast<int32_t>(size), 0);
        CTplList list(std::move(block), &cache);
        // An owner, as the landmark module is the owner of its screens: with one, scenes build
        // their command lists and characters become live objects that messages reach.
        CBaseObj owner(CBaseObj::kAnyKind, 0, nullptr);
        BuiltList built{list.Build(nullptr, &owner, 0)};
        auto* window = dynamic_cast<CWind*>(built.made);
        CFrame* root = window ? window->GetFirstFrame() : dynamic_cast<CFrame*>(built.made);
        if (!root)
            return;
        // What the actions delete is freed when this scope ends, the list's top among it; a
        // fatal report ends the run on the way.
        CDispatchScope scope;
        const NotePending note{built};
        std::vector<int32_t> ids;
        CollectCharacters(*root, ids);
        for (int32_t round = 0; round < kRounds; ++round) {
            PlayRound(*root, ids, round);
            LetTimePass();
        }
    });
    CMsgMgr::FreeAll();
    ClearTimerQueue();
    return 0;
}
