#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Frames mixed per pass over the voices (each pass works out every voice's gains again).
constexpr uint32_t kChunkFrames = 1024;
// Voices whose gains a call works out once (more are mixed, their gains worked out each pass).
constexpr size_t kKeptGains = 32;

// The left and right sides of a frame side by side, as the compiler's vector types, so that
// both take one instruction per step on any processor with pairs of doubles.
using Pair = double __attribute__((vector_size(16)));
using PairMask = int64_t __attribute__((vector_size(16)));
using PairInts = int32_t __attribute__((vector_size(8)));

// round-half-away-from-zero(x) of both sides for |x| below 2^31, as std::lround gives it,
// without its library call: x plus the double just below a half, with x's sign, truncated.
// The sum reaches the next whole number exactly when x's fraction is a half or more (a
// fraction just below a half stays below it, as the doubles there are finer than the gap).
[[gnu::always_inline]] inline PairInts RoundHalfAway(Pair x)
{
    constexpr double kJustBelowHalf = 0.49999999999999994; // 0.5 - 2^-54
    const PairMask signs = std::bit_cast<PairMask>(x) & PairMask{INT64_MIN, INT64_MIN};
    const PairMask half = std::bit_cast<PairMask>(Pair{kJustBelowHalf, kJustBelowHalf}) | signs;
    return __builtin_convertvector(x + std::bit_cast<Pair>(half), PairInts);
}

// Four sides (left, right of two frames) side by side: one instruction each on a processor with
// 256-bit vectors, two pairs' worth elsewhere.
using Quad = double __attribute__((vector_size(32)));
using QuadMask = int64_t __attribute__((vector_size(32)));
using QuadInts = int32_t __attribute__((vector_size(16)));

// Adds one frame's sides to the accumulator's left, right pair.
[[gnu::always_inline]] inline void Accumulate(int32_t* acc, Pair sides)
{
    PairInts sum;
    std::memcpy(&sum, acc, sizeof sum);
    sum += RoundHalfAway(sides);
    std::memcpy(acc, &sum, sizeof sum);
}

// Adds two frames' sides, given times 65536 (left, right, left, right), each times its gain
// and rounded as RoundHalfAway does, to the accumulator's two left, right pairs. The gains
// come by reference: no function passes a 256-bit vector by value, which would differ between
// the two compilations of the spans.
[[gnu::always_inline]] inline void Accumulate2(int32_t* acc, QuadInts scaled, const Quad& gains)
{
    constexpr double kJustBelowHalf = 0.49999999999999994;
    const Quad x = __builtin_convertvector(scaled, Quad) * gains;
    // A cast between vectors of one size keeps the bits (std::bit_cast, a function, would
    // return the vector by value).
    const QuadMask signs = (QuadMask)x & QuadMask{INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN};
    const Quad halves{kJustBelowHalf, kJustBelowHalf, kJustBelowHalf, kJustBelowHalf};
    const QuadMask half = (QuadMask)halves | signs;
    QuadInts sum;
    std::memcpy(&sum, acc, sizeof sum);
    sum += __builtin_convertvector(x + (Quad)half, QuadInts);
    std::memcpy(acc, &sum, sizeof sum);
}

// Moves a voice on by one step; false when a voice that does not loop ran out.
inline bool Advance(MixVoice& v, uint32_t step, uint32_t count)
{
    v.fraction += step;
    v.frame += v.fraction >> 16;
    v.fraction &= 0xFFFF;
    if (v.frame < count)
        return true;
    if (v.looping) {
        v.frame %= count;
        return true;
    }
    v.playing = false;
    v.frame = 0;
    v.fraction = 0;
    return false;
}

// A voice's gains (left, right), divided by 65536: a sample interpolated at a fraction f
// between frames a and b is (a x 65536 + (b - a) x f) / 65536, and scaling by a power of two
// is exact, so sample x gain rounds to the same double whether the division comes first or
// last.
using Gains = Pair;

