/*
 * Writes a whole sample river as a folder library in the test temp directory and registers it with
 * the library manager, so that a C3DScene can load it by record ids. WriteRiver lays down the
 * scene set-up record, the cursor list, the mesh, the id lists for map, heights and scenery, the
 * settings and scenery records, the sprites and the pictures. ReplacePart, PartBytes and
 * RemovePart then read or edit single files of that folder by type and id. SceneRig owns the
 * environment, frame and view a scene draws into, and it builds the scene on demand.
 */
#include "tests/game/action/river/RiverFixture.h"

#include <filesystem>
#include <sstream>

#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "tests/engine/controls/anim/AnimTestKit.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/FrameStripFixtures.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/RleFixtures.h"
#include "tests/support/TestEnv.h"

namespace rivertest {

namespace {

// The folder library the river is written to.
std::filesystem::path RiverFolder() { return qmtest::TempDir() / "River.qmd"; }

// Each line becomes one quoted string followed by a space, all on one text line, so {"0","7999"}
// gives "0" "7999" and then a newline.
std::string Quoted(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << '"' << line << "\" ";
    out << '\n';
    return out.str();
}

std::vector<uint8_t> Picture(const Grid& grid)
{
    return qmtest::MakeFrameStrip({qmtest::CodedFrame(grid.width, grid.height, grid.bytes)});
}

// A sprite of `cels` cels, each 3 rows of 6 pixels, with its sequence (one animation over the
// cels, 4 ticks a frame) and cel table.
void AddSprite(qmtest::FolderLibraryWriter& lib, int32_t id, int cels)
{
    // Each cel is 3 rows of 6 pixels, and every cel is given the same run-length data.
    const qmtest::RleCelSpec cel{3, 6, {0x00, 0, 0x04, 2, 0x00, 0, 0x04, 2, 0x00, 0, 0x04, 2}};
    lib.Add("RLS", id, qmtest::MakeRls(std::vector<qmtest::RleCelSpec>(static_cast<size_t>(cels), cel)));
    std::vector<animtest::Frame> frames;
    std::vector<animtest::Anim> anims;
    for (int i = 0; i < cels; ++i)
        frames.push_back({i, 0, 3, 0, 0, 0});
    // Four identical animation entries are written, each spanning every cel at 4 ticks a frame.
    for (int a = 0; a < 4; ++a)
        anims.push_back({0, 255, 4, cels});
    lib.Add("SEQ", id, animtest::Text(animtest::SeqBytes(anims, frames)));
    lib.Add("CEL", id, animtest::Text(animtest::CelBytes(std::vector<std::pair<int, int>>(cels, {0, 0}))));
}

} // namespace

Grid Fill(int16_t width, int16_t height, uint8_t value)
{
    // The size is width * height computed in int, so a 40 by 4 grid gets 160 bytes, all set to
    // value.
    return Grid{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), value)};
}

