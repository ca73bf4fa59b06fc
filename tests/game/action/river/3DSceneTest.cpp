// The river scene: its legend, terrain and camera, drawing, steering, current, collisions,
// endings and keys, over small maps stated in the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/framework/Message.h"
#include "engine/framework/Util.h"
#include "engine/graphics/DibSect.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"
#include "tests/game/action/river/RefusedModelTexts.h"
#include "tests/game/action/river/RiverFixture.h"

namespace {

using rivertest::Fill;
using rivertest::Grid;
using rivertest::SceneRig;
using rivertest::Settings;

// Legend values of the test maps.
constexpr uint8_t kWater0 = 100; // current codes 0..16 are 100..116
constexpr uint8_t kSpecial = 117;
constexpr uint8_t kStart = 120;
constexpr uint8_t kMoreWater = 121;
constexpr uint8_t kMoreWater2 = 122;
constexpr uint8_t kEnd = 130;
constexpr uint8_t kRock = 140;
constexpr uint8_t kObstacle = 150;
constexpr uint8_t kTreeValue = 160;
constexpr uint8_t kBoulderValue = 161;
constexpr uint8_t kBank = 50;

// A 40 x 24 map: the full legend in rows 0 and 1, banks, and a channel of still water in
// columns 10..29 from row 2 on.
Grid LegendMap()
{
    Grid map = Fill(40, 24, kBank);
    std::vector<uint8_t> legend(40, 0), colours(40, 0);
    for (int p = 0; p < 17; ++p)
        legend[static_cast<size_t>(p)] = static_cast<uint8_t>(kWater0 + p);
    legend[17] = kSpecial;
    colours[17] = 77;
    legend[19] = kStart;
    legend[20] = kMoreWater;
    legend[21] = kMoreWater2;
    legend[23] = kEnd;
    legend[25] = kRock;
    legend[27] = kObstacle;
    colours[27] = 78;
    legend[29] = kTreeValue;
    legend[30] = kBoulderValue;
    colours[29] = 79;
    colours[30] = 80;
    for (int c = 0; c < 40; ++c) {
        map.At(c, 0) = legend[static_cast<size_t>(c)];
        map.At(c, 1) = colours[static_cast<size_t>(c)];
    }
    for (int r = 2; r < 24; ++r)
        for (int c = 10; c < 30; ++c)
            map.At(c, r) = kWater0;
    return map;
}

Grid FlatHeights(uint8_t level = 0) { return Fill(40, 24, level); }

size_t ImageBytes(const CDibSect& bitmap)
{
    return static_cast<size_t>(bitmap.GetRowBytes()) * static_cast<size_t>(bitmap.ImageRows());
}

CMessage Key(int32_t key)
{
    CMessage message(-3, 0, 0, -1);
    message.SetParam(key, 2);
    return message;
}

class SceneTest : public ::testing::Test {
protected:
    C3DScene& Make(const Grid& map, const Grid& heights, const Settings& settings = {}, bool deferred = false)
    {
        rivertest::WriteRiver(map, heights, settings);
        return rig.Make(deferred);
    }
    // A scene over the legend map with the camera standing still on water at (c, r).
    C3DScene& Standing(int32_t column, int32_t row, const Settings& settings = {}, Grid map = LegendMap())
    {
        C3DScene& scene = Make(map, FlatHeights(), settings);
        scene.BuildTerrain();
        PlaceAt(column, row);
        return scene;
    }
    void PlaceAt(int32_t column, int32_t row, double dx = -8, double dz = 8)
    {
        C3DPoint p = rig.View().GetPosition();
        p.x = -16.0 * column + dx;
        p.z = 16.0 * row + dz;
        rig.View().SetPosition(p);
    }

    SceneRig rig;
};

TEST_F(SceneTest, AFreshSceneHasTheDefaults)
{
    C3DScene& scene = Make(LegendMap(), FlatHeights());
    EXPECT_EQ(scene.GetStatus(), 0);
    EXPECT_TRUE(scene.AreKeysEnabled());
    EXPECT_EQ(scene.GetSkyColour(), 0x2f);
    EXPECT_EQ(scene.GetGroundColour(), 0x22); // the settings' -1
    EXPECT_EQ(scene.GetDetailLevel(), 3);
    EXPECT_EQ(scene.GetMap().GetLegend(0).kind, C3DSceneLegend::kNothing);
    EXPECT_EQ(scene.GetMap().GetLegend(kBank).kind, C3DSceneLegend::kUnlisted);
    EXPECT_EQ(scene.GetMap().GetLegend(kBank).hardness, 4);
    EXPECT_EQ(scene.GetMap().GetLegend(kBank).drawGround, 1);
    EXPECT_EQ(scene.GetMap().GetWidth(), 40);
    EXPECT_EQ(scene.GetMap().GetHeight(), 24);
}

TEST_F(SceneTest, TheLegendRowsGiveEveryValueItsKind)
{
    C3DScene& scene = Make(LegendMap(), FlatHeights());
    for (int p = 0; p < 17; ++p) {
        const C3DSceneLegend& e = scene.GetMap().GetLegend(static_cast<uint8_t>(kWater0 + p));
        EXPECT_EQ(e.kind, C3DSceneLegend::kWater) << p;
        EXPECT_EQ(e.current, p);
        EXPECT_EQ(e.sequence, p);
        EXPECT_EQ(e.drawColour, kWater0 + p);
        EXPECT_EQ(e.drawGround, 0);
    }
    // Entry p of the scenery list: -1, the ripple, then a section's heading (no number).
    EXPECT_EQ(scene.GetMap().GetLegend(kWater0).objectImageId, -1);
    EXPECT_EQ(scene.GetMap().GetLegend(kWater0 + 1).objectImageId, rivertest::kRipple);
    EXPECT_EQ(scene.GetMap().GetLegend(kSpecial).kind, C3DSceneLegend::kSpecial);
    EXPECT_EQ(scene.GetMap().GetLegend(kSpecial).drawColour, 77);
    EXPECT_EQ(scene.GetMap().GetLegend(kStart).kind, C3DSceneLegend::kStart);
    EXPECT_EQ(scene.GetMap().GetLegend(kStart).drawGround, 0);
    EXPECT_EQ(scene.GetMap().GetLegend(kMoreWater).kind, C3DSceneLegend::kWater);
    EXPECT_EQ(scene.GetMap().GetLegend(kMoreWater).sequence, 1);
    EXPECT_EQ(scene.GetMap().GetLegend(kMoreWater2).sequence, 2);
    EXPECT_EQ(scene.GetMap().GetLegend(kEnd).kind, C3DSceneLegend::kEnd);
    EXPECT_EQ(scene.GetMap().GetLegend(kEnd).hardness, 0);
    EXPECT_EQ(scene.GetMap().GetLegend(kRock).kind, C3DSceneLegend::kRock);
    EXPECT_EQ(scene.GetMap().GetLegend(kRock).drawColour, kRock);
    EXPECT_EQ(scene.GetMap().GetLegend(kObstacle).kind, C3DSceneLegend::kObstacle);
    EXPECT_EQ(scene.GetMap().GetLegend(kObstacle).hardness, 10);
    EXPECT_EQ(scene.GetMap().GetLegend(kObstacle).drawColour, 78);
    const C3DSceneLegend& tree = scene.GetMap().GetLegend(kTreeValue);
    EXPECT_EQ(tree.kind, C3DSceneLegend::kScenery);
    EXPECT_EQ(tree.objectImageId, rivertest::kTree);
    EXPECT_EQ(tree.hardness, 6);
    EXPECT_EQ(tree.drawGround, 1);
    EXPECT_EQ(tree.drawColour, 79);
    ASSERT_NE(tree.GetHitText(), nullptr);
    EXPECT_STREQ(tree.GetHitText()->GetText(), "a tree");
    const C3DSceneLegend& boulder = scene.GetMap().GetLegend(kBoulderValue);
    EXPECT_EQ(boulder.objectImageId, rivertest::kBoulder);
    EXPECT_EQ(boulder.hardness, 8);
    EXPECT_EQ(boulder.drawGround, 0);
    EXPECT_EQ(boulder.sequence, 1);
    EXPECT_EQ(scene.GetMap().GetLegend(kRock).GetHitText(), nullptr);
}

TEST_F(SceneTest, LegendObjectsAreMadeOnlyForValuesTheMapUses)
{
    Grid map = LegendMap();
    map.At(12, 5) = kWater0 + 1; // the ripple's water
    map.At(5, 6) = kTreeValue;
    C3DScene& scene = Make(map, FlatHeights());
    const C3DSceneLegend& ripple = scene.GetMap().GetLegend(kWater0 + 1);
    ASSERT_NE(ripple.GetElement(), nullptr);
    auto* river = dynamic_cast<CRiverSeqWnd*>(ripple.GetElement());
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->GetSizeClass(), 1);  // the roughness
    EXPECT_EQ(river->GetMotionKind(), 1); // the current code
    EXPECT_NE(scene.GetMap().GetLegend(kTreeValue).GetElement(), nullptr);
    EXPECT_EQ(dynamic_cast<CRiverSeqWnd*>(scene.GetMap().GetLegend(kTreeValue).GetElement()), nullptr);
    EXPECT_EQ(scene.GetMap().GetLegend(kBoulderValue).GetElement(), nullptr); // only in the legend row
    EXPECT_NE(scene.GetRaftFigure(), nullptr);
}

