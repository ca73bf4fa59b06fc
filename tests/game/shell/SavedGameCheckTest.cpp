// Reading a saved game through before it replaces the running game: a file cut short anywhere is
// told as its load tells it, and the running trip, its disc and its random draws stay as they
// were; a whole file reads, and replaces nothing either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/framework/FileSpecs.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavedGameCheck.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/windows/MessageBox.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace saved_game_check_test {

namespace {

// The travel screen current, the party on its way along segment 2.
class SavedGameCheck : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(5);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        HideOpeningScreen();
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        Travel()->GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
        Travel()->ArriveAtNode(2);
    }
    static void TravelHours(int hours)
    {
        for (int hour = 0; hour < hours; ++hour)
            Travel()->AdvanceDay(0);
    }
    // The running game saved as the file of the path's name; its bytes.
    static std::string Save(const char* path)
    {
        CQM3Doc doc("Trail");
        doc.SetName(std::make_unique<CStr>("On the trail"));
        doc.SetDisc(2);
        doc.SetFileSpec(std::make_unique<CFileSpec>(path));
        EXPECT_EQ(doc.Save(0, nullptr), CDoc::kOk);
        return qmtest::ReadWholeFile(qmtest::TempDir() / (std::string(path).substr(3)));
    }
    static int16_t Check(const std::string& bytes)
    {
        std::ofstream(qmtest::TempDir() / "CHOSEN.QM3", std::ios::binary) << bytes;
        CQM3Doc doc(std::make_unique<CFileSpec>("C:\\CHOSEN.QM3"));
        return CheckSavedGame(doc);
    }
};

TEST_F(SavedGameCheck, AGameCutAnywhereIsToldAndTheRunningTripStaysAsItWas)
{
    TravelHours(30);
    const std::string whole = Save("C:\\WHOLE.QM3");
    TravelHours(10);
    const std::string running = Save("C:\\RUNNING.QM3");
    ASSERT_NE(running, whole);
    const int32_t disc = GetGameAppl()->GetCurrentDisc();

    // Cut in the header, the name, the disc, the diary, the trip record's fields, its party, its
    // weather, its route progress, and the end's tag.
    const size_t size = whole.size();
    for (const size_t cut : {size_t{10}, size_t{30}, size_t{50}, size_t{60}, size / 3, size / 2, size * 3 / 4,
                             size - 20, size - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(size));
        plat::GetScriptedMessageBoxes().Clear();
        CUtil::SetRandomSeed(9);
        EXPECT_NE(Check(whole.substr(0, cut)), CDoc::kOk);
        const int32_t drawn = CUtil::Random(1, 1000000);
        EXPECT_EQ(plat::GetScriptedMessageBoxes().Log().size(), 1u) << "the load's message";
        EXPECT_EQ(Save("C:\\AFTER.QM3"), running) << "the running trip";
        EXPECT_EQ(GetGameAppl()->GetCurrentDisc(), disc);
        CUtil::SetRandomSeed(9);
        EXPECT_EQ(CUtil::Random(1, 1000000), drawn) << "the check drew random numbers";
    }

    plat::GetScriptedMessageBoxes().Clear();
    EXPECT_EQ(Check(whole), CDoc::kOk);
    EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
    EXPECT_EQ(Save("C:\\AFTER.QM3"), running) << "a check applies nothing";
}

} // namespace

} // namespace saved_game_check_test
