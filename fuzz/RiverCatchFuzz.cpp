// Runs the river catch over the sample river with its settings from the input: the parts of
// the input, separated by zero bytes, replace the catch settings "STR" 9500 and what its sample
// entries name (an empty part keeps the sample's list): the type list 9701 and the two types
// 9721 and 9722, the scene list 9702 and its scene 9703, the message texts 9705, the catch and
// results texts 9704, and the rivers' maps, heights and settings 9510-9512. The last part steers
// the run: its first byte is the water kind and the catch stock, the others press (odd) and let
// go (even) of the button between steps. The module is set up and stepped as the game does
// (casts, misses, a catch turn where the cast lands on fishable water); then the catch parts of
// that kind and stock are checked, a catch turn of that stock is played out on the module's
// frame, and the results are told.
// Run: fuzz_RiverCatchFuzz fuzz/corpus/RiverCatchFuzz
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "engine/resources/RecReader.h"
#include "fuzz/support/SampleGameRecords.h"
#include "game/action/catch/CatchParts.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlaySettings.h"
#include "game/action/catch/RiverPlayModule.h"
#include "platform/system/Clock.h"

namespace {

constexpr size_t kMaxInput = 16384;
constexpr size_t kMaxPresses = 16;
constexpr int kStepsPerPress = 6;
constexpr int kTurnSteps = 60;
constexpr uint32_t kStepMs = 17;

const std::vector<int32_t> kRecords = {
    kCatchSettingsRecord, 9701, 9721, 9722, 9702, 9703, 9705, 9704, 9510, 9511, 9512};

// The fake clock the steps move, so that a run repeats.
plat::FakeClock& Clock()
{
    static plat::FakeClock clock(1000);
    return clock;
}

void Press(CRiverPlayModule& module, bool down)
{
    CMessage press(kMsgMouse, 0, 0, -1);
    press.SetParam(down ? 1 : 0, 2);
    module.HandleMessage(press, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    static const fuzz::ReplacedRecords records(kRecords);
    plat::SetClock(&Clock());
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, kRecords.size() + 1);
    records.Write(parts);
    const std::string& run = parts.back();
    const uint8_t first = run.empty() ? 0 : static_cast<uint8_t>(run[0]);
    fuzz::Guarded([&] {
        CUtil::SetRandomSeed(first);
        CRiverPlayModule module(CRect(0, 0, 400, 640), nullptr);
        module.Setup(static_cast<int16_t>(first % 5));
        for (size_t i = 1; i < run.size() && i <= kMaxPresses; ++i) {
            Press(module, (static_cast<uint8_t>(run[i]) & 1) != 0);
            for (int step = 0; step < kStepsPerPress; ++step) {
                module.Step();
                Clock().Advance(kStepMs);
            }
        }
        UnusableCatchParts(static_cast<int16_t>(first % 5), static_cast<uint16_t>(first >> 3));
        CPlayField field(&module, CRect(0, 0, 400, 640), static_cast<uint16_t>(first % 5));
        field.SetCatchStock(static_cast<uint16_t>(first >> 3));
        field.Start(false);
        field.BeginTurn(static_cast<int16_t>(1 + first % 3));
        for (int step = 0; step < kTurnSteps && field.GetResult() == CPlayField::kRunning; ++step) {
            field.Step();
            Clock().Advance(kStepMs);
        }
        CRecReader texts;
        LoadCatchTexts(texts);
        CRiverPlayModule::Tally(texts, field.GetCatchTotal(), 1 + first % 4);
    });
    CMsgMgr::FreeAll();
    ClearTimerQueue();
    return 0;
}
