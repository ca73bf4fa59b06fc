// The river catch module's rules alone: the bites a zone's catch level draws, the module's river
// by the water kind of the node, and the results texts (the game's sample texts) by the members
// travelling. Fishing in the game started on the sample data is tested with the shell
// (tests/game/shell/RiverPlayModuleTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "game/action/catch/RiverPlayModule.h"
#include "platform/files/Files.h"
#include "tests/support/ScriptedDraws.h"
#include "tests/support/TestEnv.h"

namespace river_catch_rules_test {

namespace {

constexpr int32_t kResultsTexts = 9704;

} // namespace

TEST(RiverCatchRules, BitesByCatchLevelAndTheRiverByTheNodesWaterKind)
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
}

TEST(RiverCatchRules, TheResultsCountTheCatchByTheMembersTravelling)
{
    plat::SetDrives({{'C', qmtest::SourceDir() / "data" / "game", plat::DriveKind::Fixed}});
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Data"));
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

} // namespace river_catch_rules_test
