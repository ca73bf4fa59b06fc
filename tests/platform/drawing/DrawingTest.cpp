/*
 * Checks the software drawing layer against pixel-exact expectations. It covers colour references
 * resolving to palette indices, pen and brush shapes under the binary raster modes, viewport
 * origin and clip regions, fills, inversion, scrolling, and plain and stretched blits. Three
 * helpers support the tests: Picture renders a surface as text, Draw runs one call with pen index
 * 1 and brush index 2, and Numbered builds surfaces whose pixels encode their own position so
 * moved pixels show where they came from. Each test builds its own Surface and DrawContext, so no
 * drawing state carries between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/Color.h"
#include "platform/drawing/DrawContext.h"

namespace {

using plat::BkMode;
using plat::Brush;
using plat::ColorRef;
using plat::DrawContext;
using plat::Pen;
using plat::PenStyle;
using plat::Point;
using plat::Rect;
using plat::Region;
using plat::Rop2;
using plat::Rop3;
using plat::Surface;

// These are palette indices 1 and 2, so in Picture output the pen shows as '1' and the brush as
// '2'.
constexpr ColorRef kPen = ColorRef::FromIndex(1);
constexpr ColorRef kBrush = ColorRef::FromIndex(2);

// The surface as text, one line per row: '.' for 0, '#' for 255, digits for 1-9, '?' else.
std::string Picture(const Surface& s)
{
    std::string out;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int v = s.At(x, y);
            // A value of 7 prints as '7' and 200 as '?', so pictures can only tell apart indices
            // below 10 and 255.
            out += v == 0 ? '.' : v == 255 ? '#' : v < 10 ? static_cast<char>('0' + v) : '?';
        }
        out += '\n';
    }
    return out;
}

// A surface drawn by one call on a context with pen 1 and brush 2.
std::string Draw(int w, int h, const std::function<void(DrawContext&)>& draw,
                 Pen pen = {PenStyle::Solid, 1, kPen})
{
    // A fresh Surface reads as all zero throughout these tests, so every pixel the call leaves
    // alone shows as '.'.
    Surface s(w, h);
    DrawContext dc(s);
    dc.SetPen(pen);
    // The first brush field is the hollow flag, as the hollow-brush case shows by setting it to
    // true; here the brush is solid.
    dc.SetBrush({false, kBrush});
    draw(dc);
    return Picture(s);
}

// A surface whose pixel (x, y) holds y * width + x (wrapping at 256).
Surface Numbered(int w, int h, bool bottomUp = false)
{
    // bottomUp changes only the memory order of the rows. Row(y) and At still address logical row
    // y, which the blit tests rely on when comparing surfaces of either order.
    Surface s(w, h, bottomUp);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s.Row(y)[x] = static_cast<uint8_t>(y * w + x);
    }
    return s;
}

// Copies logical row y out as a vector so a whole row can be compared in one expectation.
std::vector<uint8_t> RowOf(const Surface& s, int y) { return {s.Row(y), s.Row(y) + s.width}; }

TEST(Colors, SystemPaletteKeepsTheTwentyFixedColours)
{
    EXPECT_EQ(plat::SystemPaletteEntry(0), (plat::Rgb{0, 0, 0, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(7), (plat::Rgb{192, 192, 192, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(8), (plat::Rgb{192, 220, 192, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(9), (plat::Rgb{166, 202, 240, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(246), (plat::Rgb{255, 251, 240, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(248), (plat::Rgb{128, 128, 128, 0}));
    EXPECT_EQ(plat::SystemPaletteEntry(255), (plat::Rgb{255, 255, 255, 0}));
    // Index 100 lies between the fixed entries checked at both ends of the table and reads as all
    // zero.
    EXPECT_EQ(plat::SystemPaletteEntry(100), (plat::Rgb{0, 0, 0, 0}));
    // Counting the indices IsSystemColorIndex accepts must give kSystemColorCount, so the
    // predicate and the constant agree.
    int fixed = 0;
    for (int i = 0; i < 256; ++i)
        fixed += plat::IsSystemColorIndex(i);
    EXPECT_EQ(fixed, plat::kSystemColorCount);
    EXPECT_EQ(plat::SystemPalette()[250], (plat::Rgb{0, 255, 0, 0}));
}

TEST(Colors, ReferencesResolveToPaletteIndices)
{
    // A copy of the system table gets three extra colours that the palette-relative references
    // below are measured against.
    plat::ColorTable table = plat::SystemPalette();
    table[40] = {0x40, 0x80, 0xFF, 0};
    table[41] = {0x40, 0x80, 0xFF, 0}; // the same colour again: the lower index wins
    table[42] = {100, 100, 100, 0};
    struct Case {
        ColorRef color;
        uint8_t index;
    };
    // FromIndex keeps its index unless it lies past the table, which gives 0. FromPaletteRgb takes
    // the nearest table entry, so (0x41, 0x81, 0xFE), one step from entry 40 on each channel,
    // still resolves to 40, and (101, 99, 100) resolves to entry 42.
    const Case cases[] = {
        {ColorRef::FromIndex(17), 17},
        {ColorRef::FromIndex(255), 255},
        {ColorRef::FromIndex(300), 0}, // past the table
        {ColorRef::FromRgb(0, 0, 0), 0},
        {ColorRef::FromRgb(255, 255, 255), 255},
        {ColorRef::FromPaletteRgb(0x40, 0x80, 0xFF), 40},
        {ColorRef::FromPaletteRgb(0x41, 0x81, 0xFE), 40},
        {ColorRef::FromPaletteRgb(101, 99, 100), 42},
        {ColorRef::FromRgb(250, 5, 5), 249},
        {ColorRef::FromPaletteRgb(128, 128, 128), 248},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ResolveColor(c.color, table), c.index) << int(c.color.r) << "," << c.color.index;
    // Equal distances: the lowest index wins.
    plat::ColorTable ties{};
    // Every other entry is white, far from the probe colour, so only the entries set below can
    // compete.
    ties.fill({255, 255, 255, 0});
    ties[10] = {2, 0, 0, 0};
    ties[20] = {0, 0, 0, 0};
    ties[15] = {1, 1, 0, 0};
    // (1, 0, 0) is one step from entry 10 (2, 0, 0), entry 20 (0, 0, 0) and entry 15 (1, 1, 0).
    // The three tie and the lowest index, 10, wins.
    EXPECT_EQ(plat::NearestColorIndex(ties, 1, 0, 0), 10);
    ties[3] = {1, 0, 1, 0};
    // Entry 3 (1, 0, 1) is also one step away, and being lower it now takes the result.
    EXPECT_EQ(plat::NearestColorIndex(ties, 1, 0, 0), 3);
}

TEST(Colors, ContextResolvesAgainstTheSelectedPalette)
{
    Surface s(4, 1);
    // The surface carries its own colour table, which the context resolves against until
    // SelectPalette supplies another.
    s.colors = plat::SystemPalette();
    s.colors[50] = {10, 20, 30, 0};
    DrawContext dc(s);
    // (10, 20, 31) is nearest entry 50 of the surface's table, so pixel 0 becomes 50.
    dc.FillRect({0, 0, 1, 1}, ColorRef::FromPaletteRgb(10, 20, 31));
    plat::ColorTable other = plat::SystemPalette();
    other[60] = {10, 20, 30, 0};
    dc.SelectPalette(other);
    // The selected table has the colour at 60 and not at 50, so the same reference now yields 60.
    dc.FillRect({1, 0, 2, 1}, ColorRef::FromPaletteRgb(10, 20, 31));
    // Pixels 2 and 3 were never drawn and stay 0.
    EXPECT_EQ(RowOf(s, 0), (std::vector<uint8_t>{50, 60, 0, 0}));
}

TEST(Drawing, RectanglesFillInsideThePenFrame)
{
    EXPECT_EQ(Draw(8, 6,
                   [](DrawContext& dc) {
                       // Right and bottom are exclusive, so {1, 1, 6, 5} covers columns 1–5 and
                       // rows 1–4. That gives a one-pixel pen frame around a 3×2 brush inside.
                       dc.Rectangle({1, 1, 6, 5});
                   }),
              "........\n"
              ".11111..\n"
              ".12221..\n"
              ".12221..\n"
              ".11111..\n"
              "........\n");
    // An inside-frame pen stays inside the box however wide it is.
    EXPECT_EQ(Draw(10, 8,
                   [](DrawContext& dc) {
                       // The two-pixel frame stays within columns 1–8 and rows 1–6, leaving
                       // columns 3–6 of rows 3–4 for the brush.
                       dc.Rectangle({1, 1, 9, 7});
                   },
                   {PenStyle::InsideFrame, 2, kPen}),
              "..........\n"
              ".11111111.\n"
              ".11111111.\n"
              ".11222211.\n"
              ".11222211.\n"
              ".11111111.\n"
              ".11111111.\n"
              "..........\n");
    // A centred pen of width 3 reaches one pixel outside the box.
    EXPECT_EQ(Draw(12, 10,
                   [](DrawContext& dc) {
                       // The box spans columns 3–9 and rows 2–7. A pen centred on its edge covers
                       // columns 2–4 and 8–10 and rows 1–3 and 6–8, leaving a 3×2 inside.
                       dc.Rectangle({3, 2, 10, 8});
                   },
                   {PenStyle::Solid, 3, kPen}),
              "............\n"
              "..111111111.\n"
              "..111111111.\n"
              "..111111111.\n"
              "..111222111.\n"
              "..111222111.\n"
              "..111111111.\n"
              "..111111111.\n"
              "..111111111.\n"
              "............\n");
    // A hollow brush leaves the inside alone.
    EXPECT_EQ(Draw(6, 5,
                   [](DrawContext& dc) {
                       dc.SetBrush({true, kBrush});
                       dc.Rectangle({0, 0, 6, 5});
                   }),
              "111111\n"
              "1....1\n"
              "1....1\n"
              "1....1\n"
              "111111\n");
    // Empty and inverted boxes draw nothing.
    for (const Rect& r : {Rect{2, 2, 2, 5}, Rect{5, 1, 1, 4}, Rect{1, 4, 5, 1}})
        EXPECT_EQ(Draw(6, 5, [&](DrawContext& dc) { dc.Rectangle(r); }),
                  std::string(5, '.') + ".\n" + std::string(5, '.') + ".\n" + std::string(5, '.') + ".\n" +
                      std::string(5, '.') + ".\n" + std::string(5, '.') + ".\n");
}

// A rectangle's rows are set in one pass (the pen's rows above and below the inside; pen,
// brush and pen beside and in it, or the whole box when the brush has the pen's colour) when
// the clip is one rectangle. Against the same clip with a far pixel added (a clip of many
// rectangles, painted part by part), under clips that cut the sides, the inside and both, with
// thin and wide pens, insides narrow and wider than 64 pixels, a brush of another colour or
// the pen's and several modes, it sets the same pixels.
TEST(Drawing, RectanglesUnderAClipOfOneRectangleSetThePixelsOfAClipOfMany)
{
    // The clips cover almost the whole surface, trim every side of the box, cut through its
    // inside, keep only a strip at its left end, or keep a single column.
    const Rect clips[] = {{0, 0, 89, 12}, {3, 1, 88, 11}, {6, 3, 40, 9}, {0, 4, 5, 8}, {30, 0, 31, 12}};
    const auto draw = [](const Region& clip, int32_t width, int32_t pen, bool hollow, ColorRef brush,
                         Rop2 mode) {
        // A numbered background gives each pixel a different value, so CopyPen, NotCopyPen and
        // XorPen all leave distinct results.
        Surface s = Numbered(90, 12);
        DrawContext dc(s);
        dc.SetPen({PenStyle::InsideFrame, pen, kPen});
        dc.SetBrush({hollow, brush});
        dc.SetRop2(mode);
        dc.SetClipRegion(&clip);
        // Boxes span rows 1–10 and grow from 3 to 80 pixels wide, so the insides range from
        // nothing up to well over 64 pixels.
        dc.Rectangle({2, 1, 2 + width, 11});
        std::vector<uint8_t> pixels;
        // The surface is flattened row by row so one comparison covers every pixel.
        for (int32_t y = 0; y < s.height; ++y)
            pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.width);
        return pixels;
    };
    for (const Rect& clipRect : clips) {
        const Region one(clipRect);
        Region many(clipRect);
        // Pixel (89, 0) lies outside every box and every clip rectangle. Adding it turns the clip
        // into more than one rectangle without changing which pixels of the box get through.
        many.Union(Rect{89, 0, 90, 1});
        for (const int32_t width : {3, 4, 20, 66, 80})
            for (const int32_t pen : {1, 2})
                for (const bool hollow : {false, true})
                    for (const ColorRef brush : {kBrush, kPen})
                        for (const Rop2 mode : {Rop2::CopyPen, Rop2::NotCopyPen, Rop2::XorPen})
                            EXPECT_EQ(draw(one, width, pen, hollow, brush, mode),
                                      draw(many, width, pen, hollow, brush, mode))
                                << width << " wide, pen " << pen << (hollow ? ", hollow" : "")
                                << (brush == kPen ? ", brush of the pen's colour" : "") << ", mode "
                                << static_cast<int>(mode) << ", clip " << clipRect.left << ","
                                << clipRect.top;
    }
}

TEST(Drawing, EveryRasterModeMixesPenAndScreenBitByBit)
{
    // In the top four bits, pen and screen take all four pairings (1,1), (0,1), (1,0) and (0,0),
    // so each mode's whole truth table is exercised.
    const uint8_t d = 0xCA; // 1100 1010
    const uint8_t p = 0xA6; // 1010 0110
    struct Case {
        Rop2 mode;
        uint8_t expected;
    };
    const Case cases[] = {
        {Rop2::CopyPen, p},
        {Rop2::MergePen, static_cast<uint8_t>(p | d)},
        {Rop2::XorPen, static_cast<uint8_t>(p ^ d)},
        {Rop2::MaskNotPen, static_cast<uint8_t>(~p & d)},
        {Rop2::NotCopyPen, static_cast<uint8_t>(~p)},
        {Rop2::MergeNotPen, static_cast<uint8_t>(~p | d)},
        {Rop2::NotXorPen, static_cast<uint8_t>(~(p ^ d))},
        {Rop2::MaskPen, static_cast<uint8_t>(p & d)},
    };
    // Each shape with a pixel it covers; pixel (3, 3) is covered by none.
    struct Shape {
        std::function<void(DrawContext&)> draw;
        Point probe;
    };
    const Shape shapes[] = {
        {[](DrawContext& dc) {
             dc.Rectangle({0, 0, 3, 3});
         },
         {1, 1}},
        {[](DrawContext& dc) {
             dc.Ellipse({0, 0, 3, 3});
         },
         {1, 1}},
        {[](DrawContext& dc) {
             // With identical start and end rays the pie is whole, so the centre (1, 1) is
             // covered.
             dc.Pie({0, 0, 3, 3}, {3, 1}, {3, 1});
         },
         {1, 1}},
        {[](DrawContext& dc) {
             // The probe (1, 0) sits on the top of the outline, since an arc has no inside.
             dc.Arc({0, 0, 3, 3}, {3, 1}, {3, 1});
         },
         {1, 0}},
        {[](DrawContext& dc) {
             dc.MoveTo({1, 0});
             dc.LineTo({1, 3});
         },
         {1, 1}},
        {[](DrawContext& dc) {
             dc.PaintRegion(Region(Rect{1, 1, 2, 2}));
         },
         {1, 1}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(shapes); ++i) {
            Surface s(4, 4);
            // The screen starts as d everywhere.
            std::fill(s.pixels.begin(), s.pixels.end(), d);
            DrawContext dc(s);
            // Pen and brush both use index p, so the probe gets the same value whether it falls on
            // the frame or the inside.
            dc.SetPen({PenStyle::Solid, 1, ColorRef::FromIndex(p)});
            dc.SetBrush({false, ColorRef::FromIndex(p)});
            dc.SetRop2(c.mode);
            shapes[i].draw(dc);
            EXPECT_EQ(s.At(shapes[i].probe.x, shapes[i].probe.y), c.expected)
                << "mode " << static_cast<int>(c.mode) << " shape " << i;
            // (3, 3) lies outside the 3×3 box every shape stays in, so it must keep d in every
            // mode.
            EXPECT_EQ(s.At(3, 3), d) << "mode " << static_cast<int>(c.mode) << " shape " << i;
        }
    }
}

TEST(Drawing, XorLineDrawnTwiceLeavesNoTrace)
{
    Surface s = Numbered(16, 12);
    const Surface before = s;
    DrawContext dc(s);
    dc.SetPen({PenStyle::Solid, 3, ColorRef::FromIndex(0x5A)});
    dc.SetRop2(Rop2::XorPen);
    // Each pass makes the same calls from the same start, so every pixel is XORed with 0x5A an
    // even number of times and must return to its numbered value.
    for (int pass = 0; pass < 2; ++pass) {
        dc.MoveTo({1, 1});
        dc.LineTo({14, 9});
        dc.Ellipse({2, 2, 12, 10});
    }
    EXPECT_EQ(s.pixels, before.pixels);
}

TEST(Drawing, LinesLeaveOutTheirEndPoint)
{
    EXPECT_EQ(Draw(12, 8,
                   [](DrawContext& dc) {
                       dc.MoveTo({1, 1});
                       // LineTo stops short of its target, so (10, 4) and (10, 6) stay blank while
                       // the current position still moves onto the target.
                       dc.LineTo({10, 4});
                       dc.MoveTo({1, 6});
                       dc.LineTo({10, 6});
                       EXPECT_EQ(dc.CurrentPosition(), (Point{10, 6}));
                   }),
              "............\n"
              ".11.........\n"
              "...111......\n"
              "......111...\n"
              ".........1..\n"
              "............\n"
              ".111111111..\n"
              "............\n");
    EXPECT_EQ(Draw(8, 10,
                   [](DrawContext& dc) {
                       dc.MoveTo({6, 1});
                       // This steep line gets one pixel per row from row 1 to row 7; the target
                       // (2, 8) itself is left out.
                       dc.LineTo({2, 8});
                       dc.MoveTo({0, 9});
                       dc.LineTo({0, 9}); // no length: nothing
                   }),
              "........\n"
              "......1.\n"
              ".....1..\n"
              ".....1..\n"
              "....1...\n"
              "....1...\n"
              "...1....\n"
              "...1....\n"
              "........\n"
              "........\n");
    // The same line drawn backwards covers the same pixels but for its two ends.
    Surface forward(12, 6);
    Surface backward(12, 6);
    DrawContext f(forward);
    f.SetPen({PenStyle::Solid, 1, kPen});
    f.MoveTo({0, 0});
    f.LineTo({11, 5});
    DrawContext b(backward);
    b.SetPen({PenStyle::Solid, 1, kPen});
    b.MoveTo({11, 5});
    b.LineTo({0, 0});
    EXPECT_EQ(forward.At(0, 0), 1);
    EXPECT_EQ(backward.At(0, 0), 0);
    // Setting each surface's missing end pixel makes the two equal, which shows the pixels between
    // the ends do not depend on direction.
    forward.Row(5)[11] = 1;
    backward.Row(0)[0] = 1;
    EXPECT_EQ(forward.pixels, backward.pixels);
}

TEST(Drawing, WidePensHaveRoundEnds)
{
    EXPECT_EQ(Draw(14, 10,
                   [](DrawContext& dc) {
                       // Unlike the one-pixel lines, the width-3 stroke reaches beyond both
                       // points. Row 1 holds columns 1–3 above the start, and row 8 holds columns
                       // 10–12 below the end.
                       dc.MoveTo({2, 2});
                       dc.LineTo({11, 7});
                   },
                   {PenStyle::Solid, 3, kPen}),
              "..............\n"
              ".111..........\n"
              ".11111........\n"
              ".111111.......\n"
              "...111111.....\n"
              ".....111111...\n"
              ".......111111.\n"
              "........11111.\n"
              "..........111.\n"
              "..............\n");
    // An even width covers exactly that many rows.
    EXPECT_EQ(Draw(14, 6,
                   [](DrawContext& dc) {
                       // The width-2 stroke along row 3 fills rows 2 and 3 only, so the extra row
                       // falls above the line. It spans columns 1–11.
                       dc.MoveTo({2, 3});
                       dc.LineTo({11, 3});
                   },
                   {PenStyle::InsideFrame, 2, kPen}),
              "..............\n"
              "..............\n"
              ".11111111111..\n"
              ".11111111111..\n"
              "..............\n"
              "..............\n");
}

TEST(Drawing, EllipsesArcsAndPies)
{
    EXPECT_EQ(Draw(12, 10,
                   [](DrawContext& dc) {
                       // The outline touches each side of the 10×8 box near its middle, and the
                       // brush fills everything inside it.
                       dc.Ellipse({1, 1, 11, 9});
                   }),
              "............\n"
              "....1111....\n"
              "..11222211..\n"
              ".1122222211.\n"
              ".1222222221.\n"
              ".1222222221.\n"
              ".1122222211.\n"
              "..11222211..\n"
              "....1111....\n"
              "............\n");
    EXPECT_EQ(Draw(14, 12,
                   [](DrawContext& dc) {
                       // The inside-frame outline is two pixels thick and stays within the box's
                       // columns 1–12 and rows 1–10.
                       dc.Ellipse({1, 1, 13, 11});
                   },
                   {PenStyle::InsideFrame, 2, kPen}),
              "..............\n"
              "....111111....\n"
              "...11111111...\n"
              "..1112222111..\n"
              ".111222222111.\n"
              ".112222222211.\n"
              ".112222222211.\n"
              ".111222222111.\n"
              "..1112222111..\n"
              "...11111111...\n"
              "....111111....\n"
              "..............\n");
    // Rays that point the same way give the whole outline.
    const std::string full = Draw(12, 12, [](DrawContext& dc) { dc.Arc({1, 1, 11, 11}, {6, 6}, {6, 6}); });
    EXPECT_EQ(full, "............\n"
                    "....1111....\n"
                    "..11....11..\n"
                    "..1......1..\n"
                    ".1........1.\n"
                    ".1........1.\n"
                    ".1........1.\n"
                    ".1........1.\n"
                    "..1......1..\n"
                    "..11....11..\n"
                    "....1111....\n"
                    "............\n");
    EXPECT_EQ(full, Draw(12, 12, [](DrawContext& dc) { dc.Arc({1, 1, 11, 11}, {11, 1}, {22, -8}); }));
    // From three o'clock counter-clockwise to twelve: the upper right quarter.
    EXPECT_EQ(Draw(12, 8,
                   [](DrawContext& dc) {
                       // The centre of {1, 1, 11, 11} is (6, 6). (11, 6) lies due right of it and
                       // (6, 0) straight up, and the arc runs counter-clockwise between them. The
                       // 8-row surface cuts off the lower part of the circle.
                       dc.Arc({1, 1, 11, 11}, {11, 6}, {6, 0});
                   }),
              "............\n"
              "......11....\n"
              "........11..\n"
              ".........1..\n"
              "..........1.\n"
              "..........1.\n"
              "............\n"
              "............\n");
    EXPECT_EQ(Draw(12, 8,
                   [](DrawContext& dc) {
                       // The pie adds radii from the centre along column 6 and row 6 to the arc's
                       // ends and fills the slice between them.
                       dc.Pie({1, 1, 11, 11}, {11, 6}, {6, 0});
                   }),
              "............\n"
              "......11....\n"
              "......1211..\n"
              "......1221..\n"
              "......12221.\n"
              "......12221.\n"
              "......1111..\n"
              "............\n");
    // More than half a turn: from three o'clock round to half past seven.
    EXPECT_EQ(Draw(16, 14,
                   [](DrawContext& dc) {
                       // The centre is (8, 8). The start ray points due right and the end ray down
                       // to the lower left, so the counter-clockwise sweep takes in the whole top
                       // half and the left side down to the end ray.
                       dc.Pie({1, 1, 15, 15}, {15, 8}, {1, 14});
                   }),
              "................\n"
              ".....111111.....\n"
              "....11222211....\n"
              "...1222222221...\n"
              "..122222222221..\n"
              ".11222222222211.\n"
              ".12222222222221.\n"
              ".12222222222221.\n"
              ".1222222111111..\n"
              ".1222221........\n"
              ".112211.........\n"
              "..121...........\n"
              "...1............\n"
              "................\n");
}

TEST(Drawing, OriginMovesDrawingAndClipRegionLimitsIt)
{
    Surface s(10, 6);
    DrawContext dc(s);
    // Logical (0, 0) lands on surface pixel (3, 1), so logical {-3, -1, 7, 5} is exactly the 10×6
    // surface.
    dc.SetViewportOrigin({3, 1});
    Region clip(Rect{0, 0, 10, 6});
    clip.Subtract(Rect{5, 2, 7, 4}); // a hole, in surface pixels
    dc.SetClipRegion(&clip);
    // Pen and brush share index 2, so the box reads '2' everywhere it is drawn.
    dc.SetPen({PenStyle::Solid, 1, kBrush});
    dc.SetBrush({false, kBrush});
    dc.Rectangle({-3, -1, 7, 5}); // the whole surface
    dc.MoveTo({-3, 4});
    // The line runs along surface row 5, clear of the hole, so the hole's rows 2–3 in columns 5–6
    // keep 0.
    dc.LineTo({7, 4});
    dc.SetClipRegion(nullptr);
    // With no clip, logical {-3, -1, -2, 0} is surface pixel (0, 0), which becomes 9.
    dc.FillRect({-3, -1, -2, 0}, ColorRef::FromIndex(9));
    EXPECT_EQ(Picture(s), "9222222222\n"
                          "2222222222\n"
                          "22222..222\n"
                          "22222..222\n"
                          "2222222222\n"
                          "2222222222\n");
    EXPECT_EQ(dc.ClipRegion(), nullptr);
}

TEST(Drawing, FillAndInvertIgnoreTheRasterMode)
{
    Surface s = Numbered(6, 2);
    DrawContext dc(s);
    dc.SetRop2(Rop2::XorPen);
    // FillRect writes 200 as given even though the mode is XorPen.
    dc.FillRect({1, 0, 3, 2}, ColorRef::FromIndex(200));
    // InvertRect flips every bit, so 3 becomes 252 and 4 becomes 251. The second inversion
    // restores them.
    dc.InvertRect({3, 0, 5, 1});
    EXPECT_EQ(RowOf(s, 0), (std::vector<uint8_t>{0, 200, 200, 252, 251, 5}));
    EXPECT_EQ(RowOf(s, 1), (std::vector<uint8_t>{6, 200, 200, 9, 10, 11}));
    dc.InvertRect({3, 0, 5, 1});
    EXPECT_EQ(RowOf(s, 0), (std::vector<uint8_t>{0, 200, 200, 3, 4, 5}));
}

TEST(Drawing, ScrollMovesPixelsInsideTheRectangleOnly)
{
    Surface s = Numbered(6, 5);
    DrawContext dc(s);
    // Pixels move by one right and one up and stay within {1, 1, 5, 4}. Pixel 13 at (1, 2) lands
    // on (2, 1); a destination with no source inside the rectangle keeps its value.
    dc.ScrollRect({1, 1, 5, 4}, 1, -1);
    const std::vector<std::vector<uint8_t>> expected = {
        {0, 1, 2, 3, 4, 5},     // outside: untouched
        {6, 7, 13, 14, 15, 11}, // row 2 moved up and right; column 1 keeps what it had
        {12, 13, 19, 20, 21, 17}, {18, 19, 20, 21, 22, 23}, // uncovered: keeps its old pixels
        {24, 25, 26, 27, 28, 29},
    };
    for (int y = 0; y < s.height; ++y)
        EXPECT_EQ(RowOf(s, y), expected[static_cast<size_t>(y)]) << y;
    Surface t = Numbered(4, 3);
    const Surface before = t;
    // A shift of 10 across a rectangle 4 wide moves every pixel out, and uncovered pixels keep
    // their values.
    DrawContext(t).ScrollRect({0, 0, 4, 3}, 10, 0); // everything moves out: nothing changes
    EXPECT_EQ(t.pixels, before.pixels);
}

TEST(Drawing, BitBltCopiesClipsAndMixes)
{
    // Although the rows are stored bottom-up, At and Row still give y * 4 + x.
    const Surface src = Numbered(4, 3, true); // rows stored bottom-up
    Surface dst(6, 4);
    DrawContext dc(dst);
    // Destination column -1 takes source column 0, so column 0 gets source column 1. Rows 2 and 3
    // take 1, 2, 3 and 5, 6, 7, columns 3–5 map past the source's width of 4 and stay 0, and rows
    // 4–5 fall off the surface.
    dc.BitBlt({-1, 2, 5, 6}, src, {0, 0}); // sticks out left and below
    EXPECT_EQ(RowOf(dst, 2), (std::vector<uint8_t>{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(RowOf(dst, 3), (std::vector<uint8_t>{5, 6, 7, 0, 0, 0}));
    // Source pixels past the source's edge are not drawn.
    dc.BitBlt({3, 0, 6, 2}, src, {2, 2});
    EXPECT_EQ(RowOf(dst, 0), (std::vector<uint8_t>{0, 0, 0, 10, 11, 0}));
    EXPECT_EQ(RowOf(dst, 1), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}));

    const uint8_t d = 0xCA;
    struct Case {
        Rop3 rop;
        uint8_t expected; // with source pixel 0x0B
    };
    // Source pixel (3, 2) of the 4×3 numbered surface is 2 * 4 + 3 = 11, which is 0x0B.
    const uint8_t sv = 0x0B;
    const Case cases[] = {
        {Rop3::SrcCopy, sv},
        {Rop3::SrcPaint, static_cast<uint8_t>(sv | d)},
        {Rop3::SrcInvert, static_cast<uint8_t>(sv ^ d)},
        {Rop3::NotSrcCopy, static_cast<uint8_t>(~sv)},
        {Rop3::NotSrcErase, static_cast<uint8_t>(~(sv | d))},
    };
    for (const Case& c : cases) {
        Surface t(2, 1);
        t.pixels.assign(t.pixels.size(), d);
        DrawContext(t).BitBlt({1, 0, 2, 1}, src, {3, 2}, c.rop);
        EXPECT_EQ(RowOf(t, 0), (std::vector<uint8_t>{d, c.expected})) << static_cast<int>(c.rop);
    }
}

// Wide rows are copied in blocks with the last block ending on the row's last byte, and rows
// of surfaces stored the other way round are copied in the destination's memory order: every
// width round the block sizes, each pairing of row orders, nothing written beside the area.
TEST(Drawing, WideBlitsCopyEveryByteOfEveryRow)
{
    // The widths sit on both sides of 64, 96, 128 and 160 and include long rows, so both partial
    // and whole blocks occur.
    const int widths[] = {63, 64, 65, 95, 96, 127, 128, 129, 159, 200, 608, 640};
    for (const bool srcBottomUp : {false, true})
        for (const bool dstBottomUp : {false, true})
            for (const int w : widths) {
                const Surface src = Numbered(700, 5, srcBottomUp);
                Surface dst(w + 9, 6, dstBottomUp);
                // The area begins at destination (3, 1) and reads from source (5, 1), so
                // destination (x, y) expects source (x + 2, y). Columns outside the area and rows
                // 0 and 5 must stay 0.
                DrawContext(dst).BitBlt({3, 1, 3 + w, 5}, src, {5, 1});
                for (int y = 0; y < dst.height; ++y)
                    for (int x = 0; x < dst.width; ++x) {
                        const bool inside = x >= 3 && x < 3 + w && y >= 1 && y < 5;
                        const uint8_t expected = inside ? src.At(x + 2, y) : 0;
                        ASSERT_EQ(dst.At(x, y), expected) << "width " << w << " at " << x << "," << y
                                                          << " rows " << srcBottomUp << dstBottomUp;
                    }
            }
}

TEST(Drawing, BlitsWithinOneSurfaceReadBeforeTheyWrite)
{
    Surface s = Numbered(6, 1);
    DrawContext dc(s);
    // Copying a row one pixel right onto itself must read it before writing. Writing left to right
    // over the source would repeat pixel 0 across the row.
    dc.BitBlt({1, 0, 6, 1}, s, {0, 0});
    EXPECT_EQ(RowOf(s, 0), (std::vector<uint8_t>{0, 0, 1, 2, 3, 4}));
    // After the first blit, columns 3–5 hold 2, 3 and 4. Stretching them to six pixels doubles
    // each, again read before the writes overwrite them.
    dc.StretchBlt({0, 0, 6, 1}, s, {3, 0, 6, 1});
    EXPECT_EQ(RowOf(s, 0), (std::vector<uint8_t>{2, 2, 3, 3, 4, 4}));
}

TEST(Drawing, StretchSamplesTheNearestPixel)
{
    const Surface src = Numbered(4, 2);
    Surface big(8, 4);
    DrawContext dc(big);
    // When doubling both ways, destination (x, y) takes source (x / 2, y / 2).
    dc.StretchBlt({0, 0, 8, 4}, src, {0, 0, 4, 2});
    EXPECT_EQ(RowOf(big, 0), (std::vector<uint8_t>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(RowOf(big, 1), RowOf(big, 0));
    EXPECT_EQ(RowOf(big, 3), (std::vector<uint8_t>{4, 4, 5, 5, 6, 6, 7, 7}));

    Surface small(3, 1);
    // Shrinking 9 pixels to 3 takes the middle of each group of three, so 1, 4 and 7.
    DrawContext(small).StretchBlt({0, 0, 3, 1}, Numbered(9, 1), {0, 0, 9, 1});
    EXPECT_EQ(RowOf(small, 0), (std::vector<uint8_t>{1, 4, 7}));

    // Empty or inverted rectangles on either side draw nothing.
    Surface t(4, 2);
    t.pixels.assign(t.pixels.size(), 9);
    const Surface before = t;
    DrawContext tc(t);
    // These four calls pass a zero-width destination, an inverted destination, an inverted source
    // width and an inverted source height, in that order.
    tc.StretchBlt({0, 0, 0, 2}, src, {0, 0, 4, 2});
    tc.StretchBlt({4, 0, 0, 2}, src, {0, 0, 4, 2});
    tc.StretchBlt({0, 0, 4, 2}, src, {4, 0, 0, 2});
    tc.StretchBlt({0, 0, 4, 2}, src, {0, 2, 4, 0});
    EXPECT_EQ(t.pixels, before.pixels);

    // Samples that fall outside the source are skipped; the origin and clip apply.
    Surface u(4, 1);
    DrawContext uc(u);
    uc.SetViewportOrigin({1, 0});
    const Region clip(Rect{0, 0, 3, 1});
    uc.SetClipRegion(&clip);
    // With origin 1, the destination covers surface columns 0–3 and the clip keeps 0–2. Six source
    // columns onto four put the samples at source 2, 4, 5 and 7. Only column 2 exists, and its
    // value 2 inverts to 253 at pixel 0; the rest fall outside the source and are skipped.
    uc.StretchBlt({-1, 0, 3, 1}, Numbered(4, 1), {2, 0, 8, 1}, Rop3::NotSrcCopy);
    EXPECT_EQ(RowOf(u, 0), (std::vector<uint8_t>{253, 0, 0, 0}));
}

} // namespace
