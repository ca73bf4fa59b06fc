/*
 * Tests an image-built scroll bar: how its two picture sets lay it out, how it converts between
 * value and thumb position, what it notifies under scripted presses, moves and clock ticks, how it
 * draws, how it behaves without a set, and how a template builds it. Each test adds a bar whose
 * notifications go to the fixture's recording target, drives the mouse and clock, then compares
 * the recorded notes and the bar's state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/controls/imagectl/ImageControl.h"
#include "engine/controls/imagectl/ImgScrollBar.h"
#include "tests/engine/controls/imagectl/ImageControlsKit.h"
#include "tests/support/TestEnv.h"

namespace img_scroll_bar_test {

namespace {

using namespace itest;

using Steps = std::vector<std::pair<MsgWord, MsgWord>>; // (value, word 4) of each notification

// All 32 bits set, passed as the library mask to every LoadPictureSet call in these tests.
constexpr uint32_t kAnyLibrary = 0xFFFFFFFF;

class ImgScrollBarTest : public ImageControlsTest {
protected:
    // A vertical bar at (200, 10): the start arrow over 10..22, the track over 22..122, the end arrow
    // over 122..134; the thumb (20 high) travels 80.
    CImgScrollBar* Bar(int32_t minimum = 0, int32_t maximum = 100, int32_t value = 50)
    {
        // Only the given top-left corner (top 10, left 200) survives; the parts' images set the
        // size, and the final 10 is the paging step seen in the mouse scripts (50 to 60).
        return Add(new CImgScrollBar(
            3, CRect(10, 200, 20, 210), 55, target, LoadPictureSet(kParts, kAnyLibrary, false),
            LoadPictureSet(kTrack, kAnyLibrary, false), minimum, maximum, value, 10));
    }
    // Word 3 carries the value and word 4 the reason: -1 for a repeat while held, 2 during a drag,
    // 0 for the release.
    Steps Notes() const
    {
        Steps out;
        for (const Note& n : target->notes)
            out.emplace_back(n.words[3], n.words[4]);
        return out;
    }
};

TEST_F(ImgScrollBarTest, TheImagesLayTheBarOut)
{
    CImgScrollBar* bar = Bar();
    // Height 124 is 12 + 100 + 12 (two arrows and the track), from row 10 to 134, and the width 16
    // comes from the images.
    EXPECT_EQ(wtest::Str(bar->GetBounds()), "10,200,134,216");
    EXPECT_FALSE(bar->IsHorizontal());
    EXPECT_FALSE(bar->IsTransparent());
    EXPECT_EQ(bar->GetControlKind(), CInputFrame::kKindScrollBar);
    EXPECT_EQ(bar->GetTrackStart(), 12);
    EXPECT_EQ(bar->GetTrackEnd(), 100);
    EXPECT_EQ(bar->GetThumbLength(), 20);
    EXPECT_EQ(bar->GetTravel(), 80);
    EXPECT_EQ(bar->GetThumbPos(), 40); // 50 of 0..100

    // A track wider than high lays the bar out across: arrows of 12 and 14, a thumb of 20.
    CImgScrollBar across(4, CRect(0, 0, 5, 5), 55, nullptr,
                         MarkedSet({{12, 10}, {12, 10}, {14, 10}, {14, 10}, {20, 10}}),
                         MarkedSet({{100, 10}}), 0, 10, 0, 1);
    EXPECT_TRUE(across.IsHorizontal());
    // The width 126 is 12 + 100 + 14, and the thumb's 20 leaves 80 of the 100 track as travel.
    EXPECT_EQ(wtest::Str(across.GetBounds()), "0,0,10,126");
    EXPECT_EQ(across.GetTrackStart(), 14);
    EXPECT_EQ(across.GetTravel(), 80);
    // A square track is vertical.
    CImgScrollBar square(5, CRect(0, 0, 5, 5), 55, nullptr,
                         MarkedSet({{10, 4}, {10, 4}, {10, 4}, {10, 4}, {10, 2}}), MarkedSet({{10, 10}}), 0,
                         10, 0, 1);
    EXPECT_FALSE(square.IsHorizontal());
    // The square track is laid out down the bar: 4 + 10 + 4 = 18 rows, 10 wide.
    EXPECT_EQ(wtest::Str(square.GetBounds()), "0,0,18,10");
}

TEST_F(ImgScrollBarTest, ThumbAndValueTruncateTheirFloatRatio)
{
    struct Case {
        int32_t minimum, maximum, value;
        int16_t travel, thumb;
    };
    // Thumb position is value over range times travel, truncated: 2 of 0..3 gives 2 / 3 * 100 =
    // 66.67, hence 66.
    const Case cases[] = {
        {0, 100, 50, 80, 40},
        {0, 3, 1, 100, 33},
        {0, 3, 2, 100, 66}, // no rounding by a half
        {0, 100, 100, 80, 80},
        {-50, 50, 0, 10, 5},
        {INT32_MIN, INT32_MAX, 0, 100, 50}, // the range's difference needs 64 bits
        {INT32_MIN, INT32_MAX, INT32_MAX, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImgScrollBar::ThumbFor(c.value, c.minimum, c.maximum, c.travel), c.thumb)
            << c.minimum << ".." << c.maximum << " " << c.value;
    // The inverse ratio truncates too and clamps to the range, so positions past either end of the
    // travel give the minimum or maximum.
    EXPECT_EQ(CImgScrollBar::ValueFor(79, 0, 100, 80), 98);  // 98.75
    EXPECT_EQ(CImgScrollBar::ValueFor(1, 0, 100, 80), 1);    // 1.25
    EXPECT_EQ(CImgScrollBar::ValueFor(90, 0, 100, 80), 100); // past the travel: clamped
    EXPECT_EQ(CImgScrollBar::ValueFor(-5, 0, 100, 80), 0);
    EXPECT_EQ(CImgScrollBar::ValueFor(100, INT32_MIN, INT32_MAX, 100), INT32_MAX);
    EXPECT_EQ(CImgScrollBar::ValueFor(0, INT32_MIN, INT32_MAX, 100), INT32_MIN);
}

TEST_F(ImgScrollBarTest, MouseScriptsGiveTheirValuesAndReasons)
{
    // Steps: 'd' press, 'm' move, 'u' release at (x, y); 't' runs x ticks.
    struct Step {
        char what;
        int x, y;
    };
    struct Case {
        const char* name;
        int32_t maximum;
        std::vector<Step> script;
        Steps expected;
        int32_t value;
    };
    // The bar's rows are the start arrow 10..21, the track 22..121 and the end arrow 122..133, and
    // at value 50 the thumb covers 62..81. Paging from y 110 moves the thumb 8 per step until at
    // 90 it covers 94..113 and holds the pointer, so the release repeats 90. Dragging the thumb 20
    // rows gives 20 / 80 * 100 = 75.
    const Case cases[] = {
        {"click on the end arrow", 100, {{'d', 208, 128}, {'u', 208, 128}}, {{51, 0}}, 51},
        {"held start arrow",
         100,
         {{'d', 208, 15}, {'t', 25, 0}, {'u', 208, 15}},
         {{49, -1}, {48, -1}, {47, 0}},
         47},
        {"start arrow left and re-entered",
         100,
         {{'d', 208, 15}, {'m', 300, 15}, {'t', 30, 0}, {'m', 208, 15}, {'t', 10, 0}, {'u', 208, 15}},
         {{49, -1}, {48, 0}},
         48},
        {"paging stops at the pointer",
         100,
         {{'d', 208, 110}, {'t', 100, 0}, {'u', 208, 110}},
         {{60, -1}, {70, -1}, {80, -1}, {90, -1}, {90, 0}},
         90},
        {"paging back", 100, {{'d', 208, 30}, {'t', 10, 0}, {'u', 208, 30}}, {{40, -1}, {30, 0}}, 30},
        {"released outside", 100, {{'d', 208, 128}, {'m', 300, 128}, {'u', 300, 128}}, {{50, 0}}, 50},
        {"thumb dragged",
         100,
         {{'d', 208, 72}, {'m', 208, 92}, {'t', 10, 0}, {'u', 208, 92}},
         {{75, 2}, {75, 0}},
         75},
        {"empty range", 0, {{'d', 208, 128}, {'t', 20, 0}, {'u', 208, 128}}, {}, 0},
    };
    for (const Case& c : cases) {
        qmtest::WaitPastDoubleClick(); // each case's press is one of its own, not the last one's second
        // An empty range needs its value inside it, so it starts at 0 rather than 50.
        CImgScrollBar* bar = Bar(0, c.maximum, c.maximum == 0 ? 0 : 50);
        target->notes.clear();
        for (const Step& s : c.script) {
            switch (s.what) {
            case 'd': Down(s.x, s.y); break;
            case 'm': Move(s.x, s.y); break;
            case 'u': Up(s.x, s.y); break;
            // Every other step letter, here only 't', runs that many clock ticks.
            default: Ticks(static_cast<uint32_t>(s.x)); break;
            }
        }
        EXPECT_EQ(Notes(), c.expected) << c.name;
        EXPECT_EQ(bar->GetValue(), c.value) << c.name;
        // Each script ends in a release, after which no part may remain tracked.
        EXPECT_EQ(bar->GetActivePart(), CImgScrollBar::kPartNone) << c.name;
        delete bar;
    }
}

// The thumb image is 100 long, as long as the track, so the value cannot map to any position; the
// release notifies the unchanged 50.
TEST_F(ImgScrollBarTest, WithoutTravelADragLeavesTheValue)
{
    // The thumb is as long as the track.
    auto* bar = Add(new CImgScrollBar(3, CRect(10, 200, 20, 210), 55, target,
                                      MarkedSet({{16, 12}, {16, 12}, {16, 12}, {16, 12}, {16, 100}}),
                                      MarkedSet({{16, 100}}), 0, 100, 50, 10));
    EXPECT_EQ(bar->GetTravel(), 0);
    Down(208, 60);
    EXPECT_EQ(bar->GetActivePart(), CImgScrollBar::kPartThumb);
    Move(208, 90);
    Up(208, 90);
    EXPECT_EQ(Notes(), (Steps{{50, 0}}));
}

TEST_F(ImgScrollBarTest, PartsAreDrawnAlongTheBarInTheirLooks)
{
    CImgScrollBar* bar = Bar();
    // (y, image colour) down the bar's middle column.
    const auto column = [&] {
        std::vector<int> out;
        // The rows sampled are the first and last of each part: start arrow, track before the
        // thumb, thumb, track after it, and end arrow.
        for (int y : {10, 21, 22, 61, 62, 81, 82, 121, 122, 133})
            out.push_back(DrawnAt(*bar, 208, y));
        return out;
    };
    const int start = kPartColor + CImgScrollBar::kStartArrow, end = kPartColor + CImgScrollBar::kEndArrow;
    const int thumb = kPartColor + CImgScrollBar::kThumb;
    EXPECT_EQ(column(), (std::vector<int>{start, start, kTrackColor, kTrackColor, thumb, thumb, kTrackColor,
                                          kTrackColor, end, end}));
    Down(208, 128); // held: the end arrow's pressed look
    EXPECT_EQ(DrawnAt(*bar, 208, 128), kPartColor + CImgScrollBar::kEndArrowPressed);
    Move(300, 128); // away from the bar: the plain look
    EXPECT_EQ(DrawnAt(*bar, 208, 128), end);
    Up(300, 128);

    bar->SetValue(75);
    // 75 of 0..100 over a travel of 80 gives 60, so the thumb now starts at row 22 + 60 = 82.
    EXPECT_EQ(bar->GetThumbPos(), 60);
    EXPECT_EQ(DrawnAt(*bar, 208, 82), thumb);
    // An empty range shows no thumb and turns the bar deaf.
    bar->SetMax(0);
    bar->SetValue(0);
    EXPECT_TRUE(bar->IsDeaf());
    // With no thumb drawn, every track row shows the track image.
    for (int y = 22; y < 122; ++y)
        ASSERT_EQ(DrawnAt(*bar, 208, y), kTrackColor) << y;
}

TEST_F(ImgScrollBarTest, ABarWithoutOneOfItsSetsKeepsItsRectangleDrawsNothingAndStaysDeaf)
{
    // The track set is null, so the bar keeps the rectangle it was given instead of sizing from
    // images.
    auto* bar = Add(new CImgScrollBar(3, CRect(10, 200, 60, 216), 55, target,
                                      LoadPictureSet(kParts, kAnyLibrary, false), nullptr, 0, 100, 50, 10));
    EXPECT_EQ(wtest::Str(bar->GetBounds()), "10,200,60,216");
    EXPECT_TRUE(bar->IsDeaf());
    // Column 208, row 20 lies inside the kept rectangle.
    EXPECT_EQ(DrawnAt(*bar, 208, 20), 255);
    Down(208, 20);
    Ticks(20);
    Up(208, 20);
    EXPECT_TRUE(target->notes.empty());
    bar->SetValue(60); // the value still follows the program
    EXPECT_EQ(bar->GetValue(), 60);
    EXPECT_TRUE(bar->IsDeaf());
}

// Kind 0x2a: the frame values, the control values, minval, maxval, curval, imgid, imglibmsk,
// trimgid, trimglibmsk, page.
TEST_F(ImgScrollBarTest, TheTemplateLoadsBothSetsAndAMissingOneIsFatal)
{
    // Minimum 0, maximum 200 and value 100 put the thumb at 100 / 200 * 80 = 40, and the page of
    // 25 takes a release on the track after the thumb from 100 to 125, sent as message 66.
    Build("0x2a, 41, 0, 0x9, 0,0, 0,0, 10, 200, 0, 0, 0, 900, 66, 0, 0, 0, 200, 100, 20, -1, 21, -1, 25\n");
    auto* bar = Control<CImgScrollBar>(41);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(wtest::Str(bar->GetBounds()), "10,200,134,216");
    EXPECT_EQ(bar->GetPage(), 25);
    EXPECT_EQ(bar->GetValue(), 100);
    EXPECT_EQ(bar->GetThumbPos(), 40);
    Down(208, 110); // the track after the thumb: one page on release
    Up(208, 110);
    EXPECT_EQ(Notes(), (Steps{{125, 0}}));
    EXPECT_EQ(target->notes[0].id, 66);

    EXPECT_NE(
        deftext::FatalReport([&] {
            // The track picture 99 cannot be loaded here, and the build's fatal report names it.
            Build("0x2a, 42, 0, 0x9, 0,0, 0,0, 10, 10, 0, 0, 0, 900, 66, 0, 0, 0, 9, 0, 20, -1, 99, -1, 1\n",
                  71);
        }).find("6:CBM 99"),
        std::string::npos);
}

} // namespace

} // namespace img_scroll_bar_test