// The sample of one channel of a frame, on the 16-bit scale.
template <uint32_t kBits, uint32_t kChannels>
[[gnu::always_inline]] inline int32_t SampleOf(const uint8_t* data, size_t frame, uint32_t channel)
{
    const uint8_t* p = data + frame * (kChannels * kBits / 8) + channel * (kBits / 8);
    if constexpr (kBits == 8)
        return (static_cast<int32_t>(p[0]) - 128) * 256;
    else
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// One channel's sample at 16.16 position pos times 65536: a x (65536 - f) + b x f between the
// frame a under it and the next b (a x 65536 without interpolation). It lies between a and b
// times 65536, so it is exact in 32 bits, and as a double it is exactly the 65536 x a +
// (b - a) x f the rule states (every term is a whole number far below 2^53).
template <uint32_t kBits, uint32_t kChannels, bool kInterpolate>
[[gnu::always_inline]] inline int32_t Scaled(const uint8_t* data, uint64_t pos, uint32_t channel)
{
    const size_t frame = pos >> 16;
    const int32_t a = SampleOf<kBits, kChannels>(data, frame, channel);
    if constexpr (!kInterpolate)
        return a * 65536;
    const auto f = static_cast<int32_t>(pos & 0xFFFF);
    return a * (65536 - f) + SampleOf<kBits, kChannels>(data, frame + 1, channel) * f;
}

// Adds n frames of a voice at 16.16 position pos, stepping by step, two frames a pass. Every
// frame read (the one under each position and, interpolating, the one after it) lies inside
// the ring: the caller keeps the ring's end and its wrap for the frame-by-frame path.
template <uint32_t kBits, uint32_t kChannels, bool kInterpolate>
[[gnu::always_inline]] inline void MixFrames(const uint8_t* data, uint64_t pos, uint32_t step,
                                             const Gains& gains, int32_t* acc, uint32_t n)
{
    constexpr uint32_t kRight = kChannels - 1;
    const auto sample = [data](uint64_t at, uint32_t channel) {
        return Scaled<kBits, kChannels, kInterpolate>(data, at, channel);
    };
    const Quad gains2{gains[0], gains[1], gains[0], gains[1]};
    uint32_t i = 0;
    for (; i + 2 <= n; i += 2, pos += 2 * uint64_t{step}) {
        const QuadInts sides{sample(pos, 0), sample(pos, kRight), sample(pos + step, 0),
                             sample(pos + step, kRight)};
        Accumulate2(acc + 2 * i, sides, gains2);
    }
    if (i < n)
        Accumulate(acc + 2 * i,
                   Pair{static_cast<double>(sample(pos, 0)), static_cast<double>(sample(pos, kRight))} *
                       gains);
}

// Adds n frames of a voice at half the output's rate from a whole position: each frame k gives
// two output frames, itself and the midpoint to frame k + 1, with no position to step.
template <uint32_t kBits, uint32_t kChannels>
[[gnu::always_inline]] inline void MixHalfRate(const uint8_t* data, uint64_t pos, const Gains& gains,
                                               int32_t* acc, uint32_t n)
{
    constexpr uint32_t kRight = kChannels - 1;
    const Quad gains2{gains[0], gains[1], gains[0], gains[1]};
    uint64_t frame = pos >> 16;
    uint32_t i = 0;
    for (; i + 2 <= n; i += 2, ++frame) {
        const uint64_t whole = frame << 16;
        const uint64_t half = whole | 0x8000;
        const QuadInts sides{Scaled<kBits, kChannels, false>(data, whole, 0),
                             Scaled<kBits, kChannels, false>(data, whole, kRight),
                             Scaled<kBits, kChannels, true>(data, half, 0),
                             Scaled<kBits, kChannels, true>(data, half, kRight)};
        Accumulate2(acc + 2 * i, sides, gains2);
    }
    if (i < n)
        MixFrames<kBits, kChannels, false>(data, frame << 16, 0x10000, gains, acc + 2 * i, 1);
}

// Adds n frames of a voice at 16.16 position pos, stepping by step, into acc. At the output's
// own rate from a whole position no frame needs interpolating; at half of it (an 11025 Hz
// sound) from a whole or half position, every other frame is a midpoint.
template <uint32_t kBits, uint32_t kChannels>
[[gnu::always_inline]] inline void MixSpanBody(const uint8_t* data, uint64_t pos, uint32_t step,
                                               const Gains& gains, int32_t* acc, uint32_t n)
{
    if (step == 0x10000 && (pos & 0xFFFF) == 0) {
        MixFrames<kBits, kChannels, false>(data, pos, step, gains, acc, n);
        return;
    }
    if (step != 0x8000 || (pos & 0x7FFF) != 0) {
        MixFrames<kBits, kChannels, true>(data, pos, step, gains, acc, n);
        return;
    }
    if ((pos & 0x8000) != 0 && n > 0) { // the midpoint first
        MixFrames<kBits, kChannels, true>(data, pos, step, gains, acc, 1);
        pos += step;
        acc += 2;
        --n;
    }
    MixHalfRate<kBits, kChannels>(data, pos, gains, acc, n);
}

// The span compiled twice: for any processor of the family, and for one with 256-bit vectors,
// where two frames take one instruction per step. Both do the same arithmetic in the same
// order (no fused multiply-add), so their sums are the same to the bit.
template <uint32_t kBits, uint32_t kChannels>
void MixSpan(const uint8_t* data, uint64_t pos, uint32_t step, const Gains& gains, int32_t* acc, uint32_t n)
{
    MixSpanBody<kBits, kChannels>(data, pos, step, gains, acc, n);
}

template <uint32_t kBits, uint32_t kChannels>
__attribute__((target("avx2"))) void MixSpanWide(const uint8_t* data, uint64_t pos, uint32_t step,
                                                 const Gains& gains, int32_t* acc, uint32_t n)
{
    MixSpanBody<kBits, kChannels>(data, pos, step, gains, acc, n);
}

using SpanRoutine = void (*)(const uint8_t*, uint64_t, uint32_t, const Gains&, int32_t*, uint32_t);

bool& WideVectors()
{
    static bool wide = detail::WideMixingAvailable();
    return wide;
}

template <uint32_t kBits, uint32_t kChannels> SpanRoutine SpanFor()
{
    return WideVectors() ? &MixSpanWide<kBits, kChannels> : &MixSpan<kBits, kChannels>;
}

SpanRoutine PickSpan(const MixVoice& v)
{
    if (v.bits == 8)
        return v.channels == 2 ? SpanFor<8, 2>() : SpanFor<8, 1>();
    return v.channels == 2 ? SpanFor<16, 2>() : SpanFor<16, 1>();
}

// The ring's last frame, interpolated towards the frame that follows it: the ring's first
// when looping, else the last frame itself, which holds. Both are copied into a ring of two
// frames, so that the span reads inside it.
void MixLastFrame(const MixVoice& v, SpanRoutine span, const Gains& gains, int32_t* acc)
{
    const uint32_t frameBytes = v.FrameBytes();
    uint8_t pair[8];
    std::memcpy(pair, v.data + size_t{v.frame} * frameBytes, frameBytes);
    std::memcpy(pair + frameBytes, v.data + size_t{v.looping ? 0 : v.frame} * frameBytes, frameBytes);
    span(pair, v.fraction, 0x10000, gains, acc, 1);
}

// How many frames from the voice's position, at most n, read only frames before the ring's
// last (each reads the frame after its own).
uint32_t FramesBeforeEnd(const MixVoice& v, uint32_t count, uint32_t step, uint32_t n)
{
    const uint64_t limit = uint64_t{count - 1} << 16;
    const uint64_t pos = (uint64_t{v.frame} << 16) | v.fraction;
    if (pos >= limit)
        return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(n, (limit - pos - 1) / step + 1));
}

