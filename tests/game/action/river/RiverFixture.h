#pragma once
// A river scene over a small folder library: the scene's set-up and cursor records, the fine
// ground mesh, the three id records (river 0), the river settings, a scenery list and its
// scenery records with their sprites, the raft figure, a panorama picture, and a map and height
// picture the test states as rows of bytes. The scene draws into a 160 x 100 view of an
// off-screen bitmap through an animated frame; the mouse point is set by the test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/AnimFrame.h"
#include "engine/graphics/OffScEnv.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"

namespace rivertest {

// Record ids of the fixture.
constexpr int32_t kMapIds = 7010;
constexpr int32_t kHeightIds = 7011;
constexpr int32_t kSceneryIds = 7012;
constexpr int32_t kSettings = 7020;
constexpr int32_t kSceneryList = 7030;
constexpr int32_t kMap = 7100;
constexpr int32_t kHeights = 7101;
constexpr int32_t kRaft = 7040;
constexpr int32_t kPanorama = 7050;
constexpr int32_t kRipple = 7060;
constexpr int32_t kTree = 7070;
constexpr int32_t kBoulder = 7071;
// Cursor entry n of the fixture's cursor record is cursor id 900 + n.
constexpr int32_t kCursorBase = 900;

// The settings record's lines 5-14 (after name, note, sound 0 and level 0).
struct Settings {
    int32_t roughness = 1;
    int32_t passThrough = 0;
    int32_t heading = 0;
    int32_t moving = 1;
    int32_t damageLimit = 0;
    int32_t sceneryList = kSceneryList;
    int32_t raft = kRaft;
    int32_t panorama = 0;
    int32_t groundColour = -1;
    // How many of the record's 14 lines are written, after a comment line.
    int32_t lines = 14;
    // A line (1-14) left out of the record, the lines after it each read one line early; 0 for
    // none.
    int32_t leftOut = 0;
    // A line (1-14) written as `text` in place of its value; 0 for none.
    int32_t textLine = 0;
    std::string text;
};

// A picture as rows of bytes.
struct Grid {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> bytes;
    uint8_t& At(int32_t column, int32_t row) { return bytes[static_cast<size_t>(row * width + column)]; }
};
Grid Fill(int16_t width, int16_t height, uint8_t value);

// Writes the library (the map and heights as given; an empty grid leaves the picture out) and
// adds it to the library manager. The fine mesh's model text is the lines given, or a good mesh
// of one cell.
void WriteRiver(const Grid& map, const Grid& heights, const Settings& settings,
                const std::string& sceneryList = "", const std::vector<std::string>* mesh = nullptr);

// Writes resource `type` id of the last river written anew with the bytes given (none: an empty
// resource).
void ReplacePart(const std::string& type, int32_t id, const std::string& bytes);
// The bytes of resource `type` id of the last river written.
std::string PartBytes(const std::string& type, int32_t id);
// Takes resource `type` id out of the last river written.
void RemovePart(const std::string& type, int32_t id);
// A picture's bytes as the library holds them.
std::string PictureBytes(const Grid& grid);

class SceneRig {
public:
    static constexpr int16_t kWidth = 160;
    static constexpr int16_t kHeight = 100;

    SceneRig();
    ~SceneRig();
    // A scene of river 0, set up.
    C3DScene& Make(bool deferred = false, int16_t river = 0);
    C3DScene& Scene() { return *scene_; }
    C3DView& View() { return view_; }
    CDibSect& Bitmap() { return *env_.GetBitmap(); }
    CRect ViewRect() const { return CRect(0, 0, kHeight, kWidth); }

private:
    COffScEnv env_;
    CAnimFrame frame_;
    C3DView view_;
    std::unique_ptr<C3DScene> scene_;
};

} // namespace rivertest
