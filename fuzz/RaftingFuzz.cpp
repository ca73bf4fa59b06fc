// Runs the rafting module over the sample river with its settings from the input: the parts
// of the input, separated by zero bytes, replace the settings "STR" 7000, the hit texts 7001,
// the code words 7002 and the courses 7003 (an empty part keeps the sample's list); a fifth
// part is the code word the player types, a sixth the landmark the party stands at (its first
// byte) and the statuses the scene's steps answer (one a byte: 0 running, 1 failed, 3 the end,
// 4 a hard hit, 5 worn out). The module is made, started (the real scene set up as the course
// of that landmark), stepped through those statuses and left; the typed word switches the
// module's flags through its code words.
// Run: fuzz_RaftingFuzz fuzz/corpus/RaftingFuzz
#include <cstdint>
#include <string>
#include <vector>

#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "engine/resources/RecReader.h"
#include "fuzz/support/SampleGameRecords.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/RaftingModule.h"
#include "game/action/river/RiverEventObj.h"
#include "platform/system/Clock.h"

namespace {

constexpr size_t kMaxInput = 8192;
constexpr size_t kMaxSteps = 12;
constexpr uint32_t kStepMs = 6 * 17; // the module's period

// The module with the landmark and the scene's statuses from the input.
class FuzzedRafting : public CRaftingModule {
public:
    FuzzedRafting(int16_t landmark, std::string statuses)
        : CRaftingModule(CRect(0, 0, 400, 640), nullptr), landmark_(landmark), statuses_(std::move(statuses))
    {
    }

protected:
    int16_t StepScene() override
    {
        const int16_t real = CRaftingModule::StepScene();
        if (next_ >= statuses_.size())
            return real;
        const auto status = static_cast<int16_t>(static_cast<uint8_t>(statuses_[next_++]) % 6);
        GetScene()->SetStatus(status);
        return status;
    }
    int16_t CurrentLandmark() const override { return landmark_; }

private:
    int16_t landmark_;
    std::string statuses_;
    size_t next_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    static const fuzz::ReplacedRecords records({CRaftingModule::kSettingsRecord, 7001, 7002, 7003});
    static plat::FakeClock clock(1000);
    plat::SetClock(&clock);
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 6);
    records.Write(parts);
    const std::string& run = parts[5];
    fuzz::Guarded([&] {
        CUtil::SetRandomSeed(1);
        const int16_t landmark = run.empty() ? -1 : static_cast<int16_t>(static_cast<int8_t>(run[0]));
        FuzzedRafting module(landmark, run.empty() ? std::string() : run.substr(1, kMaxSteps));
        module.Start();
        for (size_t i = 0; i < kMaxSteps && !module.IsFinished(); ++i) {
            module.Step();
            clock.Advance(kStepMs);
        }
        CRiverEventObj* flags = module.GetFlags();
        flags->SetEnteredText(std::make_unique<CStr>(parts[4].c_str()));
        flags->MatchCode(CRaftingModule::ReadSettings(CRecReader(CRaftingModule::kSettingsRecord)).codeWords);
        module.Query(0);
    });
    CMsgMgr::FreeAll();
    ClearTimerQueue();
    return 0;
}
