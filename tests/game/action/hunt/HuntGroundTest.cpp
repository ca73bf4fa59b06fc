// The hunting module's choice of ground from the hunting-ground table "HNT" 5000 (a count and up
// to three choices of strips per terrain and season), with the tables that cannot be trusted:
// short ones, terrains and seasons outside them, counts outside 1-3. And a hunt whose party
// has no supply list: it leaves on its first tick without a field.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/controls/Frame.h"
#include "game/action/hunt/HuntModule.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/ScriptedDraws.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int32_t kTableValues = 540;

// A table whose every group holds the count and choices (11, 12, 13), (21, 22, 23),
// (31, 32, 33); the group of terrain 4, season 2 has its own count. Cut after `values` values.
std::string Table(int32_t count, int32_t countOfGroup14, int32_t values = kTableValues)
{
    std::string text;
    for (int32_t i = 0; i < values; ++i) {
        const int32_t group = i / 10;
        const int32_t at = i % 10;
        const int32_t value =
            at == 0 ? (group == 4 * 3 + 2 ? countOfGroup14 : count) : (at + 2) / 3 * 10 + (at + 2) % 3 + 1;
        text += std::to_string(value) + (at == 9 ? ",\n" : ", ");
    }
    return text;
}

} // namespace

TEST(HuntGround, AChoiceOfTheTerrainAndSeasonOrNoneFromATableThatCannotBeTrusted)
{
    deftext::InstallEngineStrings();
    deftext::AddFolderLibrary({{"HNT", 0, "sizelist 540 short endlist\n"}});
    qmtest::FolderLibraryWriter library(qmtest::TempDir() / "Data");
    struct Case {
        const char* what;
        std::string table;
        int16_t terrain;
        int32_t season;
        int32_t draw; // the choice drawn
        std::array<int32_t, 3> ids;
        int32_t ranges; // draws asked (0 when nothing is chosen)
    } cases[] = {
        {"one choice", Table(1, 1), 0, 0, 0, {11, 12, 13}, 1},
        {"the third of three", Table(3, 3), 17, 2, 2, {31, 32, 33}, 1},
        {"the group's own count", Table(1, 3), 4, 2, 1, {21, 22, 23}, 1},
        {"count 0", Table(1, 0), 4, 2, 0, {0, 0, 0}, 0},
        {"count 4", Table(1, 4), 4, 2, 0, {0, 0, 0}, 0},
        {"a negative count", Table(1, -1), 4, 2, 0, {0, 0, 0}, 0},
        {"terrain 18", Table(1, 1), 18, 0, 0, {0, 0, 0}, 0},
        {"terrain -1", Table(1, 1), -1, 0, 0, {0, 0, 0}, 0},
        {"season 3", Table(1, 1), 0, 3, 0, {0, 0, 0}, 0},
        {"a value short", Table(1, 1, kTableValues - 1), 0, 0, 0, {0, 0, 0}, 0},
        {"empty", "", 0, 0, 0, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library.Add("HNT", CHuntModule::kGroundTable, c.table);
        qmtest::DrawsInOrder draws;
        draws.Script({c.draw});
        std::array<int32_t, 3> ids = {0, 0, 0};
        EXPECT_EQ(CHuntModule::PickGround(c.terrain, c.season, ids.data()), c.ranges != 0);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(static_cast<int32_t>(draws.ranges.size()), c.ranges);
    }
}

TEST(HuntGround, APartyWithoutSuppliesCannotHunt)
{
    deftext::InstallEngineStrings();
    deftext::AddFolderLibrary({});
    CHuntModule hunt(CRect(0, 0, 400, 640), nullptr);
    hunt.Start();
    EXPECT_TRUE(hunt.CannotHunt());
    hunt.OnTimer();
    EXPECT_TRUE(hunt.IsLeaving());
    EXPECT_EQ(hunt.GetField(), nullptr);
    hunt.Hide(); // settles nothing
    EXPECT_EQ(hunt.GetShotsLeft(), 0);
}
