// What the two modules on the 3D river share, on the sample data: rafting (type 8) at the river
// of node 6 and fishing (type 6) at node 7. Suspended, a module has no ticks and takes no mouse
// until it is resumed, once however often either is asked; message 0xc9 stops a module, which
// then takes only message 250, the leave. While the program is in the background a module takes
// no step, and it goes on from where it was when the program is back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/BorderWnd.h"
#include "engine/framework/Appl.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/framework/Util.h"
#include "engine/graphics/DibSect.h"
#include "engine/graphics/DrawEnv.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/action/river/RaftingModule.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Travel.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowMessages.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/TestEnv.h"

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
    // Passes of the game's loop, the fake clock a tick further each time.
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            qmtest::Clock().Advance(17);
            appl->PumpMessage(true);
        }
    }
    // What a step changes: the river's picture in the window's bitmap, and where the view
    // stands on the river and how far the raft has come.
    struct Seen {
        std::vector<uint8_t> picture;
        double x = 0, z = 0, distance = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(CRiverModule& module)
    {
        Seen seen;
        if (CDibSect* bitmap = module.GetDrawEnv() ? module.GetDrawEnv()->GetBitmap() : nullptr) {
            const uint8_t* bits = bitmap->LockBits();
            seen.picture.assign(bits, bits + bitmap->GetImageBytes());
            bitmap->UnlockBits();
        }
        if (const C3DScene* scene = module.GetScene()) {
            seen.x = scene->GetView()->GetX();
            seen.z = scene->GetView()->GetZ();
            seen.distance = scene->GetDistance();
        }
        return seen;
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

TEST_P(RiverModuleLife, NothingMovesWhileTheProgramIsInTheBackgroundAndTheRunGoesOnAfter)
{
    CRiverModule* module = Enter();
    ASSERT_NE(module, nullptr);
    // Paddled: Up held for a second, a key the scene takes on both rivers.
    plat::InjectKey(plat::key::Up, true);
    Tick(60);
    plat::InjectKey(plat::key::Up, false);
    Tick(2);
    RunDueTimers(); // a step that fell due at this tick is taken before the program goes away
    ASSERT_TRUE(module->IsActive());
    const Seen before = Look(*module);
    const uint32_t stood = GetGameClock()->Elapsed();
    ASSERT_TRUE(GetBorderWnd() && GetBorderWnd()->IsMaximized()) << "the game is full screen";
    // Another program takes the activation: the pause pass restores the full-screen border
    // window, which brings the game's window up, and the program stays paused all the same.
    plat::InjectAppActive(false);
    Tick(600);
    EXPECT_TRUE(IsAppPaused());
    // A run that went on while the program was away may have ended and deleted its module: the
    // case ends there, as it does once the river has moved.
    ASSERT_EQ(GetModuleMgr()->GetModule(GetParam().type), module)
        << "the run ended while the program was away";
    ASSERT_TRUE(Look(*module) == before) << "no step while the program is away";
    // Back: the clock goes on from where it stood, so the module's next step comes after its
    // period, not a burst of the steps missed.
    plat::InjectAppActive(true);
    EXPECT_FALSE(IsAppPaused());
    EXPECT_TRUE(module->IsActive()) << "no end came while the program was away";
    EXPECT_EQ(GetGameClock()->Elapsed(), stood) << "the steps missed are not made up";
    Tick(static_cast<int>(GetParam().period) * 20);
    EXPECT_FALSE(Look(*module) == before) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(Modules, RiverModuleLife,
                         ::testing::Values(RiverCase{"rafting", 8, 6, CRaftingModule::kPeriod, false},
                                           RiverCase{"fishing", 6, 7, CRiverPlayModule::kPeriod, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace river_module_test
