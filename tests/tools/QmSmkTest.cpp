/*
 * Checks the qmsmk tool through its make, decode, info and show commands, using clips from the
 * shared fixtures. The fixture class writes a clip's frames as indexed PNGs and a sound as a WAV,
 * and Make runs make on them, so every test starts from a clip file built by the tool itself.
 * Decoded pictures and sound are compared with plat::DecodeClipPlainly and with the original
 * inputs. Clips are also read out of a folder library and a packed single-file library. Errors
 * must give status 1, one error line and no output file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/video/VideoReference.h"
#include "tests/support/ClipFixtures.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/PngImage.h"
#include "tools/QmLib.h"
#include "tools/QmSmk.h"

namespace qm_smk_test {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using qmtest::ToolRun;

ToolRun QmSmk(const std::vector<std::string>& args) { return qmtest::RunTool(RunQmSmk, args); }

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class QmSmkTest : public testing::Test {
protected:
    fs::path Dir() const { return qmtest::TempDir(); }

    // Writes the clip's frames as PNG files (palettes of 200 colours, padded with black by
    // the tool) and answers their paths.
    std::vector<std::string> WritePngs(const ClipSource& clip, const std::string& prefix = "frame") const
    {
        std::vector<std::string> paths;
        for (size_t k = 0; k < clip.frames.size(); ++k) {
            // Only the first 200 colours of each frame's palette are written. Each pixel is taken
            // modulo 200 so its index stays inside that palette; a pixel of 215, for example,
            // becomes 15.
            std::vector<PngColor> colors(200);
            for (int i = 0; i < 200; ++i)
                colors[i] = {clip.frames[k].palette[i * 3], clip.frames[k].palette[i * 3 + 1],
                             clip.frames[k].palette[i * 3 + 2]};
            Bytes pixels = clip.frames[k].pixels;
            for (auto& p : pixels)
                p = static_cast<uint8_t>(p % 200);
            // The frame index goes into the name, so frame0.png, frame1.png and so on are passed
            // in order, and a different prefix keeps a second set from overwriting the first.
            const fs::path path = Dir() / (prefix + std::to_string(k) + ".png");
            WriteIndexedPng(path, clip.width, clip.height, pixels, colors);
            paths.push_back(path.string());
        }
        return paths;
    }

    // "make" with the options; the test fails on an error.
    fs::path Make(const ClipSource& clip, std::vector<std::string> options,
                  const std::string& name = "out.smk")
    {
        const fs::path out = Dir() / name;
        // The arguments run in this order: make, the options, the output path, then one PNG per
        // frame.
        std::vector<std::string> args{"make"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(out.string());
        for (const auto& p : WritePngs(clip))
            args.push_back(p);
        const ToolRun r = QmSmk(args);
        // Make returns a path, so it cannot use ASSERT; a failure is recorded and the path is
        // returned anyway.
        EXPECT_EQ(r.status, 0) << r.err;
        return out;
    }

    // Every call writes the same in.wav, so the clip must be made before another sound is written.
    fs::path WriteWav(const PcmSound& s) const
    {
        const fs::path path = Dir() / "in.wav";
        qmtest::WriteFile(path, WavBytes(s));
        return path;
    }
};

TEST_F(QmSmkTest, DecodeGivesThePlainDecodesPicturesAndSamples)
{
    const ClipSource clip = qmtest::ClipWithEveryBlockKind(24, 16, 4);
    for (bool raw : {false, true})
        for (uint16_t bits : {8, 16}) {
            // The trace names the raw and bits pair, so a failure points to one of the four clips.
            SCOPED_TRACE(testing::Message() << raw << ' ' << bits);
            const PcmSound sound = qmtest::ClipSound(2, bits, 22050, 9000);
            std::vector<std::string> options{"--fps", "15", "--wav", WriteWav(sound).string()};
            if (raw)
                options.push_back("--raw-audio");
            const fs::path smk = Make(clip, options);
            const fs::path rgb = Dir() / "out.rgb";
            const fs::path pcm = Dir() / "out.pcm";
            const ToolRun r = QmSmk({"decode", smk.string(), rgb.string(), pcm.string()});
            ASSERT_EQ(r.status, 0) << r.err;
            const auto plain = plat::DecodeClipPlainly(smk);
            ASSERT_TRUE(plain);
            Bytes expected;
            // The expected RGB file is every frame's pixels in order, with each index replaced by
            // the three bytes at 3 × index in that frame's palette from the plain decode.
            for (int k = 0; k < plain->frames; ++k)
                for (uint8_t p : plain->pictures[k])
                    expected.insert(expected.end(), {plain->palettes[k][p * 3], plain->palettes[k][p * 3 + 1],
                                                     plain->palettes[k][p * 3 + 2]});
            EXPECT_EQ(ReadBytes(rgb), expected);
            // Track 1 of the plain decode and the bytes given to make must both match the PCM
            // output, so the sound comes back unchanged with or without --raw-audio.
            EXPECT_EQ(ReadBytes(pcm), plain->sound[1]);
            EXPECT_EQ(ReadBytes(pcm), sound.data);
        }
}

TEST_F(QmSmkTest, InfoShowsSizeFramesTimeAndTracks)
{
    const ClipSource clip = qmtest::ClipWithEveryBlockKind(8, 12, 3);
    const fs::path silent = Make(clip, {"--fps", "30"}, "silent.smk");
    ToolRun r = QmSmk({"info", silent.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // With --fps 30, info reports a frame-time of 33330; the clip made without --fps below reports
    // 100000.
    EXPECT_EQ(r.out, "width 8\nheight 12\nframes 3\nframe-time 33330\n");
    const fs::path sound =
        Make(clip, {"--wav", WriteWav(qmtest::ClipSound(1, 16, 11025, 100)).string()}, "sound.smk");
    r = QmSmk({"info", sound.string()});
    // A clip with sound adds one track line, here track 1 followed by 11025, 1 and 16.
    EXPECT_EQ(r.out, "width 8\nheight 12\nframes 3\nframe-time 100000\ntrack 1 11025 1 16\n");
    // A clip without sound gives an empty sound file.
    const fs::path pcm = Dir() / "none.pcm";
    ASSERT_EQ(QmSmk({"decode", silent.string(), (Dir() / "x.rgb").string(), pcm.string()}).status, 0);
    // decode still creates the PCM file when the clip has no track to fill it.
    EXPECT_TRUE(fs::exists(pcm));
    EXPECT_EQ(fs::file_size(pcm), 0u);
}

TEST_F(QmSmkTest, ShowGoesToAFrameAndWritesItWithTheClipsPalette)
{
    const ClipSource clip = qmtest::ClipWithEveryBlockKind(16, 8, 5);
    const fs::path smk = Make(clip, {});
    // The frames are visited out of order, so each show has to reach its own frame.
    for (int n : {4, 1, 3, 0}) { // counted from 0
        SCOPED_TRACE(n);
        const fs::path png = Dir() / "shown.png";
        const ToolRun r = QmSmk({"show", smk.string(), "--frame", std::to_string(n), png.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const IndexedImage image = ReadIndexedPng(png);
        ASSERT_EQ(image.palette.size(), 256u);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            ASSERT_EQ(image.pixels[i], clip.frames[n].pixels[i] % 200) << i;
        // The red of palette entry 5 comes from byte 15 = 5 × 3 of the frame's palette, passed
        // through qmtest::ShownColor.
        EXPECT_EQ(image.palette[5].r, qmtest::ShownColor(clip.frames[n].palette[15]));
        EXPECT_EQ(image.palette[250], (PngColor{0, 0, 0})); // padded with black
    }
}

TEST_F(QmSmkTest, AClipInAFolderOrSingleFileLibraryPlaysLikeItsFile)
{
    const ClipSource clip = qmtest::ClipWithEveryBlockKind(8, 8, 3);
    const fs::path lib = Dir() / "lib";
    fs::create_directories(lib / "SMK");
    // The clip is made straight into the folder library under SMK, using the file name the library
    // writer gives SMK 1701.
    const fs::path smk = Make(clip, {"--wav", WriteWav(qmtest::ClipSound(1, 8, 11025, 500)).string()},
                              "lib/SMK/" + qmtest::FolderLibraryWriter::FileName("SMK", 1701));
    const fs::path packed = Dir() / "clips.qmd";
    // qmlib pack then puts the same folder into one .qmd file.
    ASSERT_EQ(qmtest::RunTool(RunQmLib, {"pack", lib.string(), packed.string()}).status, 0);
    // Runs decode on the given source, writing a.rgb and a.pcm, and answers the RGB bytes; the PCM
    // is not compared.
    auto decode = [&](std::vector<std::string> source) {
        std::vector<std::string> args{"decode"};
        args.insert(args.end(), source.begin(), source.end());
        args.push_back((Dir() / "a.rgb").string());
        args.push_back((Dir() / "a.pcm").string());
        const ToolRun r = QmSmk(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadBytes(Dir() / "a.rgb");
    };
    const Bytes fromFile = decode({smk.string()});
    ASSERT_FALSE(fromFile.empty());
    // Both library forms, given --lib and the id 1701, must give the same pictures as the clip
    // file.
    EXPECT_EQ(decode({"--lib", lib.string(), "1701"}), fromFile);
    EXPECT_EQ(decode({"--lib", packed.string(), "1701"}), fromFile);
}

TEST_F(QmSmkTest, ErrorsAreOneLineAndLeaveNoFile)
{
    const ClipSource clip = qmtest::ClipWithEveryBlockKind(8, 8, 2);
    const fs::path smk = Make(clip, {});
    // A single 12 × 8 frame named wide0.png, whose size differs from the 8 × 8 clip.
    const auto pngs = WritePngs(qmtest::ClipWithEveryBlockKind(12, 8, 1), "wide");
    const std::string out = (Dir() / "made.smk").string();
    // Messages ending in a newline also prove that nothing follows them. In make the first PNG
    // sets the size, so the wide frame followed by an 8 × 8 frame fails. Frames count from 0, so
    // frame 2 of a two-frame clip is out of range.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "qmsmk: usage: "},
        {{"play"}, "qmsmk: unknown command: play\n"},
        {{"make", "--fps", "0", out, pngs[0]}, "qmsmk: fps out of range: 0\n"},
        {{"make", "--fps", "101", out, pngs[0]}, "qmsmk: fps out of range: 101\n"},
        {{"make", out, pngs[0], WritePngs(clip)[0]}, "every frame must be 12 x 8"},
        {{"info", (Dir() / "missing.smk").string()}, "cannot play the clip"},
        {{"decode", smk.string(), out, "--track", "2"}, "qmsmk: the clip has no track 2\n"},
        {{"show", smk.string(), "--frame", "2", out}, "qmsmk: frame out of range: 2\n"},
        {{"show", smk.string(), "--frame", "-1", out}, "qmsmk: frame out of range: -1\n"},
        {{"info", "--lib", (Dir() / "nolib").string(), "5"}, "cannot open the library"},
        // The pictures are not written when the sound cannot be.
        {{"decode", smk.string(), out, (Dir() / "nowhere" / "out.pcm").string()},
         "qmsmk: " + (Dir() / "nowhere" / "out.pcm").string() + ": cannot write\n"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.empty() ? "" : args[0]);
        const ToolRun r = QmSmk(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        // out is the output path in every case that writes, so no failing command may leave it
        // behind.
        EXPECT_FALSE(fs::exists(out));
    }
}

} // namespace

} // namespace qm_smk_test