// Adds up to n frames of the voice into acc (left, right pairs): whole spans between the
// ring's ends, and frame by frame at its end, where it wraps or stops.
void MixVoice1(MixVoice& v, const Gains& gains, int32_t* acc, uint32_t n)
{
    const uint32_t count = v.FrameCount();
    const uint32_t step = MixStep(v.rate);
    const SpanRoutine span = PickSpan(v);
    for (uint32_t i = 0; i < n;) {
        const uint32_t m = FramesBeforeEnd(v, count, step, n - i);
        if (m > 0) {
            span(v.data, (uint64_t{v.frame} << 16) | v.fraction, step, gains, acc + 2 * i, m);
            // Onto the span's last position, then one step on as a single frame moves.
            const uint64_t last = ((uint64_t{v.frame} << 16) | v.fraction) + uint64_t{step} * (m - 1);
            v.frame = static_cast<uint32_t>(last >> 16);
            v.fraction = static_cast<uint32_t>(last & 0xFFFF);
            i += m;
        } else {
            MixLastFrame(v, span, gains, acc + 2 * i);
            ++i;
        }
        if (!Advance(v, step, count))
            return;
    }
}

// The sums clamped to 16 bits: eight at a time where the processor packs with saturation (as
// every one with SSE2 does), which is the clamp itself. The compiler kept the loop of clamps
// to a sample at a time, a tenth of the mixing time.
void ClampToOutput(const int32_t* sums, int16_t* out, uint32_t count)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(low, high));
    }
