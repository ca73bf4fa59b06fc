// A saved trip loaded into the game started on the sample data: the travel screen it resumes on
// a segment shows the loaded trip's route map at once, as a travel hour would leave it, and no
// popup opened for the trip that ran before. A saved game read through before it replaces the
// running one (CheckSavedGame): cut short anywhere it is told as its load tells it, and the
// running trip, its disc and its random draws stay as they were; a whole one replaces nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/framework/DeferredDelete.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavedGameCheck.h"
#include "game/travel/Party.h"
#include "game/travel/RouteObj.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/windows/MessageBox.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// What the route map shows: its sequence, entry and frame, and whether its background is up.
struct MapShown {
    int16_t seq = -1;
    int16_t entry = -1;
    int16_t frame = -1;
    bool background = false;
    bool operator==(const MapShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MapShown& m)
{
    return out << "seq " << m.seq << " entry " << m.entry << " frame " << m.frame
               << (m.background ? " with" : " without") << " background";
}

// The game past its start, the travel screen current and shown, the party on segment 2 with the
// route map over the screen.
class TravelLoad : public shelltest::SampleGameScreen {
protected:
    // Disc 1, which the saved game names, is in its drive.
    void PrepareData(const fs::path& folder) override { shelltest::AddSampleDisc(folder, 1); }
    void SetUp() override
    {
        CUtil::SetRandomSeed(5);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        HideOpeningScreen();
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        Travel()->SetSuspended(false);
        Travel()->Enable(true, false, false);
        Travel()->Show(false);
        Travel()->GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
        Travel()->StartRouteObj();
        Travel()->ArriveAtNode(2);
    }

    // Travel hours as the screen's timer runs them, without events (whose dialogs would wait
    // for the player).
    static void TravelHours(int hours)
    {
        for (int hour = 0; hour < hours; ++hour) {
            Travel()->AdvanceDay(0);
            Travel()->GetRouteObj()->Step();
        }
    }
    static MapShown Shown()
    {
        const CRouteObj* map = Travel()->GetRouteObj();
        if (!map)
            return {};
        return {map->GetShownSeq(), map->GetShownEntry(), map->GetShownFrame(),
                map->GetBackground() != nullptr};
    }
    static std::string Path() { return "C:\\MAPPED.QM3"; }
    // The running game saved under Path(); its bytes.
    static std::string Save()
    {
        CQM3Doc doc("Trail");
        doc.SetName(std::make_unique<CStr>("On the trail"));
        doc.SetFileSpec(std::make_unique<CFileSpec>(Path().c_str()));
        EXPECT_EQ(doc.Save(0, nullptr), CDoc::kOk);
        return qmtest::ReadWholeFile(qmtest::TempDir() / "MAPPED.QM3");
    }
    static int16_t Load()
    {
        CQM3Doc doc(std::make_unique<CFileSpec>(Path().c_str()));
        return doc.Load();
    }
};

// Saved some way along segment 2, the trip goes on onto the next segment; loaded, the map shows
// the saved place at once, whether it showed the trip that ran on before the load or is made by
// it.
TEST_F(TravelLoad, ALoadedTripShowsItsRouteMapAtOnce)
{
    TravelHours(60);
    const MapShown saved = Shown();
    ASSERT_TRUE(saved.background);
    ASSERT_GT(saved.frame, 0);
    Save();

    Travel()->ArriveAtNode(3);
    TravelHours(20);
    ASSERT_NE(Shown().entry, saved.entry) << "the map has moved on";
    ASSERT_EQ(Load(), CDoc::kOk);
    EXPECT_EQ(Shown(), saved) << "over the map of the trip that ran on";

    Travel()->ResetTripState();
    ASSERT_EQ(Travel()->GetRouteObj(), nullptr);
    ASSERT_EQ(Load(), CDoc::kOk);
    EXPECT_EQ(Shown(), saved) << "on a map the load makes";
}

// A pace or rations popup open when a game is loaded or a new trip starts chose for the trip that
// ran before: the load and the reset close it, so that it does not stand over the new trip.
TEST_F(TravelLoad, APopupOpenBeforeALoadOrANewTripIsClosed)
{
    Save();
    struct Case {
        const char* what;
        int32_t popup;
        std::function<void()> replace;
    } cases[] = {
        {"the pace popup, a load", CTravel::kMsgPace, [] { ASSERT_EQ(Load(), CDoc::kOk); }},
        {"the rations popup, a load", CTravel::kMsgRations, [] { ASSERT_EQ(Load(), CDoc::kOk); }},
        {"the pace popup, a new trip", CTravel::kMsgPace, [] { Travel()->ResetTrip(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CDispatchScope scope;
            CMessage open(c.popup, -1);
            Travel()->HandleMessage(open, nullptr);
        }
        ASSERT_NE(Travel()->GetChoicePopup(), nullptr);
        c.replace();
        EXPECT_EQ(Travel()->GetChoicePopup(), nullptr);
    }
}

// Cut in the header, the name, the disc, the diary, the trip record's fields, its party, its
// weather, its route progress, and the end's tag: each told once, nothing of the running trip
// replaced, no random number drawn; the whole game reads and replaces nothing either.
TEST_F(TravelLoad, ASavedGameReadThroughFirstLeavesTheRunningTripAsItWas)
{
    TravelHours(30);
    const std::string whole = Save();
    TravelHours(10);
    const std::string running = Save();
    ASSERT_NE(running, whole);
    const int32_t disc = GetGameAppl()->GetCurrentDisc();
    const auto check = [](const std::string& bytes) {
        std::ofstream(qmtest::TempDir() / "CHOSEN.QM3", std::ios::binary) << bytes;
        CQM3Doc doc(std::make_unique<CFileSpec>("C:\\CHOSEN.QM3"));
        return CheckSavedGame(doc);
    };

    const size_t size = whole.size();
    for (const size_t cut : {size_t{10}, size_t{30}, size_t{50}, size_t{60}, size / 3, size / 2, size * 3 / 4,
                             size - 20, size - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(size));
        plat::GetScriptedMessageBoxes().Clear();
        CUtil::SetRandomSeed(9);
        EXPECT_NE(check(whole.substr(0, cut)), CDoc::kOk);
        const int32_t drawn = CUtil::Random(1, 1000000);
        EXPECT_EQ(plat::GetScriptedMessageBoxes().Log().size(), 1u) << "the load's message";
        EXPECT_EQ(Save(), running) << "the running trip";
        EXPECT_EQ(GetGameAppl()->GetCurrentDisc(), disc);
        CUtil::SetRandomSeed(9);
        EXPECT_EQ(CUtil::Random(1, 1000000), drawn) << "the check drew random numbers";
    }

    plat::GetScriptedMessageBoxes().Clear();
    EXPECT_EQ(check(whole), CDoc::kOk);
    EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
    EXPECT_EQ(Save(), running) << "a check applies nothing";
}

} // namespace
