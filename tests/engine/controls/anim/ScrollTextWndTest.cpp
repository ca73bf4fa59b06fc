/*
 * Checks a scrolling text window that turns a list of strings into slots, each holding one line's
 * kind, height and content. The window adds slots until its height plus a margin is covered, and
 * each timer tick moves everything up by a scroll step. Lines builds the string lists, FontLine
 * gives the expected height of a text line, and Slots prints the slots in use so a layout can be
 * compared as one string. The tests cover line codes for pictures, sounds and fonts, tilde tabs,
 * clipping, pixel-exact scrolling over opaque and transparent backgrounds, hiding, and building
 * from a template. SetUp runs before each test so the strings, template kinds and one-picture
 * library exist before windows are made or templates built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/TplList.h"
#include "engine/controls/anim/ScrollTextWnd.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/OffScEnv.h"
#include "platform/windows/Window.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/engine/controls/anim/AnimTestKit.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/support/FrameStripFixtures.h"
#include "tests/support/TestEnv.h"

namespace {

using qmtest::MakeEnv;
using Rows = std::vector<std::string>;

// Keeps the given order, so a slot's line number indexes this vector; the tests hand the result to
// the window through release().
std::unique_ptr<CTplRec> Lines(const std::vector<std::string>& lines)
{
    auto list = std::make_unique<CTplRec>();
    for (const std::string& l : lines)
        list->Add(std::make_unique<CStr>(l.c_str()));
    return list;
}

// A text slot is one pixel taller than its font, so a font 9 pixels high gives slots 10 apart; the
// expectations use this rather than fixed numbers so they hold for any font metrics.
int16_t FontLine(CDrawEnv& env, int16_t font)
{
    FontInfo info;
    env.GetFontMetrics(info, font);
    return static_cast<int16_t>(info.height + 1);
}

// "CBM" 40: one 5 x 7 picture of colour 4.
class ScrollTextWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deftext::InstallEngineStrings();
        RegisterAllTemplateKinds();
        // 35 values of colour 4, one for each of the 5 x 7 pixels.
        const std::vector<uint8_t> cbm =
            qmtest::MakeFrameStrip({qmtest::CodedFrame(5, 7, std::vector<uint8_t>(35, 4))});
        deftext::AddFolderLibrary({{"CBM", 40, std::string(cbm.begin(), cbm.end())}});
    }

    // The slots in use as "line:type:height" (the height from the first top or the previous
    // slot's bottom).
    static std::string Slots(const CScrollTextWnd& text)
    {
        std::string out;
        // Starting from the first top makes the first height relative to it, and each later height
        // is the gap from the previous bottom: top 0 with bottoms 10 and 20 prints ":10" twice.
        int16_t top = text.GetFirstTop();
        for (int16_t i = 0; i < text.GetSlotsInUse(); ++i) {
            const CScrollTextWnd::Slot& s = text.GetSlot(i);
            (out += out.empty() ? "" : " ") +=
                std::to_string(s.line) + ":" + std::to_string(s.type) + ":" + std::to_string(s.bottom - top);
            top = s.bottom;
        }
        return out;
    }
};

} // namespace

TEST_F(ScrollTextWndTest, EntriesRepeatUntilTheAreaIsFilled)
{
    animtest::SoundAppl appl;
    auto env = MakeEnv(100, 100);
    const int16_t h = FontLine(*env, 0);
    // Tall enough for seven lines, and the fill goes 10 pixels further.
    CScrollTextWnd text(1, CRect(0, 0, static_cast<int16_t>(7 * h), 100),
                        Lines({"one", "two", "three"}).release(), 0xFFFFFFFF, 0x30);
    // Constructing the window already logs one stop, before any line is added.
    EXPECT_EQ(appl.log, (std::vector<std::string>{"stop 0/0"}));
    // A single call adds lines until the fill limit is passed, not just one line.
    text.AddNextLine(env.get());
    std::string expected;
    // The fill limit is the height plus 10, and the last slot must pass it: with h = 10 that is 80
    // / 10 + 1 = 9 lines, the list 0, 1, 2 three times over.
    const int lines = (7 * h + 10) / h + 1;
    for (int i = 0; i < lines; ++i)
        (expected += i ? " " : "") += std::to_string(i % 3) + ":1:" + std::to_string(h);
    EXPECT_EQ(Slots(text), expected);
    EXPECT_EQ(text.GetFirstTop(), 0);
    EXPECT_EQ(text.GetFillLimit(), 7 * h + 10);
    // Each wrap to line 0 asks the application to stop its sounds.
    EXPECT_EQ(static_cast<int>(appl.log.size()), 1 + lines / 3);
}

TEST_F(ScrollTextWndTest, LineCodesChooseTheKindAndHeightOfEachLine)
{
    animtest::SoundAppl appl;
    auto env = MakeEnv(100, 100);
    const int16_t h0 = FontLine(*env, 0), h2 = FontLine(*env, 2);
    CScrollTextWnd text(
        1, CRect(0, 0, 400, 100),
        Lines({"^c40", "^ct40", "^c99", "^s45", "^l7", "^f2 Title", "plain", "^f3", "^x", "", "^"}).release(),
        0xFFFFFFFF, 0x30);
    text.AddNextLine(env.get());
    // Pictures get type 2 and the picture's height of 7; a missing picture (99), an unknown code
    // and a lone caret get type 0 with the current font's height; sound codes get type 3 and no
    // height; text, the empty string included, gets type 1, and "^f2" sets the font for this and
    // the following lines.
    const std::string expected =
        "0:2:7 1:2:7 2:0:" + std::to_string(h0) + " 3:3:0 4:3:0 5:1:" + std::to_string(h2) +
        " 6:1:" + std::to_string(h2) + " 7:1:" + std::to_string(FontLine(*env, 3)) +
        " 8:0:" + std::to_string(FontLine(*env, 3)) + " 9:1:" + std::to_string(FontLine(*env, 3)) +
        " 10:0:" + std::to_string(FontLine(*env, 3));
    // Only the prefix is compared because the fill keeps wrapping round the list after these
    // eleven lines.
    EXPECT_EQ(Slots(text).substr(0, expected.size()), expected);
    EXPECT_EQ(text.GetSlot(5).font, 2);
    EXPECT_EQ(std::string(text.GetSlot(5).text->GetText()), "Title");
    EXPECT_EQ(text.GetSlot(6).font, 2); // the font stays
    EXPECT_FALSE(text.GetSlot(7).text); // "^f" without a blank: empty
    // "^ct" draws its picture transparently and "^c" opaquely.
    EXPECT_EQ(text.GetSlot(1).picture->GetDrawProc(), &DrawTransparent);
    EXPECT_EQ(text.GetSlot(0).picture->GetDrawProc(), &DrawOpaque);
    // Entry 0 is the constructor's stop; the "^s" and "^l" codes each log a play with their
    // number, and the third field differs between the two codes.
    EXPECT_EQ(appl.log[1], "play 45/48/2");
    EXPECT_EQ(appl.log[2], "play 7/48/6");
}

TEST_F(ScrollTextWndTest, TabsPlaceTheTextAfterThemAndASingleTildeEndsTheLine)
{
    // expected is painted by hand with the calls the window's drawing should amount to.
    auto env = MakeEnv(300, 40), expected = MakeEnv(300, 40);
    // "~200~" moves the text after it to x 200; "Cut~here" has a single tilde, so "here" is never
    // drawn.
    CScrollTextWnd text(1, CRect(0, 0, 40, 300), Lines({"Name~200~Role", "Cut~here"}).release(), 0xFFFFFFFF,
                        0xFFFFFFFF);
    text.SetTextColor(3);
    text.DrawContent(env.get(), text.GetDrawnRect());
    const int16_t h = FontLine(*expected, 0);
    // FillRect paints with the current text colour, so 255 is the background the window shows for
    // back colour 0xFFFFFFFF.
    expected->SetTextColor(255);
    expected->FillRect(CRect(0, 0, 40, 300));
    expected->SetTextColor(3);
    expected->SetFont(0);
    expected->DrawTextAt(CPoint(0, 0), "Name", 4, kBkTransparent);
    expected->DrawTextAt(CPoint(200, 0), "Role", 4, kBkTransparent);
    // A line starts below the previous line's bottom: 0, h + 1, 2 h + 1.
    expected->DrawTextAt(CPoint(0, static_cast<int16_t>(h + 1)), "Cut", 3, kBkTransparent);
    expected->DrawTextAt(CPoint(0, static_cast<int16_t>(2 * h + 1)), "Name", 4, kBkTransparent);
    expected->DrawTextAt(CPoint(200, static_cast<int16_t>(2 * h + 1)), "Role", 4, kBkTransparent);
    EXPECT_EQ(qmtest::Pixels(*env->GetBitmap()), qmtest::Pixels(*expected->GetBitmap()));
    // Guards against both bitmaps being equally blank.
    EXPECT_NE(qmtest::Pixels(*env->GetBitmap()), qmtest::Pixels(*MakeEnv(300, 40)->GetBitmap()));
    EXPECT_NE(text.GetTimer(), nullptr); // the first draw started the scroll
}

TEST_F(ScrollTextWndTest, PicturesAreCutAtTheElementsEdges)
{
    // The 5 x 7 picture of line 1 ends 7 pixels below line 0's bottom, in a text 4 pixels
    // lower than that and 3 pixels wide: only its top-left part inside shows.
    for (const char* code : {"^c40", "^ct40"}) {
        auto env = MakeEnv(10, 40);
        const int16_t h = FontLine(*env, 0);
        // The window spans rows 0 to h + 3 and columns 1 to 3; the picture starts at column 1 and
        // row h, so columns 4 and 5 and rows h + 4 to h + 6 are clipped away.
        CScrollTextWnd text(1, CRect(0, 1, static_cast<int16_t>(h + 4), 4), Lines({"", code}).release(),
                            0xFFFFFFFF, 0xFFFFFFFF);
        text.DrawContent(env.get(), text.GetDrawnRect());
        const Rows rows = qmtest::Pixels(*env->GetBitmap());
        for (int v = 0; v < 40; ++v) {
            const bool inside = v >= h && v < h + 4; // a picture sits on its line's bottom
            EXPECT_EQ(rows[static_cast<size_t>(v)], inside ? ".444......" : "..........") << code << " " << v;
        }
    }
}

TEST_F(ScrollTextWndTest, MissingOrEmptyListsAndLinesWithoutHeightStayBounded)
{
    auto env = MakeEnv(50, 50);
    // A null list and an empty one are handled alike.
    for (CTplRec* lines : {static_cast<CTplRec*>(nullptr), Lines({}).release()}) {
        CScrollTextWnd text(1, CRect(0, 0, 50, 50), lines, 0xFFFFFFFF, 0xFFFFFFFF);
        text.DrawContent(env.get(), text.GetDrawnRect());
        EXPECT_EQ(text.GetSlotsInUse(), 0);
        // With no slots, the first draw starts no timer.
        EXPECT_EQ(text.GetTimer(), nullptr);
    }
    // Sound lines take no room: the slots end the fill.
    CScrollTextWnd sounds(2, CRect(0, 0, 50, 50), Lines({"^s1", "^s2"}).release(), 0xFFFFFFFF, 0xFFFFFFFF);
    sounds.AddNextLine(env.get());
    // The slot array's size is the only bound here, because lines of zero height never reach the
    // fill limit.
    EXPECT_EQ(sounds.GetSlotsInUse(), CScrollTextWnd::kSlotCount);
}

TEST_F(ScrollTextWndTest, OneScrollStepMovesThePicturePixelForPixel)
{
    // The text covers rows 5 to 54 and columns 10 to 109 of the 120 x 60 screen.
    animtest::TestScreen shown(120, 60);
    auto* text = new CScrollTextWnd(1, CRect(5, 10, 55, 110),
                                    Lines({"Wagons", "^c40", "roll~50~west", "", "at dawn"}).release(),
                                    0xFFFFFFFF, 0xFFFFFFFF);
    text->SetTextColor(3);
    text->SetBackColor(200);
    text->SetScrollStep(2);
    // The wait ticks become the timer period checked below.
    text->SetWaitTicks(3);
    shown.Show(text);
    const std::unique_ptr<CWind>& window = shown.window;
    CDibSect* screen = window->GetOffScreenEnv()->GetBitmap();
    const Rows before = qmtest::Pixels(*screen);
    ASSERT_NE(text->GetTimer(), nullptr);
    EXPECT_EQ(text->GetTimer()->GetPeriod(), 3u);
    const int16_t bottom0 = text->GetSlot(0).bottom;

    // One tick moves every slot up by the scroll step of 2.
    EXPECT_TRUE(text->OnTimer());
    EXPECT_EQ(text->GetSlot(0).bottom, bottom0 - 2);
    const Rows after = qmtest::Pixels(*screen);
    // Inside the text the rows moved up by 2; outside nothing changed.
    for (int v = 0; v < 60; ++v) {
        if (v < 5 || v >= 55) {
            EXPECT_EQ(after[v], before[v]) << v;
            continue;
        }
        EXPECT_EQ(after[v].substr(0, 10), before[v].substr(0, 10)) << v;
        EXPECT_EQ(after[v].substr(110), before[v].substr(110)) << v;
        // Rows 53 and 54 have no source two rows lower; they are the strip the window fills with
        // new content.
        if (v < 53) {
            EXPECT_EQ(after[v].substr(10, 100), before[v + 2].substr(10, 100)) << v;
        }
    }
    // The uncovered strip holds what a whole redraw of the new state draws.
    window->Redraw(nullptr);
    wtest::PumpAll();
    EXPECT_EQ(qmtest::Pixels(*screen), after);
    // The screen shows the off-screen picture.
    const plat::ClientTarget target = plat::GetClientTarget(window->GetHwnd());
    ASSERT_TRUE(target.surface);
    // One sample pixel at (30, 20), offset by the client origin, ties the platform surface to the
    // off-screen bitmap.
    EXPECT_EQ(target.surface->Row(target.origin.y + 20)[target.origin.x + 30], screen->GetPixel(30, 20));
}

// The bitmap's pixel values, one string a row.
Rows RawPixels(CDibSect& bitmap)
{
    // Each character is the pixel value itself cast to char, so colour 3 reads '\x03' and a stripe
    // reads 100 plus its row.
    Rows rows;
    const CRect& r = bitmap.GetRect();
    for (int32_t v = r.GetTop(); v < r.GetBottom(); ++v) {
        std::string row;
        for (int32_t h = r.GetLeft(); h < r.GetRight(); ++h)
            row += static_cast<char>(bitmap.GetPixel(h, v));
        rows.push_back(row);
    }
    return rows;
}

// A frame whose row y has colour 100 + y.
class RowStripes : public CFrame {
public:
    explicit RowStripes(const CRect& rect) : CFrame(5, kNewId, rect, false) {}
    void DrawContent(CDrawEnv* env, const CRect&) override
    {
        const CRect& r = GetDrawnRect();
        // Row 0 gets colour 100 and row 59 colour 159; the test casts 100 + v to char the same
        // way, so values past 127 still compare equal.
        for (int16_t y = r.GetTop(); y < r.GetBottom(); ++y) {
            env->SetTextColor(100 + y);
            // CRect takes top, left, bottom, right, so this is a band one pixel high across the
            // frame.
            env->FillRect(CRect(y, r.GetLeft(), static_cast<int16_t>(y + 1), r.GetRight()));
        }
    }
};

TEST_F(ScrollTextWndTest, ATransparentTextMovesOverWhatLiesUnderItWithoutMovingIt)
{
    animtest::TestScreen shown(120, 60);
    // The striped frame is shown first so the text lies over it.
    shown.Show(new RowStripes(CRect(0, 0, 60, 120)));
    auto* text = new CScrollTextWnd(1, CRect(5, 10, 55, 110),
                                    Lines({"Wagons", "roll~50~west", "", "at dawn"}).release(), 0xFFFFFFFF,
                                    0xFFFFFFFF);
    text->SetTransparent(true);
    text->SetTextColor(3);
    text->SetScrollStep(2);
    shown.Show(text);
    CDibSect* screen = shown.window->GetOffScreenEnv()->GetBitmap();
    const Rows before = RawPixels(*screen);
    // Without a text pixel on row 10 the letter check below would have nothing to test.
    ASSERT_NE(before[10].find('\x03'), std::string::npos); // the first line's letters

    EXPECT_TRUE(text->OnTimer());
    const Rows after = RawPixels(*screen);
    // The letters moved up by 2; every other pixel still shows the stripes where they were.
    std::string wrong;
    for (int v = 0; v < 60; ++v)
        for (int h = 0; h < 120; ++h) {
            const bool inside = v >= 5 && v < 55 && h >= 10 && h < 110;
            // A pixel should now be a letter if the pixel two rows lower was one before.
            const bool letter = inside && v + 2 < 55 && before[v + 2][h] == '\x03';
            const char want = letter ? '\x03' : static_cast<char>(100 + v);
            if (after[v][h] != want && !(inside && v + 2 >= 55)) // the bottom strip gets new lines
                wrong += " (" + std::to_string(h) + "," + std::to_string(v) + ")";
        }
    EXPECT_EQ(wrong, "");
    // What a whole redraw of the new state draws.
    shown.window->Redraw(nullptr);
    wtest::PumpAll();
    EXPECT_EQ(RawPixels(*screen), after);
}

TEST_F(ScrollTextWndTest, LinesThatLeaveTheTopAreDroppedAndNewOnesAdded)
{
    animtest::TestScreen screen(120, 60);
    auto* text = screen.Show(new CScrollTextWnd(1, CRect(0, 0, 40, 100),
                                                Lines({"a", "b", "c", "d", "e", "f", "g"}).release(),
                                                0xFFFFFFFF, 0xFFFFFFFF));
    // The loop runs one tick per pixel of slot 0's bottom.
    const int16_t first = text->GetSlot(0).bottom;
    for (int i = 0; i < first; ++i)
        text->OnTimer();
    // Slot 0 scrolled out: line 1 leads, just below the old line's last row.
    EXPECT_EQ(text->GetSlot(0).line, 1);
    EXPECT_EQ(text->GetFirstTop(), 1);
    for (int i = 0; i < 200; ++i)
        text->OnTimer();
    // The lines stay a run that covers the area, wrapping round the list.
    for (int16_t i = 1; i < text->GetSlotsInUse(); ++i)
        EXPECT_EQ(text->GetSlot(i).line, (text->GetSlot(i - 1).line + 1) % 7) << i;
    // After 200 more ticks the last slot still reaches within a pixel of the fill limit, so
    // dropping and adding lines keep pace with the scroll.
    EXPECT_GE(text->GetSlot(static_cast<int16_t>(text->GetSlotsInUse() - 1)).bottom,
              text->GetFillLimit() - 1);
    EXPECT_GE(text->GetSlot(0).bottom, 1);
    EXPECT_LE(text->GetFirstTop(), 1);

    // Hidden, it does not scroll the pixels of what lies under it.
    const int16_t bottom = text->GetSlot(0).bottom;
    text->Hide(false, false);
    const Rows under = qmtest::Pixels(*screen.window->GetOffScreenEnv()->GetBitmap());
    // false reports that nothing was scrolled.
    EXPECT_FALSE(text->OnTimer());
    EXPECT_EQ(text->GetSlot(0).bottom, bottom);
    EXPECT_EQ(qmtest::Pixels(*screen.window->GetOffScreenEnv()->GetBitmap()), under);

    // Without a window there is no environment: nothing moves.
    CScrollTextWnd alone(2, CRect(0, 0, 40, 100), Lines({"a"}).release(), 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_FALSE(alone.OnTimer());
}

// Kind 6 after the frame values: strlistid, strlibid, textcolor, bckcolor, scrollhgt, waitticks.
TEST_F(ScrollTextWndTest, TemplatesTakeTheirListColoursAndPace)
{
    // List 41 holds "first" and "second"; no list 42 is added.
    deftext::AddFolderLibrary({{"STR", 41, "first\nsecond"}}, "Text");
    const std::string text = "1, 1, 0, 9, 0,0, 0,0, 0, 0, 100, 200\n"
                             "6, 2, 1, 9, 0,0, 0,0, 10, 20, 60, 120, 41, -1, -1, -1, 2, 3\n"
                             "6, 3, 1, 11, 0,0, 0,0, 10, 20, 60, 120, 42, -1, 5, 6, 1, 1\n";
    CTplList list(deftext::MakeBlock(text, "TPL", 1), nullptr);
    // The root owns the built windows, which are freed with it.
    std::unique_ptr<CFrame> root(static_cast<CFrame*>(list.Build(nullptr, nullptr, 0)));
    auto* a = dynamic_cast<CScrollTextWnd*>(root->FindObject(CBaseObj::kAnyKind, 2));
    auto* b = dynamic_cast<CScrollTextWnd*>(root->FindObject(CBaseObj::kAnyKind, 3));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTextColor(), 0u);
    // The -1 colours give text colour 0 and back colour 255.
    EXPECT_EQ(a->GetBackColor(), 255u);
    EXPECT_EQ(a->GetScrollStep(), 2);
    EXPECT_EQ(a->GetWaitTicks(), 3);
    EXPECT_TRUE(a->HasOwnContent());
    EXPECT_EQ(a->GetKind(), CScrollTextWnd::kKind);
    EXPECT_EQ(b->GetTextColor(), 5u);
    EXPECT_EQ(b->GetBackColor(), 6u);
    EXPECT_TRUE(b->IsTransparent());
    auto env = MakeEnv(200, 100);
    a->AddNextLine(env.get());
    // Slot 1 holds the list's second string.
    EXPECT_EQ(std::string(a->GetSlot(1).text->GetText()), "second");
    b->AddNextLine(env.get()); // list 42 is missing: nothing to show
    EXPECT_EQ(b->GetSlotsInUse(), 0);
}
