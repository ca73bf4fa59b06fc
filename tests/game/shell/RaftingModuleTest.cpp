// The rafting module (type 8) on the sample data, the trip at the river of node 6: the real
// scene of the sample river set up as course 0, leaving early, and a run whose statuses, damage
// and distance the test scripts (what is handed to the travel module is noted). The module's
// rules alone are tested beside it (tests/game/action/river/RaftingRulesTest.cpp).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/controls/MenuBar.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/native/EditField.h"
#include "engine/framework/Appl.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/resources/RecReader.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/RaftingModule.h"
#include "game/action/river/RiverEventObj.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/SceneObj.h"
#include "game/travel/Travel.h"
#include "platform/windows/MessageBox.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/BrokenSettings.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int32_t kRafting = 8;
constexpr int16_t kRiverNode = 6;

struct RunStep {
    int16_t status;
    double damage, distance;
};

// The module over a run the test scripts: each step answers the next status with its values.
class ScriptedRafting : public CRaftingModule {
public:
    using CRaftingModule::CRaftingModule;

    std::deque<RunStep> run;
    std::vector<std::pair<int16_t, int32_t>> handed;
    bool queryInStep = false;
    bool queryAnswer = true;

protected:
    int16_t StepScene() override
    {
        if (queryInStep)
            queryAnswer = Query(0);
        if (run.empty())
            return C3DScene::kRunning;
        const RunStep next = run.front();
        run.pop_front();
        GetScene()->GetMotion().SetRunValues(next.damage, next.distance);
        GetScene()->SetStatus(next.status);
        return next.status;
    }
    void HandOver(int16_t percent, int32_t code) override { handed.emplace_back(percent, code); }
};

class RaftingModuleTest : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        Travel()->PlaceOnNode(kRiverNode);
    }
    static CRaftingModule* Rafting()
    {
        return dynamic_cast<CRaftingModule*>(GetModuleMgr()->GetModule(kRafting));
    }
    static void Enter()
    {
        CDispatchScope scope;
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, kRafting, 1, nullptr);
    }
    ScriptedRafting* EnterScripted()
    {
        SetModuleConstructor(kRafting, [](const CRect& rect, CModuleMgr& manager) -> CModule* {
            return new ScriptedRafting(rect, TravelModuleOf(manager));
        });
        Enter();
        return dynamic_cast<ScriptedRafting*>(Rafting());
    }
    // "Raft it" taken at a river the module refuses: its first step shows one box saying
    // `report` and ends the run with no crossing handed over, and the river's scene comes back
    // with its choices.
    static void ExpectRefusedAtTheFirstStep(const std::string& report)
    {
        Travel()->SetSceneReturn(true); // as "Raft it" leaves the river's scene for the module
        const int16_t damage = Travel()->GetRaftDamage();
        plat::GetScriptedMessageBoxes().Clear();
        Enter();
        CRaftingModule* module = Rafting();
        ASSERT_NE(module, nullptr);
        module->Step();
        const std::vector<plat::MessageBoxRequest>& boxes = plat::GetScriptedMessageBoxes().Log();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "CRaftingModule::Step.");
        EXPECT_EQ(boxes[0].text, report);
        EXPECT_TRUE(module->IsFinished());
        EXPECT_FALSE(Travel()->IsSceneReturn()) << "the river's scene comes back with its choices";
        EXPECT_EQ(Travel()->GetRaftDamage(), damage) << "no crossing is handed over";
    }
    // "Raft it" taken and the run stepped three times, with no box: the run goes on with its
    // scene running.
    static CRaftingModule* EnterAndRunWithoutAWord()
    {
        plat::GetScriptedMessageBoxes().Clear();
        Enter();
        CRaftingModule* module = Rafting();
        if (!module) {
            ADD_FAILURE() << "no rafting module";
            return nullptr;
        }
        Steps(*module, 3);
        EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
        EXPECT_TRUE(module->IsRunning());
        if (!module->GetScene()) {
            ADD_FAILURE() << "no river scene";
            return nullptr;
        }
        EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
        return module;
    }
    static void Steps(CRaftingModule& module, int n)
    {
        for (int i = 0; i < n; ++i)
            module.Step();
    }
    static std::string BarText()
    {
        CTextFrame* line = GetCtrlBar() ? GetCtrlBar()->GetTextLine() : nullptr;
        return line && line->GetText() ? line->GetText()->GetText() : "";
    }
};

} // namespace

