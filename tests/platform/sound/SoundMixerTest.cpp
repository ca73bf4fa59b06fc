/*
 * Checks plat::MixVoices, which sums playing voices into interleaved stereo 16-bit output, against
 * exact sample values and against ReferenceMix, a frame-by-frame model of the same rule. Voices
 * point at byte vectors the tests own, so those vectors must outlive the mix. Each call advances a
 * voice's frame and fraction in place, and a non-looping voice that runs out is left stopped at
 * frame 0. Gains come from plat::MixGain of volume less pan, and steps from plat::MixStep's 16.16
 * fixed point. The random test runs both the plain and the wide-vector path against the model.
 */
#include "platform/sound/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using plat::MixVoice;

// Little-endian 16-bit PCM: 1234 (0x04D2) becomes the bytes 0xD2, 0x04.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

// The voice borrows the vector's bytes, so the vector must live as long as the voice; the default
// rate steps one frame per output frame.
MixVoice Voice(const std::vector<uint8_t>& data, uint16_t channels, uint16_t bits, uint32_t rate = 22050)
{
    MixVoice v;
    v.data = data.data();
    v.size = static_cast<uint32_t>(data.size());
    v.channels = channels;
    v.bits = bits;
    v.rate = rate;
    v.playing = true;
    return v;
}

std::vector<int16_t> Mix(std::vector<MixVoice>& voices, uint32_t frames)
{
    // Filled with 12345 so any sample the mixer leaves unwritten shows up; size_t keeps 2 x frames
    // from overflowing 32 bits.
    std::vector<int16_t> out(2 * size_t{frames}, 12345);
    plat::MixVoices(voices, out.data(), frames);
    return out;
}

// The left or right side of mixed output.
std::vector<int16_t> Side(const std::vector<int16_t>& out, size_t side)
{
    std::vector<int16_t> s;
    // Even indices are the left side, odd ones the right.
    for (size_t i = side; i < out.size(); i += 2)
        s.push_back(out[i]);
    return s;
}

TEST(SoundMixer, ConvertsEightBitSixteenBitMonoAndStereo)
{
    // 8-bit samples are unsigned, scaled as (s - 128) x 256: 0 gives -32768, 255 gives 32512 and 1
    // gives -32512; a mono sample goes to both sides.
    const std::vector<uint8_t> mono8{0, 128, 255, 1};
    std::vector<MixVoice> v{Voice(mono8, 1, 8)};
    EXPECT_EQ(Mix(v, 4), (std::vector<int16_t>{-32768, -32768, 0, 0, 32512, 32512, -32512, -32512}));

    const std::vector<uint8_t> stereo16 = Pcm16({1234, -4321, -32768, 32767});
    v = {Voice(stereo16, 2, 16)};
    EXPECT_EQ(Mix(v, 2), (std::vector<int16_t>{1234, -4321, -32768, 32767}));

    // 0x90 is 144, so (144 - 128) x 256 = 4096, and 0x70 gives -4096.
    const std::vector<uint8_t> stereo8{0x90, 0x70};
    v = {Voice(stereo8, 2, 8)};
    EXPECT_EQ(Mix(v, 1), (std::vector<int16_t>{4096, -4096}));
}

TEST(SoundMixer, VolumeAndPanGains)
{
    // Volume and pan are in hundredths of a decibel; the second frame, -10000, checks that
    // negative samples scale alike.
    const std::vector<uint8_t> data = Pcm16({10000, -10000});
    struct Case {
        int32_t volume, pan;
        int16_t left, right;
    } cases[] = {
        {0, 0, 10000, 10000},   {-600, 0, 5012, 5012},   // 10^(-0.3) = 0.501187
        {-10000, 0, 0, 0},                               // exactly silent
        {-9999, 0, 0, 0},                                // 0.00001 x 10000 rounds to 0
        {0, 600, 5012, 10000},                           // pan to the right lowers the left side
        {0, -600, 10000, 5012}, {-600, 600, 2512, 5012}, // both: 10^(-0.6) = 0.251189
        {0, 10000, 0, 10000},                            // the other side silent
        {-5000, 6000, 0, 32},                            // -11000 on the left is past silence
    };
    for (const Case& c : cases) {
        // A fresh voice for each case, so every case starts at frame 0.
        std::vector<MixVoice> v{Voice(data, 1, 16)};
        v[0].volume = c.volume;
        v[0].pan = c.pan;
        const std::vector<int16_t> out = Mix(v, 2);
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
        EXPECT_EQ(out[2], -c.left);
        EXPECT_EQ(out[3], -c.right);
    }
}

TEST(SoundMixer, VoicesAddAndTheSumIsClamped)
{
    // 255 gives 32512, and two voices plus 100 make 65124, clamped to 32767; 0 gives -32768 twice,
    // clamped to -32768; 160 gives 8192 per voice. Only the sum is clamped.
    const std::vector<uint8_t> loud{255, 0, 160};
    const std::vector<uint8_t> quiet = Pcm16({100, -100, 5});
    std::vector<MixVoice> v{Voice(loud, 1, 8), Voice(loud, 1, 8), Voice(quiet, 1, 16)};
    EXPECT_EQ(Side(Mix(v, 3), 0), (std::vector<int16_t>{32767, -32768, 2 * 8192 + 5}));
}

