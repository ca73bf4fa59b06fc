/*
 * Checks the streamed sound, which decodes a library resource into a ring holding at most two
 * seconds. When the sound is longer, a worker paced every 200 ms by the fake clock refills the
 * ring. Each test builds a library with a one-second and a ten-second encoded sound, advances the
 * clock, and compares the mixer output, read back through Played, with the bytes Samples predicts.
 * The cases cover ring sizing, playing with and without a worker, ranges and loops, replay, a lost
 * buffer, and two identical runs giving identical output.
 */
#include "engine/media/SampleSnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/media/SndMgr.h"
#include "engine/media/StreamSound.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/WorkerThread.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace soundtest;

// Every bit set in the library mask that each sound is opened with.
constexpr uint32_t kAllLibraries = 0xFFFFFFFF;
// These are resource ids, not durations. The sounds under them are 22050 and 220500 bytes of 8-bit
// mono at 22050 Hz.
constexpr int32_t kOneSecond = 1;
constexpr int32_t kTenSeconds = 2;

class SampleSndTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        MakeLibrary({{kOneSecond, TestCsn(22050)}, {kTenSeconds, TestCsn(220500)}});
    }
};

TEST_F(SampleSndTest, TheRingHoldsTwoSecondsAtMost)
{
    struct Case {
        int32_t id, length, bufferSize;
    } cases[] = {{kOneSecond, 22050, 22050}, {kTenSeconds, 220500, 44100}};
    for (const Case& c : cases) {
        CSampleSnd sound(c.id, kAllLibraries);
        EXPECT_EQ(sound.GetState(), 0) << c.id;
        EXPECT_TRUE(sound.IsStreamed());
        EXPECT_EQ(sound.GetId(), c.id);
        EXPECT_EQ(sound.GetLength(), c.length);
        EXPECT_EQ(sound.GetBufferSize(), c.bufferSize);
        EXPECT_EQ(sound.GetRefillPeriod(), 200);
    }
    // Built from a stream object, the sound has id -1 but sizes its ring the same way.
    CSampleSnd fromStream(std::make_unique<CSndStrm>(kTenSeconds, kAllLibraries));
    EXPECT_EQ(fromStream.GetId(), -1);
    EXPECT_EQ(fromStream.GetBufferSize(), 44100);

    // Id 9 is not in the library, so the state is kStateNothing and both Play and StartPlayback
    // return 3.
    CSampleSnd missing(9, kAllLibraries);
    EXPECT_EQ(missing.GetState(), CSndObj::kStateNothing);
    EXPECT_EQ(missing.Play(false), 3);
    EXPECT_EQ(missing.StartPlayback(), 3);
}

TEST_F(SampleSndTest, ASoundThatFitsItsRingPlaysWithoutAWorker)
{
    CSampleSnd sound(kOneSecond, kAllLibraries);
    // Discards the output mixed so far, so the next Played holds only this sound.
    Played();
    EXPECT_EQ(sound.Play(false), 1);
    EXPECT_EQ(sound.GetWorkerState(), CGameSound::kNoWorker); // the stream ended with the last byte
    // 1100 ms yields the 22050 data bytes followed only by silence (128).
    qmtest::Clock().Advance(1100);
    EXPECT_EQ(sound.GetState(), 0);
    const Bytes played = Played();
    EXPECT_EQ(Bytes(played.begin(), played.begin() + 22050), Samples(0, 22050));
    EXPECT_EQ(std::count(played.begin() + 22050, played.end(), 128),
              static_cast<long>(played.size() - 22050));
}

