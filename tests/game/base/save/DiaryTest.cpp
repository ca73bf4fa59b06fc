/*
 * Tests the saved game's diary: numbered entries posted from the fixture's string list, with or
 * without a date line; bracketed words replaced by a name; fatal reports for a null text or a
 * missing list; and a save and load round trip that keeps the diary's bytes. Each dated post is
 * checked against DateLine, which is built from the host's date, so each test sets that date
 * first.
 */
#include <gtest/gtest.h>

#include "engine/framework/Date.h"
#include "engine/resources/LibMgr.h"
#include "game/base/save/Diary.h"
#include "game/base/save/NamedText.h"
#include "tests/game/base/save/SaveFixture.h"
#include "tests/support/FatalReports.h"

namespace savetest {
namespace {

class DiaryTest : public SaveTest {
protected:
    // The heading expected before a dated entry: the host's date in long form with the day name,
    // ended by CRLF.
    std::string DateLine() const
    {
        return std::string(host_.date->Format(CDate::kLongWithDayName)->GetText()) + "\r\n";
    }
};

TEST_F(DiaryTest, DatedEntriesGetADateLineAndOthersDoNot)
{
    host_.date = CDate(1848, 4, 1);
    // Each case gives an entry number, whether a date line comes before it and whether anything is
    // posted at all. 176 is the last dated entry and 177 the first undated one. 276 is the last
    // entry that posts, while 5, 277 and -1 add neither text nor date line.
    const struct {
        int16_t entry;
        bool dated;
        bool posts;
    } cases[] = {{0, true, true},   {176, true, true},   {177, false, true}, {276, false, true},
                 {5, false, false}, {277, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A fresh diary for each case, so the expected text never holds an earlier case's entry.
        CDiary diary;
        diary.PostString(c.entry);
        const std::string entry = c.posts ? "entry " + std::to_string(c.entry) + "\r\n" : "";
        EXPECT_EQ(diary.GetText().GetText(), (c.dated ? DateLine() : "") + entry);
    }

    CDiary diary;
    // Only the first post gets a date line. The empty post still adds a bare CRLF, and
    // AppendLine(nullptr) adds nothing.
    diary.PostDiary(std::make_unique<CStr>("Forded the river"));
    diary.PostDiary(std::make_unique<CStr>(""));
    diary.AppendLine(nullptr);
    EXPECT_EQ(diary.GetText().GetText(), DateLine() + "Forded the river\r\n\r\n");
}

TEST_F(DiaryTest, AnEntryNamesThePersonItTellsOfOrKeepsItsWord)
{
    host_.date = CDate(1848, 4, 1);
    CDiary diary;
    // A name replaces the entry's bracketed word. No name and an empty name both keep the word,
    // and each post of entry 83 gets its own date line.
    diary.PostString(83, "Abel Cray");
    diary.PostString(83);
    diary.PostString(83, "");
    diary.PostString(178, "Abel Cray"); // an entry without a bracketed word stays as it is
    EXPECT_EQ(diary.GetText().GetText(), DateLine() + "We lost Abel Cray.\r\n" + DateLine() +
                                             "We lost one of our company.\r\n" + DateLine() +
                                             "We lost one of our company.\r\nentry 178\r\n");
}

TEST(NameInText, BracketedWordsBecomeTheNameOrStayAsTheyAre)
{
    // Every bracketed word takes the same name. An unclosed bracket stays as written, a lone ']'
    // is kept, and empty brackets with no name leave nothing.
    const struct {
        const char* text;
        const char* name;
        const char* want;
    } cases[] = {
        {"[Someone] was bitten.", "Bess", "Bess was bitten."},
        {"[Someone] was bitten.", nullptr, "Someone was bitten."},
        {"[Someone]'s wound: [one]", "Bess", "Bess's wound: Bess"},
        {"No one.", "Bess", "No one."},
        {"Half [open", "Bess", "Half [open"},
        {"[] and ]", "Bess", "Bess and ]"},
        {"[]", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NameInText(c.text, c.name), c.want);
    }
}

TEST_F(DiaryTest, NullTextsAndAMissingListAreFatal)
{
    CDiary diary;
    EXPECT_EQ(qmtest::FatalBoxText([&] { diary.PostDiary(nullptr); }),
              "Fatal Error: Post diary with NULL Cstring\r\rFile: diary  Line: 189");
    // Removing every library takes the diary's string list with it.
    while (GetLibMgr()->GetCount() > 0)
        GetLibMgr()->RemoveLibraryByIndex(0);
    CDiary unlisted;
    // PostString without the list quietly posts nothing, while PostDateHeading raises a fatal
    // report.
    unlisted.PostString(177); // no list: nothing, and no report
    EXPECT_STREQ(unlisted.GetText().GetText(), "");
    EXPECT_EQ(qmtest::FatalBoxText([&] { unlisted.PostDateHeading(); }),
              "Fatal Error: Diary String List not found.\r\rFile: diary  Line: 213");
}

TEST_F(DiaryTest, SavingAndLoadingKeepsTheDiaryAsItWas)
{
    host_.date = CDate(1848, 5, 2);
    host_.travel = true;
    CQM3Doc doc("Default");
    doc.SetDisc(2);
    doc.GetDiary()->PostString(3);
    doc.GetDiary()->PostString(200);
    const std::string text = doc.GetDiary()->GetText().GetText();
    doc.SetFileSpec(Spec("slot1.qm3"));
    ASSERT_EQ(doc.Save(0, nullptr), CDoc::kOk);
    const std::string first = Read(Host("slot1.qm3"));
    // Three load and save cycles. The last file must equal the first save, so a load followed by a
    // save changes no byte.
    for (int cycle = 0; cycle < 3; ++cycle) {
        int16_t code = -1;
        auto loaded = LoadFile("slot1.qm3", code);
        ASSERT_EQ(code, CDoc::kOk);
        EXPECT_EQ(loaded->GetDiary()->GetText().GetText(), text);
        loaded->SetFileSpec(Spec("slot1.qm3"));
        ASSERT_EQ(loaded->Save(0, nullptr), CDoc::kOk);
    }
    EXPECT_EQ(Read(Host("slot1.qm3")), first);

    // An empty diary is the tag and a length of 0.
    CQM3Doc empty("Default");
    empty.SetFileSpec(Spec("empty.qm3"));
    ASSERT_EQ(empty.Save(0, nullptr), CDoc::kOk);
    // After the 52-byte start comes the diary tag with length 0, then the trip record (2) and the
    // end (3). The trip record is written because travel was switched on above.
    EXPECT_EQ(Read(Host("empty.qm3")).substr(52), Bytes().Diary("").U16(2).U16(3).Str());
}

} // namespace
} // namespace savetest