TEST(SoundMixer, OtherRatesStepInFixedPointAndInterpolate)
{
    // MixStep is rate x 65536 / 22050, truncated, so 22050 Hz moves exactly one frame per output
    // frame.
    EXPECT_EQ(plat::MixStep(22050), 65536u);
    EXPECT_EQ(plat::MixStep(11025), 32768u);
    EXPECT_EQ(plat::MixStep(44100), 131072u);
    EXPECT_EQ(plat::MixStep(8000), 23777u); // 8000 x 65536 / 22050 = 23777.4

    // Half steps: each frame, then the midpoint to the next; the last frame holds, then the
    // voice stops and the rest is silence. Midpoints of 1 and -1 round away from zero.
    const std::vector<uint8_t> slow = Pcm16({0, 1000, 1, -2, -1});
    std::vector<MixVoice> v{Voice(slow, 1, 16, 11025)};
    // Traced: 1000 and 1 give 500.5, so 501; 1 and -2 give -0.5, so -1; -2 and -1 give -1.5, so
    // -2; the last frame, -1, pairs with itself, and the step to frame 5 ends the voice.
    EXPECT_EQ(Side(Mix(v, 12), 0), (std::vector<int16_t>{0, 500, 1000, 501, 1, -1, -2, -2, -1, -1, 0, 0}));
    // Running out leaves the voice stopped with its position reset to 0.
    EXPECT_FALSE(v[0].playing);
    EXPECT_EQ(v[0].frame, 0u);

    // Double steps take every other frame.
    const std::vector<uint8_t> fast = Pcm16({0, 100, 200, 300, 400, 500, 600, 700});
    v = {Voice(fast, 1, 16, 44100)};
    // At a step of 131072, frames 0, 2, 4 and 6 play; the step to 8 ends the ring, so the fifth
    // output is 0.
    EXPECT_EQ(Side(Mix(v, 5), 1), (std::vector<int16_t>{0, 200, 400, 600, 0}));
}

TEST(SoundMixer, ALoopingRingWrapsAndInterpolatesAcrossItsEnd)
{
    const std::vector<uint8_t> ring = Pcm16({0, 300, 600});
    std::vector<MixVoice> v{Voice(ring, 1, 16)};
    v[0].looping = true;
    // Seven one-frame steps over three frames give 0, 300, 600 twice, then 0 again, and leave the
    // voice at 7 % 3 = 1.
    EXPECT_EQ(Side(Mix(v, 7), 0), (std::vector<int16_t>{0, 300, 600, 0, 300, 600, 0}));
    EXPECT_TRUE(v[0].playing);
    EXPECT_EQ(v[0].frame, 1u);

    v = {Voice(ring, 1, 16, 11025)};
    v[0].looping = true;
    v[0].frame = 2;
    // Starting on the last frame at half steps: 600, then the midpoint toward frame 0 (300), then
    // 0, then 150, halfway to 300.
    EXPECT_EQ(Side(Mix(v, 4), 0), (std::vector<int16_t>{600, 300, 0, 150}));
}

TEST(SoundMixer, StoppedOrUnusableVoicesAddNothing)
{
    const std::vector<uint8_t> data{255, 255};
    // Voice 1 has 3 channels and voice 2 has 12 bits, which the mixer does not play; voice 3's
    // frames are 4 bytes, so 3 bytes hold none. Zeros over the 12345 fill show that the mixer
    // writes silence when nothing plays.
    std::vector<MixVoice> v{Voice(data, 1, 8), Voice(data, 3, 8), Voice(data, 1, 12), Voice(data, 2, 16)};
    v[0].playing = false;
    v[3].size = 3; // less than one frame
    EXPECT_EQ(Mix(v, 2), (std::vector<int16_t>{0, 0, 0, 0}));
}

// A channel's sample of a frame on the 16-bit scale, read the plain way.
double ReferenceSample(const MixVoice& v, uint32_t frame, int side)
{
    // Mono voices feed both sides from channel 0.
    const int channel = v.channels == 2 ? side : 0;
    const uint8_t* p = v.data + size_t{frame} * v.FrameBytes() + size_t(channel) * (v.bits / 8u);
    return v.bits == 8 ? (p[0] - 128) * 256.0 : static_cast<int16_t>(p[0] | (p[1] << 8));
}

