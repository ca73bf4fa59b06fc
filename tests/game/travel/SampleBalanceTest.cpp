// The sample data's balance: the sample trip, played on forty seeds as a player who answers every
// event with Enter (its first choice that can be pressed), must be a fair and finishable trip. The
// trip runs without its screen, as the travel screen's timer runs it: the party is fitted out with
// the outfitting store's ready outfit, each trail segment is travelled hour by hour, a stop for an event
// waits as asked and goes on, and each stop on the way is left at once. Events are counted from
// the event log the game writes, as scripts/trip-table counts them in the running game; the
// figures are those the sample data is tuned for (data/game/README.md says how).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/framework/Util.h"
#include "game/landmarks/ReadyOutfit.h"
#include "game/travel/EventResolve.h"
#include "game/travel/GameRecord.h"
#include "game/travel/Market.h"
#include "game/travel/PartyTrip.h"
#include "game/travel/RouteEvent.h"
#include "game/travel/RouteNode.h"
#include "game/travel/Trip.h"
#include "tests/game/travel/SampleData.h"

using traveltest::OpenSampleData;

namespace {

constexpr int16_t kFirstNode = 1;
constexpr int16_t kEndNode = 189;
constexpr int16_t kDeath = 22;
constexpr int16_t kLeaderDied = 48;
constexpr int16_t kFired = 99;
// A trip still on the way after this many days counts as not finished.
constexpr int16_t kMostDays = 200;
constexpr uint32_t kSeeds = 40;

struct TripFigures {
    bool finished = false;
    bool endedByLeader = false;
    int16_t days = 0; // to the route's end, or to where the trip stopped
    std::set<int16_t> dialogDays;
    int32_t deaths = 0;
};

// Whether an event's record shows a dialog (its display kind is not "no dialog").
bool ShowsDialog(int16_t type)
{
    static std::map<int16_t, bool> kinds;
    if (!kinds.contains(type)) {
        const CGameRecord record("EVT", type);
        kinds[type] = !record.Exists() || record.Short(6) != CRouteEvent::kNoDialog;
    }
    return kinds[type];
}

// Reads the event log's new "event" lines into the figures; true when the journey is over.
bool ReadLog(std::istringstream& lines, int16_t day, TripFigures& trip)
{
    bool over = false;
    for (std::string word, date; lines >> word >> date;) {
        int32_t type = 0;
        lines >> type;
        std::string rest;
        std::getline(lines, rest);
        if (word != "event")
            continue;
        if (ShowsDialog(static_cast<int16_t>(type)))
            trip.dialogDays.insert(day);
        trip.deaths += type == kDeath;
        if (type == kLeaderDied || type == kFired) {
            trip.endedByLeader = true;
            over = true;
        }
    }
    return over;
}

// The day's hours of one travel day on a segment; a stop for an event waits as the player lets it
// (the days asked for, or until an event clears it) and goes on.
void TravelDay(CTrip& trip)
{
    const int16_t day = trip.GetDaysOnRoute();
    while (trip.GetDaysOnRoute() == day && trip.GetDistanceToNext() > 0) {
        trip.AdvanceDay(1);
        if (trip.GetMode() == CTrip::kStopped) {
            trip.WaitDays();
            trip.SetMode(CTrip::kMoving);
            trip.ClearEventStop();
        }
    }
}

TripFigures PlayTrip(uint32_t seed)
{
    CUtil::SetRandomSeed(seed);
    std::ostringstream log;
    SetEventLog(&log);
    TripFigures figures;
    CTrip trip;
    // The party's rules (health, food, deaths) reach the trip through the current trip, as they
    // reach the travel module in the running game.
    SetPartyTrip(&trip);
    trip.SetUpTrip();
    // The outfitting store's ready outfit, as a player taking it would have it.
    const std::unique_ptr<CMarket> outfit = MakeFamilyOutfit();
    const std::optional<CompanionEntries> companions = DrawCompanions(trip);
    if (companions)
        TakeCompanions(trip, *companions);
    BuyOutfit(*trip.GetParty(), *outfit);
    size_t read = 0;
    bool over = false;
    for (int16_t id = kFirstNode; id != 0 && !over;) {
        trip.PlaceOnNode(id);
        if (id == kEndNode) {
            figures.finished = true;
            break;
        }
        while (!over && trip.GetNode()->GetKind() == CRouteNode::kTrailSeg && trip.GetDistanceToNext() > 0 &&
               trip.GetDaysOnRoute() < kMostDays) {
            TravelDay(trip);
            std::istringstream lines(log.str().substr(read));
            read = log.str().size();
            over = ReadLog(lines, trip.GetDaysOnRoute(), figures);
        }
        if (trip.GetDaysOnRoute() >= kMostDays)
            break;
        id = trip.GetNode()->GetNextNode(0);
    }
    figures.days = trip.GetDaysOnRoute();
    SetEventLog(nullptr);
    SetPartyTrip(nullptr);
    return figures;
}

TEST(SampleBalance, FortyEnterOnlyTripsAreFairAndFinishable)
{
    OpenSampleData();
    std::vector<TripFigures> trips;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed)
        trips.push_back(PlayTrip(seed));

    std::vector<int16_t> finishedDays;
    int32_t travelled = 0, dialogs = 0, leaderEnds = 0, withDeath = 0;
    std::ostringstream table;
    for (size_t i = 0; i < trips.size(); ++i) {
        const TripFigures& t = trips[i];
        if (t.finished)
            finishedDays.push_back(t.days);
        travelled += t.days + 1;
        dialogs += static_cast<int32_t>(t.dialogDays.size());
        leaderEnds += t.endedByLeader;
        withDeath += t.deaths > 0;
        table << "seed " << i + 1
              << (t.finished        ? " finished"
                  : t.endedByLeader ? " leader"
                                    : " stopped")
              << " days " << t.days << " dialogs " << t.dialogDays.size() << " deaths " << t.deaths << "\n";
    }
    std::sort(finishedDays.begin(), finishedDays.end());
    SCOPED_TRACE(table.str());
    EXPECT_GE(finishedDays.size(), 36u);
    ASSERT_FALSE(finishedDays.empty());
    const int16_t median = finishedDays[finishedDays.size() / 2];
    EXPECT_GE(median, 30);
    EXPECT_LE(median, 60);
    EXPECT_LE(3 * dialogs, travelled) << dialogs << " days with a dialog of " << travelled;
    EXPECT_LE(leaderEnds, 4);
    EXPECT_GE(withDeath, 1) << "no traveller died on any trip";
}

} // namespace
