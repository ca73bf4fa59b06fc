// What the two modules on the 3D river share, on the sample data: rafting (type 8) at the river
// of node 6 and fishing (type 6) at node 7. Suspended, a module has no ticks and takes no mouse
// until it is resumed, once however often either is asked; message 0xc9 stops a module, which
// then takes only message 250, the leave.
#include <gtest/gtest.h>

#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/action/river/RaftingModule.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Travel.h"
#include "tests/game/shell/SampleGame.h"

namespace river_module_test {

namespace {

struct RiverCase {
    const char* name;
    int32_t type;
    int16_t node;
    uint32_t period;
    // Whether the module's frame is disabled while it is suspended (fishing's is; rafting's
    // stays enabled).
    bool disabledWhileSuspended;
};

void PrintTo(const RiverCase& c, std::ostream* out) { *out << c.name; }

class RiverModuleLife : public shelltest::SampleGameScreen, public ::testing::WithParamInterface<RiverCase> {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
    }
    // The module of the case, entered from the travel screen.
    CRiverModule* Enter()
    {
        auto* travel = dynamic_cast<CTravel*>(GetModuleMgr()->GetModule(CModuleMgr::kTravel));
        travel->PlaceOnNode(GetParam().node);
        CDispatchScope scope;
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, GetParam().type, 1, nullptr);
        return dynamic_cast<CRiverModule*>(GetModuleMgr()->GetModule(GetParam().type));
    }
    static bool Send(CRiverModule& module, int32_t id, MsgWord p2 = 0)
    {
        CMessage message(id, 0, 0, -1);
        message.SetParam(p2, 2);
        return module.HandleMessage(message, nullptr);
    }
};

} // namespace

TEST_P(RiverModuleLife, ASuspendedModuleHasNoTicksUntilItIsResumed)
{
    CRiverModule* module = Enter();
    ASSERT_NE(module, nullptr);
    const int16_t state = module->GetState();
    ASSERT_NE(module->GetTimer(), nullptr);
    module->Suspend();
    module->Suspend(); // a second time changes nothing: Resume gives the state back
    EXPECT_EQ(module->GetState(), CModule::kStateSuspended);
    EXPECT_EQ(module->GetTimer(), nullptr);
    EXPECT_EQ(module->IsEnabled(), !GetParam().disabledWhileSuspended);
    EXPECT_FALSE(Send(*module, kMsgMouse, 1)) << "no mouse while suspended";
    EXPECT_TRUE(module->IsActive());
    module->Resume();
    EXPECT_EQ(module->GetState(), state);
    EXPECT_TRUE(module->IsEnabled());
    ASSERT_NE(module->GetTimer(), nullptr);
    EXPECT_EQ(module->GetTimer()->GetPeriod(), GetParam().period);
    EXPECT_TRUE(Send(*module, kMsgMouse, 0));
    CTimerEvent* timer = module->GetTimer();
    module->Resume(); // not suspended: nothing
    EXPECT_EQ(module->GetTimer(), timer);
}

TEST_P(RiverModuleLife, MessageC9StopsTheModuleAndThenOnly250IsTaken)
{
    CRiverModule* module = Enter();
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(Send(*module, CRiverModule::kMsgClose)) << "an active module leaves by its button";
    EXPECT_FALSE(Send(*module, CRiverModule::kMsgPassed)) << "seen by the others too";
    EXPECT_FALSE(module->IsActive());
    EXPECT_FALSE(Send(*module, kMsgKey, 'W'));
    EXPECT_FALSE(Send(*module, kMsgMouse, 1));
    EXPECT_TRUE(Send(*module, CRiverModule::kMsgClose));
}

INSTANTIATE_TEST_SUITE_P(Modules, RiverModuleLife,
                         ::testing::Values(RiverCase{"rafting", 8, 6, CRaftingModule::kPeriod, false},
                                           RiverCase{"fishing", 6, 7, CRiverPlayModule::kPeriod, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace river_module_test