void WriteRiver(const Grid& map, const Grid& heights, const Settings& s, const std::string& sceneryList,
                const std::vector<std::string>* mesh)
{
    qmtest::UseTempDirAsDriveC();
    // A test may write several rivers: each replaces the last.
    while (GetLibMgr()->GetCount() > 0)
        GetLibMgr()->RemoveLibraryByIndex(0);
    std::filesystem::remove_all(RiverFolder());
    qmtest::FolderLibraryWriter lib(RiverFolder());
    lib.Add("STR", C3DScene::kSetUpRecord, Quoted({"0", "7999", "7990"}));
    std::vector<std::string> cursors;
    for (int32_t i = 0; i < 25; ++i)
        cursors.push_back(std::to_string(kCursorBase + i));
    lib.Add("STR", 7999, Quoted(cursors));
    // Nine vertices on an 8-unit grid covering 16 by 16 in the y=0 plane, and four colour-34 quads
    // tiling it; this mesh is used unless the caller passes one.
    const std::vector<std::string> fineMesh = {
        "finemesh 9 4", "0 0 0",  "8 0 0",   "16 0 0",       "0 0 8",        "8 0 8",        "16 0 8",
        "0 0 16",       "8 0 16", "16 0 16", "34 4 0 3 4 1", "34 4 1 4 5 2", "34 4 3 6 7 4", "34 4 4 7 8 5"};
    lib.Add("STR", 7990, Quoted(mesh ? *mesh : fineMesh));
    lib.Add("STR", kMapIds, Quoted({std::to_string(kMap)}));
    lib.Add("STR", kHeightIds, Quoted({std::to_string(kHeights)}));
    lib.Add("STR", kSceneryIds, Quoted({std::to_string(kSettings)}));
    std::vector<std::string> settings({"River", "note", "0", "0", std::to_string(s.roughness),
                                       std::to_string(s.passThrough), std::to_string(s.heading),
                                       std::to_string(s.moving), std::to_string(s.damageLimit),
                                       std::to_string(s.sceneryList), std::to_string(s.raft),
                                       std::to_string(s.panorama), "0", std::to_string(s.groundColour)});
    // textLine is 1-based: textLine 5 replaces the roughness line (index 4) with s.text, while 0
    // or anything past the 14 lines changes nothing.
    if (s.textLine > 0 && static_cast<size_t>(s.textLine) <= settings.size())
        settings[static_cast<size_t>(s.textLine - 1)] = s.text;
    settings.resize(static_cast<size_t>(s.lines));
    if (s.leftOut > 0 && static_cast<size_t>(s.leftOut) <= settings.size())
        settings.erase(settings.begin() + (s.leftOut - 1));
    lib.Add("STR", kSettings, "// The river's settings.\n" + Quoted(settings));
    lib.Add("STR", kSceneryList,
            sceneryList.empty() ? Quoted({"-1", std::to_string(kRipple), "[scenery]", std::to_string(kTree),
                                          std::to_string(kBoulder)})
                                : sceneryList);
    lib.Add("STR", kTree, Quoted({"a tree", "on the bank", "0", "6", "1", "0"}));
    lib.Add("STR", kBoulder, Quoted({"a boulder", "in the water", "0", "8", "0", "0"}));
    // The raft and ripple sprites get two cels, the tree and boulder one each.
    AddSprite(lib, kRaft, 2);
    AddSprite(lib, kRipple, 2);
    AddSprite(lib, kTree, 1);
    AddSprite(lib, kBoulder, 1);
    lib.Add("CBM", kPanorama, Picture(Fill(40, 4, 44)));
    // A zero-width grid writes no picture, so that record is absent from the library.
    if (map.width > 0)
        lib.Add("CBM", kMap, Picture(map));
    if (heights.width > 0)
        lib.Add("CBM", kHeights, Picture(heights));
    // The library is registered last, once every file is on disk.
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>(qmtest::EnginePath(lib.Folder()).c_str()));
}

void ReplacePart(const std::string& type, int32_t id, const std::string& bytes)
{
    qmtest::ReplaceFile(RiverFolder() / type / qmtest::FolderLibraryWriter::FileName(type, id), bytes);
}

std::string PartBytes(const std::string& type, int32_t id)
{
    return qmtest::ReadWholeFile(RiverFolder() / type / qmtest::FolderLibraryWriter::FileName(type, id));
}

void RemovePart(const std::string& type, int32_t id)
{
    std::filesystem::remove(RiverFolder() / type / qmtest::FolderLibraryWriter::FileName(type, id));
}

std::string PictureBytes(const Grid& grid)
{
    const std::vector<uint8_t> bytes = Picture(grid);
    return {bytes.begin(), bytes.end()};
}

SceneRig::SceneRig() : frame_(1, CRect(0, 0, kHeight, kWidth), &env_), view_(&frame_)
{
    env_.Init(CRect(0, 0, kHeight, kWidth), nullptr, false);
}

// The scene is released in the body, before the view, frame and environment it was given are
// destroyed as members.
SceneRig::~SceneRig() { scene_.reset(); }

C3DScene& SceneRig::Make(bool deferred, int16_t river)
{
    // Each call replaces any earlier scene, and SetUp runs with the river number and the deferred
    // flag right after construction.
    scene_ = std::make_unique<C3DScene>(ViewRect(), env_.GetBitmap(), &view_, &frame_, kMapIds, kHeightIds,
                                        kSceneryIds);
    scene_->SetUp(river, deferred);
    return *scene_;
}

} // namespace rivertest
