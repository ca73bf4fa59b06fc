// A stop scene's outcomes over the travel screen on the sample route, with scripted draws and
// an event generator that records what it is asked: the route events each outcome raises when
// the scene is left, the ferry's fee (kept to the cent) on a failed crossing, the ferry a party
// cannot pay kept dimmed through the screen's resume and a saved game's open, rafting, which
// goes to the rafting module at landmark 48 or later or on a deep river and otherwise leaves at
// once, and a choice whose outcome clip plays, which takes effect once whatever the player opens
// during the clip (another screen, the options, a save, another game).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/InputState.h"
#include "engine/controls/input/CaptionFrame.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/controls/input/TextBtnFrame.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameColors.h"
#include "game/base/save/QM3Doc.h"
#include "game/travel/EventGen.h"
#include "game/travel/Party.h"
#include "game/travel/RiverData.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SceneChoices.h"
#include "game/travel/SceneFrame.h"
#include "game/travel/Travel.h"
#include "game/travel/Weather.h"
#include "tests/game/travel/SampleData.h"
#include "tests/game/travel/TravelFixture.h"
#include "tests/game/travel/TravelRecords.h"
#include "tests/game/travel/TravelScreen.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace traveltest {
namespace {

// What the scene asked of the event generator: a wagon mishap, or a route event run at once
// (amount -1).
struct Asked {
    int16_t type;
    int16_t amount;
    bool flagA, flagB;
    bool operator==(const Asked&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Asked& a)
{
    return out << '{' << a.type << ", " << a.amount << ", " << a.flagA << ", " << a.flagB << '}';
}

class RecordingEventGen : public CEventGen {
public:
    using CEventGen::CEventGen;
    void RunWagonMishap(int16_t type, int16_t amount, bool flagA, bool flagB) override
    {
        asked.push_back({type, amount, flagA, flagB});
    }
    void RunRouteEvent(int16_t type) override { asked.push_back({type, -1, false, false}); }
    std::vector<Asked> asked;
};

// Sample route nodes: a plain one, the hill (difficulty 2) and the river (condition 2, raw
// depth 30, a $5 ferry).
constexpr int16_t kPlainNode = 2, kHillNode = 4, kRiverNode = 6, kLandmarkNode = 8;
// Copies of the river written for the test: (node, landmark number, "RVR" record); record 60
// is 19 deep in a normal month (raw depth 22), record 61 is 20 deep (raw depth 24), record 62
// is the sample river with a ferry of 550 cents, record 63 the sample river at condition 3.
// Node 60 leads to the landmark at node 8.
struct TestRiver {
    int16_t node, landmark, record;
};
constexpr TestRiver kShallowRiver{60, 2, 60}, kShallowAt48{61, 48, 60}, kDeepRiver{62, 47, 61},
    kShallowAt47{63, 47, 60}, kDearFerry{64, 2, 62}, kSwiftRiver{65, 2, 63};
constexpr int32_t kRiverScene = 20200, kLandmarkScene = 21400, kFerryButton = 18245;
constexpr int32_t kRaftModule = 8, kLandmarkModule = 9, kMsgRequestModule = 102;

class SceneOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenSampleData();
        AddTestRivers();
        CTrip::ClearHourlyBase();
        CUtil::SetRandomSeed(5);
        scene::ResetSharedChoiceState();
        StartGame();
    }
    // A new game window with a new travel screen, whose events the recorder hears; the game
    // window before it goes with its screen and scene, as a game closed for another does.
    void StartGame()
    {
        window = std::make_unique<GameWindowStandIn>();
        travel = new TestTravel();
        window->AddChild(travel, false);
        travel->OnAttach();
        RecordEvents();
    }
    void RecordEvents()
    {
        auto recorder = std::make_unique<RecordingEventGen>(*travel, *travel);
        generator = recorder.get();
        travel->eventGen_ = std::move(recorder);
    }
    void TearDown() override
    {
        window.reset();
        scene::ResetSharedChoiceState();
    }

