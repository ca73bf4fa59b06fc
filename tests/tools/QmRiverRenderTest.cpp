// qmriver render and the sample river, Cedar Run, drawn at its start at the detail levels and
// at the end of a run steered down to its end cells, against golden pictures; and what the raft
// strikes there, against where it is drawn. After a
// deliberate change of the scene's drawing or the river's data, make them again with
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_tools --gtest_filter='QmRiverRender*:SampleRiver*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/framework/Util.h"
#include "engine/graphics/Palette.h"
#include "game/action/river/3DSceneLegend.h"
#include "game/travel/SceneSeqWnd.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/EngineLibrary.h"
#include "tools/PngImage.h"
#include "tools/ScreenPicture.h"
#include "tools/river/QmRiver.h"
#include "tools/river/RiverRig.h"

namespace fs = std::filesystem;

namespace {

const std::string kSampleData = (qmtest::SourceDir() / "data" / "game" / "QM3Data").string();
const fs::path kGoldenFolder = qmtest::SourceDir() / "tests" / "tools" / "golden";
// The forward speed the scripted run keeps to.
constexpr double kRunSpeed = 4;

qmtest::ToolRun QmRiver(const std::vector<std::string>& args) { return qmtest::RunTool(RunQmRiver, args); }

void ExpectFrame(RiverRig& rig, const std::vector<PngColor>& colours, const char* golden)
{
    const fs::path made = qmtest::TempDir() / golden;
    WriteIndexedPng(made, 640, 400, rig.Pixels(), colours);
    qmtest::ExpectGoldenPicture(made, kGoldenFolder / golden);
}

// Where the mouse steers the raft toward a column `off` cells away (positive: toward higher
// columns, the zones on the left) over the 640 x 400 view: the top zones speed up, the bottom
// ones slow down, so the raft goes at about half speed.
CPoint SteeringPoint(int32_t off, double forward)
{
    const int16_t x = off > 0 ? 80 : off < 0 ? 560 : 320;
    return CPoint(x, forward > kRunSpeed ? 350 : 50);
}

// The column the run keeps to on a row of the sample river: the channel's middle (as the
// river's art script draws it), beside the boulders at rows 20, 35 and 47
// and the snag at row 28.
int32_t ChannelColumn(int32_t row)
{
    const auto centre = static_cast<int32_t>(std::lround(12 + 3 * std::sin(row / 9.0)));
    if (row >= 16 && row <= 23)
        return centre + 2;
    if (row >= 24 && row <= 38)
        return centre - 2;
    if (row >= 43 && row <= 50)
        return centre + 2;
    return centre;
}

// Where the view draws the object of cell (column, row) in the frame just drawn: the rectangle
// it draws the object's sprite into. False when it draws none (outside the view, or stretched
// past the view's limits).
bool ObjectRect(C3DScene& scene, C3DView& view, int32_t column, int32_t row, CRect& rect)
{
    view.ClearDrawList();
    scene.PutCellObject(scene.GetMap().CellValue(column, row), column, row, -1);
    if (view.GetDrawCount() != 1)
        return false;
    CSortPoly entry = view.GetDrawEntry(0);
    view.ClearDrawList();
    return view.SpriteRect(entry, rect);
}

} // namespace

