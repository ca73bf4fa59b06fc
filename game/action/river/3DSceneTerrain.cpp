// The river's terrain: the map's heights built from the height picture, the camera placed on
// the start cell with the ground models, and the detail levels.
#include <algorithm>
#include <string>

#include "engine/resources/RecReader.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"

namespace {

// Entry 2 of the set-up record names the fine ground mesh.
constexpr int16_t kMeshEntry = 2;
struct DetailLevel {
    bool simpleGround;
    double verticalScale;
    double far;
    bool overlay;
};
constexpr DetailLevel kDetailLevels[] = {
    {true, 0.4, 750, true},     {false, 0.4, 750, false},   {false, 0.4, 750, false},
    {false, 0.515, 750, false}, {false, 0.515, 1000, true},
};

} // namespace

void C3DScene::BuildTerrain()
{
    terrainBuilt_ = true;
    if (view_)
        probe_ = view_->MakeModel(kGroundTile, 1.0);
    if (status_ != kRunning)
        return;
    if (heightId_ <= 0) {
        Fail(MissingRiverEntry("height pictures'", heightIds_, heightIdList_.get()));
        return;
    }
    if (!map_.BuildHeights(heightId_, props_ ? props_->GetRoughness() : 0)) {
        Fail("the height picture CBM " + std::to_string(heightId_) + " of river " +
             std::to_string(riverIndex_) + " is missing");
        return;
    }
    PlaceCameraAtStart();
}

void C3DScene::PlaceCameraAtStart()
{
    const C3DRiverMap::Cell start = map_.FindStart();
    groundHeight_ = map_.GroundHeightNear(start.column, start.row);
    if (status_ != kRunning || !view_)
        return;
    const int32_t meshId = setUp_->GetNumber(kMeshEntry);
    std::string refusal;
    mesh_ = LoadModelById(*view_, meshId, 1.0, &refusal);
    if (!mesh_) {
        Fail("the fine ground mesh STR " + std::to_string(meshId) +
             " (entry 2 of the river scene's set-up STR " + std::to_string(kSetUpRecord) +
             ") is refused: " + refusal);
        return;
    }
    tile_ = view_->MakeModel(kGroundTile, 1.0);
    if (!tile_ || !probe_) {
        Fail("the ground tile could not be made");
        return;
    }
    C3DPoint camera;
    camera.x = -C3DRiverMap::kCellSize * start.column;
    camera.y = groundHeight_ + kCameraHeight;
    camera.z = C3DRiverMap::kCellSize * start.row;
    view_->SetPosition(camera);
    map_.SetCameraCell(start.column, start.row);
    motion_.PlaceAt(camera, C3DView::AddAngle(props_ ? props_->GetDownstreamHeading() : 0, 0));
    view_->SetHeading(motion_.GetHeading());
    view_->SetFocal(kFocal);
    SetDetailLevel(detail_);
}

void C3DScene::SetDetailLevel(int16_t level)
{
    detail_ = std::clamp<int16_t>(level, 0, kMaxDetail);
    const DetailLevel& d = kDetailLevels[detail_];
    simpleGround_ = d.simpleGround;
    if (view_) {
        view_->SetVerticalScale(d.verticalScale);
        view_->SetFar(d.far);
    }
    SetOverlay(d.overlay);
}
