// The software drawing's two hottest paths: a full-screen opaque blit (the composed off-screen
// picture reaching a window) and a full-screen fill, each beside the plain memory operation
// moving the same bytes.
#include <benchmark/benchmark.h>

#include "platform/drawing/DrawContext.h"

#include "bench/References.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int64_t kBytes = int64_t{kWidth} * kHeight;

// A full-screen blit from the off-screen picture, a bottom-up bitmap, into a target whose
// rows are stored `targetBottomUp`.
void FullScreenBlit(benchmark::State& state, bool targetBottomUp)
{
    plat::Surface source(kWidth, kHeight, true);
    for (size_t i = 0; i < source.pixels.size(); ++i)
        source.pixels[i] = static_cast<uint8_t>(i * 7);
    plat::Surface target(kWidth, kHeight, targetBottomUp);
    plat::DrawContext dc(target);
    benchref::RunVsMemcpy(state, static_cast<size_t>(kBytes), [&] {
        dc.BitBlt({0, 0, kWidth, kHeight}, source, {0, 0});
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Into a window of the picture's size, whose rows run as the picture's do.
void BM_FullScreenBlit(benchmark::State& state) { FullScreenBlit(state, plat::kScreenRowsBottomUp); }
BENCHMARK(BM_FullScreenBlit);

// Into a top-down surface: every row is copied on its own, in the opposite order.
void BM_FullScreenBlitAcrossRowOrders(benchmark::State& state) { FullScreenBlit(state, false); }
BENCHMARK(BM_FullScreenBlitAcrossRowOrders);

BENCHMARK_CAPTURE(MemcpyReference, fullScreen, benchref::kScreenBytes);

void BM_FullScreenFill(benchmark::State& state)
{
    plat::Surface target(kWidth, kHeight);
    plat::DrawContext dc(target);
    uint16_t colour = 0;
    benchref::RunVsMemset(state, static_cast<size_t>(kBytes), [&] {
        dc.FillRect({0, 0, kWidth, kHeight}, plat::ColorRef::FromIndex(++colour & 0xFF));
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FullScreenFill);

BENCHMARK_CAPTURE(MemsetReference, fullScreen, benchref::kScreenBytes);

} // namespace