TEST_F(SampleSndTest, TheWorkerRefillsTheRingUntilTheEndStopsTheSound)
{
    CSampleSnd sound(kTenSeconds, kAllLibraries);
    Played();
    EXPECT_EQ(sound.Play(false), 1);
    // At five seconds into a ten-second sound, the worker must still be refilling.
    qmtest::Clock().Advance(5000);
    EXPECT_EQ(sound.GetState(), CSndObj::kStatePlaying);
    EXPECT_EQ(sound.GetWorkerState(), CGameSound::kWorkerRunning);
    qmtest::Clock().Advance(6000);
    EXPECT_EQ(sound.GetState(), 0);
    EXPECT_EQ(sound.GetWorkerState(), CGameSound::kNoWorker);
    const Bytes played = Played();
    // Eleven seconds of mixer output: all 220500 data bytes, then exactly one second (22050 bytes)
    // of silence.
    ASSERT_EQ(played.size(), 22050u * 11);
    EXPECT_TRUE(Bytes(played.begin(), played.begin() + 220500) == Samples(0, 220500));
    EXPECT_EQ(std::count(played.begin() + 220500, played.end(), 128), 22050);
}

// When the system makes no thread the sound still plays what its ring was primed with, once:
// nothing refills the ring, so going round it would repeat the sound's first two seconds.
TEST_F(SampleSndTest, ASoundWhoseWorkerCannotStartPlaysWhatItsRingHoldsOnce)
{
    // Refused threads leave the sound without a worker, even though its ten seconds do not fit the
    // 44100-byte ring.
    plat::SetWorkerThreadsRefused(true);
    CSampleSnd sound(kTenSeconds, kAllLibraries);
    Played();
    EXPECT_EQ(sound.Play(true), 1);
    EXPECT_EQ(sound.GetWorkerState(), CGameSound::kNoWorker);
    EXPECT_EQ(sound.GetState(), CSndObj::kStatePlaying);
    qmtest::Clock().Advance(3000);
    const Bytes played = Played();
    ASSERT_GE(played.size(), 44100u);
    // Even with the loop flag set, only the 44100 primed bytes play, once, followed by silence.
    EXPECT_TRUE(Bytes(played.begin(), played.begin() + 44100) == Samples(0, 44100));
    EXPECT_EQ(std::count(played.begin() + 44100, played.end(), 128),
              static_cast<std::ptrdiff_t>(played.size() - 44100));
    EXPECT_EQ(sound.GetState(), 0);
}

TEST_F(SampleSndTest, RangesAndLoopsThroughTheRing)
{
    const Bytes shortRange = Samples(1000, 1500);
    Bytes repeated;
    // One second of the 500-byte range 1000..1500 repeated end to end, cut at 22050. With the loop
    // flag that range keeps playing, so only this first second is compared and the state must
    // still be playing.
    while (repeated.size() < 22050) {
        repeated.insert(repeated.end(), shortRange.begin(), shortRange.end());
    }
    repeated.resize(22050);
    struct Case {
        const char* name;
        int32_t rangeStart, rangeEnd, loopStart, loopEnd, loopCount;
        bool loopFlag;
        Bytes expected;
        bool ends; // the expected bytes are followed by silence
    } cases[] = {
        {"a range within the ring", 1000, 5000, 0, 0, 0, false, Samples(1000, 5000), true},
        {"a looping range shorter than one refill", 1000, 1500, 0, 0, 0, true, repeated, false},
        {"a loop section shorter than one refill", 0, 50000, 1000, 1100, 3, false,
         Join({Samples(0, 1100), Samples(1000, 1100), Samples(1000, 1100), Samples(1000, 1100),
               Samples(1100, 50000)}),
         true},
    };
    for (const Case& c : cases) {
        CSampleSnd sound(kTenSeconds, kAllLibraries);
        sound.SetRange(c.rangeStart, c.rangeEnd);
        // A loop end of 0 marks a case with no loop section.
        if (c.loopEnd > 0) {
            sound.SetLoop(c.loopStart, c.loopEnd, c.loopCount);
        }
        Played();
        EXPECT_EQ(sound.Play(c.loopFlag), 1);
        // Three seconds gives 66150 bytes, more than the 50300 expected in the loop-section case
        // (1100 + 3 × 100 + 48900).
        qmtest::Clock().Advance(3000);
        const Bytes played = Played();
        ASSERT_GE(played.size(), c.expected.size());
        EXPECT_TRUE(Bytes(played.begin(), played.begin() + c.expected.size()) == c.expected) << c.name;
        if (c.ends) {
            EXPECT_EQ(std::count(played.begin() + c.expected.size(), played.end(), 128),
                      static_cast<long>(played.size() - c.expected.size()))
                << c.name;
            EXPECT_EQ(sound.GetState(), 0) << c.name;
        } else {
            EXPECT_EQ(sound.GetState(), CSndObj::kStatePlaying) << c.name;
        }
    }
}

