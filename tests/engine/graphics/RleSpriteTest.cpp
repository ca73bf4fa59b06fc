#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/framework/Memory.h"
#include "engine/graphics/RleCelCache.h"
#include "engine/graphics/RleSprite.h"
#include "tests/support/RleFixtures.h"

using qmtest::MakeRls;
using qmtest::RleCelSpec;

namespace {

// A bitmap whose rows are exactly its width, so that any write outside it is caught by the
// address sanitizer; rows are stored top-down or bottom-up.
struct Canvas {
    int width;
    int height;
    bool bottomUp;
    std::vector<uint8_t> pixels;
    Canvas(int w, int h, uint8_t background = 0xEE, bool up = false)
        : width(w), height(h), bottomUp(up), pixels(static_cast<size_t>(w * h), background)
    {
    }
    PixelRows Rows() { return {pixels.data(), width, height, width, bottomUp}; }
    uint8_t At(int x, int y) const
    {
        const int stored = bottomUp ? height - 1 - y : y;
        return pixels[static_cast<size_t>(stored * width + x)];
    }
    // Row y as text of two-digit hex values, '..' for the background, for readable failures.
    std::string Row(int y, uint8_t background = 0xEE) const
    {
        std::string s;
        for (int x = 0; x < width; ++x) {
            char b[4];
            snprintf(b, sizeof b, "%02X", At(x, y));
            s += At(x, y) == background ? ".." : b;
            if (x + 1 < width)
                s += ' ';
        }
        return s;
    }
};

void Draw(const std::vector<uint8_t>& rls, int32_t cel, Canvas& canvas, int top, int left,
          const RleDrawOptions& options = {})
{
    const RleCelTable table(rls.data(), rls.size());
    DrawRleCelPixels(table, cel, canvas.Rows(), top, left, options);
}

// A repeatable stream of numbers below n, so that the random cels are the same on every run.
class Numbers {
public:
    explicit Numbers(uint32_t seed, int shift = 8) : state_(seed), shift_(shift) {}
    uint32_t operator()(uint32_t n)
    {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> shift_) % n;
    }

private:
    uint32_t state_;
    int shift_;
};

// Draws as the game does: from the decoded cel kept with the block (decoded at the first draw).
void DrawCached(CMemory& block, int32_t cel, Canvas& canvas, int top, int left, const RleDrawOptions& options)
{
    const CMemoryLock locked(&block);
    const RleCelTable table(locked.Data(), locked.Size());
    DrawRleCelCached(block, table, cel, canvas.Rows(), top, left, options);
}

// One cel of a single row.
std::vector<uint8_t> OneRow(int16_t width, std::vector<uint8_t> runs)
{
    return MakeRls({{1, width, std::move(runs)}});
}

// A 4x4 cel whose pixel (x, y) is 0x10 * (y + 1) + x + 1, one literal run per row.
std::vector<uint8_t> Numbered4x4()
{
    RleCelSpec cel{4, 4, {}};
    for (int y = 0; y < 4; ++y) {
        cel.runs.push_back(0x83);
        for (int x = 0; x < 4; ++x)
            cel.runs.push_back(static_cast<uint8_t>(0x10 * (y + 1) + x + 1));
    }
    return MakeRls({cel});
}

} // namespace

TEST(RleSprite, RunLengthsAtTheirLimits)
{
    // 0x7F repeats 128 times; 0x80 is one literal byte; 0xFF is 128 literal bytes.
    std::vector<uint8_t> runs{0x7F, 5, 0x80, 9, 0xFF};
    for (int i = 0; i < 128; ++i)
        runs.push_back(static_cast<uint8_t>(i));
    Canvas c(257, 1);
    Draw(OneRow(257, runs), 0, c, 0, 0);
    for (int x = 0; x < 128; ++x)
        ASSERT_EQ(c.At(x, 0), 5) << x;
    EXPECT_EQ(c.At(128, 0), 9);
    for (int x = 0; x < 128; ++x)
        ASSERT_EQ(c.At(129 + x, 0), x) << x;
}

