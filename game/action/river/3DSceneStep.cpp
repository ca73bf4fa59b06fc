// The river scene's tick: the raft steered and moved, the frame drawn (and timed), the camera
// kept on the ground.
#include <cmath>

#include "engine/controls/AnimFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Stopwatch.h"
#include "engine/graphics/DibSect.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

namespace {

// The raft figure's animations when the ground under it changes.
constexpr int16_t kRaftOnLand = 3;
constexpr int16_t kRaftOnWater = 2;

} // namespace

// One tick. An inactive scene returns its last status untouched. The terrain is built on the first
// active tick, and a failure there stops the tick before anything is steered or drawn.
int16_t C3DScene::Step()
{
    if (!active_)
        return status_;
    ReadMouse();
    if (!terrainBuilt_)
        BuildTerrain();
    if (status_ == kFailed)
        return kFailed;
    if (!bitmap_ || !view_) {
        Fail("there is no picture to draw the river into");
        return status_;
    }
    map_.TrackWindow();
    motion_.Steer(steeringMode_ != 0);
    if (const int16_t outcome = motion_.TakeOutcome(); outcome != kRunning)
        status_ = outcome;
    // The view gets the locked pixels only for this tick and is handed none again at the end, so
    // it never keeps a pointer past the unlock.
    view_->SetPixels(bitmap_, bitmap_->LockBits());
    Draw();
    bitmap_->UnlockBits();
    TrackGround();
    // The camera rides on the ground found under it, plus the raft's bob, so TrackGround has to
    // run before this height is set.
    view_->SetY(groundHeight_ + motion_.GetBob() + kCameraHeight);
    map_.FollowCamera(C3DRiverMap::ColumnOf(view_->GetX()), C3DRiverMap::RowOf(view_->GetZ()));
    lastDrawEnd_ = stopwatch_->Elapsed();
    view_->SetPixels(nullptr, nullptr);
    return status_;
}

void C3DScene::Draw()
{
    const uint32_t start = stopwatch_->Elapsed();
    // drawTime_ changes only when the painter reports a frame drawn; otherwise the last time
    // stands.
    if (painter_.Draw())
        drawTime_ = stopwatch_->Elapsed() - start;
}

std::optional<CPoint> C3DScene::CursorPos() const
{
    CWind* window = frame_ ? frame_->GetOwnerWnd() : nullptr;
    if (!window)
        return std::nullopt;
    CPoint point;
    window->GetCursorPos(point, false);
    return point;
}

void C3DScene::ReadMouse()
{
    const std::optional<CPoint> mouse = CursorPos();
    if (!mouse)
        return;
    // While the mouse still sits on the resting point, the motion is given (-1, -1) in place of a
    // point. Once it moves, the resting point is dropped and real points follow.
    if (restingMouse_ && *mouse == *restingMouse_) {
        motion_.SetMousePoint(CPoint(-1, -1));
        return;
    }
    restingMouse_.reset();
    motion_.SetMousePoint(*mouse);
}

void C3DScene::TrackGround()
{
    // Outside the map's inner cells the camera keeps to the water level. Inside, the height is
    // truncated, and the raft changes animation only when that whole-unit height changes: on land
    // above the water, otherwise on water.
    if (!map_.IsCameraInner()) {
        groundHeight_ = map_.GetWaterLevel();
        return;
    }
    const double ground = std::trunc(map_.GroundHeightNear(map_.GetCameraColumn(), map_.GetCameraRow()));
    if (ground == groundHeight_)
        return;
    groundHeight_ = ground;
    if (CSceneSeqWnd* raft = painter_.GetRaftFigure())
        raft->SetAnimation(ground > map_.GetWaterLevel() ? kRaftOnLand : kRaftOnWater);
}
