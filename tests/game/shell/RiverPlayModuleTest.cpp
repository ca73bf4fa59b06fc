// The river catch module (type 6) on the sample data: the rod's casting table, the bites by a
// zone's catch level, the results texts by the members travelling, a place without fish, and
// fishing at node 7 (water kind 0, the sample river as river 2) from the cast to the catch turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/resources/RecReader.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlaySpriteWnd.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/action/river/3DScene.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/ScriptedDraws.h"
#include "tests/support/TestEnv.h"

namespace river_play_module_test {

namespace {

constexpr int32_t kRiverCatch = 6;
constexpr int16_t kFishingNode = 7;
constexpr int32_t kResultsTexts = 9704;

class RiverPlayModuleTest : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
    }
    void TearDown() override
    {
        CUtil::SetDrawSource(nullptr);
        SampleGameScreen::TearDown();
    }
    static CRiverPlayModule* Module()
    {
        return dynamic_cast<CRiverPlayModule*>(GetModuleMgr()->GetModule(kRiverCatch));
    }
    static CRiverPlayModule* Enter(int16_t node)
    {
        Travel()->PlaceOnNode(node);
        CDispatchScope scope;
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, kRiverCatch, 1, nullptr);
        return Module();
    }
    static void Mouse(CRiverPlayModule& module, int kind)
    {
        CMessage press(kMsgMouse, 0, 0, -1);
        press.SetParam(kind, 2);
        module.HandleMessage(press, nullptr);
    }
    // Leaves the module; the results window's text is noted and the window closed with OK.
    std::string Leave()
    {
        std::string shown;
        wtest::Later ok([&] {
            CFrame* window = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            auto* text = window ? window->FindAs<CTextFrame>(CRiverPlayModule::kResultsText) : nullptr;
            if (text && text->GetText())
                shown = text->GetText()->GetText();
            SendMsg(*window, kMsgEndModal, 0, 0, window->FindObject(CBaseObj::kAnyKind, 9611));
        });
        CDispatchScope scope;
        GetModuleMgr()->SwitchClose();
        return shown;
    }
};

} // namespace

TEST_F(RiverPlayModuleTest, HoldingTheButtonCastsFartherUntilItFails)
{
    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    CPlaySpriteWnd* rod = module->GetRod();
    ASSERT_NE(rod, nullptr);
    // Pressed: wind-up (36), its three frames, then 108 and +36 a step to 252; the fifth step
    // held past that fails (-36).
    std::vector<int16_t> distances;
    for (int i = 0; i < 11; ++i) {
        rod->Step(true);
        distances.push_back(rod->GetDistance());
    }
    EXPECT_EQ(distances, (std::vector<int16_t>{36, 36, 36, 36, 108, 144, 180, 216, 252, -36, -36}));
    EXPECT_EQ(rod->GetState(), CPlaySpriteWnd::kWinding);
    // Let go: the cast animation, the sound, four settling steps, landed.
    std::vector<int16_t> states;
    for (int i = 0; i < 9; ++i) {
        rod->Step(false);
        states.push_back(rod->GetState());
    }
    EXPECT_EQ(states, (std::vector<int16_t>{6, 6, 6, 6, 7, 7, 7, 7, 8}));
    rod->Reset(CPlaySpriteWnd::kReelIn);
    rod->Step(false);
    EXPECT_EQ(rod->GetState(), CPlaySpriteWnd::kReady);
}