TEST_F(SceneTest, TheCameraStartsOnTheStartCellOrCellOneOne)
{
    Grid map = LegendMap();
    map.At(15, 7) = kStart;
    Settings settings;
    settings.heading = 30;
    C3DScene& scene = Make(map, FlatHeights(), settings);
    scene.BuildTerrain();
    EXPECT_DOUBLE_EQ(rig.View().GetX(), -16 * 15);
    EXPECT_DOUBLE_EQ(rig.View().GetZ(), 16 * 7);
    EXPECT_EQ(scene.GetMotion().GetHeading(), 30);
    EXPECT_EQ(rig.View().GetFocal(), 1435);
    EXPECT_TRUE(scene.GetMotion().IsHeadingAllowed(30 + 44));
    EXPECT_FALSE(scene.GetMotion().IsHeadingAllowed(30 + 45));
    EXPECT_TRUE(scene.GetMotion().IsHeadingAllowed(346));

    C3DScene& noStart = Make(LegendMap(), FlatHeights(7));
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; });
    noStart.BuildTerrain();
    CUtil::SetDrawSource(nullptr);
    EXPECT_DOUBLE_EQ(rig.View().GetX(), -16);
    EXPECT_DOUBLE_EQ(rig.View().GetZ(), 16);
    // The ground near (1, 1) is all 0: the water level, and the camera 10 above it.
    EXPECT_DOUBLE_EQ(rig.View().GetPosition().y, 7 + 10);
}

TEST_F(SceneTest, HeightsAreThePictureLessTheWaterLevelPlusJitterByRoughness)
{
    struct Case {
        int32_t roughness;
        double water;
    };
    for (const Case c : {Case{0, 0.5}, Case{1, 0.5}, Case{2, 1.5}, Case{3, 3.5}, Case{4, 3.5}, Case{5, 0}}) {
        Grid heights = Fill(30, 24, 20); // narrower than the map: the rest counts as 0
        heights.At(11, 4) = 26;
        Settings settings;
        settings.roughness = c.roughness;
        C3DScene& scene = Make(LegendMap(), heights, settings);
        CUtil::SetDrawSource([](int32_t, int32_t hi, int32_t) { return hi; });
        scene.BuildTerrain();
        CUtil::SetDrawSource(nullptr);
        EXPECT_EQ(scene.GetMap().GetWaterLevel(), 20);
        EXPECT_DOUBLE_EQ(scene.GetMap().HeightAt(11, 4), 6 + c.water) << c.roughness;
        EXPECT_DOUBLE_EQ(scene.GetMap().HeightAt(5, 4), 3.5) << c.roughness;        // a bank
        EXPECT_DOUBLE_EQ(scene.GetMap().HeightAt(35, 4), -20 + 3.5) << c.roughness; // beyond the picture
        EXPECT_EQ(scene.GetMap().HeightAt(0, 4), 0);
        EXPECT_EQ(scene.GetMap().HeightAt(11, 0), 0);
        EXPECT_EQ(scene.GetMap().HeightAt(11, 23), 0);
    }
}

TEST_F(SceneTest, TheGroundNearACellIsTheHighestOfFourByFourOrTheWaterLevel)
{
    Grid heights = FlatHeights(5);
    heights.At(20, 10) = 9; // 4 above the level
    C3DScene& scene = Make(LegendMap(), heights);
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; });
    scene.BuildTerrain();
    CUtil::SetDrawSource(nullptr);
    // Columns c-2..c+1 and rows r-2..r+1.
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(21, 11), 4);
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(22, 12), 4);
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(19, 9), 4);
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(23, 10), 5); // out of reach: the water level
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(18, 10), 5);
    EXPECT_DOUBLE_EQ(scene.GetMap().GroundHeightNear(39, 23), 5); // clamped to the map
}

TEST_F(SceneTest, DetailLevelsSetTheGroundTheScaleTheFarDistanceAndTheOverlay)
{
    struct Case {
        int16_t level;
        bool simple;
        double scale;
        double far;
        bool overlay;
    };
    const Case cases[] = {{0, true, 0.4, 750, true},
                          {1, false, 0.4, 750, false},
                          {2, false, 0.4, 750, false},
                          {3, false, 0.515, 750, false},
                          {4, false, 0.515, 1000, true}};
    C3DScene& scene = Make(LegendMap(), FlatHeights());
    scene.SetOverlayImage(rivertest::kTree);
    for (const Case& c : cases) {
        scene.SetDetailLevel(c.level);
        EXPECT_EQ(scene.IsSimpleGround(), c.simple) << c.level;
        EXPECT_DOUBLE_EQ(rig.View().GetVerticalScale(), c.scale) << c.level;
        EXPECT_DOUBLE_EQ(rig.View().GetFar(), c.far) << c.level;
        EXPECT_EQ(scene.GetMap().GetLegend(kBank).GetObjectImage() != nullptr, c.overlay) << c.level;
        EXPECT_EQ(scene.GetMap().GetLegend(kSpecial).GetObjectImage() != nullptr, c.overlay) << c.level;
        EXPECT_EQ(scene.GetMap().GetLegend(kRock).GetObjectImage(), nullptr) << c.level;
    }
}

// Settings whose record ends after `lines` of its lines.
Settings CutAfter(int32_t lines)
{
    Settings settings;
    settings.lines = lines;
    return settings;
}

// Settings whose scenery list, raft figure or panorama line (`line`) names `id`.
Settings Naming(int32_t Settings::*line, int32_t id)
{
    Settings settings;
    settings.*line = id;
    return settings;
}

// Settings whose line `line` is `text` instead of a number.
Settings WithText(int32_t line, const char* text)
{
    Settings settings;
    settings.textLine = line;
    settings.text = text;
    return settings;
}

TEST_F(SceneTest, AMissingOrTinyMapOrHeightPictureOrBrokenSettingsFailAndDrawNothing)
{
    const Grid tiny = Fill(3, 40, kWater0);
    const Grid flat = Fill(3, 2, 0);
    struct Case {
        Grid map;
        Grid heights;
        int16_t river;
        const char* failure;
        Settings settings = {};
    };
    const Case cases[] = {
        {LegendMap(), FlatHeights(), 1, "the map pictures' list STR 7010 names none for river 1"},
        {LegendMap(), FlatHeights(), -1, "the map pictures' list STR 7010 names none for river -1"},
        {Grid{}, FlatHeights(), 0, "the map picture CBM 7100 of river 0 is missing"},
        {tiny, FlatHeights(), 0, "the map picture CBM 7100 of river 0 is 3 x 40 cells, fewer than 4 x 4"},
        {Fill(40, 3, kWater0), flat, 0,
         "the map picture CBM 7100 of river 0 is 40 x 3 cells, fewer than 4 x 4"},
        {LegendMap(), Grid{}, 0, "the height picture CBM 7101 of river 0 is missing"},
        {LegendMap(), FlatHeights(), 0, "the river settings STR 7020 of river 0 are empty", CutAfter(0)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 end before the description (line 2)", CutAfter(1)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 end before the raft figure (line 11)", CutAfter(10)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 end before the panorama picture (line 12)", CutAfter(11)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the scenery list STR 999 (line 10), which is missing",
         Naming(&Settings::sceneryList, 999)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the scenery list STR -1 (line 10), which is missing",
         Naming(&Settings::sceneryList, -1)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the raft figure RLS 999 (line 11), which is missing",
         Naming(&Settings::raft, 999)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the raft figure RLS -1 (line 11), which is missing",
         Naming(&Settings::raft, -1)},
        // The scenery list is a record, not a sprite of its own.
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the raft figure RLS 7030 (line 11), which is missing",
         Naming(&Settings::raft, rivertest::kSceneryList)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the panorama picture CBM 999 (line 12), which is "
         "missing",
         Naming(&Settings::panorama, 999)},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the panorama picture CBM -1 (line 12), which is "
         "missing",
         Naming(&Settings::panorama, -1)},
        // Text where a number belongs names nothing, and is quoted (a letter O is no 0).
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the scenery list \"none\" (line 10), which is no "
         "number",
         WithText(10, "none")},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the raft figure \"O\" (line 11), which is no number",
         WithText(11, "O")},
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the panorama picture \"sky\" (line 12), which is no "
         "number",
         WithText(12, "sky")},
        // A line left out: the raft figure's number is read as the scenery list's.
        {LegendMap(), FlatHeights(), 0,
         "the river settings STR 7020 of river 0 name the scenery list STR 7040 (line 10), which is "
         "missing",
         [] {
             Settings settings;
             settings.leftOut = 9;
             return settings;
         }()},
    };
    int n = 0;
    for (const Case& c : cases) {
        rivertest::WriteRiver(c.map, c.heights, c.settings);
        C3DScene& scene = rig.Make(false, c.river);
        std::memset(rig.Bitmap().LockBits(), 9, ImageBytes(rig.Bitmap()));
        rig.Bitmap().UnlockBits();
        EXPECT_EQ(scene.Step(), C3DScene::kFailed) << n;
        EXPECT_EQ(scene.GetFailure(), c.failure);
        const uint8_t* pixels = rig.Bitmap().LockBits();
        bool untouched = true;
        for (size_t i = 0; i < ImageBytes(rig.Bitmap()); ++i)
            untouched = untouched && pixels[i] == 9;
        rig.Bitmap().UnlockBits();
        EXPECT_TRUE(untouched) << n++;
    }
}