TEST(RleSprite, TransparencyTestsOnlyTheFirstByteOfALiteralRun)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> runs;
        int32_t transparent;
        std::string expected;
    };
    const Case cases[] = {
        {"literal starting with the key is skipped whole", {0x82, 0, 7, 7}, 0, ".. .. .."},
        {"literal with the key inside is written whole", {0x82, 7, 0, 7}, 0, "07 00 07"},
        {"repeat of the key is skipped", {0x02, 0}, 0, ".. .. .."},
        {"repeat of another colour is written", {0x02, 3}, 0, "03 03 03"},
        {"no transparent colour writes index 0", {0x82, 0, 7, 7}, -1, "00 07 07"},
        {"a key of 200 skips only 200", {0x00, 200, 0x81, 0, 200}, 200, ".. 00 C8"},
    };
    for (const Case& k : cases) {
        Canvas c(3, 1);
        RleDrawOptions o;
        o.transparent = k.transparent;
        Draw(OneRow(3, k.runs), 0, c, 0, 0, o);
        EXPECT_EQ(c.Row(0), k.expected) << k.name;
    }
}

TEST(RleSprite, ClipsColumnsAgainstTheClipRectangle)
{
    const std::vector<uint8_t> rls = Numbered4x4();
    struct Case {
        const char* name;
        int left;
        bool mirror;
        std::string row0;
    };
    // Clip columns 3..6 of a 10-wide canvas.
    const Case cases[] = {
        {"3 pixels left of the clip loses its first 3 columns", 0, false, ".. .. .. 14 .. .. .. .. .. .."},
        {"passing the clip's right keeps the columns before it", 5, false, ".. .. .. .. .. 11 12 .. .. .."},
        {"inside the clip is whole", 3, false, ".. .. .. 11 12 13 14 .. .. .."},
        {"mirrored, clipped on the left", 0, true, ".. .. .. 11 .. .. .. .. .. .."},
        {"mirrored, clipped on the right", 5, true, ".. .. .. .. .. 14 13 .. .. .."},
    };
    for (const Case& k : cases) {
        Canvas c(10, 4);
        const CRect clip(0, 3, 4, 7);
        RleDrawOptions o;
        o.clip = &clip;
        o.mirror = k.mirror;
        Draw(rls, 0, c, 0, k.left, o);
        EXPECT_EQ(c.Row(0), k.row0) << k.name;
    }
}

TEST(RleSprite, MirroredRowIsWrittenRightToLeft)
{
    Canvas c(6, 1);
    RleDrawOptions o;
    o.mirror = true;
    Draw(OneRow(4, {0x83, 1, 2, 3, 4}), 0, c, 0, 1, o);
    EXPECT_EQ(c.Row(0), ".. 04 03 02 01 ..");
}

TEST(RleSprite, RowsAreClippedAtTheClipTopAndBottom)
{
    const std::vector<uint8_t> rls = Numbered4x4();
    Canvas c(4, 8);
    const CRect clip(3, 0, 5, 4); // rows 3 and 4
    RleDrawOptions o;
    o.clip = &clip;
    Draw(rls, 0, c, 1, 0, o); // cel rows 0..3 land on rows 1..4
    EXPECT_EQ(c.Row(1), ".. .. .. ..");
    EXPECT_EQ(c.Row(2), ".. .. .. ..");
    EXPECT_EQ(c.Row(3), "31 32 33 34"); // the first row at or below clip.top
    EXPECT_EQ(c.Row(4), "41 42 43 44"); // clip.bottom - 1 is drawn
    EXPECT_EQ(c.Row(5), ".. .. .. ..");
}

TEST(RleSprite, BottomUpAndTopDownGiveTheSamePicture)
{
    const std::vector<uint8_t> rls = Numbered4x4();
    for (bool mirror : {false, true}) {
        Canvas down(7, 6, 0xEE, false), up(7, 6, 0xEE, true);
        RleDrawOptions o;
        o.mirror = mirror;
        Draw(rls, 0, down, 1, 2, o);
        Draw(rls, 0, up, 1, 2, o);
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(up.Row(y), down.Row(y)) << "row " << y << " mirror " << mirror;
        EXPECT_EQ(down.Row(1), mirror ? ".. .. 14 13 12 11 .." : ".. .. 11 12 13 14 ..");
    }
}