// The mixing rule done the plain way, a voice and a frame at a time: what the mixer's spans and
// vectors must give to the bit.
std::vector<int16_t> ReferenceMix(std::vector<MixVoice> voices, uint32_t frames)
{
    std::vector<int16_t> out;
    for (uint32_t i = 0; i < frames; ++i) {
        int32_t sum[2] = {0, 0};
        // The voices were taken by value, so stepping these copies leaves the caller's voices as
        // they were.
        for (MixVoice& v : voices) {
            if (!v.playing)
                continue;
            const uint32_t count = v.FrameCount();
            // The frame to interpolate toward: the next one, or frame 0 when a looping voice is on
            // its last frame, or else the last frame itself.
            const uint32_t next = v.frame + 1 < count ? v.frame + 1 : v.looping ? 0 : v.frame;
            for (int side = 0; side < 2; ++side) {
                const double a = ReferenceSample(v, v.frame, side);
                const double b = ReferenceSample(v, next, side);
                // A side loses the pan only when the pan points away from it: pan 600 takes 600
                // off the left and nothing off the right.
                const double gain = plat::MixGain(v.volume - std::max(side == 0 ? v.pan : -v.pan, 0));
                // The sample is a + (b - a) x fraction / 65536, scaled by the gain and rounded
                // half away from zero by lround; int32 sums let loud voices pass 16 bits before
                // the clamp.
                sum[side] +=
                    static_cast<int32_t>(std::lround((65536.0 * a + (b - a) * v.fraction) * gain / 65536.0));
            }
            // 16.16 fixed point: whole frames carry into frame, and the low 16 bits stay as the
            // fraction.
            v.fraction += plat::MixStep(v.rate);
            v.frame += v.fraction >> 16;
            v.fraction &= 0xFFFF;
            if (v.frame >= count && v.looping) {
                // A modulo rather than a subtraction, since at high rates one step can pass the
                // end of a short ring more than once.
                v.frame %= count;
            } else if (v.frame >= count) {
                v.playing = false;
                // Matches the mixer's reset after a voice runs out, as the half-step test checks.
                v.frame = v.fraction = 0;
            }
        }
        for (int32_t side : sum)
            out.push_back(static_cast<int16_t>(std::clamp(side, -32768, 32767)));
    }
    return out;
}

TEST(SoundMixer, EveryFormatAndRateMixesAsThePlainRuleOnEitherPath)
{
    // A fixed seed, so every run mixes the same rings.
    std::mt19937 random(50);
    const auto pick = [&random](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    // 22051 steps just over one frame and seldom lands on whole frames; 5 Hz barely moves; the
    // rest give whole, half, double and uneven steps.
    for (const uint32_t rate : {22050u, 11025u, 8000u, 44100u, 32000u, 22051u, 5u}) {
        // Four voices, one of each format, loud enough to clamp now and then, with rings that
        // end (looping or stopping) inside the mixer's passes.
        std::vector<std::vector<uint8_t>> rings;
        std::vector<MixVoice> voices;
        // The high byte is bits per sample and the low byte channels: 0x1002 is 16-bit stereo.
        for (const uint16_t format : {0x0801, 0x0802, 0x1001, 0x1002}) {
            const auto bits = static_cast<uint16_t>(format >> 8);
            const auto channels = static_cast<uint16_t>(format & 0xFF);
            rings.emplace_back(static_cast<size_t>(pick(1, 900)) * channels * (bits / 8u));
            for (uint8_t& byte : rings.back())
                byte = static_cast<uint8_t>(pick(0, 255));
            MixVoice v = Voice(rings.back(), channels, bits, rate);
            v.looping = pick(0, 1) == 1;
            v.volume = pick(-2500, 0);
            v.pan = pick(-3000, 3000);
            v.frame = static_cast<uint32_t>(pick(0, static_cast<int32_t>(v.FrameCount()) - 1));
            // Whole and half positions, which step alike at some rates, and any other.
            const uint32_t fractions[] = {0, 0x8000, static_cast<uint32_t>(pick(0, 0xFFFF))};
            // Voices 0 and 3 start on whole frames, voice 1 halfway and voice 2 anywhere.
            v.fraction = fractions[voices.size() % 3];
            voices.push_back(v);
        }
        const uint32_t frames = 2500;
        const std::vector<int16_t> expected = ReferenceMix(voices, frames);
        for (const bool wide : {false, true}) {
            plat::detail::UseWideMixing(wide);
            // A fresh copy for each path, so both start from the state the model started from.
            std::vector<MixVoice> mixed = voices;
            SCOPED_TRACE(testing::Message() << "rate " << rate << (wide ? ", wide vectors" : ""));
            EXPECT_EQ(Mix(mixed, frames), expected);
        }
        // Leaves wide mixing on for the next rate and after the test.
        plat::detail::UseWideMixing(true);
    }
}

// More voices than the mixer keeps the gains of for a call: each still has its own gains.
TEST(SoundMixer, ManyVoicesEachTakeTheirOwnGains)
{
    std::vector<std::vector<uint8_t>> rings;
    std::vector<MixVoice> voices;
    // Volumes run from 0 to -2340 and pans from -3000 to 2850, each voice a looping two-frame ring
    // with its own samples, so a voice given another's gains changes the output.
    for (int k = 0; k < 40; ++k) {
        rings.push_back(Pcm16({static_cast<int16_t>(300 + 7 * k), static_cast<int16_t>(-200 - 5 * k)}));
        MixVoice v = Voice(rings.back(), 1, 16);
        v.looping = true;
        v.volume = -60 * k;
        v.pan = 150 * (k - 20);
        voices.push_back(v);
    }
    const std::vector<int16_t> expected = ReferenceMix(voices, 1500);
    EXPECT_EQ(Mix(voices, 1500), expected);
}

} // namespace
