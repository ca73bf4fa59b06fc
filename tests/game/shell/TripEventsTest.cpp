// The trail's events that stop the party at a landmark or end the journey, in the game on the
// sample data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/framework/Appl.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/EventResolve.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "game/travel/Trip.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/game/travel/EventRecords.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace {

// The game on the sample data, the trip on a segment of the route (node 2), so that the travel
// screen taken back goes on travelling.
class TrailGame : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        Travel()->PlaceOnNode(2);
    }
    // Asks for the module over the travel screen, as the screen's buttons do.
    static void Enter(int32_t type)
    {
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, type, 1, nullptr);
    }
    void Tick()
    {
        qmtest::Clock().Advance(17);
        appl->PumpMessage(true);
    }
};

// The game on the trail with its events answered without dialogs, whose event 17 stops the
// party at its first choice until the event clears it.
class TripEvents : public TrailGame {
protected:
    void PrepareData(const std::filesystem::path& folder) override
    {
        using traveltest::Choice;
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(folder, "QM3Data") / "EVT" /
                                qmtest::FolderLibraryWriter::FileName("EVT", 17),
                            traveltest::EventRecordText({}, {Choice{.text = 1, .cap = 100, .delay = -2}}));
    }
    // Each event's first choice taken as Enter would take it (or the step set for its type),
    // without a dialog or a result box.
    class Answers : public CTripEvents {
    public:
        using CTripEvents::CTripEvents;
        void ShowResult(int16_t, int16_t, const CStr*, const char*) override {}
        std::map<int16_t, int> steps;

    protected:
        int32_t RunDialog(CEventQueue&, CRouteEvent& event) override
        {
            const auto set = steps.find(event.GetType());
            return kFirstChoiceId +
                   (set != steps.end() ? set->second : FirstChoice(event, GetTrip().GetEventGen()));
        }
    };
    // The party travelling on the trail with `type` queued for the day's end; its answers.
    Answers& TravelWith(int16_t type)
    {
        SetLossReporter([](const CStr&) {});
        auto answers = std::make_unique<Answers>(*Travel());
        Answers& kept = *answers;
        Travel()->GetEventQueue()->SetHandler(std::move(answers));
        Travel()->GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        Travel()->Resume();
        EXPECT_NE(Travel()->GetTimer(), nullptr) << "travelling";
        Travel()->PostEvent(type, 0, 0, -1, nullptr);
        return kept;
    }
    // Ticks until `done` or for at most 2000 ticks.
    void TickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000 && !done(); ++i)
            Tick();
    }
};

// An event that stops the party, met in the day's run of the queue inside the travel screen's
// timer tick: the screen goes to the landmark module (which holds the wait) and stops walking the
// queue; the landmark's Go on (101 to the game window) brings it back, the wait passes until the
// event has cleared, and the party travels on.
TEST_F(TripEvents, AStopInsideTheDaysRunWaitsAtTheLandmarkThenTravelsOn)
{
    TravelWith(17);
    const int16_t days = Travel()->GetDaysOnRoute();
    TickUntil([] { return GetModuleMgr()->GetCurModule() != CModuleMgr::kTravel; });
    EXPECT_EQ(Travel()->GetDaysOnRoute(), days + 1) << "stopped at the day's end";
    EXPECT_EQ(GetModuleMgr()->GetCurModule(), CModuleMgr::kLandmark);
    EXPECT_EQ(Travel()->GetLandmarkId(), CTrip::kEventStopLandmarkId);
    EXPECT_TRUE(Travel()->IsTripSuspended());
    EXPECT_FALSE(Travel()->IsEnabled()) << "the walk stopped";
    EXPECT_EQ(Travel()->GetMode(), CTrip::kStopped);
    EXPECT_EQ(Travel()->GetWaitDays(), -1);
    ASSERT_NE(Travel()->GetEventQueue()->FindEvent(17), nullptr);

    SendMsg(*GetMainWnd(), CMainWnd::kMsgLeaveModule, 0, 0, nullptr);
    Tick();
    Tick();
    EXPECT_EQ(GetModuleMgr()->GetCurModule(), CModuleMgr::kTravel);
    EXPECT_EQ(GetModuleMgr()->GetModule(CModuleMgr::kLandmark), nullptr);
    EXPECT_EQ(Travel()->GetEventQueue()->FindEvent(17), nullptr) << "the wait cleared the event";
    EXPECT_GT(Travel()->GetDaysOnRoute(), days + 1) << "a day of waiting";
    EXPECT_EQ(Travel()->GetMode(), CTrip::kMoving);
    EXPECT_EQ(Travel()->GetWaitDays(), 0);
    EXPECT_TRUE(Travel()->IsEnabled());
    EXPECT_NE(Travel()->GetTimer(), nullptr) << "travelling again";
}

// The leader's end met in the day's run of the queue inside the travel screen's tick: its
// first step quits the program, its second starts the trip over, back at the opening screen;
// either way nothing more of the ended trip runs.
TEST_F(TripEvents, TheLeadersDeathInsideTheDaysRunQuits)
{
    TravelWith(48).steps[48] = 0;
    TickUntil([] { return IsQuitRequested(); });
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(Travel()->GetParty()->GetMember(0)->GetStatus(), 0);
    for (int i = 0; i < 300; ++i)
        Tick();
    SetQuitRequested(false);
}

TEST_F(TripEvents, TheLeaderFiredInsideTheDaysRunStartsTheTripOver)
{
    const CParty* before = Travel()->GetParty();
    TravelWith(99).steps[99] = 1;
    TickUntil([before] { return Travel()->GetParty() != before; });
    EXPECT_EQ(Travel()->GetNodeId(), -1);
    EXPECT_EQ(Travel()->GetMode(), CTrip::kNotOnRoute);
    EXPECT_EQ(Travel()->GetEventQueue()->GetCount(), 0);
    EXPECT_EQ(Travel()->GetParty()->GetMember(0)->GetStatus(), CPartyMember::kStatusTravelling);
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(GetModuleMgr()->GetCurModule(), 0) << "the opening screen";
    EXPECT_EQ(Travel()->GetTimer(), nullptr);
    EXPECT_FALSE(IsQuitRequested());
}

} // namespace