TEST(RleSprite, PriorityMaskWritesOnlyWhereTheMaskIsGreater)
{
    std::vector<uint8_t> maskBytes(4 * 2, 10);
    maskBytes[1] = 200; // one high mask byte in row 0
    const PixelRows mask{maskBytes.data(), 4, 2, 4, false};
    const std::vector<uint8_t> rls = MakeRls({{2, 4, {0x81, 0, 6, 0x01, 7, 0x83, 1, 2, 3, 4}}});
    struct Case {
        int16_t priority;
        std::string row0, row1;
    };
    const Case cases[] = {
        {10, ".. 06 .. ..", ".. .. .. .."}, // only where the mask exceeds 10
        {9, "00 06 07 07", "01 02 03 04"},  // every pixel
        {-1, "00 06 07 07", "01 02 03 04"},
    };
    for (const Case& k : cases) {
        Canvas c(4, 2);
        RleDrawOptions o;
        o.mask = &mask;
        o.priority = k.priority;
        Draw(rls, 0, c, 0, 0, o);
        EXPECT_EQ(c.Row(0), k.row0) << k.priority;
        EXPECT_EQ(c.Row(1), k.row1) << k.priority;
    }
}

TEST(RleSprite, DrawsOnlyInsideTheDestinationWhateverTheClipSays)
{
    const std::vector<uint8_t> rls = Numbered4x4();
    const CRect huge(-1000, -1000, 1000, 1000);
    RleDrawOptions o;
    o.clip = &huge;
    for (bool mirror : {false, true})
        for (int top : {-3, -1, 0, 2, 3})
            for (int left : {-3, -1, 0, 2, 3}) {
                Canvas c(3, 3);
                o.mirror = mirror;
                Draw(rls, 0, c, top, left, o); // the sanitizer catches a stray write
                const int x = mirror ? left + 3 : left;
                if (top >= 0 && top < 3 && x >= 0 && x < 3) {
                    EXPECT_EQ(c.At(x, top), 0x11) << top << "," << left << " mirror " << mirror;
                }
            }
}

TEST(RleSprite, ARowClaimingMoreThanTheWidthDrawsOnlyTheWidth)
{
    // Width 3, but each row's runs cover 5 pixels.
    const std::vector<uint8_t> rls = MakeRls({{2, 3, {0x04, 8, 0x84, 1, 2, 3, 4, 5}}});
    for (bool mirror : {false, true}) {
        Canvas c(5, 2);
        RleDrawOptions o;
        o.mirror = mirror;
        Draw(rls, 0, c, 0, 1, o);
        EXPECT_EQ(c.Row(0), ".. 08 08 08 ..") << mirror;
        EXPECT_EQ(c.Row(1), mirror ? ".. 03 02 01 .." : ".. 01 02 03 ..");
    }
}

TEST(RleSprite, DamagedCelTableDrawsNothing)
{
    const std::vector<uint8_t> good = MakeRls({{1, 2, {0x01, 9}}});
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        bool wide; // 32-bit field, else 16-bit
        int32_t cel;
    };
    const Case cases[] = {
        {"index past the count", 0, 1, false, 1},
        {"negative index", 0, 1, false, -1},
        {"count larger than the table", 0, 50, false, 1},
        {"negative height", 2, 0xFFFF, false, 0},
        {"negative width", 4, 0xFFFE, false, 0},
        {"offset past the end", 6, 1000, true, 0},
        {"length past the end", 10, 3, true, 0},
        {"offset and length wrapping", 6, 0xFFFFFFFF, true, 0},
        {"empty run data", 10, 0, true, 0},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> rls = good;
        if (k.wide)
            qmtest::PutBe32(rls, k.at, k.value);
        else
            qmtest::PutBe16(rls, k.at, static_cast<uint16_t>(k.value));
        Canvas c(4, 4);
        Draw(rls, k.cel, c, 0, 0);
        EXPECT_EQ(c.pixels, Canvas(4, 4).pixels) << k.name;
    }
    // Truncated resources: every length from nothing up to the last byte.
    for (size_t n = 0; n < good.size(); ++n) {
        const RleCelTable table(good.data(), n);
        Canvas c(4, 4);
        DrawRleCelPixels(table, 0, c.Rows(), 0, 0, {});
        EXPECT_EQ(c.At(0, 0), 0xEE) << n;
    }
}

TEST(RleSprite, RunDataEndingEarlyStopsTheCel)
{
    // Two rows of width 2, but the data end after the first row and one byte.
    const std::vector<uint8_t> rls = MakeRls({{2, 2, {0x01, 4, 0x81, 5}}});
    Canvas c(2, 2);
    Draw(rls, 0, c, 0, 0);
    EXPECT_EQ(c.Row(0), "04 04");
    EXPECT_EQ(c.Row(1), ".. ..");
}

