/*
 * Tests the decoding of frame strips. A block holds a 16-bit count and a table of 12-byte records,
 * giving each frame's width, height and offset. Each frame's coded image is decoded in 8 x 8 tiles
 * into a bitmap given as pixel rows, either top-down or bottom-up. The helpers build test pictures
 * and bitmaps of exact size, filled with 0xEE, so that a pixel left untouched can be detected. The
 * tests cover a null block, index ranges, both row orders, clipping, the updated rectangle,
 * damaged tables and truncated blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/resources/FrameStrip.h"
#include "tests/support/BitWriter.h"
#include "tests/support/CodecFixtures.h"
#include "tests/support/FrameStripFixtures.h"
#include "tests/support/RleFixtures.h"

namespace frame_strip_test {

using qmtest::BlockOf;
using qmtest::CodedFrame;
using qmtest::MakeFrameStrip;

namespace {

// A picture whose pixel (x, y) is (x * 7 + y * 3) % 251, rows top-down.
std::vector<uint8_t> Picture(int width, int height, int seed = 0)
{
    // A seed shifts every pixel so that two frames of the same size differ.
    std::vector<uint8_t> p(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>((x * 7 + y * 3 + seed) % 251);
    return p;
}

// A bitmap with rows exactly as wide as the picture, so that stray writes are caught.
struct Bitmap {
    int width, height;
    bool bottomUp;
    std::vector<uint8_t> pixels;
    // The fill value marks every pixel that no decode has written.
    Bitmap(int w, int h, bool up = false, uint8_t fill = 0xEE)
        : width(w), height(h), bottomUp(up), pixels(static_cast<size_t>(w * h), fill)
    {
    }
    PixelRows Rows() { return {pixels.data(), width, height, width, bottomUp}; }
    uint8_t At(int x, int y) const
    {
        // Bottom-up bitmaps store picture row y at row height - 1 - y. At hides this, so checks
        // use picture coordinates.
        return pixels[static_cast<size_t>((bottomUp ? height - 1 - y : y) * width + x)];
    }
    // The picture as top-down rows.
    std::vector<uint8_t> TopDown() const
    {
        std::vector<uint8_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(At(x, y));
        return out;
    }
};

// Little-endian bytes, used to overwrite a frame's 32-bit offset field.
std::vector<uint8_t> Le32(uint32_t v)
{
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

} // namespace

TEST(FrameStrip, NullBlockAnswersNoBlockToEveryOperation)
{
    // Without a block every call answers kNoBlock. GetFrameSize also clears the size it was
    // passed.
    CFrameStrip strip(nullptr);
    EXPECT_EQ(strip.GetStatus(), CFrameStrip::kNoBlock);
    EXPECT_EQ(strip.GetFrameCount(), 0);
    CPoint size(5, 5);
    EXPECT_EQ(strip.GetFrameSize(size, 0), CFrameStrip::kNoBlock);
    EXPECT_EQ(size, CPoint(0, 0));
    Bitmap bmp(8, 8);
    EXPECT_EQ(strip.DecodeFrame(bmp.Rows(), 0, nullptr), CFrameStrip::kNoBlock);
}

TEST(FrameStrip, FrameSizesAndRange)
{
    CFrameStrip strip(
        BlockOf(MakeFrameStrip({CodedFrame(5, 3, Picture(5, 3)), CodedFrame(9, 17, Picture(9, 17))})));
    ASSERT_EQ(strip.GetFrameCount(), 2);
    CPoint size;
    EXPECT_EQ(strip.GetFrameSize(size, 1), CFrameStrip::kOk);
    EXPECT_EQ(size, CPoint(9, 17));
    // An index out of range also clears the size, as it did for 5 x 5 above.
    EXPECT_EQ(strip.GetFrameSize(size, 2), CFrameStrip::kOutOfRange);
    EXPECT_EQ(size, CPoint(0, 0));
    EXPECT_EQ(strip.GetFrameSize(size, -1), CFrameStrip::kOutOfRange);
    Bitmap bmp(9, 17);
    EXPECT_EQ(strip.DecodeFrame(bmp.Rows(), 2, nullptr), CFrameStrip::kOutOfRange);
}

TEST(FrameStrip, DecodesEachFrameTopDownAndBottomUp)
{
    const std::vector<uint8_t> a = Picture(13, 11, 1), b = Picture(20, 6, 2);
    CFrameStrip strip(BlockOf(MakeFrameStrip({CodedFrame(13, 11, a), CodedFrame(20, 6, b)})));
    // The same coded frames must give the same picture in either row order.
    for (bool up : {false, true}) {
        Bitmap first(13, 11, up), second(20, 6, up);
        EXPECT_EQ(strip.DecodeFrame(first.Rows(), 0, nullptr), CFrameStrip::kOk);
        EXPECT_EQ(strip.DecodeFrame(second.Rows(), 1, nullptr), CFrameStrip::kOk);
        EXPECT_EQ(first.TopDown(), a) << "bottom-up " << up;
        EXPECT_EQ(second.TopDown(), b) << "bottom-up " << up;
    }
}

TEST(FrameStrip, LargerFrameIsClippedToTheBitmap)
{
    // A 20x20 frame decoded into a 12x9 bitmap: its top-left part, nothing outside.
    const std::vector<uint8_t> big = Picture(20, 20, 3);
    CFrameStrip strip(BlockOf(MakeFrameStrip({CodedFrame(20, 20, big)})));
    for (bool up : {false, true}) {
        Bitmap bmp(12, 9, up);
        CRect updated;
        EXPECT_EQ(strip.DecodeFrame(bmp.Rows(), 0, &updated), CFrameStrip::kOk);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(bmp.At(x, y), big[static_cast<size_t>(y * 20 + x)]) << x << "," << y;
        // The 12 x 9 bitmap touches tiles at x 0 and 8 and at y 0 and 8. The rectangle (top, left,
        // bottom, right) therefore covers whole tiles out to 16, past the bitmap.
        EXPECT_EQ(updated, CRect(0, 0, 16, 16)); // the tiles that reached the bitmap
    }
}

TEST(FrameStrip, MaskedDecodeLeavesZeroFillsAndReportsTheTilesWritten)
{
    // 16x16: tiles in order (0,0) (8,0) (0,8) (8,8) by column. Two zero fills are skipped.
    qmtest::BitWriter w;
    // With a rectangle passed, zero-filled tiles are left as they were, and only the tile filled
    // with 5 is written and reported: top 0, left 8, bottom 8, right 16.
    w.Fill(0, 1).Fill(5).Fill(0);
    CFrameStrip strip(BlockOf(MakeFrameStrip({{16, 16, qmtest::MakeImage(256, std::nullopt, w.Bytes())}})));
    Bitmap bmp(16, 16);
    CRect updated;
    ASSERT_EQ(strip.DecodeFrame(bmp.Rows(), 0, &updated), CFrameStrip::kOk);
    EXPECT_EQ(bmp.At(0, 0), 0xEE);
    EXPECT_EQ(bmp.At(0, 8), 0xEE);
    EXPECT_EQ(bmp.At(8, 0), 5);
    EXPECT_EQ(bmp.At(8, 8), 0xEE);
    EXPECT_EQ(updated, CRect(0, 8, 8, 16));

    // Without a rectangle every tile is written.
    Bitmap whole(16, 16);
    ASSERT_EQ(strip.DecodeFrame(whole.Rows(), 0, nullptr), CFrameStrip::kOk);
    EXPECT_EQ(whole.At(0, 0), 0);
}

TEST(FrameStrip, DamagedTableIsCheckedAgainstTheBlock)
{
    const std::vector<uint8_t> good =
        MakeFrameStrip({CodedFrame(8, 8, Picture(8, 8)), CodedFrame(8, 8, Picture(8, 8, 9))});
    // A count of 30000 keeps only the records that lie inside the block.
    const auto fit = static_cast<int16_t>((good.size() - 2) / 12);
    struct Case {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;
        int16_t count;
        int16_t frame1;
    };
    // 0x30 0x75 is a count of 30000, which is cut to the records that fit, so frame 1 still
    // decodes. A negative count gives no frames.
    const Case cases[] = {
        {"count past the block", 0, {0x30, 0x75}, fit, CFrameStrip::kOk},
        {"negative count", 0, {0xFF, 0xFF}, 0, CFrameStrip::kOutOfRange},
        {"negative width", 14, {0xFF, 0xFF}, 2, CFrameStrip::kDamaged},
        {"negative height", 16, {0x00, 0x80}, 2, CFrameStrip::kDamaged},
        {"offset past the end", 18, {0xFF, 0xFF, 0xFF, 0x7F}, 2, CFrameStrip::kDamaged},
        {"offset leaving no header", 18, Le32(static_cast<uint32_t>(good.size() - 4)), 2,
         CFrameStrip::kDamaged},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> bytes = good;
        // Each case patches one field of an otherwise valid strip.
        std::memcpy(bytes.data() + k.at, k.bytes.data(), k.bytes.size());
        CFrameStrip strip(BlockOf(bytes));
        EXPECT_EQ(strip.GetFrameCount(), k.count) << k.name;
        Bitmap bmp(8, 8);
        const int16_t result = strip.DecodeFrame(bmp.Rows(), 1, nullptr);
        EXPECT_EQ(result, k.frame1) << k.name;
        if (k.frame1 == CFrameStrip::kDamaged) {
            // Any frame judged damaged must leave the bitmap wholly untouched.
            EXPECT_EQ(bmp.At(0, 0), 0xEE) << k.name << ": a damaged frame draws nothing";
        }
    }
}

TEST(FrameStrip, TruncatedStripsNeverReadOrWriteOutside)
{
    const std::vector<uint8_t> good =
        MakeFrameStrip({CodedFrame(11, 9, Picture(11, 9)), CodedFrame(7, 13, Picture(7, 13, 4))});
    // Every length from empty to whole is tried, so the cut falls inside the count, the table and
    // each coded frame.
    for (size_t n = 0; n <= good.size(); ++n) {
        CFrameStrip strip(
            BlockOf(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(n))));
        for (int32_t i = 0; i < strip.GetFrameCount(); ++i) {
            CPoint size;
            strip.GetFrameSize(size, i);
            // A 9 x 9 bitmap (smaller than either frame) with guard bytes on each side: a
            // write outside it changes them.
            constexpr size_t kGuard = 64;
            std::vector<uint8_t> buffer(kGuard + 9 * 9 + kGuard, 0xA5);
            // Frame 1 is decoded bottom-up, so both row orders meet truncated data.
            const PixelRows rows{buffer.data() + kGuard, 9, 9, 9, i == 1};
            CRect updated;
            // The results are ignored. Only the guard bytes and the reported tiles are checked,
            // for both the plain and the rectangle decode.
            strip.DecodeFrame(rows, i, nullptr);
            strip.DecodeFrame(rows, i, &updated);
            const auto untouched = [](auto from, auto to) {
                return std::all_of(from, to, [](uint8_t b) { return b == 0xA5; });
            };
            ASSERT_TRUE(untouched(buffer.begin(), buffer.begin() + kGuard)) << n << " bytes, frame " << i;
            ASSERT_TRUE(untouched(buffer.end() - kGuard, buffer.end())) << n << " bytes, frame " << i;
            // The tiles written are tiles of the bitmap, the four 8 x 8 tiles that cover it
            // (none written: 30000, 30000, 0, 0).
            if (updated.GetTop() != 30000) {
                EXPECT_GE(updated.GetTop(), 0) << n << " bytes, frame " << i;
                EXPECT_GE(updated.GetLeft(), 0) << n << " bytes, frame " << i;
                EXPECT_LE(updated.GetBottom(), 16) << n << " bytes, frame " << i;
                EXPECT_LE(updated.GetRight(), 16) << n << " bytes, frame " << i;
            }
        }
    }
}

TEST(FrameStrip, LoadHandsBackTheOldBlock)
{
    CFrameStrip strip(BlockOf(MakeFrameStrip({CodedFrame(8, 8, Picture(8, 8))})));
    // Load hands back the block it held. Loading null leaves no block, and loading the old one
    // back restores its frames.
    std::unique_ptr<CMemory> old = strip.Load(nullptr);
    ASSERT_TRUE(old);
    EXPECT_EQ(strip.GetStatus(), CFrameStrip::kNoBlock);
    EXPECT_EQ(strip.GetFrameCount(), 0);
    strip.Load(std::move(old));
    EXPECT_EQ(strip.GetFrameCount(), 1);
}

} // namespace frame_strip_test