TEST_F(RaftingModuleTest, TheRiverOfTheNodeIsCourseZeroOfTheSampleRiver)
{
    const CRecReader courses(7003);
    EXPECT_EQ(CRaftingModule::CourseIndex(2, courses), 0);
    EXPECT_EQ(CRaftingModule::CourseIndex(5, courses), 1) << "not listed: the entry count";
    EXPECT_EQ(CRaftingModule::CourseIndex(-1, courses), -1);

    Enter();
    CRaftingModule* module = Rafting();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_TRUE(module->IsRunning());
    EXPECT_TRUE(module->IsActive());
    EXPECT_EQ(module->GetScene()->GetMap().GetWidth(), 24);
    Steps(*module, 3);
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
    EXPECT_FALSE(module->IsFinished());

    // Leaving at once: the raft is lost (code 14, damage 100).
    EXPECT_TRUE(module->Query(0));
    EXPECT_TRUE(module->IsFinished());
    EXPECT_FALSE(module->IsActive());
    EXPECT_EQ(Travel()->GetRaftDamage(), 100);
}

TEST_F(RaftingModuleTest, TheEndsOfARunAreReportedOnce)
{
    struct Case {
        const char* what;
        std::vector<RunStep> run;
        std::vector<std::pair<int16_t, int32_t>> handed;
        // After leaving: a finished run reports nothing more, a running one is left early.
        std::vector<std::pair<int16_t, int32_t>> afterLeaving;
    };
    const Case cases[] = {
        {"landed",
         {{0, 0, 100}, {3, 300, 900}},
         {{50, CRaftingModule::kLanded}},
         {{50, CRaftingModule::kLanded}}},
        {"wrecked past the limit",
         {{5, 700, 500}},
         {{100, CRaftingModule::kWrecked}},
         {{100, CRaftingModule::kWrecked}}},
        {"a hit goes on", {{4, 60, 50}, {0, 60, 60}}, {}, {{100, CRaftingModule::kLeftEarly}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRafting* module = EnterScripted();
        ASSERT_NE(module, nullptr);
        module->run.assign(c.run.begin(), c.run.end());
        Steps(*module, 3);
        EXPECT_EQ(module->handed, c.handed);
        EXPECT_EQ(module->IsFinished(), !c.handed.empty());
        EXPECT_TRUE(module->Query(0));
        EXPECT_EQ(module->handed, c.afterLeaving);
        CDispatchScope scope;
        GetModuleMgr()->SwitchClose();
    }
}

TEST_F(RaftingModuleTest, AHitShowsItsTextOnTheBarAndTheRunGoesOn)
{
    ScriptedRafting* module = EnterScripted();
    ASSERT_NE(module, nullptr);
    module->run = {{4, 60, 50}};
    module->Step();
    EXPECT_EQ(BarText(), "Crash! The raft runs aground.");
    EXPECT_TRUE(module->IsMessageShown());
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
    EXPECT_TRUE(module->IsRunning());
    // The line stays 300 ticks of the module's clock.
    qmtest::Clock().Advance(299 * 17);
    module->Step();
    EXPECT_TRUE(module->IsMessageShown());
    qmtest::Clock().Advance(2 * 17);
    module->Step();
    EXPECT_FALSE(module->IsMessageShown());
    EXPECT_EQ(BarText(), "");
}

TEST_F(RaftingModuleTest, LeavingCountsTheDistanceTravelled)
{
    struct Case {
        double distance, damage;
        std::pair<int16_t, int32_t> handed;
    };
    for (const Case& c :
         {Case{400, 60, {100, CRaftingModule::kLeftEarly}}, Case{401, 60, {10, CRaftingModule::kLeftLate}},
          Case{40000, 60, {10, CRaftingModule::kLeftLate}}}) {
        SCOPED_TRACE(c.distance);
        ScriptedRafting* module = EnterScripted();
        ASSERT_NE(module, nullptr);
        module->run = {{0, c.damage, c.distance}};
        module->Step();
        EXPECT_TRUE(module->Query(0));
        EXPECT_EQ(module->handed, (std::vector<std::pair<int16_t, int32_t>>{c.handed}));
        CDispatchScope scope;
        GetModuleMgr()->SwitchClose();
    }
}

TEST_F(RaftingModuleTest, ALeaveDuringAStepClosesAtTheNextStepWithoutAResult)
{
    ScriptedRafting* module = EnterScripted();
    ASSERT_NE(module, nullptr);
    module->queryInStep = true;
    module->Step();
    EXPECT_FALSE(module->queryAnswer);
    EXPECT_FALSE(module->IsFinished());
    module->queryInStep = false;
    module->Step();
    EXPECT_TRUE(module->IsFinished());
    EXPECT_FALSE(module->IsActive());
    EXPECT_TRUE(module->handed.empty());
}

TEST_F(RaftingModuleTest, ARunStoppedByMessageC9AndLeftBy250HandsOverNothing)
{
    ScriptedRafting* module = EnterScripted();
    ASSERT_NE(module, nullptr);
    module->run = {{5, 700, 500}}; // a wreck, were the scene stepped
    CMessage passed(CRaftingModule::kMsgPassed, 0, 0, -1);
    module->HandleMessage(passed, nullptr);
    module->Step();
    EXPECT_EQ(module->run.size(), 1u) << "a stopped run does not step";
    EXPECT_FALSE(module->IsFinished());
    CMessage close(CRaftingModule::kMsgClose, 0, 0, -1);
    EXPECT_TRUE(module->HandleMessage(close, nullptr));
    EXPECT_TRUE(module->IsFinished());
    EXPECT_TRUE(module->Query(0));
    EXPECT_TRUE(module->handed.empty());
    CDispatchScope scope;
    GetModuleMgr()->SwitchClose();
}

TEST_F(RaftingModuleTest, KeyThirteenTogglesTheMenuBarAndLeavingEnablesIt)
{
    ScriptedRafting* module = EnterScripted();
    ASSERT_NE(module, nullptr);
    CMessage key(kMsgKey, 0, 0, -1);
    key.SetParam(CRaftingModule::kKeyMenuBar, 2);
    EXPECT_TRUE(module->HandleMessage(key, nullptr));
    EXPECT_TRUE(module->GetMenuBarFlag());
    EXPECT_TRUE(module->HandleMessage(key, nullptr));
    EXPECT_FALSE(module->GetMenuBarFlag());
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), -1);
    {
        CDispatchScope scope;
        GetModuleMgr()->SwitchClose();
    }
    EXPECT_EQ(Rafting(), nullptr);
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), 0);
}

