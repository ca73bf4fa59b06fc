/*
 * Checks the text frame in three ways. Built from template text, it takes its string by list
 * index, as a whole list or as a literal, along with its colours, justification and flags. Made in
 * code, it appends, lists, adopts and replaces text. Drawn into an off-screen environment, its
 * pixels must equal the same text, background and border drawn by hand, and the environment's
 * colours must be left as they were. Every test registers the engine strings and template kinds
 * first, so template lists can read kinds 1, 8 and 9.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/BTplList.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/OffScEnv.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/engine/resources/DefinitionText.h"

namespace text_frame_test {

namespace {

using Rows = std::vector<std::string>;

// An off-screen environment of w x h pixels filled with colour 7.
std::unique_ptr<COffScEnv> Env(int16_t w, int16_t h)
{
    auto env = std::make_unique<COffScEnv>();
    // CRect takes top, left, bottom, right, so the height comes before the width in both
    // rectangles.
    env->Init(CRect(0, 0, h, w), nullptr, false);
    // The fill happens between setting colour 7 and setting the text colour back to 0, so every
    // test starts drawing with colour 0 on a colour-7 picture.
    env->SetTextColor(7);
    env->FillRect(CRect(0, 0, h, w));
    env->SetTextColor(0);
    return env;
}

// Whole pictures are compared as rows of strings, so a mismatch shows which rows differ.
Rows Picture(COffScEnv& env) { return qmtest::Pixels(*env.GetBitmap()); }

// Reads the string through GetText, which the tests expect to give "" even for a frame made
// without text.
std::string Text(const CTextFrame& frame) { return frame.GetText()->GetText(); }

class TextFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template list can only read and build kinds that are registered before it is built.
        deftext::InstallEngineStrings();
        RegisterAllTemplateKinds();
    }
};

// Template values after the frame's: kind 8 "strlistid", "strlibmsk", "strindex"; kind 9
// the text; then "fontid", "textcolor", "bckcolor", "hjust", "vjust", "Wrap?", "border?".
TEST_F(TextFrameTest, TemplatesGiveTextColoursJustificationAndFlags)
{
    // String list 40 holds two entries, so index 1 is "one" and index -1 takes the whole list.
    deftext::AddFolderLibrary({{"STR", 40, "zero one"}});
    // Frame 1 is a 100 x 100 root, and templates 2 to 4 name it as their parent. Template 2 reads
    // index 1 with colours -1, hjust 1, vjust 2 and wrap 1. Template 3 reads index -1 with font 2
    // and colours 5 and 6. Template 4 holds the literal "Hello" with text colour 3.
    CBTplList list(
        deftext::MakeBlock("1, 1, 0, 9, 0,0, 0,0, 0, 0, 100, 100\n"
                           "8, 2, 1, 9,    0,0, 0,0, 0, 0, 10, 50,  40, -1, 1,  2, -1, -1, 1, 2, 1, 1\n"
                           "8, 3, 1, 0xB,  0,0, 0,0, 0, 0, 10, 50,  40, -1, -1, 2, 5, 6, 0, 0, 0, 0\n"
                           "9, 4, 1, 0x39, 0,0, 0,0, 0, 0, 10, 50,  \"Hello\", 0, 3, 4, 0, 0, 0, 0\n",
                           "TPL", 5));
    // Building with no parent returns the root frame, and the unique_ptr then owns the whole tree.
    std::unique_ptr<CFrame> root(static_cast<CFrame*>(list.Build(nullptr, nullptr, 0)));
    auto* byIndex = dynamic_cast<CTextFrame*>(root->FindObject(CBaseObj::kAnyKind, 2));
    auto* wholeList = dynamic_cast<CTextFrame*>(root->FindObject(CBaseObj::kAnyKind, 3));
    auto* literal = dynamic_cast<CTextFrame*>(root->FindObject(CBaseObj::kAnyKind, 4));
    // dynamic_cast gives null if an id was built as another class, which ends the test here.
    ASSERT_TRUE(byIndex && wholeList && literal);

    EXPECT_EQ(Text(*byIndex), "one");
    EXPECT_EQ(byIndex->GetKind(), CTextFrame::kKind);
    EXPECT_EQ(byIndex->GetTextColor(), 0u);   // -1: the default
    EXPECT_EQ(byIndex->GetBackColor(), 255u); // -1: the default
    EXPECT_EQ(byIndex->GetHJust(), 1);
    EXPECT_EQ(byIndex->GetVJust(), 2);
    EXPECT_TRUE(byIndex->GetWrap());
    EXPECT_FALSE(byIndex->HasBorder());     // "border?" is replaced by the template's flags
    EXPECT_FALSE(byIndex->IsTransparent()); // only flags 0x2 make it transparent
    EXPECT_TRUE(byIndex->HasOwnContent());

    // Each entry of the whole list is followed by a newline, including the last one.
    EXPECT_EQ(Text(*wholeList), "zero\none\n");
    EXPECT_EQ(wholeList->GetFontId(), 2);
    EXPECT_EQ(wholeList->GetTextColor(), 5u);
    EXPECT_EQ(wholeList->GetBackColor(), 6u);
    // Flags 0xB include bit 0x2 and flags 9 do not, which is why only this frame is transparent.
    EXPECT_TRUE(wholeList->IsTransparent());

    EXPECT_EQ(Text(*literal), "Hello");
    EXPECT_EQ(literal->GetTextColor(), 3u);
    // Its "border?" value is 0, so the border here comes from its flags 0x39.
    EXPECT_TRUE(literal->HasBorder());
}

TEST_F(TextFrameTest, TextIsAppendedListedAdoptedAndCopied)
{
    // The last constructor argument set to true gives the border flags checked below.
    CTextFrame frame(1, CRect(0, 0, 10, 10), nullptr, 0, false, true);
    EXPECT_TRUE(frame.IsTransparent()); // made in code
    EXPECT_EQ(frame.GetFlags() & CFrame::kFlagBorders, CFrame::kFlagBorders);
    EXPECT_EQ(Text(frame), "");
    frame.AppendText(std::make_unique<CStr>("ab"));
    // Clearing the changed mark first shows that an append on its own sets it again.
    frame.SetChanged(false);
    frame.AppendText(std::make_unique<CStr>("cd"));
    EXPECT_EQ(Text(frame), "abcd");
    EXPECT_TRUE(frame.IsChanged());

    CTplRec list;
    list.Add(std::make_unique<CStr>("a"));
    list.Add(std::make_unique<CStr>("b"));
    // Each list entry is followed by a newline, as for a whole string list read from a template.
    frame.SetTextFromList(list);
    EXPECT_EQ(Text(frame), "a\nb\n");
    frame.AdoptText(nullptr);
    // PeekText reports that no text is held after adopting null.
    EXPECT_EQ(frame.PeekText(), nullptr);
    frame.SetChanged(false);
    frame.SetText(std::make_unique<CStr>("set"));
    EXPECT_EQ(Text(frame), "set");
    EXPECT_TRUE(frame.IsChanged());
}

TEST_F(TextFrameTest, DrawsOneLineLikeTheEnvironmentAndPutsItsStateBack)
{
    // The rectangle lies within the 60 x 20 environment: rows 2 to 18, columns 3 to 57.
    CTextFrame frame(1, CRect(2, 3, 18, 57), std::make_unique<CStr>("Hi there"), 0, false, false);
    frame.SetTextColor(3);
    frame.SetHJust(1);
    frame.SetVJust(1);
    auto env = Env(60, 20);
    // Colours unlike the frame's let the test see that DrawContent restores the environment
    // afterwards.
    env->SetTextColor(9);
    env->SetBkColor(12);
    frame.DrawContent(env.get(), frame.GetDrawnRect());
    EXPECT_EQ(env->GetForeColor(), 9);
    EXPECT_EQ(env->GetBkColor(), 12);

    auto expected = Env(60, 20);
    expected->SetTextColor(3);
    // 8 is the length of "Hi there". The expected picture is the same aligned call with colour 3
    // and justification 1, 1 over a transparent background, so the frame paints no background of
    // its own.
    expected->DrawTextAligned(CRect(2, 3, 18, 57), "Hi there", 8, 1, 1, kBkTransparent);
    EXPECT_EQ(Picture(*env), Picture(*expected));
    // Makes sure the equality above does not hold merely because both pictures are blank.
    EXPECT_NE(Picture(*env), Picture(*Env(60, 20))); // something was drawn
}

TEST_F(TextFrameTest, WrappedTextInsideBackgroundAndBorder)
{
    const CRect rect(1, 1, 39, 59);
    CTextFrame frame(1, rect, std::make_unique<CStr>("one two three four five"), 0, true, true);
    // Clearing the transparent flag makes the frame paint its background colour 20.
    frame.SetFlags(frame.GetFlags() & ~CFrame::kFlagTransparent);
    frame.SetBackColor(20);
    frame.SetForeColor(4);
    frame.SetTextColor(5);
    auto env = Env(60, 40);
    frame.DrawContent(env.get(), rect);

    // The same steps by hand: background and border as a plain frame draws them, then the
    // text wrapped two pixels inside.
    CFrame plain(4, 2, rect, false);
    plain.SetBorder(CFrame::kFlagBorders);
    plain.SetBackColor(20);
    plain.SetForeColor(4);
    auto expected = Env(60, 40);
    plain.DrawBackground(expected.get());
    plain.DrawBorder(expected.get());
    expected->SetTextColor(5);
    // The text rectangle is the frame's inset by 2 on each side, 1 + 2 = 3 and 39 - 2 = 37, 59 - 2
    // = 57, and 23 is the length of the string.
    expected->DrawTextWrapped(CRect(3, 3, 37, 57), "one two three four five", 23, 0, kBkTransparent);
    EXPECT_EQ(Picture(*env), Picture(*expected));
    EXPECT_EQ(qmtest::PixelChar(env->GetBitmap()->GetPixel(1, 1)), '4'); // the border
    // This pixel lies one step inside the border and outside the inset text rectangle, so only the
    // background colour can be there.
    EXPECT_EQ(env->GetBitmap()->GetPixel(2, 30), 20);                    // the background
}

TEST_F(TextFrameTest, FrameWithoutTextDrawsNothing)
{
    CTextFrame frame(1, CRect(0, 0, 20, 20), nullptr, 0, false, true);
    // Even opaque and with background colour 20, a frame holding no text leaves the picture
    // untouched, background included.
    frame.SetFlags(frame.GetFlags() & ~CFrame::kFlagTransparent);
    frame.SetBackColor(20);
    auto env = Env(20, 20);
    frame.DrawContent(env.get(), frame.GetDrawnRect());
    EXPECT_EQ(Picture(*env), Picture(*Env(20, 20)));
}

} // namespace

} // namespace text_frame_test