// What a case does to a resource of the river as written: its new bytes, or none to take it out.
using Damage = std::function<std::optional<std::string>(const std::string& written)>;

Damage Bytes(const std::string& bytes)
{
    return [bytes](const std::string&) { return bytes; };
}

Damage Removed()
{
    return [](const std::string&) { return std::nullopt; };
}

// The first `keep` bytes (or half) of what was written.
Damage Cut(size_t keep = 0)
{
    return [keep](const std::string& written) {
        return written.substr(0, keep > 0 ? keep : written.size() / 2);
    };
}

// The first `percent` % of what was written.
Damage CutTo(size_t percent)
{
    return
        [percent](const std::string& written) { return written.substr(0, written.size() * percent / 100); };
}

// A sprite whose last cel's entry gives its run data 2 bytes fewer than its rows take.
std::string LastCelShort(std::string sprite)
{
    const size_t cels = static_cast<uint8_t>(sprite[1]);
    const size_t lengthLow = 2 + 12 * (cels - 1) + 11;
    sprite[lengthLow] = static_cast<char>(static_cast<uint8_t>(sprite[lengthLow]) - 2);
    return sprite;
}

TEST_F(SceneTest, APartNamedThatIsEmptyOrDoesNotReadAsItsKindIsRefusedAsAMissingOneIs)
{
    // The settings name the scenery list, the raft figure and the panorama; the map shows the
    // ripple's water, the tree and the boulder, whose sprites the list names. One resource of
    // the river is written anew or taken out. A sprite without its sequence or cel table would end
    // the game as it is made; anything else here would leave the river without that part, or draw
    // it cut, in silence.
    struct Case {
        const char* what;
        const char* type;
        int32_t id;
        Damage damage;
        const char* failure; // empty: the river runs
    };
    const Case cases[] = {
        {"empty list", "STR", rivertest::kSceneryList, Bytes(""),
         "the scenery list STR 7030 (line 10), which is empty"},
        {"list of comments", "STR", rivertest::kSceneryList, Bytes("// The scenery, none of it yet.\n"),
         "the scenery list STR 7030 (line 10), which is empty"},
        {"empty raft sprite", "RLS", rivertest::kRaft, Bytes(""),
         "the raft figure RLS 7040 (line 11), which is empty"},
        {"raft sprite of no cel", "RLS", rivertest::kRaft, Bytes(std::string(2, '\0')),
         "the raft figure RLS 7040 (line 11), which does not read as a sprite"},
        {"raft sprite cut to half", "RLS", rivertest::kRaft, Cut(),
         "the raft figure RLS 7040 (line 11), which does not read as a sprite: cel 1 is damaged"},
        {"raft sprite one byte short", "RLS", rivertest::kRaft,
         [](const std::string& written) { return written.substr(0, written.size() - 1); },
         "the raft figure RLS 7040 (line 11), which does not read as a sprite: cel 2 is damaged"},
        {"raft sprite's last cel short of its rows", "RLS", rivertest::kRaft,
         [](const std::string& written) { return LastCelShort(written); },
         "the raft figure RLS 7040 (line 11), which does not read as a sprite: cel 2 is cut short"},
        {"empty raft sequence", "SEQ", rivertest::kRaft, Bytes(""),
         "the raft figure SEQ 7040 (line 11), which is empty"},
        {"raft sequence of nothing", "SEQ", rivertest::kRaft, Bytes(std::string(2, '\0')),
         "the raft figure SEQ 7040 (line 11), which does not read as a sequence"},
        {"empty raft cel table", "CEL", rivertest::kRaft, Bytes(""),
         "the raft figure CEL 7040 (line 11), which is empty"},
        {"raft cel table of nothing", "CEL", rivertest::kRaft, Bytes(std::string(1, '\1')),
         "the raft figure CEL 7040 (line 11), which does not read as a cel table"},
        {"empty panorama", "CBM", rivertest::kPanorama, Bytes(""),
         "the panorama picture CBM 7050 (line 12), which is empty"},
        {"panorama of text", "CBM", rivertest::kPanorama, Bytes("a picture"),
         "the panorama picture CBM 7050 (line 12), which does not read as a picture"},
        {"panorama whose image cannot be made", "CBM", rivertest::kPanorama,
         Bytes(rivertest::PictureBytes(rivertest::Fill(0, 0, 44))),
         "the panorama picture CBM 7050 (line 12), which does not read as a picture"},
        {"panorama cut to half", "CBM", rivertest::kPanorama, Cut(),
         "the panorama picture CBM 7050 (line 12), which does not read as a picture: image 1 is cut short"},
        {"scenery sprite without its sequence", "SEQ", rivertest::kTree, Removed(),
         "the scenery list STR 7030 (line 10), whose sprite SEQ 7070 (line 4) is missing"},
        {"scenery sprite with an empty cel table", "CEL", rivertest::kBoulder, Bytes(""),
         "the scenery list STR 7030 (line 10), whose sprite CEL 7071 (line 5) is empty"},
        {"scenery sprite cut to half", "RLS", rivertest::kTree, Cut(),
         "the scenery list STR 7030 (line 10), whose sprite RLS 7070 (line 4) does not read as a sprite"},
        {"water sprite missing", "RLS", rivertest::kRipple, Removed(),
         "the scenery list STR 7030 (line 10), whose sprite RLS 7060 (line 2) is missing"},
        {"list naming a sprite the data lacks", "STR", rivertest::kSceneryList,
         Bytes(R"("-1" "7060" "[scenery]" "7070" "9999")"),
         "the scenery list STR 7030 (line 10), whose sprite RLS 9999 (line 5) is missing"},
        {"list of random bytes", "STR", rivertest::kSceneryList,
         Bytes(std::string("\x93\x01zq\xff\x07\x85", 7)),
         "the scenery list STR 7030 (line 10), whose line 1 \"??zq???\" is no number"},
        {"list of a sprite's bytes", "STR", rivertest::kSceneryList,
         [](const std::string&) { return rivertest::PartBytes("RLS", rivertest::kRaft); },
         "the scenery list STR 7030 (line 10), which is empty"},
        {"list naming a sprite the data lacks and text for values the map does not show", "STR",
         rivertest::kSceneryList, Bytes(R"("-1" "7060" "9999" "none" "[scenery]" "7070" "7071")"), ""},
        // A sequence or cel table whose block holds fewer frames or anchors than it counts, as
        // `qmseq show` refuses it: the figure was drawn on the frames kept, a cel without its
        // anchor out of place. A list's number below -1 names nothing; 0 and -1 are none.
        {"raft sequence cut short of its frames", "SEQ", rivertest::kRaft, Cut(50),
         "the raft figure SEQ 7040 (line 11), which does not read as a sequence: the block is shorter than "
         "its frame count 2"},
        {"water sprite's sequence cut to 90 %", "SEQ", rivertest::kRipple, CutTo(90),
         "the scenery list STR 7030 (line 10), whose sprite SEQ 7060 (line 2) does not read as a sequence: "
         "the block is shorter than its frame count 2"},
        {"raft cel table cut short of its anchors", "CEL", rivertest::kRaft, Cut(6),
         "the raft figure CEL 7040 (line 11), which does not read as a cel table: the block is shorter "
         "than its anchor count 2"},
        {"list naming -3 for the boulder", "STR", rivertest::kSceneryList,
         Bytes(R"("-1" "7060" "[scenery]" "7070" "-3")"),
         "the scenery list STR 7030 (line 10), whose sprite RLS -3 (line 5) is missing"},
        {"list naming 0 for the boulder and -1 for the tree", "STR", rivertest::kSceneryList,
         Bytes(R"("-1" "7060" "[scenery]" "-1" "0")"), ""},
    };
    Grid map = LegendMap();
    map.At(12, 5) = kWater0 + 1;
    map.At(5, 6) = kTreeValue;
    map.At(6, 6) = kBoulderValue;
    const std::string record = "the river settings STR 7020 of river 0 name ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rivertest::WriteRiver(map, FlatHeights(), Naming(&Settings::panorama, rivertest::kPanorama));
        if (const std::optional<std::string> bytes = c.damage(rivertest::PartBytes(c.type, c.id)))
            rivertest::ReplacePart(c.type, c.id, *bytes);
        else
            rivertest::RemovePart(c.type, c.id);
        C3DScene& scene = rig.Make();
        if (*c.failure == '\0') {
            EXPECT_EQ(scene.Step(), C3DScene::kRunning);
            EXPECT_EQ(scene.GetFailure(), "");
            continue;
        }
        EXPECT_EQ(scene.GetStatus(), C3DScene::kFailed);
        EXPECT_EQ(scene.GetFailure(), record + c.failure);
        EXPECT_EQ(scene.GetRaftFigure(), nullptr);
        EXPECT_EQ(scene.GetMap().GetLegend(kTreeValue).GetElement(), nullptr);
    }
}

