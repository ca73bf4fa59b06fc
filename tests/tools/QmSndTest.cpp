/*
 * Checks the qmsnd tool, which makes CSN sound resources from WAV files with make, writes them
 * back as WAV with wav and describes them with info. Sound builds a fixed test signal. The fixture
 * writes it as a WAV, runs make into the CSN folder of a folder library, then runs wav on that
 * library and hands back the bytes. The output must equal the canonical WAV of the input, or of
 * its tail after a seek, for every mode, sample format, seek table, buffered or streamed read and
 * packed library. Bad input must give status 1, one line starting with qmsnd and no output file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/QmLib.h"
#include "tools/QmSnd.h"
#include "tools/WavFile.h"

namespace qm_snd_test {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using qmtest::ToolRun;

ToolRun QmSnd(const std::vector<std::string>& args) { return qmtest::RunTool(RunQmSnd, args); }

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A tone with noise, a stretch of silence (fills) and a loud stretch that clips.
PcmSound Sound(uint16_t channels, uint16_t bits, uint32_t rate, size_t frames)
{
    PcmSound s;
    s.channels = channels;
    s.bits = bits;
    s.rate = rate;
    // The seed depends only on channels and bits, so the same arguments give the same bytes in
    // every run.
    std::mt19937 rng(channels * 100 + bits);
    for (size_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c) {
            // Each channel gets a sine whose period depends on the channel, plus noise from 0 to
            // 0.099.
            double v = 0.5 * std::sin(static_cast<double>(i) / (5.0 + c)) + (rng() % 100) / 1000.0;
            // Frames come in stretches of 700. The third of every four stretches, frames 1400 to
            // 2099, is silent, and the fourth, frames 2100 to 2799, is tripled so that it often
            // reaches the clamp.
            if (i / 700 % 4 == 2)
                v = 0;
            else if (i / 700 % 4 == 3)
                v *= 3;
            v = std::clamp(v, -1.0, 1.0);
            if (bits == 8) {
                // 8-bit samples are unsigned around 127.5, so -1 gives 0 and 1 gives 255.
                s.data.push_back(static_cast<uint8_t>(std::lround(127.5 + v * 127.5)));
            } else {
                // 16-bit samples are signed and stored low byte first; -1 gives -32767 = 0x8001,
                // written as 0x01 0x80.
                const auto x = static_cast<int16_t>(std::lround(v * 32767));
                s.data.push_back(static_cast<uint8_t>(x & 0xFF));
                s.data.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
            }
        }
    return s;
}

class QmSndTest : public testing::Test {
protected:
    fs::path Dir() const { return qmtest::TempDir(); }
    fs::path Library() const { return Dir() / "lib"; }
    // The resource file of "CSN" id in the folder library.
    fs::path Csn(int32_t id) const
    {
        // The path where the folder library keeps CSN id, in the CSN folder under lib.
        return Library() / "CSN" / qmtest::FolderLibraryWriter::FileName("CSN", id);
    }

    fs::path WriteWav(const std::string& name, const PcmSound& s) const
    {
        const fs::path path = Dir() / name;
        qmtest::WriteFile(path, WavBytes(s));
        return path;
    }

    // Makes "CSN" id from the sound with the given options; the test fails on an error.
    void Make(int32_t id, const PcmSound& s, std::vector<std::string> options = {})
    {
        // make writes straight into the library folder, so the CSN folder must exist first; the
        // input always goes to in.wav, which each call overwrites.
        fs::create_directories(Library() / "CSN");
        std::vector<std::string> args{"make", WriteWav("in.wav", s).string(), Csn(id).string()};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun r = QmSnd(args);
        // ASSERT leaves only Make, and the calling test goes on after a failed make.
        ASSERT_EQ(r.status, 0) << r.err;
    }

    // The WAV file qmsnd wav writes for "CSN" id.
    Bytes Wav(int32_t id, std::vector<std::string> options = {})
    {
        const fs::path out = Dir() / "out.wav";
        std::vector<std::string> args{"wav", Library().string(), std::to_string(id), out.string()};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun r = QmSnd(args);
        EXPECT_EQ(r.status, 0) << r.err;
        Bytes bytes = ReadBytes(out);
        // The WAV is removed after reading, so a later wav that fails leaves nothing behind, and
        // ReadBytes then answers empty bytes.
        fs::remove(out);
        return bytes;
    }
};

TEST_F(QmSndTest, EveryModeFormatAndSeekTableGivesTheInputBack)
{
    int32_t id = 1;
    // Ids advance by 2 for each mode, bits and channels combination; each pair holds the same
    // sound without and with a seek table.
    for (int mode = 0; mode <= 4; ++mode)
        for (uint16_t bits : {8, 16})
            for (uint16_t channels : {1, 2}) {
                // 16-bit stereo over 32767 bytes, so the file stream turns its buffers.
                const size_t frames = channels * bits == 32 ? 8500 + mode : 1500 + mode;
                // Odd modes use 11025 Hz and even modes 44100 Hz.
                const PcmSound s = Sound(channels, bits, mode % 2 ? 11025 : 44100, frames);
                const Bytes expected = WavBytes(s);
                SCOPED_TRACE(testing::Message()
                             << "mode " << mode << ", " << bits << " bits, " << channels << " channels");
                Make(id, s, {"--mode", std::to_string(mode)});
                // The second copy adds a seek point every 1024 and level 99. Both copies must
                // decode to the same WAV, both buffered and with --streamed.
                Make(id + 1, s, {"--mode", std::to_string(mode), "--seek-every", "1024", "--level", "99"});
                for (int32_t made : {id, id + 1}) {
                    EXPECT_EQ(Wav(made), expected);
                    EXPECT_EQ(Wav(made, {"--streamed"}), expected);
                }
                id += 2;
            }
    // One state word per seek point serves mono 8-bit sound.
    const PcmSound mono = Sound(1, 8, 22050, 5000);
    // With --state-width 1 and a seek point every 64, seeking to 4096 must give the input without
    // its first 4096 bytes, which are 4096 one-byte frames.
    Make(100, mono, {"--mode", "4", "--seek-every", "64", "--state-width", "1"});
    EXPECT_EQ(Wav(100), WavBytes(mono));
    PcmSound tail = mono;
    tail.data.erase(tail.data.begin(), tail.data.begin() + 4096);
    EXPECT_EQ(Wav(100, {"--seek", "4096", "--streamed"}), WavBytes(tail));
}

TEST_F(QmSndTest, SeekingGivesTheTailOfTheWholeDecode)
{
    const PcmSound s = Sound(2, 16, 22050, 12000); // 48000 bytes
    // CSN 1 has seek points every 4096; CSN 2 is made without --seek-every.
    Make(1, s, {"--mode", "3", "--seek-every", "4096"});
    Make(2, s, {"--mode", "2"});
    for (int32_t id : {1, 2})
        for (int32_t pos : {0, 4, 4096, 4100, 40000, 47996, 48000}) {
            SCOPED_TRACE(testing::Message() << "CSN " << id << " from " << pos);
            PcmSound tail = s;
            tail.data.erase(tail.data.begin(), tail.data.begin() + pos);
            std::vector<std::string> options{"--seek", std::to_string(pos)};
            // Positions not divisible by 3 are read with --streamed: 4, 4096, 4100, 40000 and
            // 47996 are, while 0 and 48000 are read buffered.
            if (pos % 3 != 0)
                options.push_back("--streamed");
            EXPECT_EQ(Wav(id, options), WavBytes(tail));
        }
}

TEST_F(QmSndTest, ASingleFileLibraryStreamsFromTheResourcesPlaceInTheFile)
{
    const PcmSound first = Sound(1, 8, 22050, 3000);
    const PcmSound second = Sound(2, 16, 22050, 9000); // 36000 bytes
    Make(1, first, {"--seek-every", "512"});
    // With two resources in the library, the packed file holds CSN 2 after CSN 1, so reading CSN 2
    // must start at its own place in the file.
    Make(2, second, {"--mode", "2", "--seek-every", "4096"});
    const fs::path packed = Dir() / "sounds.qmd";
    const ToolRun pack = qmtest::RunTool(RunQmLib, {"pack", Library().string(), packed.string()});
    ASSERT_EQ(pack.status, 0) << pack.err;
    PcmSound tail = second;
    // 8192 is the second seek point of CSN 2, and it is 2048 whole frames of 4 bytes.
    tail.data.erase(tail.data.begin(), tail.data.begin() + 8192);
    for (bool streamed : {true, false}) {
        const fs::path out = Dir() / "out.wav";
        std::vector<std::string> args{"wav", packed.string(), "2", out.string(), "--seek", "8192"};
        if (streamed)
            args.push_back("--streamed");
        ASSERT_EQ(QmSnd(args).status, 0) << streamed;
        EXPECT_EQ(ReadBytes(out), WavBytes(tail)) << streamed;
        // CSN 1, read streamed from the same packed file in the same loop, must still give the
        // whole first sound.
        ASSERT_EQ(QmSnd({"wav", packed.string(), "1", out.string(), "--streamed"}).status, 0);
        EXPECT_EQ(ReadBytes(out), WavBytes(first));
    }
}

TEST_F(QmSndTest, TheOutputIsTheCanonicalWavOfTheInput)
{
    // An input with an extra chunk before the data and odd data: the output drops the chunk
    // and pads the data, counting the pad in the RIFF size.
    Bytes in = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    const Bytes fmt = {'f',  'm',  't', ' ', 16,   0,    0, 0, 1, 0, 1, 0,
                       0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1, 0, 8, 0};
    in.insert(in.end(), fmt.begin(), fmt.end());
    // A data chunk of 3 bytes followed by one pad byte.
    const Bytes data = {'d', 'a', 't', 'a', 3, 0, 0, 0, 0x80, 0x90, 0x70, 0};
    in.insert(in.end(), data.begin(), data.end());
    // Only the low byte of the RIFF size is set, which is enough for this 60-byte file: 60 - 8 =
    // 52.
    in[4] = static_cast<uint8_t>(in.size() - 8);
    qmtest::WriteFile(Dir() / "odd.wav", in);
    fs::create_directories(Library() / "CSN");
    ASSERT_EQ(QmSnd({"make", (Dir() / "odd.wav").string(), Csn(7).string()}).status, 0);
    // The expected RIFF size of 40 counts WAVE (4), the fmt chunk (24) and the data chunk with its
    // pad (12); the LIST chunk is dropped.
    Bytes expected = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E'};
    expected.insert(expected.end(), fmt.begin(), fmt.end());
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(Wav(7), expected);
}

TEST_F(QmSndTest, InfoDescribesTheResource)
{
    Make(3, Sound(2, 16, 44100, 3000), {"--mode", "3", "--seek-every", "1024", "--level", "200"});
    Make(4, Sound(1, 8, 11025, 100), {"--state-width", "1"});
    ToolRun r = QmSnd({"info", Library().string(), "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A length of 12000 is 3000 frames of 4 bytes, and 11 seek points match 12000 / 1024 = 11.7
    // rounded down.
    EXPECT_EQ(r.out, "channels 2\nbits 16\nrate 44100\nmode 3\nstate-width 4\nlevel 200\nlength 12000\n"
                     "seek-points 11\n");
    r = QmSnd({"info", Library().string(), "4"});
    // Options that are not given show their defaults, mode 1 and level 255, and without
    // --seek-every there are no seek points.
    EXPECT_EQ(r.out, "channels 1\nbits 8\nrate 11025\nmode 1\nstate-width 1\nlevel 255\nlength 100\n"
                     "seek-points 0\n");
}

TEST_F(QmSndTest, BadInputIsOneErrorLineAndLeavesNoFile)
{
    const PcmSound good = Sound(1, 8, 22050, 500);
    Make(1, good);
    const Bytes csn = ReadBytes(Csn(1));
    // CSN 2 is the first half of a good CSN, CSN 3 its first 10 bytes, and CSN 4 is empty.
    qmtest::WriteFile(Csn(2), Bytes(csn.begin(), csn.begin() + static_cast<std::ptrdiff_t>(csn.size() / 2)));
    qmtest::WriteFile(Csn(3), Bytes(csn.begin(), csn.begin() + 10));
    qmtest::WriteFile(Csn(4), std::string_view());
    fs::create_symlink(Dir() / "nowhere.csn", Csn(5)); // a file that cannot be read, even by root

    PcmSound adpcm = good;
    Bytes notPcm = WavBytes(adpcm);
    // Byte 20 of the canonical WAV is the format field of the fmt chunk, and 2 there makes make
    // report "not PCM".
    notPcm[20] = 2;
    qmtest::WriteFile(Dir() / "adpcm.wav", notPcm);
    PcmSound odd = good;
    odd.rate = 8000;
    const fs::path oddRate = WriteWav("8000.wav", odd);
    odd = good;
    odd.channels = 3;
    const fs::path threeChannels = WriteWav("3ch.wav", odd);
    const fs::path stereo = WriteWav("stereo.wav", Sound(2, 8, 22050, 100));
    qmtest::WriteFile(Dir() / "text.wav", std::string_view("hello"));
    const std::string goodWav = WriteWav("good.wav", good).string();

    const std::string lib = Library().string();
    const fs::path out = Dir() / "out";
    // Each case names text the message must hold. A seek of 501 lies past the 500 one-byte frames
    // of the good sound, and --seek-every 100 is not a multiple of 64.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"make", (Dir() / "adpcm.wav").string(), out.string()}, "not PCM (format 2)"},
        {{"make", oddRate.string(), out.string()}, "8000 Hz (11025, 22050 or 44100)"},
        {{"make", threeChannels.string(), out.string()}, "3 channels (1 or 2)"},
        {{"make", (Dir() / "text.wav").string(), out.string()}, "not a WAV file"},
        {{"make", (Dir() / "none.wav").string(), out.string()}, "cannot read"},
        {{"make", goodWav, out.string(), "--mode", "5"}, "mode out of range: 5"},
        {{"make", goodWav, out.string(), "--level", "256"}, "level out of range: 256"},
        {{"make", goodWav, out.string(), "--seek-every", "100"},
         "seek-every 100 (a positive multiple of 64)"},
        {{"make", goodWav, out.string(), "--seek-every", "0"}, "seek-every out of range: 0"},
        {{"make", goodWav, out.string(), "--state-width", "2"},
         "state-width 2 (4, or 1 for mono 8-bit sound)"},
        {{"make", stereo.string(), out.string(), "--state-width", "1"},
         "state-width 1 (4, or 1 for mono 8-bit sound)"},
        {{"wav", lib, "9", out.string()}, lib + ": no resource CSN 9"},
        {{"wav", lib, "2", out.string()}, "CSN 2 is damaged or cut short"},
        {{"wav", lib, "2", out.string(), "--streamed"}, "CSN 2 is damaged or cut short"},
        {{"wav", lib, "3", out.string()}, "CSN 3 is damaged or cut short"},
        {{"wav", lib, "1", out.string(), "--seek", "501"},
         "seek position 501 (whole frames of 1 bytes, at most 500)"},
        {{"wav", lib, "1", out.string(), "--speed"}, "unknown option: --speed"},
        {{"info", lib, "3"}, "CSN 3 is damaged or cut short"},
        {{"wav", lib, "4", out.string()}, lib + ": CSN 4 is empty\n"},
        {{"wav", lib, "4", out.string(), "--streamed"}, lib + ": CSN 4 is empty\n"},
        {{"info", lib, "4"}, lib + ": CSN 4 is empty\n"},
        {{"wav", lib, "5", out.string()}, lib + ": CSN 5 cannot be read\n"},
        {{"info", lib, "5"}, lib + ": CSN 5 cannot be read\n"},
        {{"play", lib}, "unknown command: play"},
    };
    for (const Case& c : cases) {
        const ToolRun r = QmSnd(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.err.rfind("qmsnd: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // No failing command, whether make or wav, may leave out behind.
        EXPECT_FALSE(fs::exists(out)) << c.error;
    }
}

} // namespace

} // namespace qm_snd_test