TEST(QmRiverRender, DrawsTheSampleRiverAtItsStartAsItsGolden)
{
    const fs::path out = qmtest::TempDir() / "river.png";
    const qmtest::ToolRun r = QmRiver({"render", kSampleData, "--records", "7010", "7011", "7012", "--river",
                                       "0", "--seed", "1", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const IndexedImage made = ReadIndexedPng(out);
    EXPECT_EQ(made.width, 640);
    EXPECT_EQ(made.height, 400);
    qmtest::ExpectGoldenPicture(out, kGoldenFolder / "river-start.png");
}

TEST(QmRiverRender, ARiverWithoutPicturesAndBadArgumentsAreErrors)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "NoRiver.qmd");
    lib.Add("CLT", 1, std::string(768, '\0'));
    lib.Add("STR", 10, "\"500\"\n");
    const std::string folder = lib.Folder().string();
    const std::string out = (qmtest::TempDir() / "none.png").string();
    const std::string usage =
        "qmriver: usage: qmriver render LIBRARY... --records MAPS HEIGHTS SCENERY --river R "
        "[--seed N] [--steps K] [--detail L] [--palette ID] OUT.png\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    for (const Case& c : {
             Case{{"render", folder, "--records", "10", "10", "10", "--river", "0", out},
                  "qmriver: river 0: the scene could not be set up (the map picture CBM 500 of river 0 is "
                  "missing)\n"},
             Case{{"render", folder, "--records", "10", "10", "10", "--river", "3", out},
                  "qmriver: river 3: the scene could not be set up (the map pictures' list STR 10 names none "
                  "for river 3)\n"},
             Case{{"render", folder, "--river", "0", out}, usage},
             Case{{"render", folder, "--records", "10", "10", "--river", "0", out},
                  "qmriver: bad record: --river\n"},
             Case{{"render", folder, "--records", "10", "10", "10", "--river", "0"}, usage},
             Case{{"render", folder, "--records", "10", "10", "10", "--river", "0", "--detail", "5", out},
                  "qmriver: detail out of range: 5\n"},
             Case{{"render", folder, "--records", "10", "10", "10", "--river", "0", "--steps", "0", out},
                  "qmriver: steps out of range: 0\n"},
         }) {
        const qmtest::ToolRun r = QmRiver(c.args);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(out)) << c.err;
    }
}

// The sample river in one library load: its start at detail levels 0 and 4 (3 is the tool's
// golden), then a run from the start cell steered forward through the top zones, the current
// and the bank's push keeping the raft in the channel, to the end cells.
TEST(SampleRiver, DrawsItsDetailLevelsAndRunsFromTheStartToAnEndCell)
{
    EngineLibrary library(kSampleData);
    library.Run([&] {
        const std::vector<PngColor> colours = PaletteColours(*LoadScreenPalette(std::nullopt));
        for (const auto& [detail, golden] : {std::pair<int16_t, const char*>{0, "river-detail-0.png"},
                                             std::pair<int16_t, const char*>{4, "river-detail-4.png"}}) {
            RiverRig rig(640, 400, RiverRecords{});
            CUtil::SetRandomSeed(1);
            rig.Scene().SetUp(0, false);
            rig.Scene().SetDetailLevel(detail);
            ASSERT_EQ(rig.Scene().Step(), C3DScene::kRunning);
            ExpectFrame(rig, colours, golden);
        }

        RiverRig rig(640, 400, RiverRecords{});
        CUtil::SetRandomSeed(1);
        C3DScene& scene = rig.Scene();
        scene.SetUp(0, false);
        int32_t steps = 0;
        int16_t status = C3DScene::kRunning;
        while (status == C3DScene::kRunning && steps < 1000) {
            const int32_t row = C3DRiverMap::RowOf(rig.View().GetZ());
            const int32_t column = C3DRiverMap::ColumnOf(rig.View().GetX());
            const int32_t target = ChannelColumn(row);
            scene.GetMotion().SetMousePoint(
                SteeringPoint(target - column, scene.GetMotion().GetForwardSpeed()));
            status = scene.Step();
            ++steps;
        }
        EXPECT_EQ(status, C3DScene::kEndReached) << "after " << steps << " steps";
        EXPECT_EQ(scene.GetDamage(), 0);
        EXPECT_GT(C3DRiverMap::RowOf(rig.View().GetZ()), 50);
        ExpectFrame(rig, colours, "river-end.png");
    });
}