TEST_F(SceneTest, ASceneryRecordWhoseNumbersAreNoNumbersOrWhoseHardnessIsBelowZeroIsRefused)
{
    // The raft takes hardness x impact off itself as it strikes a piece of scenery: a hardness
    // below 0, or one read as -1 from words or from a record ending before it, mended the raft
    // with no "Crash!". The map shows the boulder, not the tree; one of their records is written
    // anew or taken out.
    struct Case {
        const char* what;
        int32_t id;
        Damage damage;
        const char* failure;         // empty: the river runs
        int16_t boulderHardness = 0; // when it runs
    };
    const std::string boulder =
        "the river settings STR 7020 of river 0 name the scenery list STR 7030 (line 10), "
        "whose scenery record STR 7071 (line 5) ";
    const Case cases[] = {
        {"hardness in words", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "hard" "0" "0")"),
         "gives the hardness \"hard\" (line 4), which is no number"},
        {"hardness -8", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "-8" "0" "0")"),
         "gives the hardness -8 (line 4), which is below 0"},
        {"hardness past 16 bits", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "40000" "0")"),
         "gives the hardness 40000 (line 4), which is above 32767"},
        {"hardness 32768", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "32768" "0")"),
         "gives the hardness 32768 (line 4), which is above 32767"},
        // Read from its first six characters as 999999: the words quote what the data holds.
        {"hardness past six characters", rivertest::kBoulder,
         Bytes(R"("a boulder" "in the water" "0" "99999999" "0")"),
         "gives the hardness \"99999999\" (line 4), which is above 32767"},
        {"sound id in words", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "quiet" "8" "0")"),
         "gives the sound id \"quiet\" (line 3), which is no number"},
        {"draw-ground flag in words", rivertest::kBoulder,
         Bytes(R"("a boulder" "in the water" "0" "8" "no")"),
         "gives the draw-ground flag \"no\" (line 5), which is no number"},
        {"animation value in words", rivertest::kBoulder,
         Bytes(R"("a boulder" "in the water" "0" "8" "0" "still")"),
         "gives the animation value \"still\" (line 6), which is no number"},
        {"ending before the hardness", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0")"),
         "ends before the hardness (line 4)"},
        {"only its words", rivertest::kBoulder, Bytes(R"("a boulder")"), "ends before the sound id (line 3)"},
        {"of comments", rivertest::kBoulder, Bytes("// A boulder.\n"), "is empty"},
        {"of random bytes", rivertest::kBoulder, Bytes(std::string("\x93\x01zq\xff\x07\x85", 7)),
         "ends before the sound id (line 3)"},
        // Left out or giving no line, the object stands on a ground tile with a bank's hardness,
        // as the rules read it; a record may end after its hardness; the tree's is not read.
        {"taken out", rivertest::kBoulder, Removed(), "", C3DSceneLegend::kDefaultHardness},
        {"of a sprite's bytes, which give no line", rivertest::kBoulder,
         [](const std::string&) { return rivertest::PartBytes("RLS", rivertest::kRaft); }, "",
         C3DSceneLegend::kDefaultHardness},
        {"hardness 0", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "0" "0" "0")"), "", 0},
        {"hardness 32767", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "32767" "0")"), "",
         32767},
        {"ending after the hardness", rivertest::kBoulder, Bytes(R"("a boulder" "in the water" "0" "8")"), "",
         8},
        {"the tree's hardness -8", rivertest::kTree, Bytes(R"("a tree" "on the bank" "0" "-8" "1" "0")"), "",
         8},
    };
    Grid map = LegendMap();
    map.At(6, 6) = kBoulderValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rivertest::WriteRiver(map, FlatHeights(), Settings{});
        if (const std::optional<std::string> bytes = c.damage(rivertest::PartBytes("STR", c.id)))
            rivertest::ReplacePart("STR", c.id, *bytes);
        else
            rivertest::RemovePart("STR", c.id);
        C3DScene& scene = rig.Make();
        if (*c.failure == '\0') {
            EXPECT_EQ(scene.Step(), C3DScene::kRunning);
            EXPECT_EQ(scene.GetFailure(), "");
            EXPECT_EQ(scene.GetMap().GetLegend(kBoulderValue).hardness, c.boulderHardness);
            continue;
        }
        EXPECT_EQ(scene.Step(), C3DScene::kFailed);
        EXPECT_EQ(scene.GetFailure(), boulder + c.failure);
        EXPECT_EQ(scene.GetMap().GetLegend(kBoulderValue).GetElement(), nullptr);
    }
}

TEST_F(SceneTest, AMapOrHeightPictureOrSetUpThatDoesNotReadWholeIsRefusedSayingWhatIsThere)
{
    // Cut short, the map picture loaded with banks and boulders lost and the height picture laid
    // the banks flat; one there that did not read was told as missing, and a set-up record that
    // names no fine mesh as "the fine ground mesh STR -1".
    struct Case {
        const char* what;
        const char* type;
        int32_t id;
        Damage damage;
        const char* failure;
    };
    const std::string map = "the map picture CBM 7100 of river 0 ";
    const std::string heights = "the height picture CBM 7101 of river 0 ";
    const std::string setUp = "the river scene's set-up STR 7998 ";
    const Case cases[] = {
        {"map cut to 10 %", "CBM", rivertest::kMap, CutTo(10),
         "does not read as a picture: image 1 is cut short"},
        {"map cut to 50 %", "CBM", rivertest::kMap, CutTo(50),
         "does not read as a picture: image 1 is cut short"},
        {"map cut to 90 %", "CBM", rivertest::kMap, CutTo(90),
         "does not read as a picture: image 1 is cut short"},
        {"empty map", "CBM", rivertest::kMap, Bytes(""), "is empty"},
        {"map of text", "CBM", rivertest::kMap, Bytes("a map"), "does not read as a picture"},
        {"heights cut to 10 %", "CBM", rivertest::kHeights, CutTo(10),
         "does not read as a picture: image 1 is cut short"},
        {"heights cut to 50 %", "CBM", rivertest::kHeights, CutTo(50),
         "does not read as a picture: image 1 is cut short"},
        {"heights of text", "CBM", rivertest::kHeights, Bytes("heights"), "does not read as a picture"},
        {"set-up missing", "STR", C3DScene::kSetUpRecord, Removed(), "is missing"},
        {"set-up of a sprite's bytes", "STR", C3DScene::kSetUpRecord,
         [](const std::string&) { return rivertest::PartBytes("RLS", rivertest::kRaft); }, "is empty"},
        {"set-up without the mesh", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "7999")"),
         "ends before the fine ground mesh (entry 2)"},
        {"set-up naming the mesh in words", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "7999" "mesh")"),
         "names the fine ground mesh \"mesh\" (entry 2), which is no number"},
        // Entry 1 naming no cursors' record left every zone's cursor the plain arrow, in silence.
        {"set-up without the cursors", "STR", C3DScene::kSetUpRecord, Bytes(R"("0")"),
         "ends before the cursors' record (entry 1)"},
        {"set-up naming the cursors in words", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "arrows" "7990")"),
         "names the cursors' record \"arrows\" (entry 1), which is no number"},
        {"set-up naming cursors -3", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "-3" "7990")"),
         "names the cursors' record STR -3 (entry 1), which is missing"},
        {"set-up naming cursors 0", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "0" "7990")"),
         "names the cursors' record STR 0 (entry 1), which is missing"},
        {"set-up naming cursors the data lacks", "STR", C3DScene::kSetUpRecord, Bytes(R"("0" "7997" "7990")"),
         "names the cursors' record STR 7997 (entry 1), which is missing"},
        {"cursors' record taken out", "STR", 7999, Removed(),
         "names the cursors' record STR 7999 (entry 1), which is missing"},
        {"cursors' record of comments", "STR", 7999, Bytes("// The cursors, none yet.\n"),
         "names the cursors' record STR 7999 (entry 1), which is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rivertest::WriteRiver(LegendMap(), FlatHeights(), Settings{});
        if (const std::optional<std::string> bytes = c.damage(rivertest::PartBytes(c.type, c.id)))
            rivertest::ReplacePart(c.type, c.id, *bytes);
        else
            rivertest::RemovePart(c.type, c.id);
        C3DScene& scene = rig.Make();
        EXPECT_EQ(scene.Step(), C3DScene::kFailed);
        const std::string& whose = c.id == rivertest::kMap       ? map
                                   : c.id == rivertest::kHeights ? heights
                                                                 : setUp;
        EXPECT_EQ(scene.GetFailure(), whose + c.failure);
    }
}

