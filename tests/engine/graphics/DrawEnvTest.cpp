/*
 * Tests the drawing environment against a pixel-level drawing context. It covers colour
 * conversion, the state after setup, when pens and brushes are rebuilt, and what happens with no
 * device context. It also covers rectangles and shapes in each transfer mode, pie slices,
 * scrolling, clipping, bitmap copies and grabs. Most tests build an off-screen environment with
 * MakeEnv, draw through it and compare the whole bitmap as rows of pixel text, with '.' for 255.
 * Colours, pen width and modes are set before the draw call whose result is checked, because each
 * draw uses the state current at the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/Region.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/support/TestEnv.h"

namespace {

using Rows = std::vector<std::string>;
using qmtest::MakeBitmap;
using qmtest::MakeEnv;
using qmtest::Pixels;

// Renders the environment's bitmap as one string per row, so a whole picture is compared in one
// expectation.
Rows Picture(COffScEnv& env) { return Pixels(*env.GetBitmap()); }

TEST(DrawEnv, ProgramColoursBecomeColourReferences)
{
    // Each case pairs a program colour value with the reference it must become. 0 and 255 give
    // black and white RGB, and other small values give palette indexes. 0x7F0123 keeps only its
    // low 16 bits as index 0x0123. A value with 0x10 in the top byte is palette RGB with red in
    // the low byte, so 0x10FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const struct {
        int32_t value;
        plat::ColorRef ref;
    } cases[] = {
        {0, plat::ColorRef::FromRgb(0, 0, 0)},
        {255, plat::ColorRef::FromRgb(255, 255, 255)},
        {17, plat::ColorRef::FromIndex(17)},
        {0x7F0123, plat::ColorRef::FromIndex(0x0123)},
        {0x10FF8040, plat::ColorRef::FromPaletteRgb(0x40, 0x80, 0xFF)},
        {0x10000000, plat::ColorRef::FromPaletteRgb(0, 0, 0)},
    };
    // The value is streamed in hex so a failure names its case in the same form as the table.
    for (const auto& c : cases)
        EXPECT_EQ(CDrawEnv::ToColorRef(c.value), c.ref) << std::hex << c.value;
}

TEST(DrawEnv, SetupGivesTheDefaultState)
{
    // The count is compared relative to its value here rather than to zero, so environments that
    // already exist do not matter.
    const int32_t before = CDrawEnv::GetInstanceCount();
    {
        auto env = MakeEnv(4, 4);
        EXPECT_EQ(CDrawEnv::GetInstanceCount(), before + 1);
        EXPECT_EQ(env->GetKind(), kEnvOffScreen);
        EXPECT_EQ(env->GetForeColor(), 0);
        EXPECT_EQ(env->GetBkColor(), 255);
        EXPECT_EQ(env->GetPenColor(), 0);
        EXPECT_EQ(env->GetPenWidth(), 1);
        EXPECT_EQ(env->GetBrushColor(), 0);
        // Mode 8 is the default even though SetTransferMode refuses 8 (see the transfer-mode
        // test), so this state can only come from setup.
        EXPECT_EQ(env->GetTransferMode(), 8);
        EXPECT_EQ(env->GetBkMode(), kBkTransparent);
        EXPECT_EQ(env->GetFontId(), 0) << "no font table: the system font";
        env->SetBkMode(kBkOpaque);
        EXPECT_EQ(env->GetBkMode(), kBkOpaque);
        // 5 is neither transparent nor opaque, so the opaque mode set just before must survive.
        env->SetBkMode(5);
        EXPECT_EQ(env->GetBkMode(), kBkOpaque) << "an unknown mode changes nothing";
    }
    // Destroying the environment at the end of the scope brings the count back down by one.
    EXPECT_EQ(CDrawEnv::GetInstanceCount(), before);
}

TEST(DrawEnv, PensAndBrushesAreMadeOnlyWhenTheyChange)
{
    auto env = MakeEnv(4, 4);
    plat::DrawContext& dc = *env->GetHDC();
    env->SetBrushColor(9);
    // A marker brush is put straight into the context: if the repeated SetBrushColor(9) built a
    // new brush, the marker would be replaced and the check below would fail.
    const plat::Brush marker{false, plat::ColorRef::FromIndex(77)};
    dc.SetBrush(marker);
    env->SetBrushColor(9);
    EXPECT_EQ(dc.GetBrush(), marker) << "the same colour makes no new brush";
    env->SetBrushColor(10);
    EXPECT_EQ(dc.GetBrush(), (plat::Brush{false, plat::ColorRef::FromIndex(10)}));

    // SetPen takes the colour first and the width second, and always makes an InsideFrame pen.
    env->SetPen(3, 2);
    EXPECT_EQ(dc.GetPen(), (plat::Pen{plat::PenStyle::InsideFrame, 2, plat::ColorRef::FromIndex(3)}));
    // The marker has the width 2 already held, so SetPenWidth(2) changes nothing and must leave
    // the marker in place.
    const plat::Pen penMarker{plat::PenStyle::Solid, 5, plat::ColorRef::FromIndex(66)};
    dc.SetPen(penMarker);
    env->SetPenWidth(2);
    EXPECT_EQ(dc.GetPen(), penMarker);

    // The text colour also becomes the pen colour, with the width of 2 kept, and it is passed to
    // the context's text colour.
    env->SetTextColor(6);
    EXPECT_EQ(env->GetPenColor(), 6) << "the text colour is the pen's too";
    EXPECT_EQ(env->GetPenWidth(), 2);
    EXPECT_EQ(dc.GetTextColor(), plat::ColorRef::FromIndex(6));
    // The background colour doubles as the brush colour and reaches the context's background
    // colour.
    env->SetBkColor(8);
    EXPECT_EQ(env->GetBrushColor(), 8);
    EXPECT_EQ(dc.GetBkColor(), plat::ColorRef::FromIndex(8));
}

TEST(DrawEnv, WithoutADeviceContextNothingIsDrawn)
{
    // Default-constructed and never set up, so the environment has no device context.
    CDrawEnv env;
    env.SetTextColor(5);
    // The text colour is not stored without a context, so the fore colour stays 0.
    EXPECT_EQ(env.GetForeColor(), 0);
    env.SetBkColor(7);
    EXPECT_EQ(env.GetBkColor(), 7) << "the background colour is kept in any case";
    env.FillRect(CRect(0, 0, 5, 5));
    EXPECT_EQ(env.GetBkMode(), kBkTransparent);
    FontInfo info;
    // Without a context the metrics fall back to fixed values: ascent 8, descent 3, leading 1 and
    // height 8.
    env.GetFontMetrics(info, 0);
    EXPECT_EQ(info.ascent, 8);
    EXPECT_EQ(info.descent, 3);
    EXPECT_EQ(info.leading, 1);
    EXPECT_EQ(info.height, 8);
    EXPECT_EQ(env.GetTextWidth(CStr("text")), 0);
    CPoint p(3, 4);
    // With no context there is no offset, so the point is unchanged.
    env.LocalToScreen(p);
    EXPECT_EQ(p, CPoint(3, 4));
    std::unique_ptr<CRegion> device(env.GetDeviceRegion());
    EXPECT_EQ(device->GetKind(), kRgnDevice);
    // Even without a context a grab returns a bitmap, filled with 255.
    EXPECT_EQ(std::unique_ptr<CDibSect>(env.GrabBitmap(CRect(0, 0, 2, 2)))->GetPixel(0, 0), 255);
}

TEST(DrawEnv, RectanglesFillFrameAndEraseInTheirColours)
{
    // CRect takes top, left, bottom, right, so this is 9 pixels wide and 5 tall.
    auto env = MakeEnv(9, 5);
    env->SetTextColor(1);
    env->SetBkColor(2);
    env->FillRect(CRect(0, 0, 2, 3));
    env->FrameRect(CRect(0, 3, 3, 6));
    env->EraseRect(CRect(0, 6, 3, 9)); // the pen still draws the outline in the text colour
    env->InvertRect(CRect(4, 0, 5, 2));
    // Row 0 holds the fill, frame top and erase outline, all in 1. Row 1 has the fill, the frame's
    // sides around an untouched pixel, and the erase outline around one pixel of background 2. Row
    // 2 holds only the two bottom edges, since the fill ends at row 1. In row 4 the inverted
    // pixels turn from 255 to 0.
    EXPECT_EQ(Picture(*env), (Rows{"111111111", "1111.1121", "...111111", ".........", "00......."}));
}

TEST(DrawEnv, DrawingCoordinatesStartAtTheBoundsCorner)
{
    // The surface is pre-filled with 255 so that untouched pixels print as '.'.
    plat::Surface surface(6, 4);
    std::fill(surface.pixels.begin(), surface.pixels.end(), 255);
    plat::DrawContext dc(surface);
    CDrawEnv env;
    // The bounds put local (0, 0) at column 2, row 1 of the surface. A context handed in directly
    // makes a plain environment, not an off-screen one.
    env.Setup(&dc, CRect(1, 2, 4, 6), nullptr);
    EXPECT_EQ(env.GetKind(), kEnvPlain);
    env.SetTextColor(3);
    env.FillRect(CRect(0, 0, 2, 2));
    env.DrawLine(2, 0, 2, 3); // (v1, h1, v2, h2): the end point is not drawn
    std::string rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            rows += qmtest::PixelChar(surface.At(x, y));
    // The fill lands in columns 2-3 of rows 1-2. The line at local row 2 lands on row 3 and covers
    // local columns 0-2, which are columns 2-4 here, while the end point at column 5 stays blank.
    EXPECT_EQ(rows, "......"
                    "..33.."
                    "..33.."
                    "..333.");
}

TEST(DrawEnv, TransferModesCombineThePenWithThePixels)
{
    // d is the destination pixel and p the pen colour. expected[mode] is the raster result for
    // each mode 0-7; mode 2, for example, gives 0x0A ^ 0x0C = 0x06.
    const uint8_t d = 0x0C;
    const uint8_t p = 0x0A;
    const uint8_t expected[8] = {p,
                                 static_cast<uint8_t>(p | d),
                                 static_cast<uint8_t>(p ^ d),
                                 static_cast<uint8_t>(~p & d),
                                 static_cast<uint8_t>(~p),
                                 static_cast<uint8_t>(~p | d),
                                 static_cast<uint8_t>(~(p ^ d)),
                                 static_cast<uint8_t>(p & d)};
    for (int16_t mode = 0; mode < 8; ++mode) {
        auto env = MakeEnv(3, 3);
        env->GetBitmap()->FillRect(CRect(0, 0, 3, 3), d);
        env->SetTextColor(p);
        env->SetTransferMode(mode);
        // 8 lies outside the eight modes, so it is refused and the mode set just before stays.
        env->SetTransferMode(8); // out of the table: the mode stays
        EXPECT_EQ(env->GetTransferMode(), mode);
        env->FillRect(CRect(0, 0, 2, 2));
        EXPECT_EQ(env->GetBitmap()->GetPixel(1, 1), expected[mode]) << mode;
        // Pixel (2, 2) lies outside the filled rectangle and must keep d in every mode.
        EXPECT_EQ(env->GetBitmap()->GetPixel(2, 2), d);
    }
}

// Each shape through the environment matches the drawing context's own shape drawn with the
// pen, brush and raster mode the environment promises, for every transfer mode.
TEST(DrawEnv, EveryShapeInEveryTransferModeUsesTheEnvironmentsPenAndBrush)
{
    using plat::DrawContext;
    // The same box written in both orders: plat::Rect is left, top, right, bottom, and CRect is
    // top, left, bottom, right.
    const plat::Rect box{1, 1, 11, 9};
    const CRect cbox(1, 1, 9, 11);
    // This is the pen the environment must make from SetTextColor(0x35) and SetPenWidth(2) below.
    const plat::Pen pen{plat::PenStyle::InsideFrame, 2, plat::ColorRef::FromIndex(0x35)};
    const plat::Brush fill{false, plat::ColorRef::FromIndex(0x35)};
    // The hollow brush lets a framed rectangle leave its inside untouched.
    const plat::Brush hollow{true, {}};
    const struct {
        const char* name;
        std::function<void(CDrawEnv&)> engine;
        std::function<void(DrawContext&)> platform;
    } shapes[] = {
        {"FillRect", [&](CDrawEnv& e) { e.FillRect(cbox); },
         [&](DrawContext& dc) {
             dc.SetBrush(fill);
             dc.Rectangle(box);
         }},
        {"FillEllipse", [&](CDrawEnv& e) { e.FillEllipse(cbox); },
         [&](DrawContext& dc) {
             dc.SetBrush(fill);
             dc.Ellipse(box);
         }},
        {"FrameRect", [&](CDrawEnv& e) { e.FrameRect(cbox); },
         [&](DrawContext& dc) {
             dc.SetBrush(hollow);
             dc.Rectangle(box);
         }},
        {"FrameEllipse", [&](CDrawEnv& e) { e.FrameEllipse(cbox); },
         [&](DrawContext& dc) {
             // An arc whose start and end points are the same traces the whole ellipse outline.
             dc.Arc(box, {1, 1}, {1, 1});
         }},
        {"EraseRect", [&](CDrawEnv& e) { e.EraseRect(cbox); },
         [&](DrawContext& dc) {
             // Erasing fills with the background colour 0x0F set below, outlined by the pen.
             dc.SetBrush({false, plat::ColorRef::FromIndex(0x0F)});
             dc.Rectangle(box);
         }},
        {"DrawLine", [&](CDrawEnv& e) { e.DrawLine(CPoint(1, 1), CPoint(10, 7)); },
         [&](DrawContext& dc) {
             dc.MoveTo({1, 1});
             dc.LineTo({10, 7});
         }},
        {"FillArc", [&](CDrawEnv& e) { e.FillArc(cbox, 30, 100, false); },
         [&](DrawContext& dc) {
             dc.SetBrush({false, plat::ColorRef::FromIndex(0x0F)}); // the brush is the background colour
             // The inner box (2, 2)-(10, 8): radius 4 round (6, 6); 30 degrees lies at (8, 3)
             // and 130 at (9, 8).
             dc.Pie({2, 2, 11, 9}, {9, 8}, {8, 3});
         }},
    };
    for (const auto& shape : shapes) {
        for (int16_t mode = 0; mode < 8; ++mode) {
            SCOPED_TRACE(std::string(shape.name) + " mode " + std::to_string(mode));
            auto env = MakeEnv(12, 10);
            // A block of 0x66 pixels is painted so that the raster modes have pixels other than
            // 255 to combine with.
            env->GetBitmap()->FillRect(CRect(0, 0, 5, 12), 0x66);
            env->SetTextColor(0x35);
            env->SetBkColor(0x0F);
            env->SetPenWidth(2);
            env->SetTransferMode(mode);
            shape.engine(*env);

            auto reference = MakeBitmap(12, 10);
            reference->FillRect(CRect(0, 0, 5, 12), 0x66);
            DrawContext dc(*reference->GetHandle());
            dc.SetPen(pen);
            // A brush in the background colour is the reference's default; each shape's own lambda
            // may replace it.
            dc.SetBrush({false, plat::ColorRef::FromIndex(0x0F)});
            // The mode number is cast straight to Rop2, so engine mode n must draw exactly as
            // platform raster mode n.
            dc.SetRop2(static_cast<plat::Rop2>(mode));
            shape.platform(dc);
            EXPECT_EQ(Picture(*env), Pixels(*reference));
        }
    }
}

TEST(DrawEnv, PieSlicesRunClockwiseFromTwelveOClock)
{
    // A 13 x 13 box: the inner circle has radius 5 round (6, 6).
    const CRect box(0, 0, 13, 13);
    auto quarter = MakeEnv(13, 13);
    quarter->SetTextColor(1);
    quarter->SetBkColor(1);
    // The arc starts at 0 degrees, which is twelve o'clock, and runs 90 degrees clockwise, so only
    // the upper-right quarter is filled.
    quarter->FillArc(box, 0, 90, false);
    CDibSect& q = *quarter->GetBitmap();
    EXPECT_EQ(q.GetPixel(8, 4), 1) << "upper right";
    EXPECT_EQ(q.GetPixel(4, 4), 255) << "upper left";
    EXPECT_EQ(q.GetPixel(8, 8), 255) << "lower right";

    // A slice across 270 degrees drawn in two halves covers the same pixels.
    auto whole = MakeEnv(13, 13);
    auto split = MakeEnv(13, 13);
    for (auto* env : {whole.get(), split.get()}) {
        env->SetTextColor(1);
        env->SetBkColor(1);
    }
    whole->FillArc(box, 200, 120, false);
    // The last argument true draws the slice in two halves; the picture must match the single draw
    // exactly.
    split->FillArc(box, 200, 120, true);
    EXPECT_EQ(Picture(*split), Picture(*whole));
    // 200 to 320 degrees clockwise from twelve o'clock includes 270, which is nine o'clock, so a
    // pixel left of the centre (6, 6) is filled.
    EXPECT_EQ(whole->GetBitmap()->GetPixel(3, 6), 1) << "9 o'clock lies inside";

    // A full turn is the ellipse of the whole box.
    auto full = MakeEnv(13, 13);
    auto ellipse = MakeEnv(13, 13);
    for (auto* env : {full.get(), ellipse.get()}) {
        env->SetTextColor(1);
        env->SetBkColor(1);
    }
    // A 360-degree extent fills the whole ellipse whatever the start angle.
    full->FillArc(box, 45, 360, true);
    ellipse->FillEllipse(box);
    EXPECT_EQ(Picture(*full), Picture(*ellipse));
}

TEST(DrawEnv, ScrollMovesPixelsInsideTheRectangle)
{
    auto env = MakeEnv(4, 3);
    qmtest::PaintPixels(*env->GetBitmap(), {"1234", "5678", "9abc"});
    // The rectangle is rows 0-1 and all four columns, shifted one down and one right. Row 0's
    // "123" moves into row 1, columns 1-3. Pixels pushed past the rectangle are dropped, so row 2
    // is unchanged, and vacated pixels such as row 0 and row 1's first pixel keep their old
    // values.
    env->ScrollRect(CRect(0, 0, 2, 4), 1, 1);
    EXPECT_EQ(Picture(*env), (Rows{"1234", "5123", "9abc"}));
}

TEST(DrawEnv, ClipRegionsLimitDrawingUntilTheScopeEnds)
{
    auto env = MakeEnv(6, 3);
    env->SetTextColor(4);
    {
        // The scope saves the clip state and restores it when it ends.
        CClipScope scope(env.get(), 0);
        // The clip is the union of row 0, columns 0-1, and row 2, columns 4-5.
        const CRegion clip = CRegion(CRect(0, 0, 1, 2), kRgnRect) + CRegion(CRect(2, 4, 3, 6), kRgnRect);
        env->SetClipRgn(&clip);
        env->FillRect(CRect(0, 0, 3, 6));
        EXPECT_EQ(Picture(*env), (Rows{"44....", "......", "....44"}));
    }
    // With the scope gone there is no clip, so all of row 1 is filled.
    env->FillRect(CRect(1, 0, 2, 6));
    EXPECT_EQ(Picture(*env), (Rows{"44....", "444444", "....44"}));
    // SetClipRect limits drawing to column 2 until RemoveClip, so the colour-5 fill touches only
    // that column.
    env->SetClipRect(CRect(0, 2, 3, 3));
    env->SetTextColor(5);
    env->FillRect(CRect(0, 0, 3, 6));
    EXPECT_EQ(Picture(*env), (Rows{"445...", "445444", "..5.44"}));
    env->RemoveClip();

    std::unique_ptr<CRegion> device(env->GetDeviceRegion());
    EXPECT_EQ(device->GetKind(), kRgnDevice);
    // The device is the bitmap's section: rows of 8 bytes hold the 6 pixels.
    EXPECT_EQ(device->GetHandle()->Dump(), "0-3: 0-8\n");
}

TEST(DrawEnv, SameSizeCopiesAreClippedAndOtherSizesStretch)
{
    // The source bitmap is 3 wide and 2 tall.
    auto bitmap = MakeBitmap({"123", "456"});
    DrawRecord gdi; // a null callback asks for the drawing context's copy
    {
        auto env = MakeEnv(5, 3);
        // The source and destination are the same size, so the picture is copied one to one with
        // its corner at (1, 1).
        env->BlitDib(bitmap.get(), CRect(0, 0, 2, 3), CRect(1, 1, 3, 4), nullptr, &gdi);
        EXPECT_EQ(Picture(*env), (Rows{".....", ".123.", ".456."}));
    }
    {
        auto env = MakeEnv(5, 3);
        const CRect clip(0, 2, 3, 5);
        // A second clip rectangle is passed by address through the record's parameter 7 and reset
        // to 0 right after the call, so later copies do not read a local that has gone.
        CRect recordClip(0, 0, 2, 5);
        gdi.params[7] = reinterpret_cast<intptr_t>(&recordClip);
        env->BlitDib(bitmap.get(), CRect(0, 0, 2, 3), CRect(1, 1, 3, 4), &clip, &gdi);
        gdi.params[7] = 0;
        // The call's clip covers columns 2-4 and the record's clip covers rows 0-1. Only row 1,
        // columns 2-3 of the destination remains, filled from the source's column 1 onwards.
        EXPECT_EQ(Picture(*env), (Rows{".....", "..23.", "....."}))
            << "only the overlap, from the matching part";
    }
    {
        auto env = MakeEnv(6, 4);
        // A 3 x 2 source into a 6 x 4 destination doubles every pixel in both directions.
        env->BlitDib(bitmap.get(), CRect(0, 0, 2, 3), CRect(0, 0, 4, 6), nullptr, &gdi);
        EXPECT_EQ(Picture(*env), (Rows{"112233", "112233", "445566", "445566"}));
    }
    {
        auto env = MakeEnv(4, 3);
        // The source rectangle lies wholly outside the 3 x 2 bitmap, so nothing is copied.
        env->BlitDib(bitmap.get(), CRect(5, 5, 7, 8), CRect(0, 0, 2, 3), nullptr, &gdi);
        EXPECT_EQ(Picture(*env), (Rows{"....", "....", "...."})) << "a source outside the bitmap";
    }
}

TEST(DrawEnv, GrabbedBitmapsAreUpright)
{
    auto env = MakeEnv(5, 4);
    qmtest::PaintPixels(*env->GetBitmap(), {"12345", "6789a", "bcdef", "ghijk"});
    // Rows 1-2 and columns 1-3 are grabbed. The result is moved to (0, 0) and keeps its rows top
    // to bottom.
    std::unique_ptr<CDibSect> grabbed(env->GrabBitmap(CRect(1, 1, 3, 4)));
    EXPECT_EQ(grabbed->GetRect(), CRect(0, 0, 2, 3));
    EXPECT_EQ(Pixels(*grabbed), (Rows{"789", "cde"}));
}

} // namespace