// The sample river rafted full ahead from its start (where the current takes it), and from a
// few rows before each boulder and the snag along each border of its column and down its middle
// (the raft kept on its line): whenever the raft crashes into a boulder or the snag, or is held
// against one, the picture shows that object at the raft's bow: drawn, its columns meeting the
// raft figure's, its foot at most kJustAbove rows above the figure's top and some of it above
// the figure. Along a border the raft passes beside them all; down the middle of their column
// it strikes them.
TEST(SampleRiver, TheRaftStrikesOnlyWhatStandsAtItsBow)
{
    // The raft stops short of the move that would take it onto the object, as it stops short of
    // a bank: its fastest move (8.2 units ahead and 4 with the current) brings the foot of an
    // object some 60 units ahead, 14 below the eye, about 30 rows lower on the screen.
    constexpr int32_t kJustAbove = 32;
    struct Run {
        std::string what;
        double x;    // 0: where the current takes it
        int32_t row; // where it starts; 0: the start cell
        bool strikes;
    };
    std::vector<Run> runs = {{"from the start", 0, 0, false}};
    // The boulders' and the snag's cells (the river's art script).
    for (const auto& [column, row] :
         {std::pair{12, 20}, std::pair{15, 28}, std::pair{12, 35}, std::pair{8, 47}}) {
        const std::string at = " to " + std::to_string(column) + ", " + std::to_string(row);
        runs.push_back({"along x = " + std::to_string(-16 * column) + at, -16.0 * column, row - 6, false});
        runs.push_back(
            {"along x = " + std::to_string(-16 * (column + 1)) + at, -16.0 * (column + 1), row - 6, false});
        runs.push_back({"down the middle" + at, -16.0 * column - 8, row - 6, true});
    }
    EngineLibrary library(kSampleData);
    library.Run([&] {
        for (const Run& run : runs) {
            SCOPED_TRACE(run.what);
            RiverRig rig(640, 400, RiverRecords{});
            CUtil::SetRandomSeed(1);
            C3DScene& scene = rig.Scene();
            scene.SetUp(0, false);
            ASSERT_NE(scene.GetRaftFigure(), nullptr);
            int32_t crashes = 0, still = 0;
            for (int32_t step = 0; step < 400 && still < 10; ++step) {
                // The first step places the raft on the start.
                if (run.x != 0 && step > 0) {
                    C3DPoint on = rig.View().GetPosition();
                    on.x = run.x;
                    if (step == 1)
                        on.z = 16.0 * run.row;
                    rig.View().SetPosition(on);
                }
                const C3DPoint from = rig.View().GetPosition();
                scene.GetMotion().SetMousePoint(CPoint(320, 50));
                const int16_t status = scene.Step();
                if (status != C3DScene::kRunning && status != C3DScene::kHardHit)
                    break;
                const bool held = step > 0 && rig.View().GetZ() == from.z;
                still = held ? still + 1 : 0;
                const C3DRiverMap::Cell hit = scene.GetMotion().GetCollisionCell();
                const C3DSceneLegend& object =
                    scene.GetMap().GetLegend(scene.GetMap().CellValue(hit.column, hit.row));
                if ((status == C3DScene::kHardHit || held) && object.StandsInWater()) {
                    crashes += status == C3DScene::kHardHit;
                    const std::string what = "step " + std::to_string(step) +
                                             (held ? ", held" : ", a crash") + ": the object of cell " +
                                             std::to_string(hit.column) + ", " + std::to_string(hit.row);
                    CRect drawn;
                    ASSERT_TRUE(ObjectRect(scene, rig.View(), hit.column, hit.row, drawn))
                        << what << " is not drawn";
                    const CRect& figure = scene.GetRaftFigure()->GetDrawnRect();
                    EXPECT_TRUE(drawn.GetLeft() < figure.GetRight() && drawn.GetRight() > figure.GetLeft() &&
                                drawn.GetTop() < figure.GetTop() &&
                                drawn.GetBottom() >= figure.GetTop() - kJustAbove)
                        << what << " is drawn over columns " << drawn.GetLeft() << "-" << drawn.GetRight()
                        << " and rows " << drawn.GetTop() << "-" << drawn.GetBottom()
                        << ", the raft's figure over " << figure.GetLeft() << "-" << figure.GetRight()
                        << " and " << figure.GetTop() << "-" << figure.GetBottom();
                }
                scene.SetStatus(C3DScene::kRunning);
            }
            EXPECT_EQ(crashes > 0, run.strikes) << crashes << " crashes";
        }
    });
}
