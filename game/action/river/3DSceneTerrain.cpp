// The river's terrain: the map's heights built from the height picture, the camera placed on
// the start cell with the painter's ground models at the detail level it has.
#include <string>

#include "engine/resources/RecReader.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DSceneParts.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"

namespace {

// Entry 2 of the set-up record names the fine ground mesh.
constexpr int16_t kMeshEntry = 2;

} // namespace

void C3DScene::BuildTerrain()
{
    terrainBuilt_ = true;
    painter_.MakeProbe();
    if (status_ != kRunning)
        return;
    if (heightId_ <= 0) {
        Fail(MissingRiverEntry("height pictures'", heightIds_, heightIdList_.get()));
        return;
    }
    // A height picture cut short would lay the banks it lost flat.
    const std::string picture =
        "the height picture CBM " + std::to_string(heightId_) + " of river " + std::to_string(riverIndex_);
    if (const std::string unusable = UnusablePicture(heightId_); !unusable.empty()) {
        Fail(picture + " " + unusable);
        return;
    }
    if (!map_.BuildHeights(heightId_, props_ ? props_->GetRoughness() : 0)) {
        Fail(picture + " does not read as a picture");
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
    if (const std::string unnamed =
            UnnamedSetUpEntry(*setUp_, kSetUpRecord, kMeshEntry, "the fine ground mesh");
        !unnamed.empty()) {
        Fail(unnamed);
        return;
    }
    const int32_t meshId = setUp_->GetNumber(kMeshEntry);
    std::string refusal;
    if (!painter_.MakeMesh(meshId, refusal)) {
        Fail("the fine ground mesh STR " + std::to_string(meshId) + " (entry 2 of " +
             SetUpRecordName(kSetUpRecord) + ") is refused: " + refusal);
        return;
    }
    if (!painter_.MakeTile()) {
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
    painter_.SetDetailLevel(painter_.GetDetailLevel());
}