TEST_F(SceneTest, RiverSettingsMayEndAfterThePanoramaPicture)
{
    // Without the switch (line 13), or the ground colour (line 14) too, and the picked lines, the
    // river runs with the default ground colour.
    for (const int32_t lines : {12, 13}) {
        Settings settings = CutAfter(lines);
        settings.groundColour = 27;
        C3DScene& scene = Make(LegendMap(), FlatHeights(), settings);
        EXPECT_EQ(scene.Step(), C3DScene::kRunning) << lines;
        EXPECT_EQ(scene.GetFailure(), "") << lines;
        EXPECT_EQ(scene.GetGroundColour(), 0x22) << lines;
        EXPECT_NE(scene.GetRaftFigure(), nullptr) << lines;
    }
}

TEST_F(SceneTest, ZeroOnTheSceneryRaftOrPanoramaLineIsNoneAndTheRiverRuns)
{
    // A record with a line left out reads each later line one early: 0 read where a part is named
    // is none all the same.
    struct Case {
        const char* what;
        Settings settings;
        bool scenery;
        bool raft;
        int32_t panorama;
    };
    Settings panoramaLeftOut;
    panoramaLeftOut.panorama = rivertest::kPanorama;
    panoramaLeftOut.leftOut = 12;
    Settings raftLeftOut;
    raftLeftOut.leftOut = 11;
    const Case cases[] = {
        {"all named", Naming(&Settings::panorama, rivertest::kPanorama), true, true, rivertest::kPanorama},
        {"no scenery list", Naming(&Settings::sceneryList, 0), false, true, 0},
        {"no raft figure", Naming(&Settings::raft, 0), true, false, 0},
        {"no panorama", Naming(&Settings::panorama, 0), true, true, 0},
        {"the panorama left out, the switch's 0 read", panoramaLeftOut, true, true, 0},
        {"the raft figure left out, the panorama's 0 read", raftLeftOut, true, false, 0},
    };
    Grid map = LegendMap();
    map.At(5, 6) = kTreeValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rivertest::WriteRiver(map, FlatHeights(), c.settings);
        C3DScene& scene = rig.Make();
        EXPECT_EQ(scene.Step(), C3DScene::kRunning);
        EXPECT_EQ(scene.GetFailure(), "");
        EXPECT_EQ(scene.GetMap().GetLegend(kTreeValue).GetElement() != nullptr, c.scenery);
        EXPECT_EQ(scene.GetRaftFigure() != nullptr, c.raft);
        EXPECT_EQ(scene.GetCourseProps()->GetPanoramaImageId(), c.panorama);
    }
}