TEST(RleSprite, RowOffsetsFollowTheCoveredWidth)
{
    // Width 3: row 0 ends in the middle of a run (2 + 2 pixels), row 1 is one repeat run.
    const std::vector<uint8_t> rls = MakeRls({{3, 3, {0x01, 1, 0x01, 2, 0x02, 3, 0x82, 4, 5, 6}}});
    const RleCelTable table(rls.data(), rls.size());
    std::vector<uint32_t> offsets;
    ASSERT_TRUE(BuildRleRowOffsets(table, 0, offsets));
    const uint32_t o = 2 + 12;
    EXPECT_EQ(offsets, (std::vector<uint32_t>{o, o + 4, o + 6, o + 10}));

    // Data ending early: the rows left start at the end.
    std::vector<uint8_t> cut = MakeRls({{3, 3, {0x02, 1}}});
    const RleCelTable cutTable(cut.data(), cut.size());
    ASSERT_TRUE(BuildRleRowOffsets(cutTable, 0, offsets));
    EXPECT_EQ(offsets, (std::vector<uint32_t>{o, o + 2, o + 2, o + 2}));

    EXPECT_FALSE(BuildRleRowOffsets(table, 1, offsets));
    EXPECT_TRUE(offsets.empty());
}

// A large cel takes the plain draw's own way (whole moves that may pass a run's end). It must
// draw what the pixel-by-pixel way draws (here: behind a mask that lets every pixel through),
// for runs of every length, rows whose last run passes the width, and data cut anywhere, and
// leave the pixels beside the cel as they were.
TEST(RleSprite, ThePlainDrawOfALargeCelMatchesThePixelByPixelDraw)
{
    constexpr int16_t kWidth = 301;
    constexpr int16_t kHeight = 24;
    Numbers next(12345, 16);
    qmtest::RleCelSpec cel{kHeight, kWidth, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth;) {
            const int n = static_cast<int>(next(y % 3 == 0 ? 128 : 20)) + 1; // some rows long runs
            if (next(2) == 0) {
                cel.runs.push_back(static_cast<uint8_t>(n - 1));
                cel.runs.push_back(static_cast<uint8_t>(next(256)));
            } else {
                cel.runs.push_back(static_cast<uint8_t>(127 + n));
                for (int i = 0; i < n; ++i)
                    cel.runs.push_back(static_cast<uint8_t>(next(256)));
            }
            x += n; // the last run of a row may pass the width
        }
    }
    const std::vector<uint8_t> whole = MakeRls({cel});
    constexpr int kMargin = 19; // background on every side of the cel
    constexpr int kCanvasWidth = kWidth + 2 * kMargin;
    constexpr int kCanvasHeight = kHeight + 2 * kMargin;
    Canvas open(kCanvasWidth, kCanvasHeight, 0xFF);
    RleDrawOptions masked;
    const PixelRows maskRows = open.Rows();
    masked.mask = &maskRows;
    for (size_t length = 0;; length = std::min(length + (length < 400 ? 1 : 97), cel.runs.size())) {
        // The resource ends where the data do, so that a read past them is caught.
        std::vector<uint8_t> rls(whole.begin(),
                                 whole.end() - static_cast<ptrdiff_t>(cel.runs.size() - length));
        qmtest::PutBe32(rls, 10, static_cast<uint32_t>(length));
        Canvas plain(kCanvasWidth, kCanvasHeight);
        Canvas reference(kCanvasWidth, kCanvasHeight);
        Draw(rls, 0, plain, kMargin, kMargin);
        Draw(rls, 0, reference, kMargin, kMargin, masked);
        ASSERT_TRUE(plain.pixels == reference.pixels) << length;
        if (length == cel.runs.size())
            break;
    }
}

namespace {

// The drawing rules stated pixel by pixel, as plainly as they can be put: every way the drawer
// takes (whole moves, mirrored, transparent, clipped, masked, data cut short) must match it.
struct ReferenceDraw {
    const RleDrawOptions& options;
    Canvas& canvas;
    const Canvas* mask;

