/*
 * Checks that plat::VideoClip plays clips made by the qmtest helpers exactly as DecodeClipPlainly
 * decodes them. It also covers going to a frame, changed rectangles, colour remapping, frame
 * timing, clips inside a file range, damaged input, and sound gain and resumption. Each test opens
 * a clip from a temporary file, a byte range or memory, then drives it in the order
 * PlayThroughLayer shows: set a target, DoFrame to draw the current frame, NextRect to read what
 * changed, NextFrame to advance. Sound is checked either through a tap on the decoded bytes or
 * through a null sound device whose mixed output is taken after moving the fake clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "platform/sound/SoundDevice.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoReference.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/TestEnv.h"

namespace video_clip_test {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// What one play-through yields: a picture and a 768-byte palette (three bytes for each of 256
// colours) for each frame in play order, and, for each of eight track numbers, every sound byte
// the clip handed to the tap, joined together.
struct LayerDecode {
    std::vector<Bytes> pictures;
    std::vector<std::array<uint8_t, 768>> palettes;
    std::array<Bytes, 8> sound;
};

// Every frame through the layer, in order, as the video tool plays it.
LayerDecode PlayThroughLayer(plat::VideoClip& clip)
{
    LayerDecode out;
    // The tap appends rather than replaces, so a track's bytes come out as one stream that can be
    // compared whole with a plain decode; the track number indexes the array of eight directly.
    clip.SetSoundTap(
        [&](int t, const uint8_t* d, size_t n) { out.sound[t].insert(out.sound[t].end(), d, d + n); });
    // One byte per pixel, reused for every frame, which is why a copy is pushed after each
    // DoFrame.
    Bytes picture(static_cast<size_t>(clip.Width()) * clip.Height());
    const plat::ClipTarget target{clip.Width(), clip.Width(), clip.Height(), picture.data(), false};
    clip.SetTarget(&target);
    for (int k = 0; k < clip.FrameCount(); ++k) {
        EXPECT_EQ(clip.CurrentFrame(), k);
        // The palette is read before DoFrame, so frame k's palette must already be in effect once
        // the clip stands on frame k, whether after opening or after NextFrame.
        out.palettes.push_back(clip.Palette());
        clip.DoFrame();
        out.pictures.push_back(picture);
        clip.NextFrame();
    }
    // The target and the tap both refer to this function's locals, so both are cleared before it
    // returns.
    clip.SetTarget(nullptr);
    clip.SetSoundTap(nullptr);
    return out;
}

class VideoClipTest : public testing::Test {
protected:
    fs::path Write(const ClipSource& clip, const std::string& name = "clip.smk")
    {
        const fs::path path = qmtest::TempDir() / name;
        qmtest::WriteClip(path, clip);
        return path;
    }
};

TEST_F(VideoClipTest, EveryBlockKindPaletteAndSoundFormatEqualsAPlainDecode)
{
    // Eight runs: packed and raw sound, 8 and 16 bits, mono and stereo, each checked against both
    // the plain decode and the source it was encoded from.
    for (bool raw : {false, true})
        for (uint16_t bits : {8, 16})
            for (uint16_t channels : {1, 2}) {
                SCOPED_TRACE(testing::Message()
                             << (raw ? "raw " : "packed ") << bits << " bits, " << channels << " channels");
                ClipSource src = qmtest::ClipWithEveryBlockKind(32, 24, 5, 12);
                src.sound = qmtest::ClipSound(channels, bits, 11025, 4000);
                src.rawSound = raw;
                const fs::path path = Write(src);
                const auto plain = plat::DecodeClipPlainly(path);
                ASSERT_TRUE(plain);
                std::string error;
                auto clip = plat::VideoClip::OpenFile(path, plat::kClipAllTracks, nullptr, &error);
                ASSERT_TRUE(clip) << error;
                EXPECT_EQ(clip->Width(), 32);
                EXPECT_EQ(clip->Height(), 24);
                ASSERT_EQ(clip->FrameCount(), 5);
                const LayerDecode layer = PlayThroughLayer(*clip);
                ASSERT_EQ(plain->frames, 5);
                for (int k = 0; k < 5; ++k) {
                    SCOPED_TRACE(k);
                    EXPECT_EQ(layer.pictures[k], plain->pictures[k]);
                    EXPECT_EQ(layer.palettes[k], plain->palettes[k]);
                    EXPECT_EQ(layer.pictures[k], src.frames[k].pixels);
                    for (int i = 0; i < 768; ++i)
                        ASSERT_EQ(layer.palettes[k][i], qmtest::ShownColor(src.frames[k].palette[i])) << i;
                }
                // Only track 1 carries sound in these clips, so its bytes are what both decoders
                // and the source must agree on.
                EXPECT_EQ(layer.sound[1], plain->sound[1]);
                EXPECT_EQ(layer.sound[1], src.sound->data);
            }
}

TEST_F(VideoClipTest, GoingToAFrameEqualsAFreshDecodeBackwardsAndForwards)
{
    const fs::path path = Write(qmtest::ClipWithEveryBlockKind(16, 16, 6));
    const auto plain = plat::DecodeClipPlainly(path);
    auto clip = plat::VideoClip::OpenFile(path, plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(clip && plain);
    Bytes picture(16 * 16);
    const plat::ClipTarget target{16, 16, 16, picture.data(), false};
    clip->SetTarget(&target);
    // n asked -> frame shown (1-based); below 1 is 1, past the count the last.
    const std::vector<std::pair<int, int>> steps = {{6, 6},  {2, 2},  {5, 5}, {5, 5}, {0, 1},
                                                    {-4, 1}, {99, 6}, {3, 3}, {1, 1}};
    for (const auto& [asked, shown] : steps) {
        SCOPED_TRACE(asked);
        clip->GoTo(asked);
        EXPECT_EQ(clip->CurrentFrame(), shown - 1);
        // Every GoTo, even to the frame already shown, raises NewPalette and makes the next
        // DoFrame report the whole picture as one rectangle, and nothing after it.
        EXPECT_TRUE(clip->NewPalette());
        EXPECT_EQ(clip->Palette(), plain->palettes[shown - 1]);
        clip->DoFrame();
        EXPECT_EQ(picture, plain->pictures[shown - 1]);
        plat::Rect r;
        ASSERT_TRUE(clip->NextRect(r));
        EXPECT_EQ(r, (plat::Rect{0, 0, 16, 16}));
        EXPECT_FALSE(clip->NextRect(r));
    }
    // Doing the same frame again writes the same picture.
    std::fill(picture.begin(), picture.end(), 0);
    clip->DoFrame();
    EXPECT_EQ(picture, plain->pictures[0]);
}

TEST_F(VideoClipTest, ChangedRectanglesAreTheBoundingBoxOfChangedPixels)
{
    // Giving every frame frame 0's palette leaves pixel changes as the only source of rectangles
    // until the last frame changes palette entry 0.
    ClipSource src = qmtest::ClipWithEveryBlockKind(16, 16, 2);
    for (auto& f : src.frames)
        f.palette = src.frames[0].palette;
    src.frames.push_back(src.frames[1]); // nothing changes
    src.frames.push_back(src.frames[1]);
    // Pixels (9,5) and (3,7) flip, so the box spans x 3 to 9 and y 5 to 7; with right and bottom
    // one past the last pixel, that is {3, 5, 10, 8}.
    src.frames.back().pixels[5 * 16 + 9] ^= 1; // one pixel
    src.frames.back().pixels[7 * 16 + 3] ^= 1; // and another
    src.frames.push_back(src.frames.back());
    src.frames.back().palette[0] = 99; // a palette change
    auto clip = plat::VideoClip::OpenMemory(EncodeClip(src), plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(clip);
    // Frame 2 changes only below the still band; frame 3 repeats it; frame 4 changes two
    // pixels; frame 5 brings a new palette.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        clip->DoFrame();
        plat::Rect r;
        const bool any = clip->NextRect(r);
        if (k == 0 || k == 4) {
            EXPECT_TRUE(any);
            EXPECT_EQ(r, (plat::Rect{0, 0, 16, 16}));
        } else if (k == 1) {
            EXPECT_TRUE(any);
            EXPECT_GE(r.top, 4);
        } else if (k == 2) {
            EXPECT_FALSE(any);
        } else {
            EXPECT_TRUE(any);
            EXPECT_EQ(r, (plat::Rect{3, 5, 10, 8}));
        }
        clip->NextFrame();
    }
}

TEST_F(VideoClipTest, AChangeAtEitherEndOfARowIsFoundWhateverTheRowsWidth)
{
    // Rows of 20 pixels: neither end of a row lies in a whole group of eight from the other end.
    ClipSource src = qmtest::ClipWithEveryBlockKind(20, 8, 1);
    src.frames.push_back(src.frames[0]);
    src.frames.back().pixels[2 * 20 + 18] ^= 1; // near the right end
    src.frames.push_back(src.frames.back());
    src.frames.back().pixels[3 * 20 + 1] ^= 1; // near the left end
    auto clip = plat::VideoClip::OpenMemory(EncodeClip(src), plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(clip);
    // Frame 0 reports the whole 20x8 picture. Frame 1 differs only at (18,2), giving {18,2,19,3}.
    // Frame 2 keeps that flip and adds (1,3), so compared with frame 1 only {1,3,2,4} changed.
    const plat::Rect expected[] = {{0, 0, 20, 8}, {18, 2, 19, 3}, {1, 3, 2, 4}};
    for (const plat::Rect& e : expected) {
        clip->DoFrame();
        plat::Rect r;
        EXPECT_TRUE(clip->NextRect(r));
        EXPECT_EQ(r, e);
        clip->NextFrame();
    }
}

TEST_F(VideoClipTest, AColourRemapShowsEachPixelAsItsNearestColourFromThenOn)
{
    // Two frames of one palette whose 256 colours differ from each other.
    const fs::path path = Write(qmtest::ClipWithEveryBlockKind(16, 16, 2));
    const auto plain = plat::DecodeClipPlainly(path);
    auto clip = plat::VideoClip::OpenFile(path, plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(clip && plain);
    const std::array<uint8_t, 768> own = clip->Palette();
    std::set<std::tuple<uint8_t, uint8_t, uint8_t>> distinct;
    for (int i = 0; i < 256; ++i)
        distinct.insert({own[i * 3], own[i * 3 + 1], own[i * 3 + 2]});
    // All 256 colours must differ so that each has exactly one exact match in the remap, leaving
    // the expected index unambiguous.
    ASSERT_EQ(distinct.size(), 256u);
    // The same colours with the halves swapped: index i is shown as i + 128.
    std::array<uint8_t, 768> swapped{};
    for (int i = 0; i < 768; ++i)
        swapped[i] = own[(i + 384) % 768];
    auto swap = [](Bytes b) {
        for (uint8_t& p : b)
            p = static_cast<uint8_t>(p + 128);
        return b;
    };
    Bytes picture(16 * 16);
    const plat::ClipTarget target{16, 16, 16, picture.data(), false};
    clip->SetTarget(&target);
    plat::Rect r;
    clip->DoFrame();
    EXPECT_EQ(picture, plain->pictures[0]);
    EXPECT_TRUE(clip->NextRect(r));
    // The frame shown again through the remap, then the next frame through it; then back to
    // the clip's own colours.
    clip->ColorRemap(swapped.data(), 256);
    clip->DoFrame();
    EXPECT_EQ(picture, swap(plain->pictures[0]));
    ASSERT_TRUE(clip->NextRect(r));
    EXPECT_EQ(r, (plat::Rect{0, 0, 16, 16}));
    clip->NextFrame();
    clip->DoFrame();
    EXPECT_EQ(picture, swap(plain->pictures[1]));
    ASSERT_TRUE(clip->NextRect(r));
    EXPECT_GE(r.top, 4); // the still band at the top is left out
    // Remapping to the clip's own palette maps each index to itself, so pictures match the plain
    // decode again, and GoTo(1) afterwards still draws without any remap.
    clip->ColorRemap(own.data(), 256);
    clip->DoFrame();
    EXPECT_EQ(picture, plain->pictures[1]);
    clip->GoTo(1);
    clip->DoFrame();
    EXPECT_EQ(picture, plain->pictures[0]);
}

TEST_F(VideoClipTest, FramesAreDueOneFrameTimeAfterTheLastOrAtOnceWhenLate)
{
    auto clip = plat::VideoClip::OpenMemory(EncodeClip(qmtest::ClipWithEveryBlockKind(8, 8, 3, 10)),
                                            plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(clip);
    plat::FakeClock& clock = qmtest::Clock();
    const uint64_t t0 = clock.NowMs();
    EXPECT_FALSE(clip->Wait()); // the first at once
    clip->DoFrame();
    // (ms after the start, due?) then DoFrame when due.
    const std::vector<std::pair<uint64_t, bool>> steps = {
        {50, false},  {99, false}, {100, true}, {150, false}, {199, false}, {217, true},
        {299, false}, {300, true}, {650, true}, {749, false}, {750, true}};
    // With a 100 ms frame time, the frame shown 17 ms late at 217 still leaves the next one due at
    // 300. At 650, with the frames due at 400, 500 and 600 all passed, the next becomes due at
    // 750, one frame time after that show.
    for (const auto& [at, due] : steps) {
        SCOPED_TRACE(at);
        clock.Set(t0 + at);
        EXPECT_EQ(!clip->Wait(), due);
        if (due)
            clip->DoFrame();
    }
    EXPECT_EQ(clip->Info().FrameTimeUs(), 100000);
}

TEST_F(VideoClipTest, AClipInAFileRangePlaysLikeItsFile)
{
    const Bytes bytes = EncodeClip(qmtest::ClipWithEveryBlockKind(16, 8, 4));
    // The clip sits after the 12 bytes of HEADER-BYTES, hence offset 12, with 8 more bytes after
    // it.
    const fs::path path = qmtest::TempDir() / "library.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out << "HEADER-BYTES";
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out << "TRAILING";
    }
    auto inRange = plat::VideoClip::OpenRange(path, 12, static_cast<int64_t>(bytes.size()),
                                              plat::kClipAllTracks, nullptr);
    auto inMemory = plat::VideoClip::OpenMemory(bytes, plat::kClipAllTracks, nullptr);
    ASSERT_TRUE(inRange && inMemory);
    const LayerDecode a = PlayThroughLayer(*inRange);
    const LayerDecode b = PlayThroughLayer(*inMemory);
    EXPECT_EQ(a.pictures, b.pictures);
    EXPECT_EQ(a.palettes, b.palettes);
    // A range 100 bytes longer than the clip runs 92 bytes past the end of the file, and opening
    // it fails.
    EXPECT_FALSE(plat::VideoClip::OpenRange(path, 12, static_cast<int64_t>(bytes.size()) + 100,
                                            plat::kClipAllTracks, nullptr));
    EXPECT_FALSE(plat::VideoClip::OpenFile(qmtest::TempDir() / "missing.smk", plat::kClipAllTracks, nullptr));
}

TEST_F(VideoClipTest, BadClipsFailToOpenOrPlayWithoutHarm)
{
    ClipSource src = qmtest::ClipWithEveryBlockKind(16, 16, 4);
    src.sound = qmtest::ClipSound(2, 16, 8000, 2000);
    const Bytes good = EncodeClip(src);
    // Writes v little-endian at byte offset at, used to damage header fields in place.
    auto setLe32 = [](Bytes& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        int frames; // -1: does not open
    };
    // Each case damages a fresh copy of good; a clip that still opens must report the listed frame
    // count and then play to the end.
    const std::vector<Case> cases = {
        {"width 0", [&](Bytes& b) { setLe32(b, 4, 0); }, -1},
        {"height over 4096", [&](Bytes& b) { setLe32(b, 8, 4100); }, -1},
        {"no frames", [&](Bytes& b) { setLe32(b, 12, 0); }, -1},
        {"a huge frame count", [&](Bytes& b) { setLe32(b, 12, 0x7FFFFFFF); }, -1},
        {"not a clip", [&](Bytes& b) { b[0] = 'X'; }, -1},
        {"cut inside the first frame",
         [&](Bytes& b) {
             b.resize(b.size() - 1);
             b.resize(300);
         },
         -1},
        {"the last frame cut short", [&](Bytes& b) { b.resize(b.size() - 1); }, 3},
        {"the sound size understated", [&](Bytes& b) { setLe32(b, 24, 4); }, 4},
        {"damaged trees", [&](Bytes& b) { setLe32(b, 52, 2); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes);
        auto clip = plat::VideoClip::OpenMemory(bytes, plat::kClipAllTracks, nullptr);
        if (c.frames < 0) {
            EXPECT_FALSE(clip);
            continue;
        }
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->FrameCount(), c.frames);
        PlayThroughLayer(*clip);
    }
    // Garbled bytes anywhere after the header: plays or refuses, never more.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        Bytes bytes = good;
        for (int n = 0; n < 8; ++n)
            bytes[104 + rng() % (bytes.size() - 104)] = static_cast<uint8_t>(rng());
        // Opening may fail; a clip that does open must survive a full play-through, a GoTo and a
        // redraw.
        if (auto clip = plat::VideoClip::OpenMemory(bytes, plat::kClipAllTracks, nullptr)) {
            PlayThroughLayer(*clip);
            clip->GoTo(2);
            clip->DoFrame();
        }
    }
}

TEST_F(VideoClipTest, VolumeAndPanScaleEachSideOfTheTracksVoice)
{
    // A steady 16-bit level, so each side of the mixed output shows its gain.
    ClipSource src = qmtest::ClipWithEveryBlockKind(8, 8, 2, 10);
    PcmSound level;
    level.channels = 1;
    level.bits = 16;
    level.rate = 22050;
    for (int i = 0; i < 4410; ++i)
        level.data.insert(level.data.end(), {0x80, 0x3E}); // 16000
    src.sound = level;
    src.rawSound = true;
    const Bytes bytes = EncodeClip(src);
    // volume, pan -> left and right gain.
    const std::vector<std::tuple<int32_t, int32_t, double, double>> cases = {
        {32768, 32768, 1.0, 1.0},    {16384, 32768, 0.5, 0.5}, {32768, 0, 1.0, 0.0},
        {32768, 65536, 0.0, 1.0},    {32768, 49152, 0.5, 1.0}, {32768, 16384, 1.0, 0.5},
        {8192, 24576, 0.25, 0.1875}, {0, 32768, 0.0, 0.0},
    };
    for (const auto& [volume, pan, left, right] : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << volume << ", pan " << pan);
        auto device = plat::OpenSoundDevice(plat::SoundDevice::Output::Null);
        auto clip =
            plat::VideoClip::OpenMemory(bytes, plat::ClipTrackBit(1), [&device] { return device.get(); });
        ASSERT_TRUE(clip);
        clip->VolumePan(plat::kClipAllTracks, volume, pan);
        // Discards anything mixed before this frame's sound was written.
        device->TakeOutput();
        clip->DoFrame();
        qmtest::Clock().Advance(40);
        const std::vector<int16_t> out = device->TakeOutput();
        ASSERT_GT(out.size(), 800u);
        // Output is interleaved left then right, so even indices are left and odd ones right; the
        // tolerance is 0.2% of the level plus one.
        EXPECT_NEAR(out[600], 16000 * left, 16000 * 0.002 + 1);
        EXPECT_NEAR(out[601], 16000 * right, 16000 * 0.002 + 1);
        // Sound off holds the voice; on again plays on.
        clip->SoundOnOff(false);
        qmtest::Clock().Advance(20);
        const std::vector<int16_t> held = device->TakeOutput();
        EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](int16_t v) { return v == 0; }));
        clip->SoundOnOff(true);
        qmtest::Clock().Advance(20);
        // Index 201 is a right-channel sample of the sound played after resuming.
        EXPECT_NEAR(device->TakeOutput()[201], 16000 * right, 16000 * 0.002 + 1);
    }
}

// A voice left without new sound for a while, as a paused or held clip's is, plays the next
// sound written at once, after nothing old, whether the voice went round its ring meanwhile or
// not; sound not yet played when the next comes plays first, the next straight after it.
// Frame 1 brings a level of 8000, frame 2 one of 16000, each a frame time (2205 sample frames).
TEST_F(VideoClipTest, AVoiceThatRanOutPlaysTheNextSoundAtOnce)
{
    constexpr int32_t kFrameSamples = 2205;
    ClipSource src = qmtest::ClipWithEveryBlockKind(8, 8, 3, 10);
    PcmSound levels;
    levels.channels = 1;
    levels.bits = 16;
    levels.rate = 22050;
    // Each level fills one frame time of 2205 little-endian 16-bit samples; the third frame
    // repeats 16000.
    for (const int level : {8000, 16000, 16000})
        for (int i = 0; i < kFrameSamples; ++i)
            levels.data.insert(levels.data.end(),
                               {static_cast<uint8_t>(level & 0xFF), static_cast<uint8_t>(level >> 8)});
    src.sound = levels;
    src.rawSound = true;
    const Bytes bytes = EncodeClip(src);
    struct Case {
        const char* name;
        uint64_t offMs; // sound off this long before it plays (as between opening and playing)
        uint64_t gapMs; // then playing this long before the next frame brings its sound
    };
    const Case cases[] = {
        {"the next sound comes before the first ran out", 0, 50},
        {"the first ran out a little before", 0, 150},
        {"the voice went round its ring and more", 0, 2500},
        {"the voice went round its ring once and a little", 0, 2050},
        {"sound off for longer than the ring, then on", 3000, 50},
    };
    const auto left = [](const std::vector<int16_t>& out, size_t frame) { return out.at(2 * frame); };
    // Each row on its own: a failed assertion ends its row alone.
    const auto play = [&](const Case& c) {
        auto device = plat::OpenSoundDevice(plat::SoundDevice::Output::Null);
        auto clip =
            plat::VideoClip::OpenMemory(bytes, plat::ClipTrackBit(1), [&device] { return device.get(); });
        ASSERT_TRUE(clip);
        // Sound is switched off before the first DoFrame, so the voice waits offMs before it
        // starts.
        clip->SoundOnOff(false);
        clip->DoFrame();
        qmtest::Clock().Advance(c.offMs);
        clip->SoundOnOff(true);
        device->TakeOutput();
        qmtest::Clock().Advance(c.gapMs);
        const std::vector<int16_t> first = device->TakeOutput();
        // The output is stereo, so half its length is the number of sample frames of the first
        // sound already played.
        const size_t played = first.size() / 2;

        clip->NextFrame();
        clip->DoFrame();
        qmtest::Clock().Advance(300);
        const std::vector<int16_t> next = device->TakeOutput();
        // These are the sample frames of the first sound still unplayed. After a short gap some of
        // the 2205 remain and must come out first; once the gap has used them all, nothing old is
        // left and rest is 0.
        const size_t rest = played < kFrameSamples ? kFrameSamples - played : 0;
        size_t start = rest;
        // Silence after the old sound is skipped to find where the next sound begins.
        while (start < next.size() / 2 && left(next, start) == 0)
            ++start;
        // The mixer reads up to 512 frames ahead of what it plays: sound written after running
        // out starts no later than that.
        EXPECT_LE(start, rest + 600) << "the next sound is heard that late";
        ASSERT_LE(start + kFrameSamples, next.size() / 2);
        for (size_t i = 0; i < rest; ++i)
            ASSERT_EQ(left(next, i), 8000) << "what was left of the first, at " << i;
        for (size_t i = start; i < start + kFrameSamples; ++i)
            ASSERT_EQ(left(next, i), 16000) << "the next, at " << i;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c);
    }
}

} // namespace

} // namespace video_clip_test