TEST_F(RaftingModuleTest, KeyFortyAsksForACodeWordThatSwitchesTheFlags)
{
    ScriptedRafting* module = EnterScripted();
    ASSERT_NE(module, nullptr);
    CMessage key(kMsgKey, 0, 0, -1);
    key.SetParam(CRaftingModule::kKeyCode, 2);
    const auto answer = [](const char* word, int32_t button) {
        return [word, button] {
            CFrame* window = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            auto* field = window ? window->FindAs<CEditField>(CRiverEventObj::kCodeField) : nullptr;
            ASSERT_NE(field, nullptr);
            field->SetText(std::make_unique<CStr>(word), false);
            SendMsg(*window, kMsgEndModal, 0, 0, window->FindObject(CBaseObj::kAnyKind, button));
        };
    };
    {
        wtest::Later typed(answer("WILD", 635030));
        module->HandleMessage(key, nullptr);
    }
    EXPECT_TRUE(module->GetFlags()->GetFlag(0));
    EXPECT_TRUE(module->GetFlags()->GetFlag(31));
    EXPECT_TRUE(module->IsActive());
    {
        wtest::Later cancelled(answer("calm", CRiverEventObj::kCancelButton));
        module->HandleMessage(key, nullptr);
    }
    EXPECT_TRUE(module->GetFlags()->GetFlag(31)) << "a cancelled word changes nothing";
}

