/*
 * Tests the saved-game list dialog against slot files written to a folder under the temporary
 * folder: which slots it lists when saving and when opening, how picks, OK, reports and cancel
 * reach a target as message 1100, and how the folder name is checked and the folder made. The
 * fixture adds eight slot names, three of them not plain file names, and builds each dialog
 * through Make with the same target and list. ResultTarget records the id, the index and the spec
 * path of each message it is sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/framework/EventObj.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "game/base/SaveListFrm.h"
#include "tests/game/base/save/SaveFixture.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace savetest {
namespace {

// Keeps the result messages it is sent.
class ResultTarget : public CEventObj {
public:
    ResultTarget() : CEventObj(1, 77, nullptr) { RegisterLiveObject(this); }
    bool HandleMessage(CMessage& message, CBaseObj*) override
    {
        ids.push_back(message.GetId());
        // The index comes from word 3 and the file spec from word 2; a missing spec is kept as an
        // empty string, which is what a cancel sends.
        indices.push_back(static_cast<int32_t>(message.GetParam(3)));
        const auto* spec = message.GetParamPtr<CFileSpec>(2);
        specs.push_back(spec && spec->GetPath() ? spec->GetPath() : "");
        return true;
    }
    std::vector<int32_t> ids;
    std::vector<int32_t> indices;
    std::vector<std::string> specs;
};

class SaveListFrmTest : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The last three names never appear in the lists, which hold five entries.
        for (const char* name :
             {"SLOT1.QM3", "SLOT2.QM3", "SLOT3.QM3", "SLOT4.QM3", "SLOT5.QM3", "..", "A\\B.QM3", "A/B.QM3"})
            slots_.Add(std::make_unique<CStr>(name));
    }
    fs::path Folder() const { return qmtest::TempDir() / "share" / "kvl" / "Quillmark III" / "Saved Games"; }
    // Slot 1 and 5 hold games; 2 is missing, 3 ends inside the name, 4 has a name of 32
    // bytes without a 0 and only its disc after it.
    void WriteSlots()
    {
        fs::create_directories(Folder());
        // Slot 1 is a full game with an empty diary and an end record.
        Write(Folder() / "SLOT1.QM3", Bytes().Start("Westward bound", 2).Diary("").U16(3).Str());
        // The name field starts at byte 16, so cutting the file to 40 bytes ends it inside the
        // name.
        Write(Folder() / "SLOT3.QM3", Bytes().Start("Cut", 2).Str().substr(0, 40));
        // 32 N's fill the name field with no 0, and only the disc follows.
        Write(Folder() / "SLOT4.QM3", Bytes().Start(std::string(32, 'N'), 2).Str());
        Write(Folder() / "SLOT5.QM3", Bytes().Start("Fifth", 2).U16(3).Str());
    }
    std::unique_ptr<CSaveListFrm> Make(bool opening, const char* folder = "Saved Games",
                                       const char* current = nullptr)
    {
        const CStr currentName(current ? current : "");
        // 1100 is the id each result reaches the target with; current names the slot to preselect,
        // passed as null when not given.
        return std::make_unique<CSaveListFrm>(-2, CPoint(0, 0), &target_, 1100, CStr(folder), &slots_, 16, 32,
                                              current ? &currentName : nullptr, 90, 0xFFFFFFFFu, opening);
    }
    static std::vector<std::string> Entries(const CTplRec& record)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < record.GetEntryCount(); ++i)
            out.push_back(record.GetEntry(i)->GetText());
        return out;
    }
    // Sets the value at the given word of a fresh message and hands it straight to the dialog.
    static void Send(CSaveListFrm& dialog, int32_t id, int word, MsgWord value)
    {
        CMessage message(id, 0, 0, -1);
        message.SetParam(value, word);
        dialog.HandleMessage(message, nullptr);
    }

    CTplRec slots_;
    ResultTarget target_;
};

TEST_F(SaveListFrmTest, ListsEverySlotWhenSavingAndOnlyGamesWhenOpening)
{
    WriteSlots();
    const auto saving = Make(false);
    EXPECT_EQ(saving->GetStatus(), 0);
    // Saving lists all five slot files; the missing slot 2 and the cut slot 3 show as
    // "<untitled>".
    EXPECT_EQ(Entries(saving->GetDisplayNames()),
              (std::vector<std::string>{"Westward bound", "<untitled>", "<untitled>", std::string(32, 'N'),
                                        "Fifth"}));
    EXPECT_EQ(Entries(saving->GetFileNames()),
              (std::vector<std::string>{"SLOT1.QM3", "SLOT2.QM3", "SLOT3.QM3", "SLOT4.QM3", "SLOT5.QM3"}));
    EXPECT_EQ(saving->GetChosenIndex(), -1);

    // Opening leaves the free slot out; the cut one shows as saving shows it.
    const auto opening = Make(true);
    EXPECT_EQ(Entries(opening->GetDisplayNames()),
              (std::vector<std::string>{"Westward bound", "<untitled>", std::string(32, 'N'), "Fifth"}));
    EXPECT_EQ(Entries(opening->GetFileNames()),
              (std::vector<std::string>{"SLOT1.QM3", "SLOT3.QM3", "SLOT4.QM3", "SLOT5.QM3"}));

    const auto current = Make(false, "Saved Games", "SLOT5.QM3");
    // SLOT5.QM3 is entry 4 of the saving list.
    EXPECT_EQ(current->GetChosenIndex(), 4);
    EXPECT_STREQ(current->GetChosenName().GetText(), "Fifth");
}

TEST_F(SaveListFrmTest, ReportsTheChosenSlotOrACancel)
{
    WriteSlots();
    const auto dialog = Make(false);
    // Index 7 lies past the five entries and -2 below them, so neither changes the choice.
    Send(*dialog, CSaveListFrm::kMsgPick, 0, 7);      // outside the list: ignored
    Send(*dialog, CSaveListFrm::kMsgListPick, 3, -2); // likewise
    EXPECT_EQ(dialog->GetChosenIndex(), -1);
    // A list pick of 1 then OK reports slot 2; a pick of 3 then a report reports slot 4, giving
    // indices 1 and 3 in that order.
    Send(*dialog, CSaveListFrm::kMsgListPick, 3, 1);
    Send(*dialog, CSaveListFrm::kMsgOk, 0, 0);
    Send(*dialog, CSaveListFrm::kMsgPick, 0, 3);
    Send(*dialog, CSaveListFrm::kMsgReport, 0, 0);
    const std::string folder = dialog->GetFolderSpec()->GetPath();
    EXPECT_EQ(target_.indices, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(target_.specs, (std::vector<std::string>{folder + "\\SLOT2.QM3", folder + "\\SLOT4.QM3"}));
    EXPECT_STREQ(dialog->GetChosenSpec()->GetPath(), (folder + "\\SLOT4.QM3").c_str());
    // The spec path joins the engine folder and file with a backslash, while HostPath maps it back
    // to the real folder.
    EXPECT_EQ(dialog->GetChosenSpec()->HostPath(), Folder() / "SLOT4.QM3");

    // Cancel sends a third result with index -1 and no spec and clears the choice.
    Send(*dialog, CSaveListFrm::kMsgCancel, 0, 0);
    EXPECT_EQ(dialog->GetEnd(), CSaveListFrm::End::kCancel);
    EXPECT_EQ(dialog->GetChosenIndex(), -1);
    EXPECT_EQ(dialog->GetChosenSpec(), nullptr);
    EXPECT_EQ(target_.ids, (std::vector<int32_t>{1100, 1100, 1100}));
    EXPECT_EQ(target_.indices.back(), -1);
    EXPECT_EQ(target_.specs.back(), "");
}

TEST_F(SaveListFrmTest, TheFolderIsMadeWithItsParentsAndMustBeAPlainName)
{
    const auto dialog = Make(false);
    EXPECT_EQ(dialog->GetStatus(), 0);
    // Making the dialog creates the folder with all its parents.
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_EQ(dialog->GetDisplayNames().GetEntryCount(), 5);
    // A name that is empty, a dot entry, holds a separator or is a drive gives status 1, no folder
    // spec and an empty list.
    for (const char* bad : {"..", ".", "", "a\\b", "a/b", "C:"}) {
        SCOPED_TRACE(bad);
        const auto refused = Make(false, bad);
        EXPECT_EQ(refused->GetStatus(), 1);
        EXPECT_EQ(refused->GetFolderSpec(), nullptr);
        EXPECT_EQ(refused->GetDisplayNames().GetEntryCount(), 0);
    }
}

} // namespace
} // namespace savetest