// Words on a line that gives a number the river is played by read as -1 (the switch as 0), and
// the river ran by it without a word: a damage limit of "ten" gave a raft that never breaks, a
// heading of "north" turned the raft, words for the roughness flattened the water. Each is
// refused, quoted and named by its line; any number there, -1 among them, plays.
TEST_F(SceneTest, ANumberOfTheSettingsGivenInWordsIsRefusedAndAnyNumberThereRuns)
{
    const struct {
        int32_t line;
        const char* text;
        const char* given;
    } cases[] = {
        {3, "loon call", "the sound id \"loon call\" (line 3)"},
        {4, "loud", "the sound level \"loud\" (line 4)"},
        {5, "rough", "the roughness \"rough\" (line 5)"},
        {6, "yes", "the pass-through switch \"yes\" (line 6)"},
        {7, "north", "the downstream heading \"north\" (line 7)"},
        {8, "on", "the moving switch \"on\" (line 8)"},
        {9, "ten", "the damage limit \"ten\" (line 9)"},
        // A number the reader cannot take whole is words too.
        {9, "600 ft", "the damage limit \"600 ft\" (line 9)"},
        {13, "off", "the switch \"off\" (line 13)"},
        {14, "green", "the ground colour \"green\" (line 14)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        C3DScene& refused = Make(LegendMap(), FlatHeights(), WithText(c.line, c.text));
        EXPECT_EQ(refused.Step(), C3DScene::kFailed);
        EXPECT_EQ(refused.GetFailure(), std::string("the river settings STR 7020 of river 0 give ") +
                                            c.given + ", which is no number");
        C3DScene& played = Make(LegendMap(), FlatHeights(), WithText(c.line, "-1"));
        EXPECT_EQ(played.Step(), C3DScene::kRunning);
        EXPECT_EQ(played.GetFailure(), "");
    }
    // The lines are asked after in order: the roughness's words before the raft figure's.
    Settings both = WithText(5, "rough");
    both.raft = 999;
    C3DScene& scene = Make(LegendMap(), FlatHeights(), both);
    EXPECT_EQ(scene.Step(), C3DScene::kFailed);
    EXPECT_EQ(scene.GetFailure(), "the river settings STR 7020 of river 0 give the roughness \"rough\" "
                                  "(line 5), which is no number");
}

TEST_F(SceneTest, ARefusedFineMeshFailsTheSceneAndSaysWhy)
{
    for (const std::vector<std::string>& mesh :
         {std::vector<std::string>{}, modeltest::Triangle("12 3 0 1 3"),
          std::vector<std::string>{"name 31 0"}}) {
        std::string error;
        for (const modeltest::RefusedText& refused : modeltest::RefusedTexts())
            if (refused.lines == mesh)
                error = refused.error;
        rivertest::WriteRiver(LegendMap(), FlatHeights(), Settings{}, "", &mesh);
        C3DScene& scene = rig.Make();
        EXPECT_EQ(scene.Step(), C3DScene::kFailed) << error;
        EXPECT_EQ(
            scene.GetFailure(),
            "the fine ground mesh STR 7990 (entry 2 of the river scene's set-up STR 7998) is refused: " +
                error);
    }
}

TEST_F(SceneTest, AStepDrawsSkyAboveTheHorizonAndGroundBelow)
{
    Settings settings;
    settings.groundColour = 27;
    C3DScene& scene = Make(LegendMap(), FlatHeights(), settings);
    EXPECT_EQ(scene.Step(), 0);
    const int16_t horizon = scene.GetHorizonRow();
    ASSERT_GT(horizon, 1);
    ASSERT_LT(horizon, SceneRig::kHeight - 1);
    CDibSect& bitmap = rig.Bitmap();
    const uint8_t* pixels = bitmap.LockBits();
    const C3DFrameBuffer& fb = *rig.View().GetFrameBuffer();
    const auto at = [&](int32_t x, int32_t y) { return pixels[fb.rows[static_cast<size_t>(y)] + x]; };
    EXPECT_EQ(at(80, 0), 0x2f);
    EXPECT_EQ(at(2, horizon - 1), 0x2f);
    EXPECT_EQ(at(2, SceneRig::kHeight - 1), 27); // water: the ground colour alone
    bitmap.UnlockBits();
}

TEST_F(SceneTest, ADeferredSetUpThenResumeDrawsTheSameFrame)
{
    Grid map = LegendMap();
    map.At(14, 6) = kStart;
    map.At(12, 9) = kTreeValue;
    map.At(16, 12) = kRock;
    map.At(20, 10) = kWater0 + 1;
    rivertest::WriteRiver(map, FlatHeights(), Settings{});
    const auto frame = [&](bool deferred) {
        C3DScene& scene = rig.Make(deferred);
        if (deferred)
            scene.Resume();
        CUtil::SetRandomSeed(1);
        scene.Step();
        scene.Step();
        const uint8_t* pixels = rig.Bitmap().LockBits();
        std::vector<uint8_t> bytes(pixels, pixels + ImageBytes(rig.Bitmap()));
        rig.Bitmap().UnlockBits();
        return bytes;
    };
    const std::vector<uint8_t> direct = frame(false);
    EXPECT_EQ(frame(true), direct);
}

TEST_F(SceneTest, ZoneOneFromRestAcceleratesToNineAndStays)
{
    Settings settings;
    settings.moving = 0;
    C3DScene& scene = Standing(20, 10, settings);
    scene.GetMotion().SetMousePoint(scene.GetZone(1).TopLeft()); // the zone's corner: edges count
    std::vector<double> speeds;
    for (int i = 0; i < 11; ++i) {
        scene.GetMotion().SteerZones(C3DRaftMotion::kNoZone);
        speeds.push_back(scene.GetMotion().GetForwardSpeed());
    }
    const std::vector<double> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(speeds[i], expected[i]) << i;
    EXPECT_EQ(scene.GetMotion().GetLastCursor(), rivertest::kCursorBase + 11);
}

TEST_F(SceneTest, ZoneSevenFromThreeBrakesAcrossZeroToMinusEightPointTwo)
{
    Settings settings;
    settings.moving = 0;
    C3DScene& scene = Standing(20, 10, settings);
    scene.GetMotion().SetSpeeds(3, 0);
    const double expected[] = {2.2, 1.4, 0.6, -0.2, -1.2, -2.2, -3.2, -4.2, -5.2, -6.2, -7.2, -8.2, -8.2};
    for (const double e : expected) {
        scene.GetMotion().SteerZones(7);
        EXPECT_NEAR(scene.GetMotion().GetForwardSpeed(), e, 1e-9);
    }
    EXPECT_EQ(scene.GetMotion().GetLastCursor(), -1); // a requested zone sets no cursor
}

TEST_F(SceneTest, ZonesSteerSidewaysSettleAndSetTheirCursors)
{
    Settings settings;
    settings.moving = 0;
    C3DScene& scene = Standing(20, 10, settings);
    struct Case {
        int16_t zone;
        int32_t cursorEntry;
        double forward;
        double sideways;
    };
    const Case cases[] = {{0, 9, 1, -1}, {2, 1, 1, 1}, {4, 10, 0, 0}, {6, 6, -1, -1}, {8, 4, -1, 1}};
    for (const Case& c : cases) {
        scene.GetMotion().SetSpeeds(0, 0);
        const CRect& zone = scene.GetZone(c.zone);
        scene.GetMotion().SetMousePoint(CPoint(zone.GetRight(), zone.GetBottom()));
        scene.GetMotion().SteerZones(C3DRaftMotion::kNoZone);
        EXPECT_EQ(scene.GetMotion().GetLastCursor(), rivertest::kCursorBase + c.cursorEntry) << c.zone;
        EXPECT_DOUBLE_EQ(scene.GetMotion().GetForwardSpeed(), c.forward) << c.zone;
        EXPECT_DOUBLE_EQ(scene.GetMotion().GetSidewaysSpeed(), c.sideways) << c.zone;
    }
    scene.GetMotion().SetSpeeds(0.3, -0.3);
    scene.GetMotion().SteerZones(4);
    EXPECT_DOUBLE_EQ(scene.GetMotion().GetForwardSpeed(), 0.25);
    EXPECT_DOUBLE_EQ(scene.GetMotion().GetSidewaysSpeed(), -0.25);
    scene.GetMotion().SetMousePoint(CPoint(-5, -5));
    scene.GetMotion().SteerZones(C3DRaftMotion::kNoZone);
    EXPECT_EQ(scene.GetMotion().GetLastCursor(), 0); // outside every zone: the default cursor
}

TEST_F(SceneTest, ATurnThatLeavesTheWindowIsIgnored)
{
    C3DScene& scene = Standing(20, 10);
    for (int i = 0; i < 30; ++i)
        scene.GetMotion().SteerZones(3);
    EXPECT_EQ(scene.GetMotion().GetHeading(), 316); // 22 turns of 2 reach -44
    int16_t pitch = 0, heading = 0, roll = 0;
    rig.View().GetAngles(pitch, heading, roll);
    EXPECT_EQ(heading, 316);
    scene.GetMotion().SetMousePoint(CPoint(SceneRig::kWidth - 2, 50)); // within 4 pixels of the right edge
    scene.GetMotion().SteerZones(5);
    EXPECT_EQ(scene.GetMotion().GetHeading(), 320);
}

TEST_F(SceneTest, TheCurrentPushesByItsCodeAndTwiceAsHardOnRoughRivers)
{
    const double pushes[17][2] = {{0, 0},     {0, -2}, {-1.5, -1.5}, {-2, 0}, {-1.5, 1.5}, {0, 2},
                                  {1.5, 1.5}, {2, 0},  {1.5, -1.5},  {0, -4}, {-3, -3},    {-4, 0},
                                  {-3, 3},    {0, 4},  {3, 3},       {4, 0},  {3, -3}};
    // Column 10 + code carries current code `code` from row 2 down.
    Grid map = LegendMap();
    for (int r = 2; r < 24; ++r)
        for (int code = 0; code < 17; ++code)
            map.At(10 + code, r) = static_cast<uint8_t>(kWater0 + code);
    for (const int32_t roughness : {1, 2, 3}) { // 2 is still calm
        Settings settings;
        settings.roughness = roughness;
        C3DScene& scene = Standing(10, 10, settings, map);
        const double k = roughness > 2 ? 2 : 1;
        double distance = 0;
        for (int code = 0; code < 17; ++code) {
            PlaceAt(10 + code, 10);
            const C3DPoint before = rig.View().GetPosition();
            scene.GetMotion().Drift();
            EXPECT_DOUBLE_EQ(rig.View().GetX() - before.x, k * pushes[code][0]) << code;
            EXPECT_DOUBLE_EQ(rig.View().GetZ() - before.z, k * pushes[code][1]) << code;
            distance += k * (std::abs(pushes[code][0]) + std::abs(pushes[code][1]));
            EXPECT_DOUBLE_EQ(scene.GetDistance(), distance) << code;
        }
    }
}

TEST_F(SceneTest, AnImpactOfFiveOnARockStopsWithoutDamageAndFivePointOneHitsHard)
{
    Grid map = LegendMap();
    map.At(20, 12) = kRock;
    C3DScene& scene = Standing(20, 10, Settings{}, map);
    scene.GetMotion().SetSpeeds(3, 1);
    EXPECT_TRUE(scene.GetMotion().Collide(kRock, 5, 20, 12));
    EXPECT_EQ(scene.GetDamage(), 0);
    EXPECT_EQ(scene.GetMotion().GetOutcome(), C3DRaftMotion::kRunning);
    EXPECT_EQ(scene.GetMotion().GetForwardSpeed(), 0);
    EXPECT_EQ(scene.GetMotion().GetSidewaysSpeed(), 0);

    CUtil::SetDrawSource([](int32_t, int32_t hi, int32_t) { return hi; });
    EXPECT_TRUE(scene.GetMotion().Collide(kRock, 5.1, 20, 12));
    CUtil::SetDrawSource(nullptr);
    EXPECT_DOUBLE_EQ(scene.GetDamage(), 20.4); // no scenery beside it: hardness 4
    EXPECT_EQ(scene.GetMotion().GetOutcome(), C3DRaftMotion::kHardHit);
    EXPECT_EQ(scene.GetMotion().GetHitValue(), 0);
    EXPECT_DOUBLE_EQ(scene.GetMotion().GetBob(), 51 / 20.0);
    EXPECT_EQ(scene.GetMotion().GetCollisionState(), C3DRaftMotion::kJustCollided);
    // Just collided: the same cell again does nothing; another cell makes the raft ready.
    EXPECT_FALSE(scene.GetMotion().Collide(kRock, 30, 20, 10));
    EXPECT_EQ(scene.GetMotion().GetCollisionState(), C3DRaftMotion::kJustCollided);
    EXPECT_FALSE(scene.GetMotion().Collide(kRock, 30, 20, 12));
    EXPECT_EQ(scene.GetMotion().GetCollisionState(), C3DRaftMotion::kCollideReady);
}

TEST_F(SceneTest, AMoveCountsAnImpactOfAtMostFifty)
{
    // From where it last stood legally, the raft tries a bank (hardness 4) at a distance.
    const struct {
        double distance, damage;
    } cases[] = {{30, 120}, {50, 200}, {80, 200}, {400, 200}};
    for (const auto& c : cases) {
        C3DScene& scene = Standing(20, 10);
        const C3DPoint start = rig.View().GetPosition();
        scene.GetMotion().TryMove(start, start); // water: the last valid position
        C3DPoint target = start;
        target.z += c.distance;
        C3DPoint bank = start;
        bank.x = -16.0 * 9 - 8;
        scene.GetMotion().TryMove(target, bank);
        EXPECT_DOUBLE_EQ(scene.GetDamage(), c.damage) << c.distance;
        EXPECT_DOUBLE_EQ(rig.View().GetZ(), start.z) << "the raft stays";
    }
}

TEST_F(SceneTest, TheRockTestFindsTheSceneryThatShowsTheRock)
{
    struct Case {
        int32_t column, row; // the rock, hit from (20, 10)
        int32_t sceneryColumn, sceneryRow;
        bool found;
    };
    const Case cases[] = {
        {20, 12, 20, 18, true},  // straight ahead, 6 beyond
        {20, 12, 20, 19, false}, // 7 beyond
        {22, 12, 25, 15, true},  // diagonal
        {22, 12, 26, 12, true},  // diagonal, then across alone
        {22, 12, 22, 14, true},  // diagonal, then along alone
        {39, 12, 2, 2, false},   // the scan runs past the map's edge, which reads 0
    };
    for (const Case& c : cases) {
        Grid map = LegendMap();
        map.At(c.column, c.row) = kRock;
        map.At(c.sceneryColumn, c.sceneryRow) = kBoulderValue;
        C3DScene& scene = Standing(20, 10, Settings{}, map);
        scene.GetMotion().Collide(kRock, 10, c.column, c.row);
        EXPECT_EQ(scene.GetMotion().GetHitValue(), c.found ? kBoulderValue : 0)
            << c.sceneryColumn << "," << c.sceneryRow;
        EXPECT_DOUBLE_EQ(scene.GetDamage(), c.found ? 80 : 40);
    }
}

TEST_F(SceneTest, AnObjectStandsInTheMiddleOfTheCellTheRaftStrikes)
{
    // A boulder at (20, 14), four cells ahead of the raft standing in the middle of (20, 10)
    // and looking down the river (+z); the corners of its cell stand 0, 8, 0 and 4 high.
    Grid map = LegendMap();
    map.At(20, 14) = kBoulderValue;
    Grid heights = FlatHeights();
    heights.At(20, 14) = 8;
    heights.At(19, 13) = 4;
    C3DScene& scene = Make(map, heights);
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // no jitter
    scene.BuildTerrain();
    CUtil::SetDrawSource(nullptr);
    PlaceAt(20, 10);
    scene.Draw();
    scene.PutCellObject(kBoulderValue, 20, 14, -1);
    const C3DPoint& foot = scene.GetMarker()->world[0];
    EXPECT_EQ(C3DRiverMap::ColumnOf(foot.x), 20);
    EXPECT_EQ(C3DRiverMap::RowOf(foot.z), 14);
    EXPECT_DOUBLE_EQ(foot.x, -16 * 20 - 8);
    EXPECT_DOUBLE_EQ(foot.z, 16 * 14 + 8);
    // On the middle of its cell (the mean of its corners, 3), lowered by its sprite's height
    // (3 rows) less its element's base value (2) times the scenery factor.
    EXPECT_DOUBLE_EQ(foot.y, 3 - (3 - 2) * scene.GetSceneryFactor());

    // Going straight on, the raft strikes that boulder, in that cell: its foot, 7.2 units below
    // the eye, is drawn below the raft figure's top row (97 of the 100-row view, 47 below its
    // middle) from 0.515 x 1435 x 7.2 / 47 = 113 units ahead, so the first move strikes it.
    C3DPoint target = rig.View().GetPosition();
    target.z += 6;
    C3DPoint probe = target;
    probe.z += 16;
    scene.GetMotion().TryMove(target, probe);
    EXPECT_EQ(scene.GetMotion().GetHitValue(), kBoulderValue);
    EXPECT_EQ(scene.GetMotion().GetCollisionCell().column, 20);
    EXPECT_EQ(scene.GetMotion().GetCollisionCell().row, 14);
    EXPECT_EQ(C3DRiverMap::RowOf(rig.View().GetZ()), 10);
}

TEST_F(SceneTest, TheRaftStrikesAnObjectInTheWaterOnlyWhereItIsDrawnAtItsBow)
{
    // An object at (20, 14), the raft going straight down the river (+z) in steps of 6 from the
    // middle of row 10, dx units across from the object's middle, its eye 2.4 units above the
    // boulder's foot (which stands 0.2 below the water). The boulder stands in water (its cell
    // draws no ground): the view draws its foot on the raft figure's top row (97 of the 100-row
    // view, 47 below its middle) from 0.515 x 1435 x 2.4 / 47 = 37.7 units ahead, and the raft
    // strikes it there, before the move that would take it nearer, in row 12; only where its
    // picture (0.62 units wide) meets the figure's (6 pixels, 0.16 units at that distance):
    // beside it the raft goes on through its cell. The tree's cell draws its ground: the whole
    // cell stops the raft, when the probe, 16 units ahead, enters it (also in row 12).
    struct Case {
        uint8_t value;
        double dx;
        bool strikes;
    };
    for (const Case& c :
         {Case{kBoulderValue, 0, true}, Case{kBoulderValue, 0.35, true}, Case{kBoulderValue, 0.5, false},
          Case{kBoulderValue, 5, false}, Case{kBoulderValue, -7, false}, Case{kTreeValue, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.dx));
        Grid map = LegendMap();
        map.At(20, 14) = c.value;
        C3DScene& scene = Make(map, FlatHeights());
        CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // no jitter
        scene.BuildTerrain();
        CUtil::SetDrawSource(nullptr);
        PlaceAt(20, 10, -8 + c.dx);
        rig.View().SetY(2.2);
        bool struck = false;
        for (int step = 0; step < 20 && !struck && C3DRiverMap::RowOf(rig.View().GetZ()) < 16; ++step) {
            scene.GetMotion().SetCollisionState(C3DRaftMotion::kCollideReady);
            C3DPoint target = rig.View().GetPosition();
            target.z += 6;
            C3DPoint probe = target;
            probe.z += 16;
            const double before = rig.View().GetZ();
            scene.GetMotion().TryMove(target, probe);
            struck = rig.View().GetZ() == before;
        }
        EXPECT_EQ(struck, c.strikes);
        EXPECT_EQ(C3DRiverMap::RowOf(rig.View().GetZ()), c.strikes ? 12 : 16);
    }
}

TEST_F(SceneTest, HeldAgainstAnObjectAtItsBowTheRaftMayBackOrSlideAwayButNotGoOn)
{
    // The boulder at (20, 14) as above, drawn at the bow of a raft whose eye is 2.4 units above
    // its foot from 37.7 units: the raft stands 32 units before it, a little to its side. Each
    // move is tried from there: those that bring it nearer strike it; backing away and sliding
    // across the heading go, though the boulder is still drawn at the bow from where they end.
    struct Case {
        const char* what;
        double dx, dz;
        bool strikes;
    };
    for (const Case& c :
         {Case{"on", 0, 1, true}, Case{"on and across", 0.2, 0.5, true}, Case{"back", 0, -1, false},
          Case{"across", 0.2, 0, false}, Case{"the other way across", -0.2, 0, false}}) {
        SCOPED_TRACE(c.what);
        Grid map = LegendMap();
        map.At(20, 14) = kBoulderValue;
        C3DScene& scene = Make(map, FlatHeights());
        CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // no jitter
        scene.BuildTerrain();
        CUtil::SetDrawSource(nullptr);
        PlaceAt(20, 12, -8.1, 8);
        rig.View().SetY(2.2);
        scene.GetMotion().SetCollisionState(C3DRaftMotion::kCollideReady);
        const C3DPoint from = rig.View().GetPosition();
        C3DPoint target = from;
        target.x += c.dx;
        target.z += c.dz;
        C3DPoint probe = target;
        probe.z += c.dz < 0 ? -16 : 16;
        scene.GetMotion().TryMove(target, probe);
        const bool stayed = rig.View().GetX() == from.x && rig.View().GetZ() == from.z;
        EXPECT_EQ(stayed, c.strikes);
        EXPECT_EQ(scene.GetMotion().GetHitValue(), c.strikes ? kBoulderValue : 0);
    }
}

TEST_F(SceneTest, ADamageLimitOfZeroNeverWearsTheRaftOut)
{
    for (const int32_t limit : {0, 100}) {
        Settings settings;
        settings.damageLimit = limit;
        C3DScene& scene = Standing(20, 10, settings);
        for (int i = 0; i < 4; ++i) {
            scene.GetMotion().SetCollisionState(C3DRaftMotion::kCollideReady);
            scene.GetMotion().Collide(kBank, 10, 21, 10);
        }
        EXPECT_DOUBLE_EQ(scene.GetDamage(), 160);
        EXPECT_EQ(scene.GetMotion().GetOutcome(),
                  limit == 0 ? C3DRaftMotion::kHardHit : C3DRaftMotion::kWornOut)
            << limit;
        EXPECT_EQ(scene.GetCourseProps()->GetMovingAllowed(), limit == 0 ? 1 : 0);
    }
}

TEST_F(SceneTest, AnObstacleHitsForTwoHundredUnlessTheLastMoveCollided)
{
    Grid map = LegendMap();
    map.At(20, 12) = kObstacle;
    C3DScene& scene = Standing(20, 10, Settings{}, map);
    C3DPoint target = rig.View().GetPosition();
    target.z += 5;
    C3DPoint probe = target;
    probe.z = 16 * 12 + 4;
    EXPECT_TRUE(scene.GetMotion().TryMove(target, probe));
    EXPECT_DOUBLE_EQ(scene.GetDamage(), 200);
    EXPECT_EQ(scene.GetMotion().GetOutcome(), C3DRaftMotion::kHardHit);
    EXPECT_EQ(scene.GetMotion().GetHitValue(), kObstacle);
    EXPECT_DOUBLE_EQ(rig.View().GetZ(), 16 * 10 + 8); // the raft stays
    scene.GetMotion().TryMove(target, probe);
    EXPECT_DOUBLE_EQ(scene.GetDamage(), 200);
}

TEST_F(SceneTest, AStepsHardHitIsTheScenesStatusUntilTheOwnerSetsItBack)
{
    Grid map = LegendMap();
    map.At(20, 11) = kObstacle; // just ahead: the heading is 0, along +z
    C3DScene& scene = Standing(20, 10, Settings{}, map);
    scene.GetMotion().SetMousePoint(CPoint(-5, -5)); // outside every zone
    EXPECT_TRUE(scene.HandleKey(Key(0x1E)));         // up: forward for one step
    EXPECT_EQ(scene.Step(), C3DScene::kHardHit);
    EXPECT_EQ(scene.GetStatus(), C3DScene::kHardHit);
    EXPECT_DOUBLE_EQ(scene.GetDamage(), 200);
    scene.SetStatus(C3DScene::kRunning);
    EXPECT_EQ(scene.Step(), C3DScene::kRunning); // the hit is not reported twice
}

TEST_F(SceneTest, MovesEnterWaterAndReachingAnEndCellEndsTheRun)
{
    Grid map = LegendMap();
    map.At(20, 11) = kEnd;
    C3DScene& scene = Standing(20, 10, Settings{}, map);
    C3DPoint target = rig.View().GetPosition();
    target.x -= 3;
    scene.GetMotion().TryMove(target, target);
    EXPECT_DOUBLE_EQ(rig.View().GetX(), target.x);
    EXPECT_DOUBLE_EQ(scene.GetMotion().GetLastValid().x, target.x);
    target.z += 10;
    scene.GetMotion().TryMove(target, target);
    EXPECT_EQ(scene.GetMotion().GetOutcome(), C3DRaftMotion::kEndReached);
    EXPECT_DOUBLE_EQ(rig.View().GetZ(), target.z);
    EXPECT_EQ(scene.GetCourseProps()->GetMovingAllowed(), 0);
}

TEST_F(SceneTest, PassThroughLetsTheRaftOntoBanksAndHoldsIt)
{
    Settings settings;
    settings.passThrough = 1;
    C3DScene& scene = Standing(10, 10, settings);
    C3DPoint target = rig.View().GetPosition();
    target.x += 16; // column 9: a bank
    scene.GetMotion().TryMove(target, target);
    EXPECT_DOUBLE_EQ(rig.View().GetX(), target.x);
    EXPECT_TRUE(scene.GetMotion().IsHeld());
    EXPECT_EQ(scene.GetDamage(), 0);
}

TEST_F(SceneTest, TurnOnlySteeringTurnsAtTheEdgesAndShowsItsCursors)
{
    C3DScene& scene = Standing(20, 10);
    scene.SetSteeringMode(1);
    struct Case {
        int16_t x;
        int32_t entry;
        int16_t heading;
    };
    const Case cases[] = {{5, 23, 352}, {20, 23, 350}, {80, 22, 350}, {150, 24, 352}, {158, 24, 0}};
    for (const Case& c : cases) {
        scene.GetMotion().SetMousePoint(CPoint(c.x, 50));
        scene.GetMotion().SteerTurnOnly();
        EXPECT_EQ(scene.GetMotion().GetLastCursor(), rivertest::kCursorBase + c.entry) << c.x;
        EXPECT_EQ(scene.GetMotion().GetHeading(), c.heading) << c.x;
    }
    for (int i = 0; i < 10; ++i) {
        scene.GetMotion().SetMousePoint(CPoint(1, 50));
        scene.GetMotion().SteerTurnOnly();
    }
    EXPECT_EQ(scene.GetMotion().GetHeading(), 320); // -40; -48 lies outside the window
    EXPECT_EQ(scene.GetMotion().GetLastCursor(), rivertest::kCursorBase + 22);
    scene.GetMotion().SetMousePoint(CPoint(-1, 50));
    scene.GetMotion().SteerTurnOnly();
    EXPECT_EQ(scene.GetMotion().GetLastCursor(), 0);
}

TEST_F(SceneTest, KeysTuneTheSceneWhileEnabled)
{
    C3DScene& scene = Standing(20, 10);
    C3DView& view = rig.View();
    EXPECT_TRUE(scene.HandleKey(Key(0x1E)));
    scene.GetMotion().SteerZones(
        C3DRaftMotion::kNoZone); // not the requested one: the request is read by Step
    EXPECT_TRUE(scene.HandleKey(Key('Y')));
    EXPECT_DOUBLE_EQ(view.GetNear(), 41);
    for (int i = 0; i < 6; ++i)
        scene.HandleKey(Key('Y'));
    EXPECT_DOUBLE_EQ(view.GetNear(), 0); // past 100 wraps
    scene.HandleKey(Key('y'));
    EXPECT_DOUBLE_EQ(view.GetNear(), 100);
    scene.HandleKey(Key('x'));
    EXPECT_DOUBLE_EQ(view.GetFar(), 650);
    scene.HandleKey(Key('J'));
    scene.HandleKey(Key('u'));
    EXPECT_DOUBLE_EQ(view.GetFar(), 659);
    scene.HandleKey(Key('K'));
    scene.HandleKey(Key('i'));
    EXPECT_EQ(view.GetFocal(), 1450);
    scene.HandleKey(Key('L'));
    scene.HandleKey(Key('L'));
    EXPECT_EQ(scene.GetDetailLevel(), 0);
    scene.HandleKey(Key('l'));
    EXPECT_EQ(scene.GetDetailLevel(), 4);
    scene.HandleKey(Key(']'));
    scene.HandleKey(Key('{'));
    EXPECT_EQ(scene.GetGroundColour(), 0x23);
    EXPECT_EQ(scene.GetSkyColour(), 0x2e);
    scene.HandleKey(Key('\''));
    EXPECT_EQ(scene.GetGroundColour(), 0x22);
    scene.HandleKey(Key('|'));
    EXPECT_DOUBLE_EQ(scene.GetSceneryFactor(), 0.5);
    EXPECT_FALSE(scene.HandleKey(Key('V')));
    EXPECT_TRUE(scene.HandleKey(Key('4')));
    EXPECT_EQ(scene.GetCourseProps()->GetSoundLevel(), 0xAF);
    EXPECT_TRUE(scene.HandleKey(Key('5'))); // not right after V: no effect
    EXPECT_EQ(scene.GetCourseProps()->GetSoundLevel(), 0xAF);
    scene.HandleKey(Key('W'));
    EXPECT_TRUE(scene.IsWireframe());
    scene.GetMotion().SetSpeeds(3, 2);
    scene.HandleKey(Key('s'));
    EXPECT_EQ(scene.GetCourseProps()->GetMovingAllowed(), 0);
    EXPECT_EQ(scene.GetMotion().GetForwardSpeed(), 0);
    view.AddHeading(30);
    scene.HandleKey(Key('f'));
    int16_t pitch = 0, heading = 0, roll = 0;
    view.GetAngles(pitch, heading, roll);
    EXPECT_EQ(heading, 0);
    EXPECT_TRUE(scene.HandleKey(Key('Q')));
    EXPECT_FALSE(scene.HandleKey(Key('A')));

    EXPECT_TRUE(scene.HandleKey(Key('*')));
    EXPECT_FALSE(scene.AreKeysEnabled());
    EXPECT_FALSE(scene.HandleKey(Key('W')));
    EXPECT_TRUE(scene.IsWireframe());
    EXPECT_TRUE(scene.HandleKey(Key('*')));
    EXPECT_TRUE(scene.AreKeysEnabled());
}

TEST_F(SceneTest, CellCoordinatesAndTheBoundedCellReader)
{
    EXPECT_EQ(C3DRiverMap::ColumnOf(-16.0 * 5 - 0.5), 5);
    EXPECT_EQ(C3DRiverMap::ColumnOf(-16.0 * 5 + 0.5), 4);
    EXPECT_EQ(C3DRiverMap::RowOf(16.0 * 7 + 15.9), 7);
    C3DScene& scene = Make(LegendMap(), FlatHeights());
    EXPECT_EQ(scene.GetMap().CellValue(20, 10), kWater0);
    EXPECT_EQ(scene.GetMap().CellValue(20, 0), 0);
    EXPECT_EQ(scene.GetMap().CellValue(0, 10), 0);
    EXPECT_EQ(scene.GetMap().CellValue(40, 10), 0);
    EXPECT_EQ(scene.GetMap().CellValue(20, 24), 0);
    EXPECT_EQ(scene.GetMap().CellValue(-3, -3), 0);
}

} // namespace