    bool Writable(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
            return false;
        const CRect* clip = options.clip;
        if (clip &&
            (x < clip->GetLeft() || x >= clip->GetRight() || y < clip->GetTop() || y >= clip->GetBottom()))
            return false;
        return !mask || (x < mask->width && y < mask->height && mask->At(x, y) > options.priority);
    }

    void Set(int x, int y, uint8_t colour)
    {
        const int stored = canvas.bottomUp ? canvas.height - 1 - y : y;
        canvas.pixels[static_cast<size_t>(stored * canvas.width + x)] = colour;
    }

    void Draw(const std::vector<uint8_t>& rls, int top, int left)
    {
        const RleCelTable table(rls.data(), rls.size());
        RleCel cel;
        if (!table.GetCel(0, cel))
            return;
        const uint8_t* src = rls.data() + cel.offset;
        const uint8_t* const end = src + cel.length;
        for (int r = 0; r < cel.height; ++r)
            for (int c = 0; c < cel.width;) {
                if (src == end)
                    return;
                const int control = *src++;
                const bool repeat = control < 128;
                const int count = repeat ? control + 1 : control - 127;
                const int bytes = repeat ? 1 : count;
                if (end - src < bytes)
                    return;
                const bool kept = options.transparent >= 0 && src[0] == options.transparent;
                for (int k = 0; k < count && c + k < cel.width; ++k) {
                    const int x = options.mirror ? left + cel.width - 1 - (c + k) : left + c + k;
                    if (!kept && Writable(x, top + r))
                        Set(x, top + r, repeat ? src[0] : src[k]);
                }
                src += bytes;
                c += count;
            }
    }
};

} // namespace

// Random cels (short and long runs, literals holding the transparent colour, rows passing the
// width, data cut anywhere, wider than a screen) drawn with random options at positions off
// every edge, against the rules stated pixel by pixel.
TEST(RleSprite, EveryWayOfDrawingMatchesThePixelByPixelRules)
{
    Numbers next(2024);
    for (int i = 0; i < 300; ++i) {
        const int16_t width = static_cast<int16_t>(1 + (i % 50 == 0 ? 1100 + next(100)
                                                        : next(2)   ? 120 + next(300)
                                                                    : next(40)));
        const int16_t height = static_cast<int16_t>(1 + next(i % 3 == 0 ? 16 : 4));
        const uint32_t longest = 1 + (next(3) == 0 ? 127 : next(2) ? 3 : 24);
        qmtest::RleCelSpec cel{height, width, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width + (next(6) == 0 ? 40 : 0);) {
                const int n = static_cast<int>(1 + next(longest));
                const auto colour = [&] { return static_cast<uint8_t>(next(4) == 0 ? 0 : next(256)); };
                if (next(2) == 0) {
                    cel.runs.push_back(static_cast<uint8_t>(n - 1));
                    cel.runs.push_back(colour());
                } else {
                    cel.runs.push_back(static_cast<uint8_t>(127 + n));
                    for (int k = 0; k < n; ++k)
                        cel.runs.push_back(colour());
                }
                x += n;
            }
        if (next(5) == 0)
            cel.runs.resize(next(static_cast<uint32_t>(cel.runs.size())));
        const std::vector<uint8_t> rls = MakeRls({cel}); // the resource ends where the data do

        const int canvasWidth = static_cast<int>(next(2) ? width + next(60) : next(width + 60u)) + 1;
        const int canvasHeight = static_cast<int>(1 + next(8));
        const bool bottomUp = next(2) == 0;
        Canvas drawn(canvasWidth, canvasHeight, 0xEE, bottomUp);
        Canvas mask(std::max(1, canvasWidth - static_cast<int>(next(3))), canvasHeight, 0, bottomUp);
        for (uint8_t& m : mask.pixels)
            m = static_cast<uint8_t>(next(256));
        const PixelRows maskRows = mask.Rows();
        const auto edge = [&](uint32_t range, int shift) {
            return static_cast<int16_t>(static_cast<int>(next(range)) - shift);
        };
        const CRect clip(edge(6, 2), edge(canvasWidth + 8u, 4), edge(10, 0), edge(canvasWidth + 20u, 0));
        RleDrawOptions o;
        o.clip = next(3) == 0 ? &clip : nullptr;
        o.mirror = next(2) == 0;
        o.transparent = next(2) ? -1 : next(3) ? 0 : static_cast<int32_t>(next(256));
        o.mask = next(6) == 0 ? &maskRows : nullptr;
        o.priority = static_cast<int16_t>(next(256));
        const int top = static_cast<int>(next(canvasHeight + 6u)) - 4;
        const int left =
            next(2) ? 0 : static_cast<int>(next(canvasWidth + 40u)) - 20 - (o.mirror ? width / 2 : 0);

        for (uint8_t& p : drawn.pixels)
            p = static_cast<uint8_t>(next(256));
        const Canvas before = drawn;
        Canvas expected = drawn;
        Draw(rls, 0, drawn, top, left, o);
        ReferenceDraw{o, expected, o.mask ? &mask : nullptr}.Draw(rls, top, left);
        std::ostringstream what;
        what << "case " << i << ": cel " << width << "x" << height << " at " << left << "," << top << " on "
             << canvasWidth << "x" << canvasHeight << (o.mirror ? " mirrored" : "") << " transparent "
             << o.transparent << (o.clip ? " clipped" : "") << (o.mask ? " masked" : "");
        ASSERT_TRUE(drawn.pixels == expected.pixels) << what.str();
        // The same through the decoded cel kept with the block: decoded by the first draw, drawn
        // from what was kept by the second.
        const std::unique_ptr<CMemory> block = qmtest::BlockOf(rls);
        for (const char* draw : {"first", "second"}) {
            Canvas cached = before;
            DrawCached(*block, 0, cached, top, left, o);
            ASSERT_TRUE(cached.pixels == expected.pixels)
                << what.str() << ", " << draw << " draw from the decoded cel";
            ASSERT_GT(GetRleCelCacheBytes(), 0u) << what.str(); // drawn from a kept cel, not the runs
        }
    }
}

