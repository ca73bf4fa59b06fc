/*
 * Tests CQM3Doc saved-game files against byte strings built with Bytes(). Saves must match
 * exactly, and loads must give back the name, disc, diary and landmark flags. Refused files are
 * checked for their codes, their message boxes and for staying on disk. Other tests cover the
 * order in which module states are loaded and then switched, failed saves and loads, the mapping
 * from save errors to messages, and the landmark flag table. host_ logs each call the document
 * makes into the game as a string, and the tests compare that log in order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/windows/MessageBox.h"
#include "tests/game/base/save/SaveFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

namespace savetest {
namespace {

using Strings = std::vector<std::string>;

class QM3DocTest : public SaveTest {};

// A new game named "Trail" on disc 2 with a two-line diary.
std::unique_ptr<CQM3Doc> MakeGame(const char* name = "Trail")
{
    auto doc = std::make_unique<CQM3Doc>("Default");
    doc->SetName(std::make_unique<CStr>(name));
    doc->SetDisc(2);
    // Lines end in CRLF, as the diary stores them.
    doc->GetDiary()->SetText(CStr("Left town\r\nCrossed the creek\r\n"));
    return doc;
}

TEST_F(QM3DocTest, SavesTheGameByteForByteAndLoadsItBack)
{
    const std::string diary = "Left town\r\nCrossed the creek\r\n";
    // Each case gives the landmark flags to set and the records expected after the diary. Without
    // flags there is only the trip (2) and the end (3). With flags, record 4 follows the trip,
    // holding a 16-bit count and then 32-bit id and value pairs, so -5 is written as 0xFFFFFFFB.
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> flags;
        std::string records;
    } cases[] = {
        {"a trip", {}, Bytes().U16(2).U16(3).Str()},
        {"a trip and flags",
         {{70, 1}, {-5, 123456}},
         Bytes().U16(2).U16(4).U16(2).U32(70).U32(1).U32(0xFFFFFFFB).U32(123456).U16(3).Str()},
    };
    // Travel is on, so the trip record is written and read back.
    host_.travel = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.calls.clear();
        auto doc = MakeGame();
        for (const auto& [id, value] : c.flags)
            doc->SetLMFlag(id, value);
        doc->SetFileSpec(Spec("slot1.qm3"));
        ASSERT_EQ(doc->Save(0, nullptr), CDoc::kOk);
        const std::string expected = Bytes().Start("Trail", 2).Diary(diary).Str() + c.records;
        EXPECT_EQ(Read(Host("slot1.qm3")), expected);
        // The 52-byte start, then 6 bytes of diary tag and length, then the text. Here the text is
        // 11 + 19 = 30 bytes, so the file is 88 + 4 = 92 bytes, or 88 + 24 = 112 with the two
        // flags.
        EXPECT_EQ(expected.size(), 52 + 6 + diary.size() + c.records.size());

        int16_t code = -1;
        auto loaded = LoadFile("slot1.qm3", code);
        ASSERT_EQ(code, CDoc::kOk);
        EXPECT_STREQ(loaded->GetName()->GetText(), "Trail");
        EXPECT_EQ(loaded->GetDisc(), 2);
        EXPECT_STREQ(loaded->GetDiary()->GetText().GetText(), diary.c_str());
        for (const auto& [id, value] : c.flags)
            EXPECT_EQ(loaded->GetLMFlag(id), value);
        // Saving the loaded game to a second slot must give the same bytes, so nothing is lost on
        // load.
        loaded->SetFileSpec(Spec("slot2.qm3"));
        ASSERT_EQ(loaded->Save(0, nullptr), CDoc::kOk);
        EXPECT_EQ(Read(Host("slot2.qm3")), expected);
        // The log covers the first save, the load (disc chosen, trip loaded, party updated) and
        // the second save, in that order.
        EXPECT_EQ(host_.calls,
                  (Strings{"save travel", "disc 2", "load travel", "update party", "save travel"}));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QM3DocTest, NamesAreCutTo31CharactersAndAnUnterminatedFieldIsReadWhole)
{
    auto doc = MakeGame("A name that runs to forty characters....");
    doc->SetFileSpec(Spec("long.qm3"));
    ASSERT_EQ(doc->Save(0, nullptr), CDoc::kOk);
    const std::string bytes = Read(Host("long.qm3"));
    // The name field starts at offset 16 and is 32 bytes long: at most 31 characters, then a
    // terminating zero.
    EXPECT_EQ(bytes.substr(16, 32), std::string("A name that runs to forty chara") + '\0');

    // A field of 32 non-zero bytes, with no terminator, is still read as a whole 32-character
    // name.
    const std::string full(32, 'N');
    host_.travel = true;
    Write(Host("full.qm3"), Bytes().Start(full, 2).Diary("").U16(2).U16(3).Str());
    int16_t code = -1;
    auto loaded = LoadFile("full.qm3", code);
    ASSERT_EQ(code, CDoc::kOk);
    EXPECT_EQ(loaded->GetName()->GetText(), full);
}

TEST_F(QM3DocTest, RefusedFilesShowTheirMessageAndStayOnDisk)
{
    // A start and diary with no records after them. trip and end are the bare tags 2 and 3.
    const std::string good = Bytes().Start("Trail", 2).Diary("x\r\n").Str();
    const std::string trip = Bytes().U16(2).Str();
    const std::string end = Bytes().U16(3).Str();
    const struct {
        const char* what;
        std::string bytes;
        int16_t code;
        // Each case gives the code the load returns and the only message box text it shows.
        const char* message;
    } cases[] = {
        {"version 0x0102", Bytes().Start("Trail", 2, 0x0102).Diary("").U16(3).Str(), 9, "message 15"},
        {"bad magic", "VORX" + good.substr(4) + Bytes().U16(3).Str(), 7, "message 14"},
        {"other type", "VORTQMK4" + good.substr(8) + Bytes().U16(3).Str(), 8, "message 14"},
        {"empty", "", 6, "message 9"},
        {"no end", good + trip, 6, "message 9"},
        // The game's trip comes before its end: the diary and flags alone are no game.
        {"no trip", good + Bytes().U16(4).U16(1).U32(7).U32(1).U16(3).Str(), 6, "message 9"},
        {"the end before the trip", good + Bytes().U16(3).Str() + trip + Bytes().U16(3).Str(), 6,
         "message 9"},
        // A new game's disc, before the trail, where no journey is saved.
        {"disc 1", Bytes().Start("Trail", 1).Diary("").Str() + trip + Bytes().U16(3).Str(), 6, "message 9"},
        {"unknown tag", good + Bytes().U16(9).U16(3).Str(), 6, "message 9"},
        {"diary past the end", Bytes().Start("Trail", 2).U16(1).U32(50).Raw("short").Str(), 6, "message 9"},
        {"disc below 0", Bytes().Start("Trail", -1).U16(2).U16(3).Str(), 6, "message 9"},
        {"disc without a marker", Bytes().Start("Trail", 3).U16(2).U16(3).Str(), 6, "message 9"},
        {"disc past the game's last", Bytes().Start("Trail", 4).U16(2).U16(3).Str(), 6, "message 9"},
        {"no flags", good + Bytes().U16(4).U16(0).U16(3).Str(), 6, "message 9"},
        {"101 flags", good + Bytes().U16(4).U16(101).U16(3).Str(), 6, "message 9"},
        {"flag id 0", good + Bytes().U16(4).U16(1).U32(0).U32(5).U16(3).Str(), 6, "message 9"},
        {"13 modules", good + Bytes().U16(0).U16(10).U16(13).U16(3).Str(), 6, "message 9"},
        // Record 0 naming one module, before a whole trip: refused by the module alone.
        {"module 12", good + Bytes().U16(0).U16(10).U16(1).U16(12).U16(1).U16(1).Str() + trip + end, 6,
         "message 9"},
        {"empty module slot", good + Bytes().U16(0).U16(10).U16(1).U16(4).U16(1).U16(1).Str() + trip + end, 6,
         "message 9"},
        // A module the game holds now (as a hunt stands over the trail) but that no game a load
        // meets holds: the check and qmsave refuse it, and so does the load.
        {"module 7, held", good + Bytes().U16(0).U16(10).U16(1).U16(7).U16(1).U16(1).Str() + trip + end, 6,
         "message 9"},
    };
    host_.travel = true;
    // The modules the game holds during these loads, which the module cases refer to.
    host_.modules = {CQM3Doc::kOpeningModule, 7, CQM3Doc::kTravelModule};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so each case sees only its own message boxes.
        plat::GetScriptedMessageBoxes().Clear();
        Write(Host("bad.qm3"), c.bytes);
        int16_t code = -1;
        auto doc = LoadFile("bad.qm3", code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(Boxes(), Strings{c.message});
        // A refused load leaves the document without a file spec and the file's bytes untouched.
        EXPECT_FALSE(doc->HasFileSpec());
        EXPECT_EQ(Read(Host("bad.qm3")), c.bytes);
    }
}

// Record 0 loads each module's state as it is read (the travel module's is the trip), and
// carries out the switches only once the whole file has been read: none when it fails later.
TEST_F(QM3DocTest, TheModuleRecordLoadsEachModuleThenSwitchesOnceTheFileIsRead)
{
    host_.modules = {0, 10};
    // Record 0 lists two modules, 10 and then 0, each with two 16-bit values. It comes before the
    // diary here.
    const std::string modules = Bytes()
                                    .Start("Trail", 2)
                                    .U16(0)
                                    .U16(0)
                                    .U16(2)
                                    .U16(10)
                                    .U16(1)
                                    .U16(3)
                                    .U16(0)
                                    .U16(1)
                                    .U16(1)
                                    .Diary("")
                                    .Str();
    Write(Host("modules.qm3"), modules + Bytes().U16(3).Str());
    int16_t code = -1;
    LoadFile("modules.qm3", code);
    EXPECT_EQ(code, CDoc::kOk);
    // Both module states load as record 0 is read. The close, activate and suspend switches run
    // only after the end tag, followed by "ensure current".
    EXPECT_EQ(host_.calls, (Strings{"disc 2", "load 10", "load 0", "close", "activate", "suspend", "close",
                                    "activate", "ensure current"}));

    host_.calls.clear();
    // An unknown tag after both modules were loaded fails the load: no switch runs, and the trip
    // is reset instead.
    Write(Host("modules.qm3"), modules + Bytes().U16(9).U16(3).Str());
    LoadFile("modules.qm3", code);
    EXPECT_EQ(code, CDoc::kStreamFailure);
    EXPECT_EQ(host_.calls, (Strings{"disc 2", "load 10", "load 0", "reset trip while loading"}));
}

TEST_F(QM3DocTest, AGivenUpDiscEndsTheLoadQuietlyAndAHalfReadTripIsStartedOver)
{
    Write(Host("disc2.qm3"), Bytes().Start("Trail", 2).Diary("").U16(3).Str());
    // With the disc unavailable, the load ends with kNoFileChosen and no message. The file spec
    // and the disc read from the file (2) are kept.
    host_.discAvailable = false;
    int16_t code = -1;
    auto doc = LoadFile("disc2.qm3", code);
    EXPECT_EQ(code, CDoc::kNoFileChosen);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(doc->HasFileSpec());
    EXPECT_EQ(doc->GetDisc(), 2);

    // The travel state reads past the end of the file.
    host_.discAvailable = true;
    host_.travel = true;
    // The travel state wants 8 bytes, but only 4 follow the trip tag, so reading it runs past the
    // end.
    host_.travelBytes = 8;
    host_.calls.clear();
    Write(Host("trip.qm3"), Bytes().Start("Trail", 2).Diary("").U16(2).U32(7).Str());
    doc = LoadFile("trip.qm3", code);
    EXPECT_EQ(code, CDoc::kStreamFailure);
    EXPECT_EQ(host_.calls, (Strings{"disc 2", "load travel", "reset trip while loading"}));
    // A failed load does not leave the document in its loading state.
    EXPECT_FALSE(doc->IsLoading());
}

TEST_F(QM3DocTest, AFailedSaveLeavesThePreviousGameInItsSlot)
{
    auto doc = MakeGame();
    doc->SetFileSpec(Spec("slot1.qm3"));
    ASSERT_EQ(doc->Save(0, nullptr), CDoc::kOk);
    const std::string before = Read(Host("slot1.qm3"));

    // A 64 KiB diary cannot fit under the 4096-byte file size limit set below.
    std::string big(64 * 1024, 'd');
    doc->GetDiary()->SetText(CStr(big.c_str()));
    doc->SetFileSpec(Spec("slot1.qm3"));
    {
        // The limit holds only in this scope, so it covers just the failing save.
        const qmtest::FileSizeLimit limit(4096);
        EXPECT_EQ(doc->Save(0, nullptr), CDoc::kStreamFailure);
    }
    // The failed save shows message 13, drops the file spec and keeps the earlier game's bytes in
    // the slot.
    EXPECT_EQ(Boxes(), Strings{"message 13"});
    EXPECT_FALSE(doc->HasFileSpec());
    EXPECT_EQ(Read(Host("slot1.qm3")), before);
    // Only two files remain in the temporary folder, so the failed save leaves no extra file
    // behind.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(qmtest::TempDir()))
        ++files;
    EXPECT_EQ(files, 2u); // the slot and the data library
}

TEST_F(QM3DocTest, SaveErrorsPickTheirMessages)
{
    // Pairs of save result code and message entry. Codes 0 and 1 give -1 for no message, and codes
    // 2 and 6 share entry 13.
    const std::pair<int16_t, int32_t> cases[] = {{0, -1}, {1, -1}, {3, 12}, {4, 10},
                                                 {5, 11}, {6, 13}, {2, 13}};
    for (const auto& [code, entry] : cases)
        EXPECT_EQ(CQM3Doc::SaveMessageEntry(code), entry) << code;
}

TEST_F(QM3DocTest, LandmarkFlagsKeepADuplicateUntilClearedAndReportAFullTable)
{
    CQM3Doc doc("Default");
    // An id that was never set reads as -1.
    for (int32_t id = 1; id <= 200; ++id)
        EXPECT_EQ(doc.GetLMFlag(id), -1);
    EXPECT_FALSE(doc.HasLMFlags());
    doc.SetLMFlag(4, 40);
    doc.SetLMFlag(5, 50);
    doc.SetLMFlag(7, 70);
    doc.ClearLMFlag(5);
    // Clearing 5 frees entry 1, so setting 7 again writes there while entry 2 still holds 7.
    // Reading 7 then gives 71, and a single clear leaves 7 unset.
    doc.SetLMFlag(7, 71); // the free entry 1 comes before entry 2, which holds 7
    EXPECT_EQ(doc.GetLMFlag(7), 71);
    doc.ClearLMFlag(7);
    EXPECT_EQ(doc.GetLMFlag(7), -1);
    EXPECT_EQ(doc.GetLMFlag(4), 40);
    EXPECT_TRUE(Boxes().empty());

    // A second clear of 7 finds nothing and shows "Item not found", the first of the two expected
    // boxes.
    doc.ClearLMFlag(7);
    // Flag 4 plus these 99 flags fill the table. Flag 500 is then refused with a box and reads
    // back as -1.
    for (int32_t id = 100; id < 199; ++id)
        doc.SetLMFlag(id, id);
    doc.SetLMFlag(500, 1);
    EXPECT_EQ(doc.GetLMFlag(500), -1);
    EXPECT_EQ(Boxes(), (Strings{"Item not found in Flags index 7\n",
                                "Array full...Can't hold LMFlag.  Increase the size.  (Flag # 500)\n"}));
}

} // namespace
} // namespace savetest
