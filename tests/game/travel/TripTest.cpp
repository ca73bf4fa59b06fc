/*
 * Tests the trip model through TestTrip, a subclass that exposes protected fields and counts day
 * ends, with Draws replacing the random source in tests that need exact draws. SetUp opens the
 * sample data and clears the process-wide hourly base before each test, so a base left by an
 * earlier trip cannot change a later test's first hour. Tests drive time with AdvanceDay,
 * PassHours and WaitDays, and place the trip on sample nodes or on copies of node 2 made by
 * AddNodeTwoAs. They then read back distances, flags, travellers and seasons. The last group saves
 * record 2 with SaveBytes and checks its offsets, a reload's bytes and the failure code for
 * damaged input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/framework/Doc.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/RouteNode.h"
#include "game/travel/RouteSeqState.h"
#include "game/travel/Trip.h"
#include "game/travel/Weather.h"
#include "tests/game/travel/SampleData.h"
#include "tests/game/travel/TravelRecords.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace traveltest {
namespace {

// A trip whose fields a test may set directly.
class TestTrip : public CTrip {
public:
    using CTrip::curDate_;
    using CTrip::daysOnRoute_;
    using CTrip::mode_;
    using CTrip::modeBefore_;
    using CTrip::tenthsCarry_;
    // Counts OnDayEnded calls, so a test can tell exactly when a day closed without comparing
    // dates.
    int32_t daysEnded = 0;
    // Runs at each day's end when set.
    std::function<void(TestTrip&)> dayEnd;

protected:
    // Counts before calling the hook, so a hook that reads daysEnded sees the day that just ended
    // included; an empty dayEnd is skipped.
    void OnDayEnded() override
    {
        ++daysEnded;
        if (dayEnd)
            dayEnd(*this);
    }
};

// Answers each draw through `pick` (lo, hi) while it lives.
class Draws {
public:
    // Installs a source that ignores the third argument and answers from `pick`. The destructor
    // removes it, so a Draws must live as long as the calls it should answer. Copying is deleted
    // so that only one object ever removes the source.
    explicit Draws(std::function<int32_t(int32_t, int32_t)> pick)
    {
        CUtil::SetDrawSource(
            [pick = std::move(pick)](int32_t lo, int32_t hi, int32_t) { return pick(lo, hi); });
    }
    ~Draws() { CUtil::SetDrawSource(nullptr); }
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;
};

// The hour's random factor at `percent`; travellers drawn in turn 1, 2, ... 20, 1, ...; every
// other draw its low end.
std::function<int32_t(int32_t, int32_t)> Fixed(int32_t percent)
{
    // `person` is captured by value and mutable, so each copy of the returned function keeps its
    // own counter. Draws of (1, 20) yield 1, 2, ... 20 and then 1 again; any range other than
    // these two gets its low end.
    return [percent, person = 0](int32_t lo, int32_t hi) mutable {
        if (lo == 80 && hi == 125)
            return percent;
        if (lo == 1 && hi == 20)
            return person++ % 20 + 1;
        return lo;
    };
}

// An event type that has no record: it ends as soon as the queue runs it.
constexpr int16_t kEventWithoutRecord = 999;

class TripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenSampleData();
        // The hourly base is kept process-wide, so without this a base computed in one test would
        // carry into the next.
        CTrip::ClearHourlyBase();
    }

    // A trip on node 2 (a 40-mile segment) with six draught animals and nothing else.
    void StartOnSegment(TestTrip& trip)
    {
        // SetUpTrip comes first: a trip only reset, never set up, has no party (see
        // AResetWithoutASetUp...), and GetParty below would then be null.
        trip.SetUpTrip();
        trip.PlaceOnNode(2);
        trip.GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
    }

    // Node `id`: the sample's node 2 (a plain segment, its event list kept) with another
    // route type, in a library of its own.
    static void AddNodeTwoAs(int16_t id, int16_t routeType)
    {
        // The node's text is read from the sample data folder, edited, and written to a fresh
        // folder library, so the sample's own node 2 stays as it was.
        std::string node = qmtest::ReadWholeFile(qmtest::SourceDir() / "data" / "game" / "QM3Data" / "NOD" /
                                                 qmtest::FolderLibraryWriter::FileName("NOD", 2));
        const size_t at = node.find("2, 0, 0, 1,");
        ASSERT_NE(at, std::string::npos);
        // The 11 characters replaced are exactly "2, 0, 0, 1,", the node's leading id and route
        // type; for example, id 300 with route type 5 would become "300, 5, 0, 1,".
        node.replace(at, 11, std::to_string(id) + ", " + std::to_string(routeType) + ", 0, 1,");
        // Each id gets a folder and library of its own, so two copies added in one test do not
        // overwrite each other.
        const std::string folder = "Node" + std::to_string(id);
        qmtest::FolderLibraryWriter(qmtest::TempDir() / folder).Add("NOD", id, node);
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>(CFileSpec(("D:\\" + folder).c_str())));
    }
};

TEST_F(TripTest, SetUpStartsAFreshTripOffTheRoute)
{
    TestTrip trip;
    // A trip counts as fresh only until SetUpTrip runs.
    EXPECT_TRUE(trip.IsFresh());
    trip.SetUpTrip();
    EXPECT_FALSE(trip.IsFresh());
    EXPECT_EQ(trip.GetMode(), CTrip::kNotOnRoute);
    EXPECT_EQ(trip.GetNodeId(), -1);
    EXPECT_EQ(trip.GetPace(), 0);
    EXPECT_EQ(trip.GetSpeedPercent(), 100);
    EXPECT_EQ(trip.GetDaySpeedPercent(), 100);
    EXPECT_EQ(trip.GetWeatherId(), -1);
    EXPECT_EQ(trip.GetWeather(), nullptr);
    EXPECT_EQ(trip.GetNode(), nullptr);
    EXPECT_TRUE(trip.HasNoPost());
    // The trip risk is drawn, so only its bounds are checked.
    EXPECT_GE(trip.GetTripRisk(), 3);
    EXPECT_LE(trip.GetTripRisk(), 150);
    ASSERT_NE(trip.GetCurDate(), nullptr);
    EXPECT_EQ(trip.GetCurDate()->GetDayNumber(), CDate(1848, 4, 1).GetDayNumber());
    EXPECT_EQ(trip.GetStartDate()->GetDayNumber(), CDate(1848, 4, 1).GetDayNumber());
    ASSERT_NE(trip.GetParty(), nullptr);
    EXPECT_NE(trip.GetEventQueue(), nullptr);
    for (int16_t f = 0; f < CTrip::kSceneFlagCount; ++f)
        EXPECT_FALSE(trip.GetSceneFlag(f));
}

TEST_F(TripTest, ARiverNodesCrossingIsTheDaysUnderTheTripsWeather)
{
    // The sample river (node 6, region 11; "RVR" 6: swiftness 2, width 250 / 200 / 150, depth
    // 30 / 25 / 24, the ferry in months 4-10) on the trip's first day, 1 April, whose normal
    // precipitation is 80.
    struct Case {
        const char* what;
        SteadyDays days;
        int32_t r; // the depth and width draw (0..100, mean of 2); -1: none
        int16_t depth, width, swiftness;
        bool frozen;
    };
    const Case cases[] = {
        {"as wet as normal", {.precip = 80}, -1, 30, 200, 2, false},
        {"300 wetter: step 3, the wet thirds 24..30, 183..250", {.precip = 380}, 100, 31, 250, 5, false},
        {"80 drier: step 0, the dry halves 24..27, 150..225", {.precip = 0}, 50, 25, 180, 2, false},
        {"snow and 30 freezing days",
         {.snow = 10, .precip = 80, .high = 30, .low = 10},
         -1,
         30,
         200,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTrip trip;
        trip.SetUpTrip();
        // The weather is set before PlaceOnNode because the crossing is worked out at placing
        // time, when the draw below is counted.
        trip.SetWeather(SteadyWeather(11, *trip.curDate_, c.days));
        int32_t riverDraws = 0;
        // Installed after SetUpTrip, so the travellers drawn there come from the normal source and
        // only the river's draws are scripted.
        Draws draws([&](int32_t lo, int32_t hi) {
            riverDraws += lo == 0 && hi == 100;
            // A row with r of -1 expects no (0, 100) draw at all, so returning -1 there is never
            // used.
            return lo == 0 && hi == 100 ? c.r : lo;
        });
        trip.PlaceOnNode(6);
        EXPECT_EQ(riverDraws, c.r < 0 ? 0 : 1);
        const CRiverData* river = trip.GetNode()->GetRiverData();
        ASSERT_NE(river, nullptr);
        EXPECT_EQ(river->GetDepth(), c.depth);
        EXPECT_EQ(river->GetWidth(), c.width);
        EXPECT_EQ(river->GetSwiftness(), c.swiftness);
        EXPECT_EQ(river->IsFrozen(), c.frozen ? 1 : 0);
        EXPECT_EQ(river->Service1Runs(), !c.frozen) << "the ferry runs in April unless frozen";
    }
}

TEST_F(TripTest, TheTravellersKeepTheirRulesOverAThousandSeeds)
{
    TestTrip trip;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        CUtil::SetRandomSeed(seed);
        // The same trip redraws for each seed; the checks below need only the list that the latest
        // draw left.
        trip.DrawTravellers();
        std::set<int16_t> ids;
        int16_t last = 0;
        for (const CTrip::Person& p : trip.GetPersons()) {
            ASSERT_GE(p.id, 1) << seed;
            ASSERT_LE(p.id, 20) << seed;
            ASSERT_GT(p.id, last) << "sorted, no repeats; seed " << seed;
            ASSERT_EQ(p.wordA, 0);
            ASSERT_EQ(p.wordB, 0);
            last = p.id;
            ids.insert(p.id);
        }
        ASSERT_EQ(ids.size(), 8u);
        for (int16_t never : {5, 8, 12, 15})
            ASSERT_FALSE(trip.IsPersonListed(never)) << seed;
        // Ids 1 and 16, and 11 and 18, are listed together or not at all.
        ASSERT_EQ(trip.IsPersonListed(1), trip.IsPersonListed(16)) << seed;
        ASSERT_EQ(trip.IsPersonListed(11), trip.IsPersonListed(18)) << seed;
        // The list always holds eight entries, so the largest id is found at index 7; -43 is the
        // value the test expects for id 5, which is never listed.
        ASSERT_EQ(trip.FindPerson(last), 7);
        ASSERT_EQ(trip.FindPerson(5), -43);
    }
}

TEST_F(TripTest, TheLastTravellerIsNeverHalfOfAPair)
{
    // Every draw offers 1 first (a pair), so the eighth entry must refuse it and the ids
    // after it until one stands alone.
    int32_t next = 0;
    // Traced: 1 brings its partner 16, and 2, 3, 4, 6 and 7 make seven. The repeated 1 and 16 are
    // already listed and 11 and 18 are halves of a pair, so 9 becomes the eighth entry.
    const int16_t offers[] = {1, 2, 3, 4, 6, 7, 1, 11, 16, 18, 9};
    Draws draws([&](int32_t lo, int32_t hi) {
        if (lo == 1 && hi == 20)
            return static_cast<int32_t>(
                offers[std::min<size_t>(static_cast<size_t>(next++), std::size(offers) - 1)]);
        return lo;
    });
    TestTrip trip;
    trip.SetUpTrip();
    std::vector<int16_t> ids;
    for (const CTrip::Person& p : trip.GetPersons())
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<int16_t>{1, 2, 3, 4, 6, 7, 9, 16}));
}

TEST_F(TripTest, AResetWithoutASetUpLeavesTheDatesAndPartyMissing)
{
    TestTrip never;
    never.ResetTripState();
    EXPECT_EQ(never.GetCurDate(), nullptr);
    EXPECT_EQ(never.GetStartDate(), nullptr);
    EXPECT_EQ(never.GetParty(), nullptr);
    EXPECT_EQ(never.GetMode(), CTrip::kNotOnRoute);

    TestTrip trip;
    StartOnSegment(trip);
    for (int i = 0; i < 20; ++i)
        trip.AdvanceDay(1);
    const CParty* before = trip.GetParty();
    trip.ResetTripState();
    // A reset replaces the party object instead of emptying the old one.
    EXPECT_NE(trip.GetParty(), before);
    EXPECT_EQ(trip.GetParty()->GetSupplies()->GetCount(), 0);
    EXPECT_EQ(trip.GetNodeId(), -1);
    EXPECT_EQ(trip.GetNode(), nullptr);
    EXPECT_EQ(trip.GetWeather(), nullptr);
    EXPECT_EQ(trip.GetDaysOnRoute(), 0);
    EXPECT_EQ(trip.GetTotalDistance(), 0);
    EXPECT_EQ(trip.GetHourOfDay(), 0);
    EXPECT_EQ(trip.GetCurDate()->GetDayNumber(), CDate(1848, 4, 1).GetDayNumber());
}

TEST_F(TripTest, SeasonsFollowTheCalendar)
{
    struct Case {
        int16_t month, day;
        uint8_t season;
    } cases[] = {{1, 10, 2}, {2, 28, 2}, {3, 25, 2}, {3, 26, 0}, {4, 1, 0},  {8, 31, 0},
                 {9, 19, 0}, {9, 20, 1}, {10, 1, 1}, {11, 1, 2}, {12, 31, 2}};
    TestTrip trip;
    trip.SetUpTrip();
    for (const Case& c : cases) {
        // The date is swapped directly through the exposed field, so no day passes and no day-end
        // work runs between cases.
        trip.curDate_ = std::make_unique<CDate>(1848, c.month, c.day);
        EXPECT_EQ(trip.GetSeason(), c.season) << c.month << "/" << c.day;
    }
    // Snow on the ground makes it season 3 whatever the date.
    trip.SetWeather(SteadyWeather(10, *trip.curDate_, {.snow = 40}));
    EXPECT_EQ(trip.GetSeason(), 3);
    // With the snow gone, the season follows the last date set, 31 December, which gives 2.
    trip.SetWeather(SteadyWeather(10, *trip.curDate_));
    EXPECT_EQ(trip.GetSeason(), 2);
}

TEST_F(TripTest, TenthsOfAMileCarryToTheNextHour)
{
    // The first hours of a trip: a full rate of 25 for a leader at full health (level 4 from
    // the start, no slowing), at 94 percent: 23 tenths an hour.
    Draws draws(Fixed(94));
    TestTrip trip;
    StartOnSegment(trip);
    trip.SetWeather(nullptr); // no snow
    ASSERT_EQ(trip.GetParty()->GetMember(0)->GetLevel(), 4);
    const int16_t miles[] = {2, 2, 2};
    // Traced: 23 tenths an hour gives 2 miles with 3 left over; the next hour has 3 + 23 = 26, so
    // 2 miles and 6; then 29, so 2 miles and 9.
    const int16_t carry[] = {3, 6, 9};
    int16_t total = 0;
    for (int i = 0; i < 3; ++i) {
        trip.AdvanceDay(1);
        total = static_cast<int16_t>(total + miles[i]);
        EXPECT_EQ(trip.GetDistanceToday(), total) << i;
        EXPECT_EQ(trip.GetTenthsCarry(), carry[i]) << i;
    }
    EXPECT_EQ(trip.GetTotalDistance(), 6);
    EXPECT_EQ(trip.GetDistanceToNext(), 134);
}

TEST_F(TripTest, HoursThatGainNothing)
{
    struct Case {
        const char* what;
        std::function<void(TestTrip&)> arrange;
    } cases[] = {
        {"no draught animals", [](TestTrip& t) { t.GetParty()->GetSupplies()->Clear(); }},
        {"speed percent 0", [](TestTrip& t) { t.SetSpeedPercent(0); }},
        {"stopped", [](TestTrip& t) { t.SetMode(CTrip::kStopped); }},
        {"hours lost", [](TestTrip& t) { t.LoseHours(3); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the base from the previous case's trip is not reused.
        CTrip::ClearHourlyBase();
        TestTrip trip;
        StartOnSegment(trip);
        // A carry of 7 that is still 7 at the end shows that no tenths were added and none were
        // dropped.
        trip.tenthsCarry_ = 7;
        c.arrange(trip);
        for (int i = 0; i < 3; ++i)
            trip.AdvanceDay(1);
        EXPECT_EQ(trip.GetDistanceToday(), 0) << c.what;
        EXPECT_EQ(trip.GetTenthsCarry(), 7) << c.what;
        // The hours still pass, so the clock reaches 3; in the lost-hours case those three hours
        // use up all three lost hours.
        EXPECT_EQ(trip.GetHourOfDay(), 3) << c.what;
        EXPECT_EQ(trip.GetLostHours(), 0) << c.what;
    }
}

// Lost hours are the next moving hours: they gain nothing and run no more hours than asked;
// hours standing still keep them; a new trip, a reset and a load have none.
// The hourly base is kept for the rest of a day, process-wide: a new trip, a reset and a load
// compute their own. Here deep snow leaves a quarter of the base another trip left behind.
TEST_F(TripTest, ANewResetOrLoadedTripComputesItsOwnHourlyBase)
{
    Draws draws(Fixed(100));
    // Measures one hour's gain in tenths as the change in total miles times ten plus the carry, so
    // an hour that only adds to the carry still counts.
    const auto firstHourTenths = [](TestTrip& t) {
        const int16_t before = static_cast<int16_t>(t.GetTotalDistance() * 10 + t.GetTenthsCarry());
        t.AdvanceDay(1);
        return static_cast<int16_t>(t.GetTotalDistance() * 10 + t.GetTenthsCarry() - before);
    };
    const auto inDeepSnow = [](TestTrip& t) {
        t.SetWeather(SteadyWeather(10, *t.GetCurDate(), {.snow = 400}));
    };
    TestTrip snowy;
    StartOnSegment(snowy);
    inDeepSnow(snowy);
    // Saved before any hour has run, so the load case restores node 2, the animals and the 400 of
    // snow.
    const std::string bytes = SaveBytes([&](CDoc& doc) { snowy.Save(doc); });

    struct Case {
        const char* what;
        std::function<void(TestTrip&)> start;
    } cases[] = {
        {"a new trip",
         [&](TestTrip& t) {
             StartOnSegment(t);
             inDeepSnow(t);
         }},
        {"a reset",
         [&](TestTrip& t) {
             t.ResetTripState();
             t.PlaceOnNode(2);
             t.GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
             inDeepSnow(t);
         }},
        {"a load",
         [&](TestTrip& t) { ASSERT_EQ(LoadBytes(bytes, [&](CDoc& doc) { t.Load(doc); }), CDoc::kOk); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTrip trip;
        StartOnSegment(trip);
        TestTrip other;
        StartOnSegment(other);
        // This trip runs one clear hour first, leaving behind the process-wide base that the
        // case's trip must not reuse.
        other.SetWeather(nullptr);
        const int16_t clear = firstHourTenths(other);
        ASSERT_GT(clear, 4);
        c.start(trip);
        EXPECT_EQ(trip.GetWeather()->GetSnowDepth(), 400);
        // Deep snow gives a quarter of the trip's own clear-hour base: for example, a clear hour
        // of 25 tenths gives 25 * 25 / 100 = 6.
        EXPECT_EQ(firstHourTenths(trip), clear * 25 / 100);
    }
}

TEST_F(TripTest, LostHoursAreTheNextMovingHours)
{
    Draws draws(Fixed(100));
    TestTrip trip;
    StartOnSegment(trip);
    trip.SetWeather(nullptr);
    trip.LoseHours(2);
    // A full day passes standing still, and the two lost hours survive it.
    trip.PassHours(24);
    EXPECT_EQ(trip.GetLostHours(), 2) << "standing still";
    const int32_t days = trip.daysEnded;
    const int16_t miles = trip.GetTotalDistance();
    for (int hour = 1; hour <= 3; ++hour) {
        trip.AdvanceDay(1);
        EXPECT_EQ(trip.GetHourOfDay(), hour);
        EXPECT_EQ(trip.GetLostHours(), std::max(0, 2 - hour));
        // The first two moving hours gain nothing, and only the third adds miles; none of the
        // three ends a day.
        EXPECT_EQ(trip.GetTotalDistance() > miles, hour == 3) << hour;
    }
    EXPECT_EQ(trip.daysEnded, days);

    const std::string bytes = SaveBytes([&](CDoc& doc) { trip.Save(doc); });
    // A set-up, a reset and a load each clear the five lost hours set just before.
    const std::function<void(TestTrip&)> fresh[] = {
        [](TestTrip& t) { t.SetUpTrip(); },
        [](TestTrip& t) { t.ResetTripState(); },
        [&](TestTrip& t) { EXPECT_EQ(LoadBytes(bytes, [&](CDoc& doc) { t.Load(doc); }), CDoc::kOk); },
    };
    for (const auto& start : fresh) {
        TestTrip again;
        StartOnSegment(again);
        again.LoseHours(5);
        start(again);
        EXPECT_EQ(again.GetLostHours(), 0);
    }
}

// Skill 9 gives a day one point of morale, but not on days 7, 14 and 21; the day's
// penalties, the same for both parties, come every day.
TEST_F(TripTest, SkillsGiveNoMoraleOnEverySeventhDay)
{
    // Occupation 9's skills are 9, 1, 8 and 15; occupation 17's 1, 8, 15 and 5.
    std::vector<int16_t> gains[2];
    for (int32_t occupation : {9, 17}) {
        // Both parties use the same seed so that their draws match, and any difference in morale
        // comes from the skill.
        CUtil::SetRandomSeed(12);
        TestTrip trip;
        StartOnSegment(trip);
        CParty& party = *trip.GetParty();
        party.SetMember(0, std::make_unique<CPartyMember>(nullptr, 30, 3, 3, occupation));
        ASSERT_EQ(party.HasSkill(9), occupation == 9);
        std::vector<int16_t>& gain = gains[occupation == 9 ? 0 : 1];
        // Records each day's change from 50 and then puts morale back to 50, so every day is
        // measured on its own and no clamp near a limit can hide a point.
        trip.dayEnd = [&](TestTrip& t) {
            gain.push_back(static_cast<int16_t>(t.GetParty()->GetMorale() - 50));
            t.GetParty()->AddMorale(static_cast<int16_t>(50 - t.GetParty()->GetMorale()));
        };
        party.AddMorale(static_cast<int16_t>(50 - party.GetMorale()));
        // Loops until 22 day ends, so day 21 is included.
        while (trip.daysEnded < 22)
            trip.AdvanceDay(0);
    }
    for (size_t day = 1; day <= 22; ++day)
        EXPECT_EQ(gains[0][day - 1] - gains[1][day - 1], day % 7 == 0 ? 0 : 1) << "day " << day;
}

TEST_F(TripTest, TheLastHourOfASegmentGainsOnlyWhatIsLeft)
{
    Draws draws(Fixed(125));
    TestTrip trip;
    StartOnSegment(trip);
    trip.SetWeather(nullptr); // no snow
    trip.SetDistanceToNext(4);
    // 25 tenths at 125 percent: 31 tenths, which is 3 miles with 1 tenth carried, leaving 1 mile
    // of the 4.
    trip.AdvanceDay(1); // 25 × 125 %: 31 tenths, 3 miles
    EXPECT_EQ(trip.GetDistanceToNext(), 1);
    trip.AdvanceDay(1); // 32 tenths: 3 miles, capped at 1
    EXPECT_EQ(trip.GetDistanceToNext(), 0);
    EXPECT_EQ(trip.GetTotalDistance(), 4);
    // With the segment used up, a further hour gains no miles.
    trip.AdvanceDay(1);
    EXPECT_EQ(trip.GetDistanceToNext(), 0);
    EXPECT_EQ(trip.GetTotalDistance(), 4);
}

TEST_F(TripTest, ADayEndsAfterItsTravelHoursAndPassingTimeCountsThem)
{
    TestTrip trip;
    StartOnSegment(trip);
    for (int i = 0; i < 7; ++i)
        trip.AdvanceDay(1);
    EXPECT_EQ(trip.daysEnded, 0);
    trip.AdvanceDay(1);
    EXPECT_EQ(trip.daysEnded, 1);
    EXPECT_EQ(trip.GetDaysOnRoute(), 1);
    EXPECT_EQ(trip.GetDaysSinceStop(), 1);
    EXPECT_EQ(trip.GetCurDate()->GetDayNumber(), CDate(1848, 4, 2).GetDayNumber());
    EXPECT_EQ(trip.GetHourOfDay(), 0);
    EXPECT_EQ(trip.GetDistanceToday(), 0);

    // 36 hours at pace 0: 8 + 4 travel hours, the party standing still.
    const int16_t miles = trip.GetTotalDistance();
    // PassHours returns the hours it passed, all 36 here.
    EXPECT_EQ(trip.PassHours(36), 36);
    EXPECT_EQ(trip.GetDaysOnRoute(), 2);
    EXPECT_EQ(trip.GetHourOfDay(), 4);
    EXPECT_EQ(trip.GetTotalDistance(), miles);
    EXPECT_EQ(trip.GetMode(), CTrip::kMoving);
    // Passing time leaves both the mode and the mode before as moving.
    EXPECT_EQ(trip.GetModeBefore(), CTrip::kMoving);
}

TEST_F(TripTest, ADayWithoutMilesIsMarkedAsSuch)
{
    struct Case {
        const char* what;
        int16_t oxen;
        int32_t percent;
        bool none, slow;
    } cases[] = {
        {"no oxen", 0, 100, true, false}, {"crawling", 6, 80, false, true}, {"full", 6, 125, false, false}};
    for (const Case& c : cases) {
        Draws draws(Fixed(c.percent));
        TestTrip trip;
        trip.SetUpTrip();
        trip.PlaceOnNode(2);
        trip.SetWeather(nullptr);
        trip.GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, c.oxen);
        // Only the crawling case slows speed to 10 percent, giving 16 tenths over the eight-hour
        // day, which is under two miles.
        trip.SetSpeedPercent(c.percent == 80 ? 10 : 100); // 25 x 80 % x 10 %: 2 tenths an hour
        for (int i = 0; i < 8; ++i)
            trip.AdvanceDay(1);
        // The flags are read after eight hours, when the day has ended.
        EXPECT_EQ(trip.GetSceneFlag(CTrip::kFlagNoProgress), c.none) << c.what;
        EXPECT_EQ(trip.GetSceneFlag(CTrip::kFlagSlowProgress), c.slow) << c.what;
    }
}

TEST_F(TripTest, EventsPossibleByModeAnimalsAndNode)
{
    TestTrip trip;
    StartOnSegment(trip);
    // Moving: always-possible ids, animal ids while animals are there, other ids by the node.
    EXPECT_TRUE(trip.IsEventPossible(2));
    EXPECT_TRUE(trip.IsEventPossible(1));
    EXPECT_FALSE(trip.IsEventPossible(0));
    EXPECT_FALSE(trip.IsEventPossible(115));
    // With the animals gone, the animal ids become impossible while the always-possible ids stay
    // possible.
    trip.GetParty()->GetSupplies()->Clear();
    EXPECT_FALSE(trip.IsEventPossible(1));
    EXPECT_TRUE(trip.IsEventPossible(2));
    // Stopped: only the stopped list.
    trip.SetMode(CTrip::kStopped);
    EXPECT_TRUE(trip.IsEventPossible(8));
    EXPECT_FALSE(trip.IsEventPossible(2));
    trip.SetMode(CTrip::kStoppedToo);
    EXPECT_TRUE(trip.IsEventPossible(103));
    EXPECT_FALSE(trip.IsEventPossible(109));
    // The river node lists its crossing events.
    trip.SetMode(CTrip::kMoving);
    trip.PlaceOnNode(6);
    EXPECT_TRUE(trip.IsEventPossible(23));
    EXPECT_TRUE(trip.IsEventPossible(24));
    trip.PlaceOnNode(7);
    EXPECT_FALSE(trip.IsEventPossible(23));

    // Node 2 afloat (route type FLOATING, its event list kept) allows no event at all.
    trip.PlaceOnNode(2);
    ASSERT_TRUE(trip.IsEventPossible(101));
    AddNodeTwoAs(300, CRouteNode::kFloating);
    trip.PlaceOnNode(300);
    ASSERT_EQ(trip.GetNode()->GetRouteType(), CRouteNode::kFloating);
    for (int32_t id : {59, 101, 2})
        EXPECT_FALSE(trip.IsEventPossible(id)) << id;
}

TEST_F(TripTest, TheDaysFieldReadsItsLeadingNumberWithinBounds)
{
    struct Case {
        const char* text;
        int16_t days;
    } cases[] = {{"", 1},  {"x", 1},       {"0", 1},       {"-3", 1},       {"12ab", 12},
                 {"7", 7}, {"1365", 1365}, {"1366", 1365}, {"99999", 1365}, {"40000", 1365}};
    for (const Case& c : cases)
        EXPECT_EQ(CTrip::ParseDays(c.text), c.days) << c.text;
}

TEST_F(TripTest, WaitingForAnEventEndsWhenNothingIsQueued)
{
    TestTrip trip;
    StartOnSegment(trip);
    trip.SetMode(CTrip::kStopped);
    // -1 asks to wait for an event; with the queue empty the wait ends after a single day.
    trip.SetWaitDays(-1);
    trip.WaitDays();
    EXPECT_EQ(trip.GetWaitDays(), 0);
    EXPECT_EQ(trip.GetDaysOnRoute(), 1);
    EXPECT_EQ(trip.GetTotalDistance(), 0);

    // 40000 / 24 is 1666 days, which the wait caps at 1365.
    trip.SetWaitDays(40000 / 24); // 1666 days asked: 1365 pass
    trip.WaitDays();
    EXPECT_EQ(trip.GetWaitDays(), 0);
    EXPECT_EQ(trip.GetDaysOnRoute(), 1 + 1365);
}

// A wait for an event whose queue never empties (each day's end queues another event) ends
// after a year.
TEST_F(TripTest, WaitingForAnEventEndsAfterAYear)
{
    TestTrip trip;
    StartOnSegment(trip);
    // An event with no record ends as soon as it runs, but each day's end queues another one, so
    // the queue is never empty.
    trip.dayEnd = [](TestTrip& t) { t.PostEvent(kEventWithoutRecord, 0, 0, -1, nullptr); };
    trip.SetMode(CTrip::kStopped);
    trip.SetWaitDays(-1);
    trip.WaitDays();
    EXPECT_EQ(trip.GetWaitDays(), 0);
    // The cap is 365 days from the start, since no day had passed before the wait.
    EXPECT_EQ(trip.GetDaysOnRoute(), 365);
    EXPECT_EQ(trip.GetTotalDistance(), 0);
}

TEST_F(TripTest, DayFlagsFollowTheNodeAndTheMode)
{
    TestTrip trip;
    StartOnSegment(trip);
    trip.PlaceOnNode(3); // sand, plants
    // The flags change only when UpdateDayFlags runs, not when the node changes.
    trip.UpdateDayFlags();
    EXPECT_TRUE(trip.GetSceneFlag(CTrip::kFlagSand));
    EXPECT_TRUE(trip.GetSceneFlag(CTrip::kFlagPlants));
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagRough));
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagStopped));
    // A rough copy of node 2 sets both rough flags and clears sand.
    AddNodeTwoAs(301, CRouteNode::kRough);
    trip.PlaceOnNode(301);
    trip.SetMode(CTrip::kStopped);
    trip.UpdateDayFlags();
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagSand));
    EXPECT_TRUE(trip.GetSceneFlag(CTrip::kFlagRough));
    EXPECT_TRUE(trip.GetSceneFlag(CTrip::kFlagRoughSecond));
    EXPECT_TRUE(trip.GetSceneFlag(CTrip::kFlagStopped));
    trip.PlaceOnNode(5); // the desert: none of the ground's flags
    trip.UpdateDayFlags();
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagSand));
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagRough));
    EXPECT_FALSE(trip.GetSceneFlag(CTrip::kFlagPlants));
}

// ---- Record 2 ----

std::string SaveTrip(CTrip& trip)
{
    return SaveBytes([&](CDoc& doc) { trip.Save(doc); });
}

TEST_F(TripTest, RecordTwoHoldsTheFieldsAtTheirOffsets)
{
    TestTrip trip;
    StartOnSegment(trip);
    for (int i = 0; i < 20; ++i)
        trip.AdvanceDay(1);
    const std::string party = SaveBytes([&](CDoc& doc) { trip.GetParty()->Save(doc); });
    const std::string bytes = SaveTrip(trip);
    // The record is the fixed part, the party's own save and the weather record, in that order.
    ASSERT_EQ(bytes.size(), CTrip::kFixedRecordSize + party.size() + CWeather::kRecordSize);
    // Words are read big-endian; longAt joins two words, the first being the high one.
    auto word = [&](size_t at) {
        return static_cast<int16_t>((static_cast<uint8_t>(bytes[at]) << 8) |
                                    static_cast<uint8_t>(bytes[at + 1]));
    };
    auto longAt = [&](size_t at) { return (int32_t{word(at)} << 16) | static_cast<uint16_t>(word(at + 2)); };
    EXPECT_EQ(longAt(0), -1);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(word(9), 2);
    // 20 travel hours at 8 an hour per day make 2 days with 4 hours over, so the current date is 3
    // April.
    EXPECT_EQ(word(13), 2); // days on route
    EXPECT_EQ(word(19), trip.GetTotalDistance());
    EXPECT_EQ(word(21), trip.GetDistanceToNext());
    EXPECT_EQ(word(37), 10); // weather id of node 2
    EXPECT_EQ(longAt(43), CDate(1848, 4, 3).GetDayNumber());
    EXPECT_EQ(longAt(47), CDate(1848, 4, 1).GetDayNumber());
    EXPECT_EQ(bytes.substr(59, party.size()), party);
    // Travellers follow the party and the weather. They are 6 bytes each, so the eighth is at
    // offset 42 and the map state lies past all eight, at 48.
    const size_t persons = 59 + party.size() + CWeather::kRecordSize;
    EXPECT_EQ(word(persons), trip.GetPersons()[0].id);
    EXPECT_EQ(word(persons + 42), trip.GetPersons()[7].id);
    // No map yet: a new trip's map state.
    EXPECT_EQ(word(persons + 48 + 27), CRouteSeqState::kNone);
}

TEST_F(TripTest, ALoadedTripSavesAsItWasAndStopsNoMore)
{
    TestTrip trip;
    StartOnSegment(trip);
    for (int i = 0; i < 30; ++i)
        trip.AdvanceDay(1);
    // A stopped trip with its mode before set to moving; on load the mode before is taken as the
    // mode, and the wait is dropped.
    trip.mode_ = CTrip::kStopped;
    trip.modeBefore_ = CTrip::kMoving;
    trip.SetWaitDays(5);
    const std::string bytes = SaveTrip(trip);

    // One trip that ran a while with events queued, one made afresh: both load the same.
    TestTrip ran;
    StartOnSegment(ran);
    for (int i = 0; i < 50; ++i)
        ran.AdvanceDay(1);
    // An event queued on the trip that ran shows that a load empties the queue.
    ran.PostEvent(22, 0, 0, -1, ran.GetParty()->GetMember(0));
    TestTrip fresh;
    for (TestTrip* t : {&ran, &fresh}) {
        ASSERT_EQ(LoadBytes(bytes, [&](CDoc& doc) { t->Load(doc); }), CDoc::kOk);
        EXPECT_EQ(t->GetMode(), CTrip::kMoving);
        EXPECT_EQ(t->GetWaitDays(), 0);
        EXPECT_EQ(t->GetEventQueue()->GetCount(), 0);
        EXPECT_EQ(t->GetNodeId(), 2);
        ASSERT_NE(t->GetNode(), nullptr);
        EXPECT_EQ(t->GetCurDate()->GetDayNumber(), trip.GetCurDate()->GetDayNumber());
        EXPECT_EQ(t->GetWeather()->GetHigh(3), trip.GetWeather()->GetHigh(3));
    }
    const std::string again = SaveTrip(fresh);
    // Both loads save to the same bytes whatever ran before them.
    EXPECT_EQ(SaveTrip(ran), again);
    // The stored mode was 1, so the reload stores its mode before; otherwise the same bytes.
    std::string expected = bytes;
    // Only the wait days and the mode differ from the first save.
    expected[5] = expected[6] = 0; // wait days
    expected[53] = 0;
    expected[54] = 0; // mode
    EXPECT_EQ(again, expected);
}

TEST_F(TripTest, SavingWithoutWeatherWritesItsRegionAndAnEmptyHistory)
{
    TestTrip trip;
    trip.SetUpTrip();
    const std::string party = SaveBytes([&](CDoc& doc) { trip.GetParty()->Save(doc); });
    const std::string bytes = SaveTrip(trip);
    ASSERT_EQ(bytes.size(), CTrip::kFixedRecordSize + party.size() + CWeather::kRecordSize);
    // With no weather set, the weather record is region -1 followed by zeros.
    const std::string weather = bytes.substr(59 + party.size(), CWeather::kRecordSize);
    EXPECT_EQ(weather.substr(0, 2), std::string("\xff\xff", 2));
    EXPECT_EQ(weather.substr(2), std::string(CWeather::kRecordSize - 2, '\0'));
    ASSERT_NE(trip.GetRouteSeqState(), nullptr);
}

TEST_F(TripTest, ADamagedPartyEndsTheLoadWithErrorSix)
{
    TestTrip trip;
    trip.SetUpTrip();
    std::string bytes = SaveTrip(trip);
    // Bytes 59 and 60 are the party's member count, here set to 9.
    bytes[59] = 0x00;
    bytes[60] = 0x09; // nine members
    TestTrip loaded;
    EXPECT_EQ(LoadBytes(bytes, [&](CDoc& doc) { loaded.Load(doc); }), CDoc::kStreamFailure);
    // A record cut off at 40 bytes ends inside the fixed fields and fails in the same way.
    EXPECT_EQ(LoadBytes(bytes.substr(0, 40), [&](CDoc& doc) { loaded.Load(doc); }), CDoc::kStreamFailure);
}

} // namespace
} // namespace traveltest