// Starting again primes the ring from the range start; what the ring held before is not
// heard again behind a range that fits it.
TEST_F(SampleSndTest, PlayAgainPrimesTheRingAfresh)
{
    CSampleSnd sound(kTenSeconds, kAllLibraries);
    sound.Play(false);
    qmtest::Clock().Advance(1500);
    // The new range of 500 bytes fits the ring, so the second Play primes it whole and needs no
    // worker.
    sound.SetRange(1000, 1500);
    Played();
    EXPECT_EQ(sound.Play(false), 1);
    EXPECT_EQ(sound.GetWorkerState(), CGameSound::kNoWorker); // the range fits the ring
    qmtest::Clock().Advance(2500);
    const Bytes played = Played();
    // 2500 ms at 22050 bytes per second is 55125 bytes, of which only the first 500 are data. The
    // rest must be silence, not what the first play left in the ring.
    ASSERT_EQ(played.size(), 55125u);
    EXPECT_TRUE(Bytes(played.begin(), played.begin() + 500) == Samples(1000, 1500));
    EXPECT_EQ(std::count(played.begin() + 500, played.end(), 128), 55125 - 500);
    EXPECT_EQ(sound.GetState(), 0);
}

TEST_F(SampleSndTest, ALostBufferIsRestoredWhenPlaybackStarts)
{
    CSampleSnd sound(kTenSeconds, kAllLibraries);
    sound.GetBuffer()->LoseForTest();
    Played();
    // Play restores the lost buffer before starting, so three seconds give the first 66150 bytes
    // with no gap.
    EXPECT_EQ(sound.Play(false), 1);
    EXPECT_EQ(sound.GetState(), CSndObj::kStatePlaying);
    qmtest::Clock().Advance(3000);
    const Bytes played = Played();
    EXPECT_TRUE(played == Samples(0, 66150));
}

// Two sounds with workers of their own, stopped and started again on the way, with the clock
// moved in uneven steps: the mixer hears exactly the same both times.
TEST_F(SampleSndTest, TheSameRunGivesTheSameMixerOutput)
{
    const auto run = [] {
        CSndMgr::ReleaseDevice();
        CSndMgr::CreateDevice(); // the mixer counts its frames from here
        CSampleSnd streamed(kTenSeconds, kAllLibraries);
        CStreamSound inMemory(kOneSecond, kAllLibraries);
        // Loops bytes 3000..3500 of the one-second sound without limit, mixed alongside the
        // streamed sound at level 200.
        inMemory.SetLoop(3000, 3500, -1);
        streamed.SetLevel(200);
        streamed.Play(true);
        inMemory.Play(false);
        for (int i = 0; i < 40; ++i) {
            // Steps run from 37 to 126 ms, since i * 11 % 90 groups as (i * 11) % 90, and the
            // sequence is the same in both runs. The streamed sound restarts at step 15 and the
            // in-memory one stops at step 25.
            qmtest::Clock().Advance(37 + i * 11 % 90);
            if (i == 15) {
                streamed.Play(true);
            }
            if (i == 25) {
                inMemory.Stop();
            }
        }
        return Played();
    };
    const Bytes first = run();
    // The output must exceed three seconds, and the second run must match it byte for byte.
    EXPECT_GT(first.size(), 22050u * 3);
    EXPECT_TRUE(run() == first);
}

} // namespace
