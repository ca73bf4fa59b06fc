// The hunting field's step on the sample prairie (the far strip with its pond, the grass in
// front) with 8 and 32 animals, the deer and the bear of the sample data: every animal steps
// along its path and turns, the view scrolls one step of 30 as it does with the mouse at the
// screen's edge, and the whole 640 x 400 frame is drawn again (strips and stretched animals)
// and copied to the window. Beside it, a memcpy of the frame's 640 x 400 bytes. Animals that
// walk off beyond their far line are replaced, so every step moves the same number.
#include <benchmark/benchmark.h>

#include "engine/framework/Util.h"
#include "game/action/hunt/HuntField.h"

#include "bench/AnimScreen.h"
#include "bench/GameSampleData.h"
#include "bench/References.h"

namespace {

constexpr int16_t kFieldHeight = 400;
constexpr size_t kFieldBytes = size_t{benchref::kScreenWidth} * kFieldHeight;
// The sample prairie's strips (the hunting grounds' only choice) and its two animal kinds.
constexpr int32_t kFarStrip = 5700;
constexpr int32_t kNearStrip = 5701;
constexpr int16_t kKinds[2] = {5606, 5608};
constexpr int16_t kScrollStep = 30;

class CountingHost : public CHuntFieldHost {
public:
    void ChangeLiveCount(int16_t) override {}
    void EndHuntByCharge(int16_t) override {}
};

// Adds animals of the two kinds in turn until the field holds `count`.
void FillTo(CHuntField& field, int32_t count)
{
    for (int32_t i = 0; field.GetAnimalCount() < count && i < 4 * count; ++i)
        field.Spawn(kKinds[i % 2], true, false);
}

void BM_HuntFieldStep(benchmark::State& state)
{
    benchgame::SampleData data;
    CUtil::SetRandomSeed(1);
    CWind* wnd = nullptr;
    CAnimFrame* frame = benchref::MakeAnimScreen(wnd, kFieldHeight);
    CountingHost host;
    {
        CHuntField field(1000, frame, &host);
        if (!field.BuildScenery(kFarStrip, kNearStrip, 0)) {
            state.SkipWithError("the sample prairie did not load");
            delete wnd;
            return;
        }
        const auto animals = static_cast<int32_t>(state.range(0));
        FillTo(field, animals);
        if (field.GetAnimalCount() != animals) {
            state.SkipWithError("the prairie took fewer animals");
            delete wnd;
            return;
        }
        frame->Update(nullptr, false);
        benchref::RunVsMemcpy(state, kFieldBytes, [&] {
            field.UpdateAnimals();
            field.Scroll(0, kScrollStep);
            frame->AddUpdateRect(frame->GetDrawnRect());
            frame->Update(nullptr, true);
            FillTo(field, animals);
            benchmark::ClobberMemory();
        });
        state.SetItemsProcessed(state.iterations());
    }
    delete wnd;
}
BENCHMARK(BM_HuntFieldStep)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(MemcpyReference, field, kFieldBytes)->Unit(benchmark::kMicrosecond);

} // namespace
