/*
 * Tests of the daily event generator: its weather, illness and misfortune rules, single helpers
 * such as the breakdown and injury rolls, and the save format of its queue and fields. RuleDraws
 * takes over CUtil's random draws for as long as it lives, so each test scripts the draws a rule
 * makes and can count them. The fixture writes extra route nodes to a temporary library, then
 * Reset builds a one-member party, thirty days of weather and a fresh generator. That generator's
 * queue handler records, in `runs`, the type of each event that is run at once instead of being
 * queued. A test checks the outcome through Queued, IsQueued, `runs` or the members' conditions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/framework/Date.h"
#include "engine/framework/Doc.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/travel/EventGen.h"
#include "game/travel/HealthCond.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Weather.h"
#include "platform/files/Files.h"
#include "tests/game/travel/EventTrip.h"
#include "tests/game/travel/RunLog.h"
#include "tests/game/travel/SampleData.h"
#include "tests/game/travel/TravelFixture.h"
#include "tests/game/travel/TravelRecords.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace traveltest {
namespace {

// Draws answer their range's high end, which makes every rule's test fail ("nothing happens"),
// except where a test says otherwise: the next draw of a range answers a scripted value (after
// skipping `skip` draws of that range), or every draw of a range answers one value.
class RuleDraws {
public:
    // Routes every CUtil draw through Next for as long as this object lives; the draw source's
    // third argument is ignored.
    RuleDraws()
    {
        CUtil::SetDrawSource([this](int32_t lo, int32_t hi, int32_t) { return Next(lo, hi); });
    }
    // Hands null back to CUtil whatever was set before, so RuleDraws objects are kept in separate
    // scopes, one at a time, rather than nested: an inner one going away ends the outer one's
    // scripting too.
    ~RuleDraws() { CUtil::SetDrawSource(nullptr); }
    // Copying is deleted because the installed lambda captures `this`; a copy's answers would
    // never be consulted.
    RuleDraws(const RuleDraws&) = delete;
    RuleDraws& operator=(const RuleDraws&) = delete;

    // Queues a one-shot answer for draws of exactly lo..hi, after letting `skip` draws of that
    // range pass. Answers for one range are given in the order they were queued: Next(1, 100,
    // 100).Next(1, 100, 7) answers the first 1..100 draw with 100 and the second with 7.
    RuleDraws& Next(int32_t lo, int32_t hi, int32_t value, int skip = 0)
    {
        next_.push_back({lo, hi, value, skip});
        return *this;
    }
    // Answers every draw of lo..hi that no scripted answer takes; when several entries share a
    // range, the first one added wins.
    RuleDraws& Always(int32_t lo, int32_t hi, int32_t value)
    {
        always_.push_back({lo, hi, value, 0});
        return *this;
    }
    // Scripted answers not yet given.
    size_t Left() const { return next_.size(); }
    // How many draws of the range were made.
    int Count(int32_t lo, int32_t hi) const
    {
        // Counts every draw of the range, however it was answered, since Next logs before it looks
        // for an answer.
        return static_cast<int>(std::count(log_.begin(), log_.end(), std::make_pair(lo, hi)));
    }

private:
    // `skip` is only used by scripted answers; Always entries carry 0.
    struct Answer {
        int32_t lo, hi, value;
        int skip;
    };
    int32_t Next(int32_t lo, int32_t hi)
    {
        // Logged first, so Count also sees draws answered by Always or by the default.
        log_.emplace_back(lo, hi);
        for (auto it = next_.begin(); it != next_.end(); ++it) {
            // Only an exact range matches: a script for 1..100 never answers a draw of 1..1000.
            if (it->lo != lo || it->hi != hi)
                continue;
            // A draw that is skipped stops the search, so it is answered by an Always entry or hi
            // and leaves later scripts for the same range untouched. Next(1, 10000, 10, 7) lets
            // seven 1..10000 draws pass this way and answers the eighth with 10.
            if (it->skip > 0) {
                --it->skip;
                break;
            }
            const int32_t value = it->value;
            // Erasing invalidates `it`, which is why the value is copied first and the function
            // returns at once.
            next_.erase(it);
            return value;
        }
        for (const Answer& a : always_)
            if (a.lo == lo && a.hi == hi)
                return a.value;
        // The default of the high end makes an "R <= chance" rule fail unless its chance is the
        // whole range: a 1..100 draw answers 100.
        return hi;
    }
    // A deque keeps the queued order that makes same-range answers come in turn.
    std::deque<Answer> next_;
    std::vector<Answer> always_;
    std::vector<std::pair<int32_t, int32_t>> log_;
};

using GenTrip = EventTrip;

// One day of weather: high, low, precipitation (hundredths of an inch).
struct WeatherDay {
    // The default also fills the days that SetWeather pads the history with.
    int16_t high = 80, low = 55, precip = 0;
};

// Public, so that the rows of a table can set a day up.
class EventGenTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Loads the sample game data; the drive mapping below lets library paths such as
        // "T:\\Nodes" resolve to the temporary folder.
        OpenSampleData();
        // The saved records the tests read lie in the temporary folder.
        plat::SetDrives({{'C', qmtest::SourceDir() / "data" / "game", plat::DriveKind::Fixed},
                         {'T', qmtest::TempDir(), plat::DriveKind::Fixed}});
        // Route nodes the tests make, beside the sample data's.
        nodes_.emplace(qmtest::TempDir() / "Nodes");
        // Record 0 is copied unchanged from the sample data, so the test library holds it as well
        // as the nodes made below.
        nodes_->Add("NOD", 0,
                    qmtest::ReadWholeFile(qmtest::SourceDir() / "data" / "game" / "QM3Data" / "NOD" /
                                          qmtest::FolderLibraryWriter::FileName("NOD", 0)));
        // Kinds 0 to 6 each get node 900 + kind without plants and 910 + kind with them, all with
        // landmark number 1; OnTrail picks among them by that arithmetic.
        for (int16_t kind = 0; kind <= 6; ++kind) {
            AddNode(static_cast<int16_t>(900 + kind), kind, 1, 0);
            AddNode(static_cast<int16_t>(910 + kind), kind, 1, 1);
        }
        // One node with a landmark number other than 1, kind 2.
        AddNode(920, 2, 3, 0);
        // Registered only after every node file is written, so the library sees them all.
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("T:\\Nodes"));
        Reset();
    }
    // Node `id` of the given kind, landmark number and plants.
    void AddNode(int16_t id, int16_t kind, int16_t landmark, int16_t plants)
    {
        // A record is kRecordSize / 2 sixteen-bit words, all zero except the id (word 0), kind
        // (3), landmark number (5) and plants (84), written as comma-separated decimals:
        // AddNode(903, 3, 1, 0) starts "903, 0, 0, 3, 0, 1".
        std::vector<int16_t> words(CRouteNode::kRecordSize / 2, 0);
        words[0] = id;
        words[3] = kind;
        words[5] = landmark;
        words[84] = plants;
        std::string text;
        for (size_t i = 0; i < words.size(); ++i)
            text += (i ? ", " : "") + std::to_string(words[i]);
        nodes_->Add("NOD", id, text);
    }
    // On a trail node (landmark number 1) of kind k, with or without plants.
    void OnTrail(int16_t k, bool plants = false)
    {
        // Replaces the trip's node with one read back from the library; the asserts confirm the
        // record round-tripped. A failed ASSERT here only leaves this helper, not the calling
        // test.
        trip.node = std::make_unique<CRouteNode>(static_cast<int16_t>((plants ? 910 : 900) + k));
        ASSERT_EQ(trip.node->LandmarkNumber(), 1);
        ASSERT_EQ(trip.node->GetKind(), k);
    }
    // A fresh party of one (a 30-year-old leader), weather, trip and generator.
    void Reset()
    {
        // The generator was made over the old trip and party, so it goes first, before either is
        // replaced.
        gen.reset();
        runs.clear();
        trip = GenTrip();
        // Covers draws made while the party and its leader are built; they get the range's high
        // end.
        RuleDraws quiet;
        auto p = std::make_unique<CParty>();
        party = std::move(p);
        party->SetMember(0, std::make_unique<CPartyMember>(nullptr, 30, 3, 9, 4));
        party->SetMemberCount(1);
        // The trip and the recording trip both point at the new party.
        trip.party = party.get();
        recording.party = party.get();
        SetWeather({});
        // The same trip is passed for both constructor roles.
        gen = std::make_unique<CEventGen>(trip, trip);
        // RunLog appends the type of each event run through the handler to `runs`; some rules run
        // an event at once rather than queue it.
        gen->GetQueue().SetHandler(std::make_unique<traveltest::RunLog>(runs));
    }
    // Drops the generator explicitly before the trip and party it refers to are destroyed.
    void TearDown() override { gen.reset(); }

    // A row of a rule table: it sets up a day, answers every draw of 1..hi alike and looks at
    // one event type or condition kind, which comes or not. Other rules may fire on the same
    // answers, which the row does not look at.
    struct RuleCase {
        // Shown by SCOPED_TRACE when a row fails.
        const char* what;
        // Runs after Reset and before the row's draws exist, so any draws it makes answer their
        // high end.
        std::function<void(EventGenTest&)> setUp;
        // Every draw of 1..hi answers `answer`; draws of any other range answer their high end and
        // so fail.
        int32_t hi, answer;
        int32_t code; // the event type or condition kind the row looks at
        // Whether the looked-at event or condition is expected after the rules run.
        bool comes;
    };
    // A fresh day set up by the row, then the rules run over the row's draws.
    void RunRow(const RuleCase& c, void (CEventGen::*rules)())
    {
        // Reset gives each row a fresh party, weather, trip and generator, so one row's outcome
        // cannot leak into the next.
        Reset();
        c.setUp(*this);
        // Made only after setUp, so the row's own RuleDraws does not overlap any the setUp
        // creates.
        RuleDraws draws;
        draws.Always(1, c.hi, c.answer);
        (gen.get()->*rules)();
    }

    // Members in slots 1.. of the given ages join, travelling.
    void AddMembers(std::vector<int16_t> ages)
    {
        // Covers draws made while members are built.
        RuleDraws quiet;
        // New members take the slots right after those counted; with the leader alone,
        // AddMembers({30, 40, 50}) fills slots 1 to 3 and sets the count to 4.
        int16_t slot = party->CountMembers(false);
        for (int16_t age : ages)
            party->SetMember(slot++, std::make_unique<CPartyMember>(nullptr, age, 3, 9, 4));
        party->SetMemberCount(slot);
    }
    // The weather: today first, then the days before (the rest of the 30 days are dry at
    // 80/55), with the snow on the ground and today's snowfall, in climate region `region`.
    void SetWeather(std::vector<WeatherDay> days, int16_t snow = 0, int16_t snowfall = 0, int16_t region = 10)
    {
        // Pads, or cuts, the list to kHistoryDays; padded days are dry at 80/55.
        days.resize(CWeather::kHistoryDays);
        // The record is four big-endian 16-bit words (region, snow on the ground, today's
        // snowfall, 0), then high, low and precipitation for each day, today first.
        std::string record;
        // High byte first: 400 is written as 0x01, 0x90.
        auto word = [&](int16_t v) {
            record += static_cast<char>((v >> 8) & 0xff);
            record += static_cast<char>(v & 0xff);
        };
        word(region);
        word(snow);
        word(snowfall);
        word(0);
        for (const WeatherDay& d : days) {
            word(d.high);
            word(d.low);
            word(d.precip);
        }
        RuleDraws quiet;
        // A fresh CWeather for the region and the trip's date, then filled from the bytes;
        // LoadBytes returns the CDoc status, which must be kOk.
        trip.weather = std::make_unique<CWeather>(region, trip.date);
        ASSERT_EQ(LoadBytes(record, [&](CDoc& doc) { trip.weather->Load(doc); }), CDoc::kOk);
    }
    // The generator's fields from their saved bytes.
    void LoadFields(const std::string& bytes)
    {
        // Load reads the queue's saved head and events, then the generator's fields; kClearFields
        // shows the layout with an empty queue.
        ASSERT_EQ(LoadBytes(bytes, [&](CDoc& doc) { gen->Load(doc); }), CDoc::kOk);
    }
    // Event types in queue order.
    std::vector<int32_t> Queued() const
    {
        std::vector<int32_t> types;
        for (int32_t i = 0; i < gen->GetQueue().GetCount(); ++i)
            types.push_back(gen->GetQueue().GetEvent(i)->GetType());
        return types;
    }
    bool IsQueued(int32_t type) const
    {
        const auto q = Queued();
        return std::find(q.begin(), q.end(), type) != q.end();
    }
    // Slot 0 is the leader.
    CPartyMember* Member(int16_t slot) const { return party->GetMember(slot); }

    // Optional because the writer needs the temporary folder's path and is only made in SetUp.
    std::optional<qmtest::FolderLibraryWriter> nodes_;
    RecordingTrip recording; // the party's trip, for deaths and onsets
    GenTrip trip;
    std::unique_ptr<CParty> party;
    std::unique_ptr<CEventGen> gen;
    // Filled by the RunLog handler set in Reset.
    std::vector<int32_t> runs;
};

// Each value becomes one char, so 0xff gives the byte 0xff; a value above 255 keeps only its low
// byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// An empty queue, then the generator's fields: timber and rock flags clear, every counter 0.
const std::string kClearFields(CEventQueue::kSavedHeadSize + CEventGen::kSavedSize, '\0');

// A generator built by the constructor, not loaded from saved fields.
TEST_F(EventGenTest, ANewGeneratorHasItsStormFlagsSetAndItsCountersAtZero)
{
    EXPECT_EQ(gen->GetId(), CEventGen::kId);
    EXPECT_TRUE(gen->GetTimberFlag());
    EXPECT_TRUE(gen->GetRockFlag());
    EXPECT_FALSE(gen->GetMudFlag());
    // The OR is zero only if every one of the six counters is zero.
    EXPECT_EQ(gen->GetDryDays() | gen->GetAlkaliWarnings() | gen->GetReelection() | gen->GetGrassCooldown() |
                  gen->GetMosquitoCooldown() | gen->GetFireCooldown(),
              0);
    EXPECT_EQ(gen->GetQueue().GetCount(), 0);
}

// The weather is as extreme as the tests use: a low of 5, 40 hundredths of precipitation and 400
// of snow.
TEST_F(EventGenTest, ADayWithTheEventFlagClearDrawsNothingAndChangesNothing)
{
    SetWeather({{100, 5, 40}}, 400);
    RuleDraws draws;
    // Answers of 1 would make nearly any rule fire, so drawing nothing proves the rules were
    // skipped.
    draws.Always(1, 100, 1).Always(1, 1000, 1).Always(1, 10000, 1);
    // The false argument stands for the cleared event flag.
    gen->DailyStep(false);
    EXPECT_EQ(draws.Count(1, 100) + draws.Count(1, 1000) + draws.Count(1, 10000), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Member(0)->GetConditionCount(), 0);
}

// A storm comes when the storm draw is below the chance for the amount and heat of the rain: 65
// for 6 hundredths at 80 degrees, 40 for 3, 16 at 74, none for 2. In June to August a second draw
// below 10 makes it hail (111). The season ends after 15 October. Region 26 on 10 June 1849 storms
// even with a draw of 100. A row's expected type is 114 or 111 for a storm and 115 otherwise.
TEST_F(EventGenTest, RainTurnsToAStormByTheSeasonTheAmountAndTheHeat)
{
    struct Case {
        const char* what;
        CDate date;
        int16_t region, high, precip;
        int32_t stormDraw, hailDraw;
        int32_t expected;
    };
    const Case cases[] = {
        {"heavy warm rain: 65", {1848, 6, 1}, 10, 80, 6, 64, 100, 114},
        {"heavy warm rain: 65 fails", {1848, 6, 1}, 10, 80, 6, 65, 100, 115},
        {"light warm rain: 40", {1848, 6, 1}, 10, 80, 3, 39, 100, 114},
        {"light warm rain: 40 fails", {1848, 6, 1}, 10, 80, 3, 40, 100, 115},
        {"drizzle: no storm", {1848, 6, 1}, 10, 80, 2, 1, 100, 115},
        {"cool heavy rain: 16", {1848, 6, 1}, 10, 74, 6, 15, 100, 114},
        {"cool heavy rain: 16 fails", {1848, 6, 1}, 10, 74, 6, 16, 100, 115},
        {"hail season", {1848, 6, 1}, 10, 80, 6, 1, 9, 111},
        {"hail season, no hail", {1848, 6, 1}, 10, 80, 6, 1, 10, 114},
        {"15 October still storms", {1848, 10, 15}, 10, 80, 6, 1, 100, 114},
        {"16 October: none", {1848, 10, 16}, 10, 80, 6, 1, 100, 115},
        {"March: none", {1848, 3, 31}, 10, 80, 6, 1, 100, 115},
        {"the 1849 storm", {1849, 6, 10}, 26, 60, 1, 100, 100, 114},
        {"the 1849 storm elsewhere", {1849, 6, 10}, 10, 60, 1, 1, 100, 115},
        {"the 1849 storm a day late", {1849, 6, 12}, 26, 60, 1, 1, 100, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trip.date = c.date;
        SetWeather({{c.high, 50, c.precip}}, 0, 0, c.region);
        // A new generator per row, then the cleared fields: a constructed generator starts with
        // its timber and rock flags set, so true afterwards shows the rule set them.
        gen = std::make_unique<CEventGen>(trip, trip);
        LoadFields(kClearFields);
        RuleDraws draws;
        draws.Next(1, 100, c.stormDraw);
        // The hail draw is scripted only in months 6 to 8, where the rows expect it; any other
        // 1..100 draw answers 100.
        const bool hailWindow = c.date.GetMonth() >= 6 && c.date.GetMonth() <= 8;
        if (hailWindow)
            draws.Next(1, 100, c.hailDraw);
        gen->RunWeatherRules();
        // Exactly one event whatever the weather.
        EXPECT_EQ(Queued(), std::vector<int32_t>{c.expected});
        // Whatever the type, the queued event's count is 3.
        EXPECT_EQ(gen->GetQueue().GetEvent(0)->GetCount(), 3);
        // A storm sets both the timber and rock flags; without one they stay clear.
        const bool storm = c.expected != 115;
        EXPECT_EQ(gen->GetTimberFlag(), storm);
        EXPECT_EQ(gen->GetRockFlag(), storm);
    }
}

// Snowbound (81) needs more than 150 hundredths of snow. The draw must be at most 5 for 151 to
// 200, 30 up to 250 and 50 up to 300, and above 300 even 100 passes; each row pairs a bound with
// the draw one past it, or with its own depth.
TEST_F(EventGenTest, SnowboundNeedsDeepSnowAndIsCertainAbove300)
{
    struct Case {
        int16_t snow;
        int32_t draw;
        bool snowbound;
    };
    const Case cases[] = {{150, 1, false},  {151, 5, true},  {151, 6, false},  {201, 30, true},
                          {250, 31, false}, {251, 50, true}, {300, 51, false}, {301, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "snow " << c.snow << ", draw " << c.draw);
        SetWeather({{20, 5, 0}}, c.snow);
        gen = std::make_unique<CEventGen>(trip, trip);
        RuleDraws draws;
        // The storm draw comes first each day; 100 keeps it from firing so that only Snowbound can
        // queue an event.
        draws.Next(1, 100, 100).Next(1, 100, c.draw); // the storm draw, then Snowbound
        gen->RunWeatherRules();
        EXPECT_EQ(IsQueued(81), c.snowbound);
        if (c.snowbound) {
            // The event's first parameter holds the snow depth.
            EXPECT_EQ(gen->GetQueue().FindEvent(81)->GetFirst().GetValue(), c.snow)
                << "the depth goes with it";
        }
    }
}

// Fog (112) needs a mild, dry morning with a low of 50 or less and a draw below 16, and no rain
// the day before. Heavy rain (34) follows 31 hundredths yesterday on a third draw below 25. A
// blizzard (109, with 29) needs 51 hundredths of snowfall and a low of 5. Heat (30) comes at a
// high of 96.
TEST_F(EventGenTest, FogHeavyRainBlizzardHeatAndCold)
{
    struct Case {
        const char* what;
        std::vector<WeatherDay> days;
        int16_t snow, snowfall;
        std::vector<std::pair<int32_t, int32_t>> draws; // range high end, value
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"fog on a mild dry morning", {{70, 40, 0}}, 0, 0, {{100, 100}, {100, 15}}, {112}},
        {"no fog at 16", {{70, 40, 0}}, 0, 0, {{100, 100}, {100, 16}}, {}},
        {"no fog after yesterday's rain", {{70, 40, 0}, {70, 40, 1}}, 0, 0, {{100, 100}, {100, 1}}, {}},
        {"no fog at a low of 51", {{70, 51, 0}}, 0, 0, {{100, 100}, {100, 1}}, {}},
        {"heavy rain after 31 in four days",
         {{70, 40, 0}, {70, 40, 31}},
         0,
         0,
         {{100, 100}, {100, 100}, {100, 24}},
         {34}},
        {"no heavy rain at 25", {{70, 40, 0}, {70, 40, 31}}, 0, 0, {{100, 100}, {100, 100}, {100, 25}}, {}},
        {"a blizzard", {{20, 5, 60}}, 100, 51, {}, {109, 29}},
        {"heavy snow but no blizzard", {{20, 15, 60}}, 100, 50, {}, {}},
        {"heat", {{96, 70, 0}}, 0, 0, {}, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWeather(c.days, c.snow, c.snowfall);
        gen = std::make_unique<CEventGen>(trip, trip);
        RuleDraws draws;
        // Each pair is the high end of a 1..hi range and the answer, scripted in order; the first
        // answer is the storm draw, 100 so that no storm comes.
        for (const auto& [hi, value] : c.draws)
            draws.Next(1, static_cast<int32_t>(hi), value);
        gen->RunWeatherRules();
        std::vector<int32_t> queued = Queued();
        // Sorted high to low so the check ignores the order the rules posted in, matching the
        // expected lists such as {109, 29}.
        std::sort(queued.begin(), queued.end(), std::greater<>());
        EXPECT_EQ(queued, c.expected);
    }
}

TEST_F(EventGenTest, MudOnATrailSlowsTheDayAndLowersMorale)
{
    // Node 902: kind 2, no plants.
    OnTrail(2); // a forced stop on the trail
    // Yesterday and the day before held 3 hundredths each, 6 in three days, which is enough for
    // mud.
    SetWeather({{70, 50, 0}, {70, 50, 3}, {70, 50, 3}});
    RuleDraws draws;
    // No 1..100 rule fires, so only the mud rule changes the day.
    draws.Always(1, 100, 100);
    const int16_t morale = party->GetMorale();
    gen->RunWeatherRules();
    EXPECT_TRUE(gen->GetMudFlag());
    EXPECT_EQ(party->GetMorale(), morale - 1);
    // The trip's speed is set to 50 on a muddy day.
    EXPECT_EQ(trip.speed, 50);
    EXPECT_TRUE(trip.GetSceneFlag(CEventGen::kFlagWeather));

    // Five hundredths in three days is not mud, and the flag and the scene flag clear.
    SetWeather({{70, 50, 0}, {70, 50, 3}, {70, 50, 2}});
    gen->RunWeatherRules();
    EXPECT_FALSE(gen->GetMudFlag());
    EXPECT_FALSE(trip.GetSceneFlag(CEventGen::kFlagWeather));
    // Morale stays one lower: clearing the mud does not give it back.
    EXPECT_EQ(party->GetMorale(), morale - 1);

    // Snow on the ground keeps the mud away; so does a trail segment.
    SetWeather({{70, 50, 0}, {70, 50, 9}}, 10);
    // Ten hundredths of snow on the ground, with 9 of rain yesterday, still gives no mud.
    gen->RunWeatherRules();
    EXPECT_FALSE(gen->GetMudFlag());
    // Kind 1, the trail segment: the same rain gives no mud here.
    OnTrail(1);
    SetWeather({{70, 50, 0}, {70, 50, 9}});
    gen->RunWeatherRules();
    EXPECT_FALSE(gen->GetMudFlag());
}

TEST_F(EventGenTest, TheLeaderIsSparedTheIllnessesOnlyWithCompany)
{
    // Every one-in-ten-thousand illness strikes whoever is not spared.
    auto day = [&] {
        RuleDraws draws;
        draws.Always(1, 10000, 1);
        gen->RunIllnessRules();
    };
    // With no company the leader is the one struck.
    day();
    EXPECT_TRUE(Member(0)->HasCondition(28)) << "a lone leader catches measles";

    AddMembers({30});
    // The leader already has measles from the first day, so the test compares counts rather than
    // checking for none.
    const int32_t before = Member(0)->GetConditionCount();
    day();
    EXPECT_EQ(Member(0)->GetConditionCount(), before) << "with company the leader is spared";
    // Measles, and the other illnesses of kinds 34, 44, 45 and 32, all strike the second member
    // instead.
    for (int32_t kind : {28, 34, 44, 45, 32})
        EXPECT_TRUE(Member(1)->HasCondition(kind)) << kind;
}

// The thirst chance in the table is 25 times x: d = 3 dry days for one traveller without water
// gives x = 3 and a chance of 75, so an answer of 75 gives thirst (43) and 76 does not.
TEST_F(EventGenTest, ThirstGrowsWithTheDryDaysAgainstTheWaterCarried)
{
    struct Case {
        int16_t dryBefore; // the day adds one
        int16_t travellers, kegs209, canteens33;
        int32_t chance; // 0: no draw
    };
    // The day adds one dry day to the count before it: x = (d n - water) / n.
    const Case cases[] = {
        {0, 1, 0, 0, 0},   // one dry day: never
        {1, 1, 0, 0, 50},  // d = 2: x = 2
        {2, 1, 0, 0, 75},  // x = 3
        {3, 1, 0, 0, 100}, // x = 4
        {2, 1, 1, 0, 0},   // 30 units of water cover three days
        {2, 2, 0, 1, 25},  // (6 - 4) / 2 = 1
    };
    // A fresh party of the case's travellers and water lives one dry day, every thirst draw
    // answering `answer`; answers the draws of the range made.
    auto dryDay = [&](const Case& c, int32_t answer) {
        // Reset makes the next draws apply to a fresh party, so the second run of a case does not
        // see the first run's thirst.
        Reset();
        if (c.travellers > 1)
            AddMembers({30});
        party->GetSupplies()->AddItem(209, c.kegs209);
        party->GetSupplies()->AddItem(33, c.canteens33);
        // The trip allows code 89, the event an onset of thirst runs, here.
        trip.allowed = {89};
        gen->SetDryDays(c.dryBefore);
        RuleDraws draws;
        // Every 1..100 draw of the illness rules answers alike, so the thirst draw gets it
        // wherever it falls.
        draws.Always(1, 100, answer);
        gen->RunIllnessRules();
        // The padded weather is dry, so every case adds exactly one dry day.
        EXPECT_EQ(gen->GetDryDays(), c.dryBefore + 1);
        return draws.Count(1, 100);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dry days before " << c.dryBefore << ", travellers " << c.travellers);
        // Rows with chance 0 answer 1, the easiest draw, and expect no draw of 1..100 and no
        // thirst at all.
        const int drawn = dryDay(c, std::max(c.chance, 1));
        if (c.chance == 0) {
            EXPECT_EQ(drawn, 0);
        }
        // Thirst strikes every traveller or none of them.
        for (int16_t slot = 0; slot < c.travellers; ++slot)
            EXPECT_EQ(Member(slot)->HasCondition(43), c.chance > 0) << "slot " << slot << " takes thirst too";
        // The boundary is checked from above, one past the chance; a chance of 100 has no answer
        // above it in 1..100.
        if (c.chance > 0 && c.chance < 100) {
            dryDay(c, c.chance + 1);
            EXPECT_FALSE(Member(0)->HasCondition(43)) << "one above the chance";
        }
    }
}

TEST_F(EventGenTest, ARainyDayEndsTheDryDaysAndTheThirstWarning)
{
    trip.allowed = {89};
    gen->SetDryDays(5);
    // One hundredth of rain yesterday is enough.
    SetWeather({{80, 55, 0}, {80, 55, 1}});
    RuleDraws draws;
    gen->RunIllnessRules();
    EXPECT_EQ(gen->GetDryDays(), 0);
}

// Travellers under 18 or over 55 draw from 3..5, the others from 5..8, and starvation (41) comes
// when the hungry days exceed the draw: at age 17 with 4 hungry days a draw of 3 starves and 4
// does not.
TEST_F(EventGenTest, StarvationComesSoonerToTheYoungAndTheOld)
{
    struct Case {
        int16_t age, hungry;
        int32_t lo, hi, draw;
        bool starving;
    };
    const Case cases[] = {
        {17, 4, 3, 5, 3, true},  {17, 4, 3, 5, 4, false}, {56, 6, 3, 5, 5, true},
        {55, 4, 5, 8, 5, false}, {18, 6, 5, 8, 5, true},  {30, 9, 5, 8, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << ", hungry " << c.hungry);
        Reset();
        {
            // Its own scope, closed before `draws` is made, so the two RuleDraws never overlap.
            RuleDraws quiet;
            party->SetMember(0, std::make_unique<CPartyMember>(nullptr, c.age, 3, 9, 4));
        }
        party->SetHungryDays(c.hungry);
        RuleDraws draws;
        draws.Next(c.lo, c.hi, c.draw);
        gen->RunIllnessRules();
        // The scripted range was drawn, which shows the traveller's age picked that range: 17 and
        // 56 draw from 3..5, 18 and 55 from 5..8.
        EXPECT_EQ(draws.Left(), 0u);
        EXPECT_EQ(Member(0)->HasCondition(41), c.starving);
    }
}

// Each rule fires when its draw is at most its weight. The weight is 1 when fresh, 2 on a trail
// segment after 29 days, 3 after 60 days and 6 when overloaded. The two 1..10000 rules use five
// times that weight, and each case runs once at the weight and once one above it.
TEST_F(EventGenTest, BreakdownsWearWithTheDaysSinceTheLastStopAndTheLoad)
{
    struct Case {
        const char* what;
        int16_t daysSinceStop;
        int16_t heavyPackages;
        bool onTrail;
        int32_t weight;
    };
    const Case cases[] = {
        {"fresh", 0, 0, false, 1},
        {"two months", 60, 0, false, 3},
        {"on a trail segment", 29, 0, true, 2},
        {"overloaded", 0, 200, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // over 0 answers exactly the weight and should fire; over 1 answers one past it and should
        // not.
        for (int32_t over : {0, 1}) {
            Reset();
            trip.daysSinceStop = c.daysSinceStop;
            if (c.onTrail)
                OnTrail(2);
            // Two hundred of item 6 bring the load to 4001 of 4000, the overloaded case; with 0
            // the load is untouched.
            party->GetSupplies()->AddItem(6, c.heavyPackages);
            if (c.heavyPackages) {
                ASSERT_EQ(party->GetLoad(), 4001) << "5 % over 80 % of 4000: 20 / 5 + 1";
            }
            RuleDraws draws;
            // The 1..1000 draw is event 15's; the two 1..10000 draws are events 13's and 14's.
            draws.Next(1, 1000, c.weight + over)
                .Next(1, 10000, 5 * c.weight + over)
                .Next(1, 10000, 5 * c.weight + over);
            gen->RunMisfortuneRules();
            // All three come together or none does.
            EXPECT_EQ(IsQueued(15), over == 0);
            EXPECT_EQ(IsQueued(13), over == 0);
            EXPECT_EQ(IsQueued(14), over == 0);
        }
    }
}

// The R(1..100) draws of a day are many (stampede, prairie fire, grass, the post, the
// re-election, mosquitoes): these tests answer them all alike and look only at the post's rules.
TEST_F(EventGenTest, ALowMoraleCostsThePlayerHisPostAndAReelectionMayFollow)
{
    // A post held; morale is set to 20, low enough to raise the flag.
    trip.post = 1;
    // AddMorale takes a difference, so adding (target - current) sets morale to exactly the
    // target; the same form sets 5, 30 and 35 below.
    party->AddMorale(static_cast<int16_t>(20 - party->GetMorale()));
    auto day = [&](int32_t answer) {
        RuleDraws draws;
        draws.Always(1, 100, answer);
        gen->RunMisfortuneRules();
    };
    // Every 1..100 draw of the day, not only the post's, answers 6.
    day(6);
    EXPECT_TRUE(gen->GetLowMoraleFlag());
    EXPECT_TRUE(IsQueued(54));
    EXPECT_FALSE(IsQueued(26)) << "6 keeps the post";
    EXPECT_EQ(gen->GetReelection(), 0);

    // The next day a 5 dismisses him; the re-election count starts at once.
    day(5);
    // Event 26 is the dismissal; the re-election counter already reads 2 after that day.
    EXPECT_TRUE(IsQueued(26));
    EXPECT_EQ(gen->GetReelection(), 2);

    // Below 10 a hired hand is fired at once whatever the draw.
    trip.post = 2;
    party->AddMorale(static_cast<int16_t>(5 - party->GetMorale()));
    // An answer of 100 makes every chance rule fail, so only this firing is left to run.
    day(100);
    // The dismissal of a hired hand runs at once through the handler, as event 99, rather than
    // being queued.
    EXPECT_EQ(runs, std::vector<int32_t>{99});

    // Morale above 34 clears the flag; 25 to 34 keeps it.
    party->AddMorale(static_cast<int16_t>(30 - party->GetMorale()));
    // Morale 30 lies in the 25 to 34 band and keeps the flag.
    day(100);
    EXPECT_TRUE(gen->GetLowMoraleFlag());
    party->AddMorale(static_cast<int16_t>(35 - party->GetMorale()));
    day(100);
    EXPECT_FALSE(gen->GetLowMoraleFlag());

    // Without a post nothing of this happens.
    trip.post = 0;
    // Morale 5 with no post, and an answer of 1 that passes every chance, still raises no flag.
    party->AddMorale(static_cast<int16_t>(5 - party->GetMorale()));
    day(1);
    EXPECT_FALSE(gen->GetLowMoraleFlag());
}

// The counter rises by one each day and must go above 15 before the 3-in-100 draw is made; after
// event 72 it reads -1 and stops.
TEST_F(EventGenTest, TheReelectionComesAfterFifteenDaysWithAThreeInAHundredChance)
{
    // Re-election counter 14 (bytes 11-12 of the fields), post held, morale high.
    std::string fields = kClearFields;
    // The low byte of the big-endian word.
    fields[CEventQueue::kSavedHeadSize + 12] = 14;
    LoadFields(fields);
    trip.post = 1;
    auto day = [&](int32_t answer) {
        RuleDraws draws;
        draws.Always(1, 100, answer);
        gen->RunMisfortuneRules();
    };
    // 14 becomes 15 today, which is not above 15, so no draw for 72 can succeed.
    day(1);
    EXPECT_EQ(gen->GetReelection(), 15);
    // 15 is still not enough; at 16 the draw of 4 fails the 3-in-100 chance.
    EXPECT_FALSE(IsQueued(72)) << "15 is not above 15";
    day(4);
    EXPECT_EQ(gen->GetReelection(), 16);
    EXPECT_FALSE(IsQueued(72));
    day(3);
    EXPECT_TRUE(IsQueued(72));
    EXPECT_EQ(gen->GetReelection(), -1);
    day(1);
    EXPECT_EQ(gen->GetReelection(), -1) << "once re-elected the count stops";
}

// Warm, dry weather with every 1..100 draw at 3. The mosquito cooldown rises by one a day to 7,
// drops to 0 on the eighth day and then climbs again.
TEST_F(EventGenTest, MosquitoesComeBackAfterEightDaysAtTheEarliest)
{
    SetWeather({{85, 60, 0}});
    std::vector<int16_t> cooldowns;
    // The same generator across the ten days, so its cooldown carries from day to day.
    for (int day = 0; day < 10; ++day) {
        RuleDraws draws;
        draws.Always(1, 100, 3);
        gen->RunMisfortuneRules();
        cooldowns.push_back(gen->GetMosquitoCooldown());
    }
    EXPECT_EQ(cooldowns, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
    EXPECT_TRUE(IsQueued(108));

    // A freezing day in the last 30 keeps them away.
    SetWeather({{85, 60, 0}, {85, 60, 0}, {20, 10, 0}});
    // A fresh generator starts the cooldown at 0, so staying at 0 shows the freezing day stopped
    // it.
    gen = std::make_unique<CEventGen>(trip, trip);
    RuleDraws draws;
    draws.Always(1, 100, 1);
    gen->RunMisfortuneRules();
    EXPECT_EQ(gen->GetMosquitoCooldown(), 0);
}

// The prairie fire cooldown counts 1 to 13 and starts again at 1 on the fourteenth day; event 88's
// counts 1 to 9 and starts again on the tenth.
TEST_F(EventGenTest, PrairieFiresAndEvent88WaitForTheirCooldowns)
{
    // A dry June off the trail: a fire chance below 6 and an event 88 chance of 10 each day.
    std::vector<int16_t> fire, grass;
    for (int day = 0; day < 16; ++day) {
        RuleDraws draws;
        draws.Always(1, 100, 5);
        gen->RunMisfortuneRules();
        fire.push_back(gen->GetFireCooldown());
        grass.push_back(gen->GetGrassCooldown());
        // Advances the trip's date so each run is a new day.
        trip.date.AddDays(1);
    }
    // Each vector holds the counter's value after every one of the sixteen days.
    EXPECT_EQ(fire, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3}));
    EXPECT_EQ(grass, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(IsQueued(66));
    EXPECT_TRUE(IsQueued(88));

    // A wet day in the last week keeps both away.
    Reset();
    // The seventh day back, the last in the week, is the wet one.
    SetWeather({{80, 55, 0}, {80, 55, 0}, {80, 55, 0}, {80, 55, 0}, {80, 55, 0}, {80, 55, 0}, {80, 55, 1}});
    RuleDraws draws;
    draws.Always(1, 100, 1);
    gen->RunMisfortuneRules();
    EXPECT_EQ(gen->GetFireCooldown(), 0);
    EXPECT_EQ(gen->GetGrassCooldown(), 0);
    EXPECT_FALSE(IsQueued(66));
    EXPECT_FALSE(IsQueued(88));
}

// Three days of draws that pass every chance; a rule whose event is already queued does not post
// it again.
TEST_F(EventGenTest, NoRulePostsATypeTwice)
{
    // Four of item 132, the count that GetItem132Total reports.
    party->GetSupplies()->AddItem(132, 4);
    trip.allowed = {59};
    // The trip reports these two scene flags as set.
    trip.flags = {CEventGen::kFlagNoFood, CEventGen::kFlagNoMeat};
    for (int day = 0; day < 3; ++day) {
        RuleDraws draws;
        draws.Always(1, 100, 1).Always(1, 1000, 1);
        gen->RunMisfortuneRules();
        trip.date.AddDays(1);
    }
    std::vector<int32_t> queued = Queued();
    std::vector<int32_t> unique = queued;
    std::sort(unique.begin(), unique.end());
    // Sorting and dropping repeats shrinks the list only if some type was queued twice.
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), queued.size());
    EXPECT_TRUE(IsQueued(57));
    EXPECT_TRUE(IsQueued(60));
    EXPECT_TRUE(IsQueued(59));
    // Event 57's value is the day number of the first of the three days, 1 June 1848; a second
    // posting would have carried a later day.
    EXPECT_EQ(gen->GetQueue().FindEvent(57)->GetFirst().GetValue(), CDate(1848, 6, 1).GetDayNumber())
        << "the first day's event stays";
}

TEST_F(EventGenTest, MisfortuneRulesByTheirWeightsPlacesAndDates)
{
    // onTrail(k) and allow(codes) build setUp functions for the table: one puts the trip on a
    // trail node, the other sets the codes the trip allows.
    auto onTrail = [](int16_t k) { return [k](EventGenTest& t) { t.OnTrail(k); }; };
    auto allow = [](std::set<int16_t> codes) { return [codes](EventGenTest& t) { t.trip.allowed = codes; }; };
    auto none = [](EventGenTest&) {};
    // Weights, where the rows show them: fallen timbers 33 of 200, fallen rocks below 66 and
    // certain where 106 is allowed, a duststorm 10 of 100 on a trail segment, quicksand certain
    // where 105 is allowed, locusts 5 of 10000 from 15 June, theft 100 of 10000 off the trail and
    // below 2 on it, a tipped wagon 2 of 1000 at pace 2 on kind 4, an abandoned wagon 10 of 1000
    // in June and under 6 in April, and Independence Day on 4 July.
    const RuleCase cases[] = {
        {"fallen timbers at 33", allow({32}), 200, 33, 32, true},
        {"fallen timbers at 34", allow({32}), 200, 34, 32, false},
        {"fallen timbers not here", none, 200, 33, 32, false},
        {"fallen rocks below 66", allow({31}), 200, 65, 31, true},
        {"fallen rocks at 66", allow({31}), 200, 66, 31, false},
        {"fallen rocks likely", allow({31, 106}), 200, 98, 31, true},
        {"a duststorm on a dry trail",
         [](EventGenTest& t) {
             t.OnTrail(1);
             t.trip.allowed = {110};
         },
         100, 10, 110, true},
        {"no duststorm at 11",
         [](EventGenTest& t) {
             t.OnTrail(1);
             t.trip.allowed = {110};
         },
         100, 11, 110, false},
        {"quicksand where it is certain", allow({67, 105}), 100, 100, 67, true},
        {"quicksand on dry ground", allow({67}), 100, 1, 67, false},
        {"locusts from 15 June",
         [](EventGenTest& t) {
             t.trip.allowed = {113};
             t.trip.date = CDate(1848, 6, 15);
         },
         10000, 5, 113, true},
        {"locusts at 6",
         [](EventGenTest& t) {
             t.trip.allowed = {113};
             t.trip.date = CDate(1848, 6, 15);
         },
         10000, 6, 113, false},
        {"no locusts before 15 June", allow({113}), 10000, 1, 113, false},
        {"theft off the trail: 100", none, 10000, 100, 86, true},
        {"theft on the trail: 1", onTrail(1), 10000, 2, 86, false},
        {"a tipped wagon at pace 2",
         [](EventGenTest& t) {
             t.OnTrail(4);
             t.trip.pace = 2;
         },
         1000, 2, 90, true},
        {"no tipped wagon at pace 0",
         [](EventGenTest& t) {
             t.OnTrail(4);
             t.trip.pace = 0;
         },
         1000, 1, 90, false},
        {"94 on kind 5", onTrail(5), 100, 1, 94, true},
        {"95 on a trail segment", onTrail(1), 100, 2, 95, true},
        {"95 at 3", onTrail(1), 100, 3, 95, false},
        {"an abandoned wagon in June: 10", none, 1000, 10, 1, true},
        {"an abandoned wagon in April: 5", [](EventGenTest& t) { t.trip.date = CDate(1848, 4, 20); }, 1000, 6,
         1, false},
        {"a stampede at 1", none, 100, 1, 16, true},
        {"a wagon fire at 1", none, 10000, 1, 33, true},
        {"Independence Day", [](EventGenTest& t) { t.trip.date = CDate(1848, 7, 4); }, 100, 100, 40, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunRow(c, &CEventGen::RunMisfortuneRules);
        // Some rules run their event at once through the handler, so running counts the same as
        // being queued.
        const bool ran = std::find(runs.begin(), runs.end(), c.code) != runs.end();
        EXPECT_EQ(IsQueued(c.code) || ran, c.comes) << "event " << c.code;
    }
}

// A missing animal (52) comes at 25 of 10000 at pace 0, exhaustion (6) at 15 of 1000 at pace 1;
// the boundary rows show that one more fails.
TEST_F(EventGenTest, AnimalsGoMissingTireAndAreInjuredByTheirWeights)
{
    struct Case {
        const char* what;
        int32_t pace;
        int32_t hi, answer;
        int32_t type;
        bool posted;
    };
    const Case cases[] = {
        {"missing off the trail: 25", 0, 10000, 25, 52, true},
        {"missing at 26", 0, 10000, 26, 52, false},
        {"exhausted with a hard pace: 15", 1, 1000, 15, 6, true},
        {"exhausted at 16", 1, 1000, 16, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        party->GetSupplies()->AddItem(CParty::kDraughtAnimals, 4);
        trip.pace = c.pace;
        {
            RuleDraws draws;
            draws.Always(1, c.hi, c.answer);
            // A 1..100 answer of 50 keeps an injured animal alive, so its death does not change
            // the outcome.
            draws.Always(1, 100, 50); // an injured animal lives
            gen->RunMisfortuneRules();
        }
        EXPECT_EQ(IsQueued(c.type), c.posted);
    }
    // An injured animal is the day's eighth draw of 1..10000 (after the wagon's two, the missing
    // person, the fire, the theft, the missing animal and the lost one): below 11.
    for (int32_t answer : {10, 11}) {
        Reset();
        party->GetSupplies()->AddItem(CParty::kDraughtAnimals, 4);
        RuleDraws draws;
        // Seven 1..10000 draws pass with their high end and the eighth answers 10 or 11.
        draws.Next(1, 10000, answer, 7).Always(1, 100, 50);
        gen->RunMisfortuneRules();
        EXPECT_EQ(IsQueued(42), answer == 10);
        // The scripted answer was used, which shows the day makes at least eight draws of the
        // range.
        EXPECT_EQ(draws.Left(), 0u);
    }

    // With a storm queued animals run off more: 100.
    Reset();
    party->GetSupplies()->AddItem(CParty::kDraughtAnimals, 4);
    // A storm, type 114 with count 3, is queued before the day.
    gen->GetQueue().PostEvent(114, 0, 0, 3, 0, nullptr);
    RuleDraws draws;
    draws.Always(1, 10000, 100);
    gen->RunMisfortuneRules();
    EXPECT_TRUE(IsQueued(52));
    // An answer of 100, which is otherwise well above the missing animal's 25, now takes one of
    // the four animals.
    EXPECT_EQ(party->GetItem132Total(), 3);
}

// Weights per 10000 unless the row says otherwise: cholera (13) 10 in June, 80 where code 100 is
// allowed in 1849 and 40 in 1848. A cold (5) is 150 without warm clothes and 1 with item 5. Alkali
// water (2) is 20 of 1000 on its first day and 2 after a warning. Snakes (35) are 200, and 150
// when one of three travellers has boots. The grippe (42) is 9 of 1000 in January.
TEST_F(EventGenTest, IllnessWeightsFollowTheSeasonTheWeatherAndTheSupplies)
{
    auto none = [](EventGenTest&) {};
    // A setUp that dates the trip to 1 June of the year and allows code 100.
    auto cholera = [](int16_t year) {
        return [year](EventGenTest& t) {
            t.trip.date = CDate(year, 6, 1);
            t.trip.allowed = {100};
        };
    };
    const RuleCase cases[] = {
        {"cholera in June, away from it: 40 / 4", none, 10000, 10, 13, true},
        {"cholera at 11", none, 10000, 11, 13, false},
        {"cholera where it is likely in 1849: 80", cholera(1849), 10000, 80, 13, true},
        {"cholera where it is likely in 1849 at 81", cholera(1849), 10000, 81, 13, false},
        {"cholera where it is likely in 1848: 40", cholera(1848), 10000, 41, 13, false},
        {"a cold without clothes or blankets: 150", none, 10000, 150, 5, true},
        {"a cold at 151", none, 10000, 151, 5, false},
        {"a cold with warm clothes: 1", [](EventGenTest& t) { t.party->GetSupplies()->AddItem(5, 1); }, 10000,
         2, 5, false},
        {"alkali water's first day: 20", [](EventGenTest& t) { t.trip.allowed = {61}; }, 1000, 20, 2, true},
        {"alkali water's later days: 2",
         [](EventGenTest& t) {
             t.trip.allowed = {61};
             t.gen->SetAlkaliWarnings(1);
         },
         1000, 3, 2, false},
        {"snakes where they are: 200 without boots", [](EventGenTest& t) { t.trip.allowed = {104}; }, 10000,
         200, 35, true},
        {"snakes with boots for half: 150",
         [](EventGenTest& t) {
             t.trip.allowed = {104};
             t.AddMembers({30, 30});
             t.party->GetSupplies()->AddItem(19, 1);
         },
         10000, 151, 35, false},
        {"the grippe in January: 3 + 2 + 4",
         [](EventGenTest& t) {
             t.trip.date = CDate(1849, 1, 10);
             t.SetWeather({{50, 35, 0}});
         },
         1000, 9, 42, true},
        {"no grippe in June", none, 1000, 1, 42, false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunRow(c, &CEventGen::RunIllnessRules);
        bool caught = false;
        // The condition counts for any member in the counted slots, not only the leader.
        for (int16_t slot = 0; slot < party->CountMembers(false); ++slot)
            caught = caught || Member(slot)->HasCondition(c.code);
        EXPECT_EQ(caught, c.comes) << "condition " << c.code;
    }
}

TEST_F(EventGenTest, ConditionKindsMapToTheirEvents)
{
    // Pairs of condition kind and event type: kinds that map to nothing, and kinds out of range
    // such as 48 and -1, give 0, while some events serve two kinds, such as 11 for kinds 7 and 11
    // and 82 for kinds 36 and 40.
    const std::pair<int32_t, int16_t> table[] = {{0, 0},   {1, 2},   {2, 61},  {7, 11},  {11, 11}, {12, 17},
                                                 {16, 21}, {17, 25}, {32, 75}, {33, 76}, {36, 82}, {40, 82},
                                                 {41, 83}, {43, 89}, {46, 97}, {47, 98}, {48, 0},  {-1, 0}};
    for (const auto& [kind, type] : table)
        EXPECT_EQ(CEventGen::EventForCondition(kind), type) << "kind " << kind;
}

TEST_F(EventGenTest, AnOnsetRunsItsEventForATravellerAndThirstOnlyOncePerDrySpell)
{
    AddMembers({30});
    // Kept for the whole test, so draws made while conditions are added or the rules run answer
    // their high end.
    RuleDraws quiet;
    Member(1)->AddCondition(5, 0);
    CHealthCond* cold = Member(1)->GetCondition(0);
    ASSERT_NE(cold, nullptr);
    auto onset = [&](CPartyMember* person, CHealthCond* condition) {
        // The onset message carries the member and the condition as pointers cast to message
        // words.
        CMessage message(CHealthCond::kMsgOnset, reinterpret_cast<MsgWord>(person),
                         reinterpret_cast<MsgWord>(condition));
        return gen->HandleMessage(message, nullptr);
    };
    // The message is handled, and the cold's event 8 runs at once.
    EXPECT_TRUE(onset(Member(1), cold));
    EXPECT_EQ(runs, std::vector<int32_t>{8});

    // Someone outside the party, or a member who is not travelling, gets no event.
    CParty other;
    // HandleMessage still reports the message as handled even when no event follows.
    EXPECT_TRUE(onset(other.GetMember(0), cold));
    // Status 1 takes the member off the road; kStatusTravelling puts him back.
    Member(1)->SetStatus(1);
    EXPECT_TRUE(onset(Member(1), cold));
    Member(1)->SetStatus(CPartyMember::kStatusTravelling);
    EXPECT_EQ(runs, std::vector<int32_t>{8});

    // The new thirst condition is the one found at index 0, which the assert confirms.
    Member(1)->AddCondition(43, 2);
    CHealthCond* thirst = Member(1)->GetCondition(0);
    ASSERT_EQ(thirst->GetKind(), 43);
    // Two onsets in one dry spell run event 89 only once.
    onset(Member(1), thirst);
    onset(Member(1), thirst);
    EXPECT_EQ(runs, (std::vector<int32_t>{8, 89}));
    // This flag is the one a wet day's illness rules clear.
    EXPECT_TRUE(gen->GetThirstPosted());
    // A wet day clears the flag: the next thirst counts again.
    SetWeather({{80, 55, 0}, {80, 55, 3}});
    // Yesterday's 3 hundredths make it a wet day for the illness rules, which reset the flag.
    gen->RunIllnessRules();
    onset(Member(1), thirst);
    EXPECT_EQ(runs, (std::vector<int32_t>{8, 89, 89}));
}

TEST_F(EventGenTest, ARandomMemberIsATravellerOtherThanTheLeaderWhenThereIsOne)
{
    {
        RuleDraws draws;
        // With one member the range would be 1..0, which is never drawn.
        EXPECT_EQ(gen->PickRandomMember(), Member(0)) << "alone: the leader, without a draw";
        EXPECT_EQ(draws.Count(1, 0), 0);
    }
    AddMembers({30, 40, 50});
    {
        RuleDraws draws;
        // With three others the draw is 1..3 and its value picks the slot.
        draws.Next(1, 3, 2);
        EXPECT_EQ(gen->PickRandomMember(), Member(2));
    }
    // Statuses 1 and 0 both leave a member off the road.
    Member(1)->SetStatus(1);
    Member(2)->SetStatus(0);
    Member(3)->SetStatus(1);
    {
        RuleDraws draws;
        // Every unscripted 1..3 draw answers 3, a non-travelling member, so the search gives up
        // after 20 tries.
        EXPECT_EQ(gen->PickRandomMember(), Member(0)) << "20 failed draws: the leader";
        EXPECT_EQ(draws.Count(1, 3), 20);
    }
    Member(0)->SetStatus(1);
    {
        RuleDraws draws;
        // Nobody travelling means neither a lost member nor an injury can be drawn.
        EXPECT_EQ(gen->PickRandomMember(), nullptr) << "nobody travels: no member, and the search ends";
        gen->LoseMember();
        EXPECT_FALSE(IsQueued(53));
        EXPECT_TRUE(gen->InjuryRoll(100) == false);
    }
}

TEST_F(EventGenTest, ALostMemberIsMissingAndNamedByItsEvent)
{
    AddMembers({30});
    RuleDraws draws;
    // With one other member the 1..1 draw picks slot 1 whatever it answers.
    gen->LoseMember();
    EXPECT_EQ(Member(1)->GetStatus(), 1);
    ASSERT_TRUE(IsQueued(53));
    // The first parameter and the person are both the lost member; his status is set to 1.
    EXPECT_EQ(gen->GetQueue().FindEvent(53)->GetFirst().GetMember(), Member(1));
    // The event tells of the member, so its title and the diary can say who is missing.
    EXPECT_EQ(gen->GetQueue().FindEvent(53)->GetPerson(), Member(1));
}

TEST_F(EventGenTest, LostAnimalsAreTakenAndAnInjuredOneMayDie)
{
    party->GetSupplies()->AddItem(132, 3);
    {
        RuleDraws draws;
        draws.Next(1, 100, 21).Next(1, 100, 42);
        // Five asked for with three held; the second argument becomes the event's count.
        gen->LoseAnimals(5, 42);
    }
    EXPECT_EQ(party->GetItem132Total(), 0) << "no more than the party holds";
    ASSERT_TRUE(IsQueued(42));
    EXPECT_EQ(gen->GetQueue().FindEvent(42)->GetCount(), 42);
    EXPECT_EQ(gen->GetQueue().FindEvent(42)->GetFirst().GetValue(), 0) << "no animals: travel rate 0";
    EXPECT_EQ(gen->GetQueue().FindEvent(42)->GetSecond().GetValue(), 3) << "the number taken, to give back";
    // Two animals, then one taken: on a 1..100 answer of 20, event 3 is queued instead.
    party->GetSupplies()->AddItem(132, 2);
    {
        RuleDraws draws;
        draws.Next(1, 100, 20);
        gen->LoseAnimals(1, 42);
    }
    EXPECT_TRUE(IsQueued(3));
    EXPECT_EQ(party->GetItem132Total(), 1);
}

TEST_F(EventGenTest, ButcheringTurnsAnAnimalIntoMeat)
{
    {
        RuleDraws draws;
        // With no animal the 100..300 draw is never made.
        gen->ButcherAnimal();
        EXPECT_EQ(draws.Count(100, 300), 0) << "no animal, nothing to butcher";
    }
    party->GetSupplies()->AddItem(132, 2);
    RuleDraws draws;
    // The 100..300 draw is made once and used up when an animal is butchered.
    draws.Next(100, 300, 150);
    gen->ButcherAnimal();
    EXPECT_EQ(party->GetItem132Total(), 1);
    EXPECT_GT(party->GetSupplies()->GetTotal(CSupplyList::kMeat), 0);
    EXPECT_EQ(draws.Left(), 0u);
}

// Each spare part halves the breakdown weight: 300 with none, 150 with item 82 or 203, 75 with
// both. BreakdownChance returns true when the draw is above the weight, and false when it breaks
// down and queues a kind.
TEST_F(EventGenTest, BreakdownsHalveWithSparePartsAndPickTheirKind)
{
    struct Case {
        std::vector<int16_t> parts;
        int32_t weight;
    };
    for (const Case& c : {Case{{}, 300}, Case{{82}, 150}, Case{{203}, 150}, Case{{82, 203}, 75}}) {
        Reset();
        for (int16_t type : c.parts)
            party->GetSupplies()->AddItem(type, 1);
        RuleDraws draws;
        // One past the weight, then the weight itself, then 25, the draw that picks kind 15.
        draws.Next(1, 10000, c.weight + 1).Next(1, 10000, c.weight).Next(1, 100, 25);
        EXPECT_TRUE(gen->BreakdownChance(100));
        EXPECT_FALSE(gen->BreakdownChance(100));
        EXPECT_TRUE(IsQueued(15));
    }
    // The kind draw: up to 25 gives 15, up to 50 gives 13, up to 75 gives 14, and above that a
    // tipped wagon, 90.
    const std::pair<int32_t, int32_t> kinds[] = {{25, 15}, {26, 13}, {50, 13}, {51, 14}, {75, 14}, {76, 90}};
    for (const auto& [r, type] : kinds) {
        Reset();
        RuleDraws draws;
        // The first draw, 10, is at most the 10 passed in, so a breakdown happens; the second
        // picks its kind.
        draws.Next(1, 100, 10).Next(1, 100, r);
        EXPECT_FALSE(gen->BreakdownRoll(10));
        // A tipped wagon is run through the handler rather than queued.
        if (type == 90) {
            EXPECT_EQ(runs, std::vector<int32_t>{90}) << "a tipped wagon runs at once";
        } else {
            EXPECT_TRUE(IsQueued(type)) << r;
        }
    }
    RuleDraws draws;
    draws.Next(1, 100, 11);
    // One above the value passed in: no breakdown.
    EXPECT_TRUE(gen->BreakdownRoll(10));
}

TEST_F(EventGenTest, InjuriesFollowTheirTables)
{
    // Broken bones by draw: up to 35 kind 7, up to 50 kind 8, up to 65 kind 9, up to 70 kind 10,
    // above that kind 11.
    const std::pair<int32_t, int32_t> bones[] = {{35, 7}, {36, 8},  {50, 8},  {51, 9},
                                                 {65, 9}, {66, 10}, {70, 10}, {71, 11}};
    for (const auto& [r, kind] : bones)
        EXPECT_EQ(CEventGen::BrokenBoneKind(r), kind) << r;
    // Sprains by draw: up to 20 kind 36, up to 30 kind 37, up to 40 kind 38, up to 75 kind 39,
    // above that kind 40.
    const std::pair<int32_t, int32_t> sprains[] = {{20, 36}, {21, 37}, {30, 37}, {31, 38},
                                                   {40, 38}, {41, 39}, {75, 39}, {76, 40}};
    for (const auto& [r, kind] : sprains)
        EXPECT_EQ(CEventGen::SprainKind(r), kind) << r;

    const std::pair<int32_t, int32_t> injuries[] = {{45, 16}, {91, 14}};
    for (const auto& [r, kind] : injuries) {
        Reset();
        RuleDraws draws;
        // The first draw, 20, is at most the 20 passed in, so an injury happens; the second picks
        // its kind: 45 gives 16 and 91 gives 14.
        draws.Next(1, 100, 20).Next(1, 100, r);
        EXPECT_FALSE(gen->InjuryRoll(20));
        EXPECT_TRUE(Member(0)->HasCondition(kind)) << r;
    }
    // The leader, the only member, is the one injured.
    RuleDraws draws;
    draws.Next(1, 100, 21);
    EXPECT_TRUE(gen->InjuryRoll(20));
}

TEST_F(EventGenTest, OnlyTheFiveWagonMishapsRun)
{
    RuleDraws draws;
    // Type 15 is not a wagon mishap: nothing runs and no draw is made.
    gen->RunWagonMishap(15, 10, true, true);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(draws.Count(1, 100), 0);
    // The event's own draw first, then the runover draw of 9, which queues event 74 beside the run
    // of 73.
    draws.Next(1, 100, 100).Next(1, 100, 9); // the event's own count, then the runover draw
    gen->RunWagonMishap(73, 10);
    EXPECT_EQ(runs, std::vector<int32_t>{73});
    EXPECT_TRUE(IsQueued(74));

    // A tipped wagon in the water may drown someone.
    draws.Next(1, 100, 100).Next(1, 100, 29);
    // The third argument marks the tipped wagon as in the water here; the second draw, 29, gives
    // the leader condition 18.
    gen->RunWagonMishap(90, 20, true, false);
    EXPECT_TRUE(Member(0)->HasCondition(18));
}

TEST_F(EventGenTest, ClothingCountsAgainstTheTravellers)
{
    // Three travellers: the leader and two more, aged 30 and 12.
    AddMembers({30, 12});
    EXPECT_FALSE(gen->HasClothingForAll());
    party->GetSupplies()->AddItem(16, 1);
    party->GetSupplies()->AddItem(19, 1);
    EXPECT_FALSE(gen->HasClothingForAll());
    party->GetSupplies()->AddItem(112, 1);
    // One each of items 16, 19 and 112 covers all three travellers.
    EXPECT_TRUE(gen->HasClothingForAll());
    // With member 2 off the road, two travellers are left to clothe.
    Member(2)->SetStatus(1);
    party->GetSupplies()->SetItemCount(112, 0);
    EXPECT_TRUE(gen->HasClothingForAll()) << "only travellers need clothes";
    EXPECT_TRUE(gen->PartyHasItem(16));
    EXPECT_FALSE(gen->PartyHasItem(5));
}

TEST_F(EventGenTest, TheFieldsRoundTripInTwentyOneBytesAfterTheQueue)
{
    // Three bytes of empty queue head with the recovery flag at 1, then the generator's 21 bytes
    // of fields.
    const std::string fields =
        Bytes({0, 0, 1, 1, 0, 1, 0, 7, 0, 9, 0, 2, 0, 0, 0xff, 0xff, 0, 4, 1, 0, 3, 1, 0, 5});
    LoadFields(fields);
    EXPECT_EQ(gen->GetQueue().GetRecoveryFlag(), 1);
    EXPECT_TRUE(gen->GetMudFlag());
    EXPECT_FALSE(gen->GetTimberFlag());
    EXPECT_EQ(gen->GetFireCooldown(), 9);
    EXPECT_EQ(gen->GetAlkaliWarnings(), 2);
    EXPECT_EQ(gen->GetReelection(), -1);
    EXPECT_EQ(gen->GetDryDays(), 4);
    EXPECT_TRUE(gen->GetLowMoraleFlag());
    EXPECT_EQ(gen->GetGrassCooldown(), 3);
    EXPECT_TRUE(gen->GetThirstPosted());
    EXPECT_EQ(gen->GetMosquitoCooldown(), 5);
    // Saving gives back exactly the bytes loaded, so every field is written where it was read.
    EXPECT_EQ(SaveBytes([&](CDoc& doc) { gen->Save(doc); }), fields);

    // A short record is an error and changes nothing.
    EXPECT_NE(LoadBytes(kClearFields.substr(0, kClearFields.size() - 1), [&](CDoc& doc) { gen->Load(doc); }),
              CDoc::kOk);
    // After the failed load the earlier values are still there.
    EXPECT_TRUE(gen->GetMudFlag());
    EXPECT_EQ(gen->GetMosquitoCooldown(), 5);
}

TEST_F(EventGenTest, SavedEventsKeepTheirNumbersAndFindTheirPersonAgainByItsId)
{
    {
        RuleDraws quiet;
        // A member made from the person id 7, placed in slot 1.
        party->SetMember(1, std::make_unique<CPartyMember>(static_cast<int16_t>(7)));
        party->SetMemberCount(2);
        Member(1)->AddCondition(5, 0);
    }
    CEventQueue& queue = gen->GetQueue();
    // PostEvent takes the type, the first and second parameters, the count, a further word and the
    // person; this storm carries plain numbers.
    CRouteEvent* storm = queue.PostEvent(114, 1234567, -5, 3, 0, nullptr);
    storm->SetStep(2);
    storm->SetState(CRouteEvent::kShowAgain);
    storm->DisableChoice(3);
    storm->SetSpare(9);
    // The cold's event carries the member and the condition as objects, and tells of the member.
    queue.PostEvent(8, Member(1), Member(1)->GetCondition(0), 0, 0, Member(1));
    // Event 86 carries the supplies object as its first parameter.
    queue.PostEvent(86, party->GetSupplies(), {}, 50, 0, nullptr);
    queue.SetRecoveryFlag(1);
    const std::string saved = SaveBytes([&](CDoc& doc) { gen->Save(doc); });
    // The queue head, three event records and the fields, with nothing else.
    ASSERT_EQ(saved.size(), static_cast<size_t>(CEventQueue::kSavedHeadSize + 3 * CRouteEvent::kSavedSize +
                                                CEventGen::kSavedSize));
    // The cold's event: type twice, state 0, both parameters 0 (they were objects), ... person 7.
    const std::string cold = saved.substr(CEventQueue::kSavedHeadSize + CRouteEvent::kSavedSize, 40);
    // The type appears twice and the state and both parameters save as 0, because the parameters
    // were objects rather than numbers.
    EXPECT_EQ(cold.substr(0, 14), Bytes({0, 8, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cold.substr(38), Bytes({0, 7}));

    // A fresh party holding person 7 again in slot 1, but without the cold.
    Reset();
    {
        RuleDraws quiet;
        party->SetMember(1, std::make_unique<CPartyMember>(static_cast<int16_t>(7)));
        party->SetMemberCount(2);
    }
    // The whole saved queue and fields are loaded into the new generator.
    LoadFields(saved);
    ASSERT_EQ(gen->GetQueue().GetCount(), 3);
    const CRouteEvent* loaded = gen->GetQueue().GetEvent(0);
    EXPECT_EQ(loaded->GetType(), 114);
    EXPECT_EQ(loaded->GetFirst().GetValue(), 1234567);
    EXPECT_EQ(loaded->GetSecond().GetValue(), -5);
    EXPECT_EQ(loaded->GetStep(), 2);
    EXPECT_EQ(loaded->GetCount(), 3);
    EXPECT_EQ(loaded->GetState(), CRouteEvent::kShowAgain);
    EXPECT_FALSE(loaded->IsChoiceEnabled(3));
    EXPECT_TRUE(loaded->IsChoiceEnabled(4));
    EXPECT_EQ(loaded->GetSpare(), 9);
    // The storm was posted with no person, so none is found.
    EXPECT_EQ(loaded->GetPerson(), nullptr);
    const CRouteEvent* coldEvent = gen->GetQueue().GetEvent(1);
    // Only the saved person id links the event to the member in the new party.
    EXPECT_EQ(coldEvent->GetPerson(), Member(1)) << "found again by id";
    EXPECT_EQ(coldEvent->GetFirst().GetMember(), nullptr);
    EXPECT_EQ(coldEvent->GetSecond().GetCondition(), nullptr) << "the condition is gone";
    // An object parameter comes back as the number 0.
    EXPECT_EQ(gen->GetQueue().GetEvent(2)->GetFirst().GetValue(), 0) << "the supplies are not a number";
    EXPECT_EQ(gen->GetQueue().GetRecoveryFlag(), 1);
    // The head and the first event's record save the same bytes again.
    EXPECT_EQ(SaveBytes([&](CDoc& doc) { gen->Save(doc); }).substr(0, 43), saved.substr(0, 43));
}

// kStreamFailure is the status a broken record gives; the queue that was there before stays.
TEST_F(EventGenTest, ASavedQueueThatPromisesMoreThanItHoldsIsError6)
{
    // The event 15 that must survive each failed load.
    gen->GetQueue().PostEvent(15, 0, 0, -1, 0, nullptr);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // One event's record: the type twice, then 36 zero bytes, forty bytes in all.
    const std::string oneEvent = Bytes({0, 15, 0, 15}) + std::string(36, '\0');
    // A count higher than the events stored, a negative count, and a huge count with nothing after
    // it.
    const Case cases[] = {
        {"two promised, one there", Bytes({0, 2, 0}) + oneEvent + std::string(CEventGen::kSavedSize, '\0')},
        {"a negative count", Bytes({0xff, 0xff, 0}) + std::string(CEventGen::kSavedSize, '\0')},
        {"a huge count", Bytes({0x7f, 0xff, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadBytes(c.bytes, [&](CDoc& doc) { gen->Load(doc); }), CDoc::kStreamFailure);
        EXPECT_EQ(Queued(), std::vector<int32_t>{15}) << "the queue is kept";
    }
    // A type without a record, or a state the queue does not know, comes back finished.
    const std::string odd = Bytes({0, 2, 0}) + Bytes({0, 200, 0, 200}) + std::string(36, '\0') +
                            Bytes({0, 15, 0, 15, 0, 9}) + std::string(34, '\0') +
                            std::string(CEventGen::kSavedSize, '\0');
    // Two events: type 200, which has no record, and type 15 with state 9, which the queue does
    // not know.
    ASSERT_EQ(LoadBytes(odd, [&](CDoc& doc) { gen->Load(doc); }), CDoc::kOk);
    ASSERT_EQ(gen->GetQueue().GetCount(), 2);
    // Both load without error and are kept, but marked finished.
    EXPECT_EQ(gen->GetQueue().GetEvent(0)->GetState(), CRouteEvent::kFinished);
    EXPECT_EQ(gen->GetQueue().GetEvent(1)->GetState(), CRouteEvent::kFinished);
    // Running the queue drops the finished events and leaves it empty.
    gen->GetQueue().RunEvent(nullptr);
    EXPECT_EQ(gen->GetQueue().GetCount(), 0);
}

} // namespace
} // namespace traveltest
