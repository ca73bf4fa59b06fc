// Drawing a full-screen run-length sprite, beside a copy of the same output bytes: as the game
// draws it frame after frame (from the decoded cel kept with the resource block), and for
// information its first draw (decoding it) and the draw straight from the runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/framework/Memory.h"
#include "engine/graphics/DibSect.h"
#include "engine/graphics/RleDraw.h"
#include "engine/graphics/RleSprite.h"
#include "tools/SpriteEncoder.h"

#include "bench/References.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A sprite-like screen: a transparent sky, flat-coloured figures with outlines and a textured
// ground, so that the runs mix long repeats, short repeats and literals.
std::vector<uint8_t> Screen()
{
    std::vector<uint8_t> p(static_cast<size_t>(kWidth * kHeight));
    uint32_t noise = 7;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t v;
            if (y < 160)
                v = 0; // transparent
            else if (y < 320)
                v = static_cast<uint8_t>((x / 40) % 2 ? 30 + (x % 40 == 0) : 50 + (y / 20) % 3);
            else
                v = static_cast<uint8_t>(60 + ((noise >> 16) % 16));
            p[static_cast<size_t>(y * kWidth + x)] = v;
        }
    return p;
}

// The screen as a sprite `margin` pixels narrower than the screen on each side (its left
// columns), drawn at x = margin.
struct Sprite {
    explicit Sprite(int16_t margin = 0) : margin(margin) {}
    int16_t margin;
    int16_t width = static_cast<int16_t>(kWidth - 2 * margin);
    std::vector<uint8_t> screen = Screen();
    std::vector<uint8_t> rls =
        BuildRls({{width, kHeight, EncodeRleCel({screen.data(), width, kHeight, kWidth})}});
    size_t Bytes() const { return static_cast<size_t>(width) * kHeight; }
};

// How a frame's draw finds the cel.
enum class Way {
    Kept,   // as the game draws it every frame: through the draw hook, from the decoded cel kept
            // with the resource block
    First,  // the hook's first draw of the cel: decoded, then drawn (the block drops what it kept
            // before each draw)
    ByRuns, // reading the runs themselves, as the first draw of a cel too large to keep does
};

void DrawFullScreen(benchmark::State& state, Way way, bool transparent, bool mirror, int16_t margin)
{
    const Sprite sprite(margin);
    CMemory block(static_cast<int32_t>(sprite.rls.size()));
    block.PutBytes(sprite.rls.data(), static_cast<int32_t>(sprite.rls.size()), 0);
    const CRect screen(0, 0, kHeight, kWidth);
    CDibSect bitmap(screen, 8, 0);
    const CRect position(0, margin, kHeight, static_cast<int16_t>(margin + sprite.width));
    DrawRecord record{DrawRleCel, {0, 0, mirror ? 1 : 0, transparent ? 0 : 0x80}, 0};
    const RleCelTable table(sprite.rls.data(), sprite.rls.size());
    RleDrawOptions options;
    options.transparent = transparent ? 0 : -1;
    options.mirror = mirror;
    const size_t bytes = sprite.Bytes();
    bitmap.LockBits();
    const PixelRows pixels = bitmap.GetPixelRows();
    bitmap.UnlockBits();
    benchref::RunVsMemcpy(state, bytes, [&] {
        if (way == Way::ByRuns) {
            DrawRleCelPixels(table, 0, pixels, 0, margin, options);
        } else {
            if (way == Way::First) {
                block.Lock(); // a writable lock: what was kept goes
                block.Unlock();
            }
            DrawRleCel(&block, &bitmap, position, &record);
        }
        benchmark::DoNotOptimize(pixels.pixels);
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["coded_bytes"] = static_cast<double>(sprite.rls.size());
}

// The figures: the draw the game makes every frame.
void BM_DrawRleFullScreen(benchmark::State& state) { DrawFullScreen(state, Way::Kept, false, false, 0); }
BENCHMARK(BM_DrawRleFullScreen);

void BM_DrawRleFullScreenTransparent(benchmark::State& state)
{
    DrawFullScreen(state, Way::Kept, true, false, 0);
}
BENCHMARK(BM_DrawRleFullScreenTransparent);

void BM_DrawRleFullScreenMirrored(benchmark::State& state)
{
    DrawFullScreen(state, Way::Kept, true, true, 0);
}
BENCHMARK(BM_DrawRleFullScreenMirrored);

// For information: a cel narrower than the screen, whose rows are copied one by one (a cel as
// wide as the bitmap has them back to back and copies stretches of them at once); a cel's first
// draw (decoding it); the draw from the runs.
BENCHMARK_CAPTURE(DrawFullScreen, narrower, Way::Kept, false, false, 4);
BENCHMARK_CAPTURE(DrawFullScreen, narrowerMirrored, Way::Kept, true, true, 4);
BENCHMARK_CAPTURE(DrawFullScreen, first, Way::First, false, false, 0);
BENCHMARK_CAPTURE(DrawFullScreen, firstTransparent, Way::First, true, false, 0);
BENCHMARK_CAPTURE(DrawFullScreen, firstMirrored, Way::First, true, true, 0);
BENCHMARK_CAPTURE(DrawFullScreen, byRuns, Way::ByRuns, false, false, 0);
BENCHMARK_CAPTURE(DrawFullScreen, byRunsTransparent, Way::ByRuns, true, false, 0);
BENCHMARK_CAPTURE(DrawFullScreen, byRunsMirrored, Way::ByRuns, true, true, 0);

// Reference: copying the drawn screen's bytes.
BENCHMARK_CAPTURE(MemcpyReference, fullScreen, benchref::kScreenBytes);

} // namespace