namespace {

// A file of the sample river left out (no text) or replaced, and the report the river then
// gives.
struct BrokenRiver {
    const char* file;
    const char* text;
    const char* report;
};

void PrintTo(const BrokenRiver& b, std::ostream* out)
{
    *out << b.file << (b.text ? " written anew" : " removed");
}

class RaftingBrokenRiver : public RaftingModuleTest, public ::testing::WithParamInterface<BrokenRiver> {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        const std::filesystem::path file = shelltest::UnpackSampleLibrary(copy, "QM3Data") / GetParam().file;
        if (GetParam().text)
            qmtest::ReplaceFile(file, GetParam().text);
        else
            std::filesystem::remove(file);
    }
};

} // namespace

TEST_P(RaftingBrokenRiver, IsReportedAndThePartyStaysOnTheNearBank)
{
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtTheFirstStep(GetParam().report));
    EXPECT_FALSE(Rafting()->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RaftingBrokenRiver,
    ::testing::Values(
        BrokenRiver{"CBM/007100.CBM", nullptr,
                    "This river cannot be rafted: the map picture CBM 7100 of river 0 is missing."},
        BrokenRiver{"CBM/007101.CBM", nullptr,
                    "This river cannot be rafted: the height picture CBM 7101 of river 0 is missing."},
        BrokenRiver{"STR/007020.STR", nullptr,
                    "This river cannot be rafted: the river settings STR 7020 of river 0 are missing."},
        BrokenRiver{"STR/007012.STR", "\"999\"\n",
                    "This river cannot be rafted: the river settings STR 999 of river 0 are missing."},
        BrokenRiver{"STR/007012.STR", "\"none\"\n",
                    "This river cannot be rafted: the river settings' list STR 7012 names none for river 0."},
        BrokenRiver{
            "STR/007030.STR", nullptr,
            "This river cannot be rafted: the river settings STR 7020 of river 0 name the scenery list "
            "STR 7030 (line 10), which is missing."},
        BrokenRiver{
            "RLS/007040.RLS", nullptr,
            "This river cannot be rafted: the river settings STR 7020 of river 0 name the raft figure "
            "RLS 7040 (line 11), which is missing."},
        BrokenRiver{
            "SEQ/007040.SEQ", nullptr,
            "This river cannot be rafted: the river settings STR 7020 of river 0 name the raft figure "
            "SEQ 7040 (line 11), which is missing."},
        BrokenRiver{
            "CEL/007040.CEL", nullptr,
            "This river cannot be rafted: the river settings STR 7020 of river 0 name the raft figure "
            "CEL 7040 (line 11), which is missing."},
        BrokenRiver{"CBM/007050.CBM", nullptr,
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name the panorama "
                    "picture CBM 7050 (line 12), which is missing."},
        // Written empty, or with bytes that do not read as the part's kind: an empty sequence or cel
        // table ended the game on a fatal report when the raft figure was made, an empty list,
        // sprite or picture left the river without it.
        BrokenRiver{"STR/007030.STR", "",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the scenery list STR 7030 (line 10), which is empty."},
        BrokenRiver{"STR/007030.STR", "// The scenery, none of it yet.\n",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the scenery list STR 7030 (line 10), which is empty."},
        BrokenRiver{"RLS/007040.RLS", "",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure RLS 7040 (line 11), which is empty."},
        BrokenRiver{"RLS/007040.RLS", "not a sprite",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure RLS 7040 (line 11), which does not read as a sprite."},
        BrokenRiver{"SEQ/007040.SEQ", "",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure SEQ 7040 (line 11), which is empty."},
        BrokenRiver{"SEQ/007040.SEQ", "not a sequence",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure SEQ 7040 (line 11), which does not read as a sequence."},
        BrokenRiver{"CEL/007040.CEL", "",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure CEL 7040 (line 11), which is empty."},
        BrokenRiver{"CEL/007040.CEL", "1",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure CEL 7040 (line 11), which does not read as a cel table."},
        BrokenRiver{"CBM/007050.CBM", "",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the panorama picture CBM 7050 (line 12), which is empty."},
        BrokenRiver{"CBM/007050.CBM", "not a picture",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the panorama picture CBM 7050 (line 12), which does not read as a picture."},
        // Text where the raft figure's number belongs names nothing (a letter O is no 0).
        BrokenRiver{"STR/007020.STR",
                    "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" "
                    "\"O\" \"7050\" \"0\" \"27\"\n",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the raft figure \"O\" (line 11), which is no number."},
        // A scenery list naming a sprite that has no sequence ended the game as the scenery was
        // made; one of other bytes left the scenery out.
        BrokenRiver{"STR/007030.STR",
                    "\"-1\" \"-1\" \"-1\" \"-1\" \"5700\" \"5700\" \"5700\" \"-1\" \"-1\"\n"
                    "\"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\"\n"
                    "\"[banks, boulders and snags]\" \"5700\" \"5700\" \"5700\"\n",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the scenery list STR 7030 (line 10), whose sprite SEQ 5700 (line 5) is missing."},
        BrokenRiver{"STR/007030.STR", "ripples, boulders\n",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the scenery list STR 7030 (line 10), whose line 1 \"ripples,\" is no number."},
        // A number below -1 names nothing, where the ripple was left out; a set-up record whose
        // fine mesh entry is words was told as "the fine ground mesh STR -1".
        BrokenRiver{"STR/007030.STR",
                    "\"-1\" \"-1\" \"-1\" \"-1\" \"-3\" \"7060\" \"7060\" \"-1\" \"-1\"\n"
                    "\"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\"\n"
                    "\"[banks, boulders and snags]\" \"7070\" \"7071\" \"7072\"\n",
                    "This river cannot be rafted: the river settings STR 7020 of river 0 name "
                    "the scenery list STR 7030 (line 10), whose sprite RLS -3 (line 5) is missing."},
        BrokenRiver{"STR/007998.STR", "\"0\" \"7999\" \"the fine mesh\"\n",
                    "This river cannot be rafted: the river scene's set-up STR 7998 names the fine ground "
                    "mesh \"the fine mesh\" (entry 2), which is no number."},
        BrokenRiver{
            "STR/007990.STR", "\"finemesh 9 4\"\n",
            "This river cannot be rafted: the fine ground mesh STR 7990 (entry 2 of the river scene's set-up "
            "STR 7998) is refused: vertex 0: the line is missing."}));

namespace {

// A piece the river runs without left out: river settings whose scenery list, raft figure or
// panorama picture reads 0 (a river with no boulders or snags, no raft figure, the bare sky),
// also where a line left out moved the next line's 0 up, settings that end after the panorama
// picture (no switch, ground colour or picked lines), or rafting settings without the code
// words, the background, the overlay sprite and the collision value.
class RaftingRiverWithoutAPiece : public RaftingBrokenRiver {};

} // namespace

TEST_P(RaftingRiverWithoutAPiece, IsRafted)
{
    CRaftingModule* module = EnterAndRunWithoutAWord();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetScene()->GetRaftFigure() != nullptr,
              module->GetScene()->GetCourseProps()->GetRaftFigureSeqId() != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RaftingRiverWithoutAPiece,
    ::testing::Values(BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" "
                                  "\"600\" \"0\" \"7040\" \"7050\" \"0\" \"27\"\n",
                                  ""},
                      BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" "
                                  "\"600\" \"7030\" \"0\" \"7050\" \"0\" \"27\"\n",
                                  ""},
                      BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" "
                                  "\"600\" \"7030\" \"7040\" \"0\" \"0\" \"27\"\n",
                                  ""},
                      // The panorama picture left out: the switch's 0 is read in its place.
                      BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" "
                                  "\"600\" \"7030\" \"7040\" \"0\" \"27\"\n",
                                  ""},
                      BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" "
                                  "\"600\" \"7030\" \"7040\" \"7050\"\n",
                                  ""},
                      // -1 for the sound id and level, the heading, the damage limit, the switch and the
                      // ground colour: no sound, a heading of -1, no limit, the default colour.
                      BrokenRiver{"STR/007020.STR",
                                  "\"Cedar Run\" \"quick water\"\n\"-1\" \"-1\" \"1\" \"0\" \"-1\" \"1\" "
                                  "\"-1\" \"7030\" \"7040\" \"7050\" \"-1\" \"-1\"\n",
                                  ""},
                      BrokenRiver{"STR/007000.STR",
                                  "\"\"\n\"7010\"\n\"7011\"\n\"7012\"\n\"\"\n\"0\"\n\"0\"\n\"0\"\n"
                                  "\"0\"\n\"7001\"\n\"\"\n\"7003\"\n",
                                  ""}));

namespace {

// The rafting settings (STR 7000) with entry `entry` written as `text`, or ending before it
// when `text` is null; the sample's other entries stay.
std::string RaftingSettingsWith(size_t entry, const char* text)
{
    return shelltest::SettingsWith(
        {"7002", "7010", "7011", "7012", "7005", "0", "0", "0", "0", "7001", "0", "7003", "0"}, entry, text);
}

class RaftingBrokenSettings : public shelltest::BrokenSampleData<RaftingModuleTest> {};

} // namespace

// Settings the run needs a list from that will not do ended the game on a fatal report as the
// module was made, the journey since the last save lost: the river is refused at its first step,
// as one whose scene cannot be set up is, and the party stays on the near bank.
TEST_P(RaftingBrokenSettings, AreReportedAndThePartyStaysOnTheNearBank)
{
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtTheFirstStep(std::string("This river cannot be rafted: ") +
                                                        std::get<0>(GetParam()).why + "."));
    EXPECT_EQ(Rafting()->GetScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RaftingBrokenSettings,
    ::testing::Combine(
        ::testing::Values(
            shelltest::BrokenSettings{
                "map list taken out", "STR/007010.STR", std::nullopt,
                "the rafting settings STR 7000 name the map pictures' list STR 7010 (entry 1), "
                "which is missing"},
            shelltest::BrokenSettings{
                "height list taken out", "STR/007011.STR", std::nullopt,
                "the rafting settings STR 7000 name the height pictures' list STR 7011 (entry 2), "
                "which is missing"},
            shelltest::BrokenSettings{
                "river settings list taken out", "STR/007012.STR", std::nullopt,
                "the rafting settings STR 7000 name the river settings' list STR 7012 (entry 3), "
                "which is missing"},
            shelltest::BrokenSettings{
                "hit texts taken out", "STR/007001.STR", std::nullopt,
                "the rafting settings STR 7000 name the hit texts STR 7001 (entry 9), which is "
                "missing"},
            shelltest::BrokenSettings{
                "courses taken out", "STR/007003.STR", std::nullopt,
                "the rafting settings STR 7000 name the courses STR 7003 (entry 11), which is "
                "missing"},
            shelltest::BrokenSettings{"settings taken out", "STR/007000.STR", std::nullopt,
                                      "the rafting settings STR 7000 are missing"},
            shelltest::BrokenSettings{"settings of a comment", "STR/007000.STR",
                                      "// The rafting settings, none yet.\n",
                                      "the rafting settings STR 7000 are empty"},
            shelltest::BrokenSettings{
                "map list no number",
                "STR/007000.STR", RaftingSettingsWith(1, "maps"),
                "the rafting settings STR 7000 name the map pictures' list \"maps\" (entry 1), "
                "which is no number"},
            shelltest::BrokenSettings{
                "hit texts no number", "STR/007000.STR", RaftingSettingsWith(9, "texts"),
                "the rafting settings STR 7000 name the hit texts \"texts\" (entry 9), which is "
                "no number"},
            shelltest::BrokenSettings{
                "courses no number", "STR/007000.STR", RaftingSettingsWith(11, "Cedar Run"),
                "the rafting settings STR 7000 name the courses \"Cedar Run\" (entry 11), which "
                "is no number"},
            shelltest::BrokenSettings{
                "hit texts naming 7099", "STR/007000.STR", RaftingSettingsWith(9, "7099"),
                "the rafting settings STR 7000 name the hit texts STR 7099 (entry 9), which is "
                "missing"},
            shelltest::BrokenSettings{
                "courses naming 0", "STR/007000.STR", RaftingSettingsWith(11, "0"),
                "the rafting settings STR 7000 name the courses STR 0 (entry 11), which is "
                "missing"},
            shelltest::BrokenSettings{"settings ending before the hit texts", "STR/007000.STR",
                                      RaftingSettingsWith(9, nullptr),
                                      "the rafting settings STR 7000 end before the hit texts (entry 9)"},
            shelltest::BrokenSettings{"settings ending before the courses", "STR/007000.STR",
                                      RaftingSettingsWith(11, nullptr),
                                      "the rafting settings STR 7000 end before the courses (entry 11)"}),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

namespace {

// The scene's own data that will not do for the river, from a folder and a packed library: a
// scenery record whose numbers would mend the raft as it strikes the object, a set-up record
// naming no cursors' record, courses that give the landmark no river, river settings giving a
// number in words. The module makes the scene, which refuses the river at the first step.
class RaftingBrokenRiverData : public RaftingBrokenSettings {};

// A boulder's scenery record, STR 7071, with its hardness as `hardness`.
std::string BoulderWithHardness(const char* hardness)
{
    return std::string(R"("The raft strikes a boulder." "in the channel" "0" ")") + hardness +
           "\" \"0\" \"0\"\n";
}

} // namespace

// A hardness of words or below 0 took damage off the raft as it struck the boulder, with no
// "Crash!"; a set-up naming no cursors' record left every cursor the plain arrow; courses not
// listing the landmark were told as the map pictures' list naming no river; all without a word.
TEST_P(RaftingBrokenRiverData, IsReportedAndThePartyStaysOnTheNearBank)
{
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtTheFirstStep(std::string("This river cannot be rafted: ") +
                                                        std::get<0>(GetParam()).why + "."));
    ASSERT_NE(Rafting()->GetScene(), nullptr);
    EXPECT_EQ(Rafting()->GetScene()->GetStatus(), C3DScene::kFailed);
}

INSTANTIATE_TEST_SUITE_P(
    SceneryCursorsAndCourses, RaftingBrokenRiverData,
    ::testing::Combine(
        ::testing::Values(
            shelltest::BrokenSettings{
                "boulder's hardness in words", "STR/007071.STR", BoulderWithHardness("hard"),
                "the river settings STR 7020 of river 0 name the scenery list STR 7030 (line 10), whose "
                "scenery record STR 7071 (line 20) gives the hardness \"hard\" (line 4), which is no number"},
            shelltest::BrokenSettings{
                "boulder's hardness -8", "STR/007071.STR", BoulderWithHardness("-8"),
                "the river settings STR 7020 of river 0 name the scenery list STR 7030 (line 10), whose "
                "scenery record STR 7071 (line 20) gives the hardness -8 (line 4), which is below 0"},
            shelltest::BrokenSettings{
                "set-up naming the cursors in words", "STR/007998.STR", R"("0" "arrows" "7990")",
                "the river scene's set-up STR 7998 names the cursors' record \"arrows\" (entry 1), which is "
                "no number"},
            shelltest::BrokenSettings{
                "set-up naming cursors -3", "STR/007998.STR", R"("0" "-3" "7990")",
                "the river scene's set-up STR 7998 names the cursors' record STR -3 (entry 1), which is "
                "missing"},
            shelltest::BrokenSettings{
                "set-up naming cursors 0", "STR/007998.STR", R"("0" "0" "7990")",
                "the river scene's set-up STR 7998 names the cursors' record STR 0 (entry 1), which is "
                "missing"},
            shelltest::BrokenSettings{
                "set-up naming cursors the data lacks", "STR/007998.STR", R"("0" "7997" "7990")",
                "the river scene's set-up STR 7998 names the cursors' record STR 7997 (entry 1), which is "
                "missing"},
            shelltest::BrokenSettings{
                "cursors taken out", "STR/007999.STR", std::nullopt,
                "the river scene's set-up STR 7998 names the cursors' record STR 7999 (entry 1), which is "
                "missing"},
            shelltest::BrokenSettings{"courses of other words", "STR/007003.STR", "\"Cedar Run\"\n",
                                      "the courses record STR 7003 names no course for landmark 2"},
            shelltest::BrokenSettings{"courses not listing the landmark", "STR/007003.STR", "\"5\"\n",
                                      "the courses record STR 7003 names no course for landmark 2"},
            // Listed, the landmark's course is the map pictures' list's to name.
            shelltest::BrokenSettings{"courses listing the landmark past the lists", "STR/007003.STR",
                                      "\"5\" \"2\"\n",
                                      "the map pictures' list STR 7010 names none for river 1"}),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

namespace {

// The river settings (STR 7020) with line `line` (from 1) written as `text`; the sample's other
// numbered lines stay, the picked lines left out as they may be.
std::string RiverSettingsWith(size_t line, const char* text)
{
    return shelltest::SettingsWith({"Cedar Run", "a short run of quick water between grassy banks", "0", "0",
                                    "1", "0", "0", "1", "600", "7030", "7040", "7050", "0", "27"},
                                   line - 1, text);
}

// The row `row` of river settings giving the number of line `line` as `text`, refused as `why`.
shelltest::BrokenSettings NumberInWords(const char* row, size_t line, const char* text, const char* why)
{
    return {row, "STR/007020.STR", RiverSettingsWith(line, text), why};
}

} // namespace

// Words where the river settings give a number read as -1 (the switch as 0), and the raft ran by
// it without a word: a damage limit of "ten" never broke, a heading of "north" turned it from
// downstream, words for the roughness flattened the water.
INSTANTIATE_TEST_SUITE_P(
    SettingsNumbers, RaftingBrokenRiverData,
    ::testing::Combine(
        ::testing::Values(
            NumberInWords("sound id in words", 3, "loon call",
                          "the river settings STR 7020 of river 0 give the sound id \"loon call\" (line 3), "
                          "which is no number"),
            NumberInWords(
                "sound level in words", 4, "loud",
                "the river settings STR 7020 of river 0 give the sound level \"loud\" (line 4), which "
                "is no number"),
            NumberInWords(
                "roughness in words", 5, "rough",
                "the river settings STR 7020 of river 0 give the roughness \"rough\" (line 5), which "
                "is no number"),
            NumberInWords(
                "pass-through in words", 6, "no",
                "the river settings STR 7020 of river 0 give the pass-through switch \"no\" (line 6), "
                "which is no number"),
            NumberInWords(
                "heading in words", 7, "north",
                "the river settings STR 7020 of river 0 give the downstream heading \"north\" (line "
                "7), which is no number"),
            NumberInWords(
                "moving in words", 8, "yes",
                "the river settings STR 7020 of river 0 give the moving switch \"yes\" (line 8), which "
                "is no number"),
            NumberInWords(
                "damage limit in words", 9, "ten",
                "the river settings STR 7020 of river 0 give the damage limit \"ten\" (line 9), which "
                "is no number"),
            NumberInWords(
                "switch in words", 13, "off",
                "the river settings STR 7020 of river 0 give the switch \"off\" (line 13), which is "
                "no number"),
            NumberInWords(
                "ground colour in words", 14, "green",
                "the river settings STR 7020 of river 0 give the ground colour \"green\" (line 14), "
                "which is no number")),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

namespace {

// Courses not listing the landmark of the river's node (2) give it the course past their end,
// 1, as the rules do; the map, height and river settings lists here hold a river 1, the sample
// river with the bank's settings record (STR 7021, naming the same parts), from a folder and a
// packed library.
class RaftingCoursePastTheCourses : public RaftingModuleTest, public ::testing::WithParamInterface<bool> {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        const std::filesystem::path data = shelltest::UnpackSampleLibrary(copy, "QM3Data");
        qmtest::ReplaceFile(data / "STR/007003.STR", "\"5\"\n");
        qmtest::ReplaceFile(data / "STR/007010.STR", "\"7100\" \"7100\"\n");
        qmtest::ReplaceFile(data / "STR/007011.STR", "\"7101\" \"7101\"\n");
        qmtest::ReplaceFile(data / "STR/007012.STR", "\"7020\" \"7021\"\n");
        if (GetParam())
            shelltest::PackSampleLibrary(copy, "QM3Data");
    }
};

} // namespace

TEST_P(RaftingCoursePastTheCourses, IsRaftedAsTheListsGiveIt)
{
    CRaftingModule* module = EnterAndRunWithoutAWord();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetScene()->GetCourseProps()->GetPropRecordId(), 7021);
}

INSTANTIATE_TEST_SUITE_P(Courses, RaftingCoursePastTheCourses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "packed" : "folder");
                         });
