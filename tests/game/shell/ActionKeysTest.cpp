// Keys reach the action modules (hunting, river catch, rafting) the way a player's keys do:
// through the game window's key path (CWind::OnKey), which broadcasts a key that no control
// takes to every live object. Each module also has a button panel that hands keys on to its
// frame; a key must act once however many of them hear it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/controls/MenuBar.h"
#include "engine/controls/Wind.h"
#include "engine/controls/native/EditField.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/TimerEvent.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/RaftingModule.h"
#include "game/action/river/RiverEventObj.h"
#include "tests/game/shell/HuntScreen.h"

namespace action_keys_test {

namespace {

constexpr int32_t kRiverCatch = 6;
constexpr int32_t kRafting = 8;
constexpr int16_t kRiverNode = 6;
constexpr int16_t kFishingNode = 7;
constexpr int32_t kKeyEnter = 13;

class ActionKeys : public shelltest::HuntScreen {
protected:
    // Module `type` entered from the travel screen with the trip on `node`.
    template <class Module> static Module* EnterModule(int32_t type, int16_t node)
    {
        Travel()->PlaceOnNode(node);
        CDispatchScope scope;
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, type, 1, nullptr);
        return dynamic_cast<Module*>(GetModuleMgr()->GetModule(type));
    }
    // A key as the player types it into the game window.
    static void TypeKey(int32_t key)
    {
        CDispatchScope scope;
        GetMainWnd()->GetOwnerWnd()->OnKey(key, 0);
    }
};

// Cancels every code-word window that comes up, a few ticks after it opens, and counts them.
class CodeWindowWatch {
public:
    CodeWindowWatch() : timer_(std::make_unique<CTimerEvent>(3, &Look, this, GetRealClock())) {}
    int opened = 0;

private:
    static bool Look(void* self)
    {
        CFrame* window = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
        if (!window || !window->FindAs<CEditField>(CRiverEventObj::kCodeField))
            return true;
        ++static_cast<CodeWindowWatch*>(self)->opened;
        SendMsg(*window, kMsgEndModal, 0, 0,
                window->FindObject(CBaseObj::kAnyKind, CRiverEventObj::kCancelButton));
        return true;
    }
    std::unique_ptr<CTimerEvent> timer_;
};

} // namespace

// Enter toggles the module's hold on the menu bar: once, the bar is enabled (depth 0); a
// second time, disabled (-1). W switches the river scene's wireframe.
TEST_F(ActionKeys, TheRaftActsOnceOnEachKey)
{
    CRaftingModule* rafting = EnterModule<CRaftingModule>(kRafting, kRiverNode);
    ASSERT_NE(rafting, nullptr);
    CodeWindowWatch watch;
    TypeKey(CRaftingModule::kKeyCode);
    EXPECT_EQ(watch.opened, 1) << "the code-word window";
    EXPECT_TRUE(rafting->IsActive());
    TypeKey(kKeyEnter);
    EXPECT_TRUE(rafting->GetMenuBarFlag());
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), 0);
    TypeKey('W');
    EXPECT_TRUE(rafting->GetScene()->IsWireframe());
}

TEST_F(ActionKeys, TheHuntActsOnceOnEachKey)
{
    CarryRifle();
    Enter();
    Tick(2);
    ASSERT_NE(Hunt(), nullptr);
    TypeKey(kKeyEnter);
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), 0);
    TypeKey(kKeyEnter);
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), -1);
}

TEST_F(ActionKeys, TheCatchActsOnceOnEachKey)
{
    CRiverPlayModule* fishing = EnterModule<CRiverPlayModule>(kRiverCatch, kFishingNode);
    ASSERT_NE(fishing, nullptr);
    ASSERT_NE(fishing->GetScene(), nullptr);
    TypeKey('W');
    EXPECT_TRUE(fishing->GetScene()->IsWireframe());
}

} // namespace action_keys_test