    // A library on drive D: beside the sample data with the test's rivers: copies of node 6
    // with their own landmark number and crossing.
    static void AddTestRivers()
    {
        const std::filesystem::path data = qmtest::SourceDir() / "data" / "game" / "QM3Data";
        qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "Rivers");
        for (const char* type : {"NOD", "RVR"})
            lib.Add(type, 0,
                    qmtest::ReadWholeFile(data / type / qmtest::FolderLibraryWriter::FileName(type, 0)));
        lib.Add("RVR", 60, "2, 250, 200, 150, 30, 19, 24");
        lib.Add("RVR", 61, "2, 250, 200, 150, 30, 20, 24");
        std::string dear =
            qmtest::ReadWholeFile(data / "RVR" / qmtest::FolderLibraryWriter::FileName("RVR", 6));
        dear.replace(dear.find("\n500,"), 5, "\n550,");
        lib.Add("RVR", 62, dear);
        std::string swift =
            qmtest::ReadWholeFile(data / "RVR" / qmtest::FolderLibraryWriter::FileName("RVR", 6));
        swift.replace(swift.find("\n2, 250,"), 8, "\n3, 250,");
        lib.Add("RVR", 63, swift);
        const std::string node6 =
            qmtest::ReadWholeFile(data / "NOD" / qmtest::FolderLibraryWriter::FileName("NOD", 6));
        for (const TestRiver& river :
             {kShallowRiver, kShallowAt48, kDeepRiver, kShallowAt47, kDearFerry, kSwiftRiver})
            lib.Add("NOD", river.node, RiverNode(node6, river));
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("D:\\Rivers"));
    }
    // Node 6 as the test's river: its id, crossing record and landmark number, on to node 8.
    static std::string RiverNode(std::string text, const TestRiver& river)
    {
        const auto replace = [&text](const std::string& from, const std::string& to) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        };
        replace("\n6, 8, 0, 2, 6, 2,", std::string("\n").append(std::to_string(river.node)) + ", 8, 0, 2, " +
                                           std::to_string(river.record) + ", " +
                                           std::to_string(river.landmark) + ",");
        replace("\n0, 7, 0, 0, 11,", "\n0, 8, 0, 0, 11,");
        return text;
    }

    // The weather of a month as wet as normal in the node's region, nothing freezing: placed
    // on the node, a river keeps its normal month's crossing.
    void NormalMonthAt(int16_t node)
    {
        travel->SetWeather(NormalMonthWeather(CRouteNode(node).GetWeatherId(), *travel->GetCurDate()));
    }
    // The scene of the node, built over the travel screen as a stop builds it.
    CRouteSceneFrm& Scene(int16_t node, int32_t sceneId)
    {
        NormalMonthAt(node);
        travel->PlaceOnNode(node);
        auto* frame = static_cast<CRouteSceneFrm*>(MakeSceneFrame(*travel, sceneId));
        frame->OnAttach();
        travel->AddChild(frame, true);
        return *frame;
    }
    CRouteSceneFrm* ShownScene() const { return dynamic_cast<CRouteSceneFrm*>(travel->GetSceneFrame()); }
    static void Send(CFrame& frame, int32_t id, int32_t p0 = 0)
    {
        CDispatchScope scope;
        SendMsg(frame, id, p0, 0, nullptr);
    }
    // A click on the control as the window routes one: the control takes the capture and hears
    // the press and the release at its centre (a disabled control hears nothing).
    static void Click(CFrame& control)
    {
        const CRect& r = control.GetDrawnRect();
        CPoint centre(static_cast<int16_t>((r.GetLeft() + r.GetRight()) / 2),
                      static_cast<int16_t>((r.GetTop() + r.GetBottom()) / 2));
        CDispatchScope scope;
        SetCaptureObj(&control);
        for (int32_t kind : {CInputFrame::kMousePress, CInputFrame::kMouseRelease}) {
            CMessage mouse(kMsgMouse, 0, 0, -1);
            mouse.SetParam(kind, 2);
            mouse.SetParamPtr(&centre, 4);
            DeliverMessage(control, mouse, nullptr, false);
        }
        if (GetCaptureObj() == &control)
            ReleaseCaptureObj();
    }
    static CTextBtnFrame* Ferry(const CTravel& screen)
    {
        CFrame* scene = screen.GetSceneFrame();
        return scene ? scene->FindAs<CTextBtnFrame>(kFerryButton) : nullptr;
    }
    static uint32_t CaptionColour(const CTextBtnFrame& button) { return button.GetCaption()->GetTextColor(); }
    // The modules the screen asked the game window for, in order.
    std::vector<int32_t> ModulesAsked() const
    {
        std::vector<int32_t> modules;
        for (const auto& [id, type] : window->requests)
            if (id == kMsgRequestModule)
                modules.push_back(type);
        return modules;
    }

    std::unique_ptr<GameWindowStandIn> window;
    TestTravel* travel = nullptr;
    RecordingEventGen* generator = nullptr;
};

