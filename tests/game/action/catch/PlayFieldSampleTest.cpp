// The catch turn over the game's own sample data: every creature type of the sample place swims
// to the landed lure and bites. Its sequences carry the creature forward; the play field only
// steers it sideways and in depth, so sample frames without a step leave it where it started.
#include <gtest/gtest.h>

#include <memory>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/action/catch/PlayAnim.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlayTargets.h"
#include "platform/files/Files.h"
#include "tests/support/TestEnv.h"

namespace {

class ModuleFrame : public CAnimFrame {
public:
    ModuleFrame() : CAnimFrame(90, CRect(0, 0, 400, 640), nullptr) {}
};

// The sample place's types, as the catch stock of node 7 (3) names them: trout and pike.
TEST(PlayFieldSample, EveryCreatureOfTheSamplePlaceReachesTheLureAndBites)
{
    plat::SetDrives({{'C', qmtest::SourceDir() / "data" / "game", plat::DriveKind::Fixed}});
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Data"));
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Lang"));
    CUtil::SetRandomSeed(3);
    for (const int16_t type : {0, 1}) {
        ModuleFrame frame;
        auto field = std::make_unique<CPlayField>(&frame, CRect(0, 0, 400, 640), 2);
        field->SetCatchStock(3);
        field->Start(false);
        ASSERT_EQ(field->GetTargets()->GetTypeCount(), 2);
        field->BeginTurn(1);
        field->GetTargets()->RemoveAll();
        PlayTarget* target = field->GetTargets()->AddTarget(type);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->creature, nullptr);
        // Far from the lure, across and down.
        target->creature->MoveTo(40, 40, target->creature->GetZ());
        // Twenty seconds of steps a sixtieth of a second apart.
        for (int32_t step = 0; step < 1200 && !field->GetHooked(); ++step) {
            field->Step();
            qmtest::Clock().Advance(17);
        }
        EXPECT_EQ(field->GetHooked(), target) << "type " << type;
        field.reset();
    }
}

} // namespace