// A cel as wide as the bitmap, unclipped at the sides, has its whole rows back to back in the
// decoded plane and in the bitmap, and the decoded draw copies stretches of them at once: it
// must draw what the runs draw, with whole rows, rows with transparent runs, rows passing the
// width and data ending early mixed, in bitmaps of either row order and clipped at the top and
// bottom.
TEST(RleSprite, ACelAsWideAsTheBitmapDrawsAsItsRunsDo)
{
    Numbers next(77);
    for (int i = 0; i < 40; ++i) {
        const auto width = static_cast<int16_t>(1 + next(70));
        const auto height = static_cast<int16_t>(1 + next(12));
        qmtest::RleCelSpec cel{height, width, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width + (next(5) == 0 ? 9 : 0);) {
                const int n = static_cast<int>(1 + next(next(2) ? 8 : 80));
                const auto colour = static_cast<uint8_t>(next(6) == 0 ? 0 : 1 + next(255));
                cel.runs.push_back(static_cast<uint8_t>(n - 1)); // repeat runs: rows mostly whole
                cel.runs.push_back(colour);
                x += n;
            }
        if (next(4) == 0)
            cel.runs.resize(next(static_cast<uint32_t>(cel.runs.size())));
        const std::vector<uint8_t> rls = MakeRls({cel});
        const std::unique_ptr<CMemory> block = qmtest::BlockOf(rls);
        const CRect clip(static_cast<int16_t>(next(3)), 0, static_cast<int16_t>(height - next(3)), width);
        RleDrawOptions o;
        o.transparent = next(2) ? -1 : 0;
        o.mirror = next(2) == 0;
        o.clip = next(2) ? &clip : nullptr;
        const int canvasHeight = height + static_cast<int>(next(3));
        const int top = static_cast<int>(next(3)) - 1;
        for (bool bottomUp : {true, false}) {
            Canvas expected(width, canvasHeight, 0xEE, bottomUp);
            Draw(rls, 0, expected, top, 0, o);
            for (const char* draw : {"first", "second"}) {
                Canvas cached(width, canvasHeight, 0xEE, bottomUp);
                DrawCached(*block, 0, cached, top, 0, o);
                ASSERT_TRUE(cached.pixels == expected.pixels)
                    << "case " << i << ": cel " << width << "x" << height << (bottomUp ? " bottom-up" : "")
                    << (o.mirror ? " mirrored" : "") << " transparent " << o.transparent
                    << (o.clip ? " clipped" : "") << ", " << draw << " draw from the decoded cel";
            }
        }
    }
}