#endif
    for (; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(sums[i], -32768, 32767));
}

Gains GainsOf(const MixVoice& v)
{
    return Gains{MixGain(v.volume - std::max(v.pan, 0)) / 65536.0,
                 MixGain(v.volume - std::max(-v.pan, 0)) / 65536.0};
}

bool Mixable(const MixVoice& v)
{
    return v.playing && v.data && (v.channels == 1 || v.channels == 2) && (v.bits == 8 || v.bits == 16) &&
           v.FrameCount() > 0 && v.rate > 0;
}

} // namespace

namespace detail {

bool WideMixingAvailable() { return __builtin_cpu_supports("avx2"); }

void UseWideMixing(bool wide) { WideVectors() = wide && WideMixingAvailable(); }

} // namespace detail

uint32_t MixStep(uint32_t rate) { return static_cast<uint32_t>(uint64_t{rate} * 65536u / kMixRate); }

double MixGain(int32_t volume)
{
    if (volume <= kSilentVolume)
        return 0.0;
    if (volume >= 0)
        return 1.0;
    return std::pow(10.0, static_cast<double>(volume) / 2000.0);
}

uint32_t FramesReadAhead(uint32_t rate, uint32_t frames)
{
    return static_cast<uint32_t>((uint64_t{MixStep(rate)} * frames >> 16) + 2);
}

void MixVoices(std::span<MixVoice> voices, int16_t* out, uint32_t frames)
{
    int32_t acc[2 * kChunkFrames];
    // The gains of the first voices, worked out once a call (two powers a voice) rather than
    // once a pass; a voice beyond them has its gains worked out in each pass.
    std::array<Gains, kKeptGains> kept;
    const size_t keptCount = std::min(voices.size(), kKeptGains);
    for (size_t k = 0; k < keptCount; ++k)
        kept[k] = GainsOf(voices[k]);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(kChunkFrames, frames - done);
        std::memset(acc, 0, sizeof(int32_t) * 2 * n);
        for (size_t k = 0; k < voices.size(); ++k) {
            MixVoice& v = voices[k];
            if (Mixable(v))
                MixVoice1(v, k < keptCount ? kept[k] : GainsOf(v), acc, n);
            else
                v.playing = false;
        }
        ClampToOutput(acc, out + 2 * done, 2 * n);
        done += n;
    }
}

} // namespace plat