TEST_F(RiverPlayModuleTest, BitesByCatchLevelAndCastsOffTheMap)
{
    {
        qmtest::DrawsInOrder draws;
        draws.Script({});
        for (uint8_t level : {0, 1, 8, 9, 200})
            CRiverPlayModule::CatchCount(level);
        EXPECT_EQ(draws.ranges,
                  (std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {1, 2}, {1, 2}, {0, 1}, {0, 1}}));
    }
    for (const auto& [node, kind] :
         std::vector<std::pair<int16_t, int16_t>>{{0, 2}, {1, 4}, {2, 0}, {3, 1}, {4, 3}, {7, 0}})
        EXPECT_EQ(CRiverPlayModule::WaterKindOf(node), kind) << node;

    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetWaterKind(), 2);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kCasting);
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
    // The camera stands at the start cell (row 4): a cast at -36 lands behind it at row 1,
    // the map's legend rows.
    CPlaySpriteWnd* rod = module->GetRod();
    for (int i = 0; i < 11; ++i)
        rod->Step(true);
    ASSERT_EQ(rod->GetDistance(), -36);
    EXPECT_EQ(module->SpotUnderCast(), CRiverPlayModule::kOffMap);
}

TEST_F(RiverPlayModuleTest, TheResultsCountTheCatchByTheMembersTravelling)
{
    struct Case {
        int32_t caught, members, othersDrawn;
        const char* title;
        int32_t total;
    };
    const Case cases[] = {
        {0, 1, 0, "You caught nothing. nothing. ", 0},
        {1, 1, 0, "You caught 2 pounds of fish. nothing. ", 2},
        {7, 2, 1, "You caught 7 pounds of fish. Your companion caught 2 pounds of fish. ", 9},
        {7, 4, 5, "You caught 7 pounds of fish. The others caught 5 pounds of fish. ", 12},
        {0, 3, 0, "You caught nothing. The others caught nothing. ", 0},
    };
    const CRecReader texts(kResultsTexts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CUtil::SetDrawSource([&](int32_t, int32_t, int32_t) { return c.othersDrawn; });
        const CRiverPlayModule::Results r = CRiverPlayModule::Tally(texts, c.caught, c.members);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.total, c.total);
    }
    CUtil::SetDrawSource(nullptr);
    const CRiverPlayModule::Results one = CRiverPlayModule::Tally(texts, 1, 1);
    EXPECT_EQ(one.diary, "Fished from the bank: 2 pounds of fish. ");
}

TEST_F(RiverPlayModuleTest, APlaceWithoutFishClosesAtOnceAndSaysSo)
{
    CRiverPlayModule* module = Enter(3);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetNoCatchHere(), 1);
    EXPECT_EQ(module->GetPlayField(), nullptr);
    module->Step();
    EXPECT_EQ(module->GetNoCatchHere(), 2);
    const int16_t fish = Travel()->GetParty()->GetSupplies()->GetTotal(91);
    EXPECT_EQ(Leave(), "There are no fish to be caught here.");
    EXPECT_EQ(Module(), nullptr);
    EXPECT_EQ(Travel()->GetParty()->GetSupplies()->GetTotal(91), fish);
}

TEST_F(RiverPlayModuleTest, ACastOnTheRiverStartsACatchTurnAndTheCatchGoesToTheSupplies)
{
    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    Mouse(*module, 1);
    for (int i = 0; i < 6; ++i)
        module->Step();
    Mouse(*module, 0);
    for (int i = 0; i < 12 && module->GetPhase() == CRiverPlayModule::kCasting; ++i)
        module->Step();
    ASSERT_EQ(module->GetPhase(), CRiverPlayModule::kCatchTurn)
        << "a cast of " << module->GetRod()->GetDistance();
    module->GetPlayField()->SetCatchTotal(3, 5);
    CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
    const auto catchHeld = [&] {
        return supplies.GetTotal(CSupplyList::kCatch) + supplies.GetTotal(CSupplyList::kSaltedCatch);
    };
    const int32_t before = catchHeld();
    const std::string shown = Leave();
    EXPECT_NE(shown.find("You caught 3 pounds of fish."), std::string::npos) << shown;
    EXPECT_NE(shown.find("In all, "), std::string::npos) << shown;
    EXPECT_GE(catchHeld(), before + 3);
}

} // namespace river_play_module_test