TEST_F(SceneOutcomeTest, EachOutcomeAsksTheGeneratorForItsEventWhereTheNodeHasTheValueItNeeds)
{
    struct Case {
        int16_t node, outcome, lastKind;
        int32_t spread, draw; // the amount's draw, (0, spread); spread 0: none
        std::vector<Asked> asked;
    };
    const Case cases[] = {
        // The hill (difficulty 2): tipped over or run away, 5 per difficulty.
        {kHillNode, 2, 6, 20, 3, {{90, 13, false, false}}},
        {kHillNode, 6, 6, 20, 20, {{90, 30, false, false}}},
        {kHillNode, 3, 8, 20, 0, {{73, 10, false, false}}},
        {kHillNode, 7, 8, 20, 1, {{73, 11, false, false}}},
        // The river (condition 2): 2 per condition; the second flag for any crossing but the ford.
        {kRiverNode, 10, 11, 20, 5, {{90, 9, true, false}}},
        {kRiverNode, 13, 23, 20, 0, {{90, 4, true, true}}},
        {kRiverNode, 12, 11, 30, 30, {{85, 34, true, false}}},
        {kRiverNode, 14, 9, 30, 1, {{85, 5, true, true}}},
        {kRiverNode, 15, 9, 30, 6, {{96, 16, true, false}}},
        {kRiverNode, 11, 11, 0, 0, {{94, -1, false, false}}},
        // Successes and codes outside the table raise nothing.
        {kRiverNode, 9, 11, 0, 0, {}},
        {kHillNode, 1, 8, 0, 0, {}},
        {kHillNode, 5, 6, 0, 0, {}},
        {kRiverNode, 16, 11, 0, 0, {}},
        {kRiverNode, -1, 11, 0, 0, {}},
        // A hill's outcome at the river and a river's at the hill: the value is missing.
        {kRiverNode, 6, 6, 0, 0, {}},
        {kHillNode, 12, 11, 0, 0, {}},
        // A node with neither a river nor a hill raises nothing, not even route event 94.
        {kPlainNode, 11, 11, 0, 0, {}},
        {kPlainNode, 2, 6, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node " << c.node << ", outcome " << c.outcome);
        NormalMonthAt(c.node);
        travel->PlaceOnNode(c.node);
        auto frame = std::make_unique<CRouteSceneFrm>(CRouteSceneFrm::kFrameId, travel->GetDrawnRect(),
                                                      kRiverScene, *travel);
        scene::GetSharedChoiceState().lastKind = c.lastKind;
        generator->asked.clear();
        ScriptedDraws draws;
        if (c.spread != 0)
            draws.Draw(0, c.spread, c.draw);
        frame->SetOutcome(c.outcome);
        frame->ApplyOutcome();
        EXPECT_EQ(generator->asked, c.asked);
        EXPECT_EQ(frame->GetOutcome(), 0) << "the outcome is spent";
    }
}

TEST_F(SceneOutcomeTest, TheFerryIsPaidWhenItsCrossingFailsAndTakesNoMoreThanThePartyHas)
{
    struct Case {
        double money, left;
    };
    for (const Case& c : {Case{20, 15}, Case{3, 0}}) {
        SCOPED_TRACE(c.money);
        CParty& party = *travel->GetParty();
        party.AddMoney(c.money - party.GetMoney());
        CRouteSceneFrm& river = Scene(kRiverNode, kRiverScene);
        ScriptedDraws draws;
        draws.Draw(1, 100, 100).Draw(1, 100, 60); // the crossing fails
        draws.Draw(0, 1, 0);                      // which failure clip
        Send(river, scene::kFerry);
        EXPECT_EQ(party.GetMoney(), c.left);
        EXPECT_EQ(river.GetOutcome(), 11) << "a ferry over a river 5 steps deep, condition 2";
    }
}

TEST_F(SceneOutcomeTest, TheFerrysFeeKeepsItsCentsWhenItDimsTheButtonAndWhenItIsPaid)
{
    struct Case {
        double money;
        bool enabled;
        double left;
    };
    for (const Case& c : {Case{5.20, false, 0}, Case{5.50, true, 0}, Case{20, true, 14.50}}) {
        SCOPED_TRACE(c.money);
        CParty& party = *travel->GetParty();
        party.AddMoney(c.money - party.GetMoney());
        CRouteSceneFrm& river = Scene(kDearFerry.node, kRiverScene);
        ASSERT_EQ(travel->GetNode()->GetRiverData()->GetFee1(), 550);
        auto* ferry = dynamic_cast<CInputFrame*>(river.FindObject(CBaseObj::kAnyKind, kFerryButton));
        ASSERT_NE(ferry, nullptr);
        EXPECT_EQ(ferry->IsEnabled(), c.enabled);
        Send(river, scene::kFerry);
        EXPECT_DOUBLE_EQ(party.GetMoney(), c.left);
    }
}

// Another screen's return (the trip status from the options, a visit) resumes the travel
// screen, which enables itself with every control on it: the ferry a party cannot pay stays
// dimmed all the same, drawn as on arrival, and a click on it takes no one across; a party that
// can pay still crosses.
TEST_F(SceneOutcomeTest, AResumeKeepsTheFerryAPartyCannotPayDimmedAndLetsOneThatCanPayCross)
{
    struct Case {
        double money;
        bool crosses;
    };
    for (const Case& c : {Case{0, false}, Case{4.99, false}, Case{20, true}}) {
        SCOPED_TRACE(c.money);
        CParty& party = *travel->GetParty();
        party.AddMoney(c.money - party.GetMoney());
        NormalMonthAt(kRiverNode);
        travel->ArriveAtNode(kRiverNode);
        ASSERT_NE(Ferry(*travel), nullptr);
        ASSERT_EQ(Ferry(*travel)->IsEnabled(), c.crosses) << "on arrival";
        const uint32_t arrivalColour = CaptionColour(*Ferry(*travel));
        travel->Suspend();
        travel->Resume();
        ASSERT_TRUE(ShownScene() && ShownScene()->IsShown());
        CTextBtnFrame* ferry = Ferry(*travel);
        ASSERT_NE(ferry, nullptr);
        EXPECT_EQ(ferry->IsEnabled(), c.crosses);
        EXPECT_EQ(CaptionColour(*ferry), arrivalColour) << "drawn as on arrival";
        Click(*ferry);
        EXPECT_DOUBLE_EQ(party.GetMoney(), c.crosses ? c.money - 5 : c.money);
        EXPECT_EQ(ShownScene()->GetOutcome() != 0, c.crosses);
    }
}

// A game saved at the river by a party that cannot pay the ferry opens with the ferry dimmed,
// drawn as on arrival: the open resumes the screen as another screen's return does.
TEST_F(SceneOutcomeTest, AGameSavedAtTheRiverOpensWithTheFerryAPartyCannotPayDimmed)
{
    CParty& party = *travel->GetParty();
    party.AddMoney(-party.GetMoney());
    NormalMonthAt(kRiverNode);
    travel->ArriveAtNode(kRiverNode);
    ASSERT_NE(Ferry(*travel), nullptr);
    const uint32_t arrivalColour = CaptionColour(*Ferry(*travel));
    EXPECT_EQ(arrivalColour, static_cast<uint32_t>(kDimmedCaptionColor))
        << "the screens' text buttons dim to the grey of every caption that cannot be pressed";
    TravelHost host(*travel);
    SaveGame(host, *travel, "river.qm3");

    auto* opened = new TestTravel();
    window->AddChild(opened, false);
    opened->OnAttach();
    ASSERT_EQ(LoadGame(host, *opened, "river.qm3"), CDoc::kOk);
    ASSERT_EQ(opened->GetNodeId(), kRiverNode);
    CTextBtnFrame* ferry = Ferry(*opened);
    ASSERT_NE(ferry, nullptr);
    ASSERT_TRUE(opened->GetSceneFrame()->IsShown());
    EXPECT_FALSE(ferry->IsEnabled());
    EXPECT_EQ(CaptionColour(*ferry), arrivalColour) << "drawn as on arrival";
    Click(*ferry);
    EXPECT_EQ(opened->GetParty()->GetMoney(), 0);
    EXPECT_EQ(static_cast<CRouteSceneFrm*>(opened->GetSceneFrame())->GetOutcome(), 0);
}

TEST_F(SceneOutcomeTest, RaftingGoesToTheRaftingModuleFromLandmark48OnOrOnARiver24Deep)
{
    struct Case {
        TestRiver river;
        int16_t rawDepth;
        bool module;
    };
    for (const Case& c : {Case{kShallowAt47, 22, false}, Case{kShallowAt48, 22, true},
                          Case{kDeepRiver, 24, true}, Case{{kRiverNode, 2, 6}, 30, true}}) {
        SCOPED_TRACE(c.river.node);
        window->requests.clear();
        generator->asked.clear();
        CRouteSceneFrm& river = Scene(c.river.node, kRiverScene);
        ASSERT_EQ(travel->GetNode()->LandmarkNumber(), c.river.landmark);
        ASSERT_EQ(travel->GetNode()->GetRiverData()->GetDepth(), c.rawDepth);
        Send(river, scene::kRaft);
        // Left at once, the party is at the next node already, which ends the raft's return.
        EXPECT_EQ(travel->IsSceneReturn(), c.module);
        if (c.module) {
            EXPECT_EQ(ModulesAsked(), std::vector<int32_t>{kRaftModule});
            EXPECT_FALSE(river.IsClosed()) << "the module's return leaves the scene";
            EXPECT_TRUE(generator->asked.empty());
        } else {
            EXPECT_TRUE(ModulesAsked().empty());
            EXPECT_TRUE(river.IsClosed()) << "left at once";
            EXPECT_EQ(generator->asked, (std::vector<Asked>{{94, -1, false, false}})) << "outcome 11";
        }
    }
}

TEST_F(SceneOutcomeTest, TheRaftingModulesReturnGoesOnAlongTheRouteWithTheOutcomeItLeft)
{
    NormalMonthAt(kRiverNode);
    travel->ArriveAtNode(kRiverNode);
    CRouteSceneFrm* river = ShownScene();
    ASSERT_NE(river, nullptr);
    Send(*river, scene::kRaft);
    ASSERT_EQ(ModulesAsked(), std::vector<int32_t>{kRaftModule});
    travel->Suspend();
    travel->SetCrossingCode(12); // the raft swamped
    scene::GetSharedChoiceState().lastKind = 11;
    ScriptedDraws draws;
    draws.Draw(0, 30, 2);
    travel->Resume();
    EXPECT_EQ(generator->asked, (std::vector<Asked>{{85, 6, true, false}}));
    EXPECT_FALSE(travel->IsSceneReturn());
    EXPECT_FALSE(river->IsShown());
    EXPECT_TRUE(travel->GetRoutePanel()->IsShown());
}

TEST_F(SceneOutcomeTest, AfterRaftingAShallowRiverTheNextLandmarksSceneComesBackAfterAVisit)
{
    NormalMonthAt(kShallowRiver.node);
    travel->ArriveAtNode(kShallowRiver.node);
    CRouteSceneFrm* river = ShownScene();
    ASSERT_NE(river, nullptr);
    ASSERT_EQ(river->GetSceneId(), kRiverScene);
    Send(*river, scene::kRaft);
    EXPECT_EQ(generator->asked, (std::vector<Asked>{{94, -1, false, false}}));
    // Left at once: on to the landmark, whose scene is up.
    EXPECT_EQ(travel->GetNodeId(), kLandmarkNode);
    CRouteSceneFrm* landmark = ShownScene();
    ASSERT_NE(landmark, nullptr);
    EXPECT_EQ(landmark->GetSceneId(), kLandmarkScene);
    EXPECT_TRUE(landmark->IsShown());
    EXPECT_FALSE(travel->IsSceneReturn()) << "arriving ends the raft's return";

    // A visit goes to the landmark module; its return brings the landmark's scene back.
    Send(*landmark, CRouteSceneFrm::kMsgVisit, 10300);
    EXPECT_EQ(ModulesAsked(), std::vector<int32_t>{kLandmarkModule});
    travel->Suspend();
    travel->Resume();
    EXPECT_EQ(travel->GetLandmarkId(), kLandmarkScene);
    EXPECT_TRUE(landmark->IsShown());
    EXPECT_FALSE(travel->GetRoutePanel() && travel->GetRoutePanel()->IsShown());
}

// A choice that plays an outcome clip: the stop, the choice, the draws of its roll (1-100; the
// ferry draws its clip too), which steer a failure where the stop has an event for one, and the
// events the outcome raises.
struct ClipChoice {
    const char* name;
    int16_t node;
    int32_t choice;
    std::vector<int32_t> rolls;
    size_t events;
};
// The climb at node 4 (difficulty 2), the descent at node 10 (difficulty 3), the sample river
// (condition 2) and the swift river (condition 3, where a failed ford or ferry swamps the wagon:
// the event's second flag tells the ford's from the others').
constexpr int16_t kDescentNode = 10;
const ClipChoice kClipChoices[] = {
    {"ford, swamped", kSwiftRiver.node, scene::kFord, {100, 90}, 1},
    {"ferry, across", kRiverNode, scene::kFerry, {1}, 0},
    {"ferry, swamped", kSwiftRiver.node, scene::kFerry, {100, 90}, 1},
    {"float, lost goods", kRiverNode, scene::kRiverThird, {100, 50}, 1},
    {"ridge 351, tipped over", kHillNode, 351, {100}, 1},
    {"ridge 352, ran away", kHillNode, 352, {1, 100}, 1},
    {"ridge 353, up", kHillNode, 353, {1, 1}, 0},
    {"ridge 354, up", kHillNode, 354, {1, 1}, 0},
    {"descent 356, tipped over", kDescentNode, 356, {100}, 1},
    {"descent 357, ran away", kDescentNode, 357, {1, 100}, 1},
    {"descent 358, down", kDescentNode, 358, {1, 1}, 0},
};

// What a choice came to: where the party is, its money, the events it raised, the scene shown.
struct ChoiceEffect {
    int16_t node;
    double money;
    std::vector<Asked> asked;
    bool sceneShown;
    bool operator==(const ChoiceEffect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ChoiceEffect& e)
{
    out << "node " << e.node << ", $" << e.money << ", scene " << (e.sceneShown ? "shown" : "gone")
        << ", asked";
    for (const Asked& a : e.asked)
        out << ' ' << a;
    return out;
}

// The ways out of the travel screen during the clip and back to it. The trip status and the
// guidebook suspend the screen and resume it; the options panel and the save dialog disable
// the game window's layer while they run; a save is opened by a program run of its own.
enum class Way {
    Stay,               // nothing opened: the clip has its time
    AwayAndBack,        // another screen, closed within the clip's time
    AwayPastTheClip,    // another screen, open when the clip's time was up
    PanelWithinTheClip, // the options panel's Done within the clip's time
    PanelPastTheClip,   // the panel open when the clip's time was up
    SavedAndOpened,     // the game saved during the clip, then opened
};

// The running game as the saved game sees it, with a hook run once the opened game is read,
// before its screen resumes.
class HookedHost : public TravelHost {
public:
    HookedHost(CTravel& travel, std::function<void()> afterRead)
        : TravelHost(travel), afterRead_(std::move(afterRead))
    {
    }
    void UpdatePartyAfterLoad() override
    {
        afterRead_();
        TravelHost::UpdatePartyAfterLoad();
    }

private:
    std::function<void()> afterRead_;
};

class SceneClipTest : public SceneOutcomeTest {
protected:
    // The clip plays 360 ticks; this is past its end.
    static constexpr uint32_t kPastTheClip = 400;
    // The seed of the draws once the choice is made: each way draws its outcome's event alike.
    static constexpr uint32_t kEffectSeed = 11;

    static void PassTicks(uint32_t ticks)
    {
        qmtest::Clock().Advance(ticks * 17);
        ProcessDueMessages();
    }
    // A new game window, in the window that stays through every game of the run (the key that
    // a frame's timed messages name): its scene is live, as it is there, and hears them.
    void StartGameInWindow()
    {
        StartGame();
        window->SetOwner(&topWindow);
    }
    // A new game whose party, with $20, stands at the stop of the choice, its scene up.
    void ArriveAt(int16_t node)
    {
        StartGameInWindow();
        CParty& party = *travel->GetParty();
        party.AddMoney(20 - party.GetMoney());
        NormalMonthAt(node);
        travel->ArriveAtNode(node);
        ASSERT_NE(ShownScene(), nullptr);
        ASSERT_TRUE(ShownScene()->IsShown());
    }
    void Choose(const ClipChoice& c)
    {
        ScriptedDraws draws;
        for (int32_t roll : c.rolls)
            draws.Draw(1, 100, roll);
        if (c.choice == scene::kFerry)
            draws.Draw(0, 1, 0);
        CRouteSceneFrm* stop = ShownScene();
        ASSERT_NE(stop, nullptr);
        Send(*stop, c.choice);
        ASSERT_EQ(stop->GetPendingChoice(), c.choice);
        generator->asked.clear();
    }
    void Save(const std::string& name)
    {
        TravelHost host(*travel);
        SaveGame(host, *travel, name);
    }
    // Opens the saved game in a new game window, the choices' shared state that of a new
    // program run; the opened game's events are recorded.
    void OpenInNewGame(const std::string& name)
    {
        StartGameInWindow();
        Open(name);
    }
    // Opens the saved game over the game that runs, on its screen.
    void Open(const std::string& name)
    {
        scene::ResetSharedChoiceState();
        HookedHost host(*travel, [this] {
            RecordEvents();
            CUtil::SetRandomSeed(kEffectSeed);
        });
        ASSERT_EQ(LoadGame(host, *travel, name), CDoc::kOk);
    }
    // Takes the way out and back; answers the choice pending once back.
    int32_t TakeWay(Way way)
    {
        const auto pending = [this] { return ShownScene() ? ShownScene()->GetPendingChoice() : 0; };
        switch (way) {
        case Way::Stay: break;
        case Way::AwayAndBack:
        case Way::AwayPastTheClip:
            travel->Suspend();
            PassTicks(way == Way::AwayAndBack ? 60 : kPastTheClip);
            CUtil::SetRandomSeed(kEffectSeed);
            travel->Resume();
            return pending();
        case Way::PanelWithinTheClip:
        case Way::PanelPastTheClip:
            window->SaveEnabled(true, 1);
            PassTicks(way == Way::PanelWithinTheClip ? 60 : kPastTheClip);
            window->RestoreEnabled(true, 1);
            CUtil::SetRandomSeed(kEffectSeed);
            ProcessDueMessages();
            return pending();
        case Way::SavedAndOpened:
            Save("clip.qm3");
            OpenInNewGame("clip.qm3");
            return pending();
        }
        return pending();
    }
    ChoiceEffect Play(const ClipChoice& c, Way way, int32_t* pendingWhenBack = nullptr)
    {
        ArriveAt(c.node);
        Choose(c);
        const int32_t pending = TakeWay(way);
        if (pendingWhenBack)
            *pendingWhenBack = pending;
        if (way == Way::Stay)
            CUtil::SetRandomSeed(kEffectSeed);
        PassTicks(kPastTheClip);
        const CRouteSceneFrm* shown = ShownScene();
        return {travel->GetNodeId(), travel->GetParty()->GetMoney(), generator->asked,
                shown && shown->IsShown()};
    }

    CBaseObj topWindow{CBaseObj::kAnyKind, 1, nullptr};
};

// Whatever the player opens during the clip, the choice takes effect once, as the clip's end
// makes it take effect: the party leaves the stop with the outcome drawn, its event raised
// once and the ferry's fare taken once. Back from another screen, or in the game saved during
// the clip, the stop is left at once; the options panel closed within the clip lets the clip
// go on.
TEST_F(SceneClipTest, AChoicesOutcomeTakesEffectOnceWhateverThePlayerOpensDuringItsClip)
{
    struct WayCase {
        Way way;
        const char* name;
        bool clipGoesOn; // the choice still pending once back
    };
    const WayCase ways[] = {
        {Way::AwayAndBack, "another screen and back", false},
        {Way::AwayPastTheClip, "another screen past the clip", false},
        {Way::PanelWithinTheClip, "the options' Done", true},
        {Way::PanelPastTheClip, "the options past the clip", false},
        {Way::SavedAndOpened, "saved and opened", false},
    };
    for (const ClipChoice& c : kClipChoices) {
        SCOPED_TRACE(c.name);
        const ChoiceEffect stayed = Play(c, Way::Stay);
        EXPECT_NE(stayed.node, c.node) << "the clip's end leaves the stop";
        EXPECT_EQ(stayed.asked.size(), c.events);
        EXPECT_EQ(stayed.money, c.choice == scene::kFerry ? 15.0 : 20.0);
        for (const WayCase& w : ways) {
            SCOPED_TRACE(w.name);
            int32_t pending = 0;
            EXPECT_EQ(Play(c, w.way, &pending), stayed);
            EXPECT_EQ(pending, w.clipGoesOn ? c.choice : 0);
        }
    }
}

// Floating leaves the scene's choices live beneath the outcome panel's picture: a click on any
// of them during the float's clip, routed as the window routes a press, presses none (the
// ferry's fare, a raft, another roll) and the float takes effect as with no click.
TEST_F(SceneClipTest, AClickDuringTheFloatsClipPressesNoChoiceHiddenBeneathIt)
{
    const ClipChoice& floating = kClipChoices[3];
    ASSERT_EQ(floating.choice, scene::kRiverThird);
    const ChoiceEffect stayed = Play(floating, Way::Stay);
    ArriveAt(floating.node);
    std::vector<std::pair<int32_t, CPoint>> choices;
    for (CFrame* child : ChildFrames(*ShownScene()->GetContent())) {
        const CRect& r = child->GetDrawnRect();
        if (dynamic_cast<CInputFrame*>(child))
            choices.emplace_back(child->GetId(),
                                 CPoint(static_cast<int16_t>((r.GetLeft() + r.GetRight()) / 2),
                                        static_cast<int16_t>((r.GetTop() + r.GetBottom()) / 2)));
    }
    ASSERT_GE(choices.size(), 5u) << "look, ford, ferry, float and raft";
    for (const auto& [id, centre] : choices) {
        SCOPED_TRACE(id);
        ArriveAt(floating.node);
        Choose(floating);
        CUtil::SetRandomSeed(kEffectSeed);
        if (CFrame* pressed = travel->FindAt(centre, true))
            Click(*pressed);
        PassTicks(kPastTheClip);
        EXPECT_TRUE(ModulesAsked().empty()) << "no raft launched";
        const CRouteSceneFrm* shown = ShownScene();
        EXPECT_EQ((ChoiceEffect{travel->GetNodeId(), travel->GetParty()->GetMoney(), generator->asked,
                                shown && shown->IsShown()}),
                  stayed);
    }
}

// Ctrl+O during the clip closes the game, and the game opened is not left by the closed game's
// clip: opened at a stop, it waits there for the player with every choice on offer.
TEST_F(SceneClipTest, TheClosedGamesClipDoesNotLeaveTheStopOfTheGameOpenedDuringIt)
{
    for (const ClipChoice& c : kClipChoices) {
        SCOPED_TRACE(c.name);
        ArriveAt(c.node);
        Save("stop.qm3");
        Choose(c);
        OpenInNewGame("stop.qm3");
        PassTicks(kPastTheClip);
        EXPECT_EQ(travel->GetNodeId(), c.node);
        EXPECT_EQ(travel->GetParty()->GetMoney(), 20.0);
        EXPECT_TRUE(generator->asked.empty());
        ASSERT_NE(ShownScene(), nullptr);
        EXPECT_TRUE(ShownScene()->IsShown());
        EXPECT_EQ(ShownScene()->GetPendingChoice(), 0);
        const CFrame* content = ShownScene()->GetContent();
        EXPECT_TRUE(content && content->IsShown()) << "every choice on offer";
    }
}

// Starting over during the clip throws the trip away with the choice: the scene frame stays for
// the new trip and holds no choice, and the clip's end leaves nothing.
TEST_F(SceneClipTest, StartingOverDuringTheClipDropsTheChoice)
{
    ArriveAt(kRiverNode);
    Choose(kClipChoices[1]);
    CRouteSceneFrm* stop = ShownScene();
    travel->ResetTrip();
    PassTicks(kPastTheClip);
    EXPECT_EQ(stop->GetPendingChoice(), 0);
    EXPECT_EQ(stop->GetOutcome(), 0);
    EXPECT_FALSE(stop->IsClosed()) << "not left by the clip's end";
}

// A game saved during a clip holds the choice and the outcome plus 16 times the stop's node in
// the trip's two words that are only saved and loaded. Only words a choice of the stop leaves
// are taken: a game saved before (no choice), a game saved again further on by a build that
// keeps the words as it read them (another node's), a hill's choice at a river, and an outcome
// no ferry leaves open at the stop with every choice on offer. Each is opened over a game whose
// ferry's clip plays: that game's choice goes with it.
TEST_F(SceneClipTest, OnlyTheWordsOfAChoiceMadeAtTheStopOpenLeavingIt)
{
    struct Case {
        const char* name;
        int16_t choice, outcomeWord;
        bool leaves;
    };
    const Case cases[] = {
        {"the ferry across, at this river", scene::kFerry, 9 + 16 * kRiverNode, true},
        {"no choice", 0, 0, false},
        {"the ferry across, at another node", scene::kFerry, 9 + 16 * (kRiverNode + 1), false},
        {"a climb's choice at the river", 351, 5 + 16 * kRiverNode, false},
        {"no ferry's outcome", scene::kFerry, 16 + 16 * kRiverNode, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArriveAt(kRiverNode);
        travel->savedChoice_ = c.choice;
        travel->savedOutcome_ = c.outcomeWord;
        {
            // The trip's record as it stands, as a build that keeps the words writes it.
            class WordsHost : public TravelHost {
            public:
                using TravelHost::TravelHost;
                void SaveTravel(CQM3Doc& doc) override { static_cast<CTrip&>(*saved).Save(doc); }
                CTravel* saved = nullptr;
            } host(*travel);
            host.saved = travel;
            SaveGame(host, *travel, "words.qm3");
        }
        // The running game's ferry across (the table's second row) plays its clip.
        Choose(kClipChoices[1]);
        Open("words.qm3");
        PassTicks(kPastTheClip);
        EXPECT_EQ(travel->GetNodeId() != kRiverNode, c.leaves);
        EXPECT_EQ(travel->GetParty()->GetMoney(), 20.0) << "nothing charged";
        ASSERT_NE(ShownScene(), nullptr);
        EXPECT_EQ(ShownScene()->IsShown(), !c.leaves);
    }
}

} // namespace
} // namespace traveltest
