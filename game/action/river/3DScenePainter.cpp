// The river scene painter's pictures and models: the raft figure, the panorama and the overlay
// the river's settings name, the ground and marker models, and the detail levels.
#include "game/action/river/3DScenePainter.h"

#include <algorithm>

#include "engine/controls/AnimFrame.h"
#include "engine/graphics/ImgSet.h"
#include "game/action/river/3DRiverMap.h"
#include "game/action/river/3DView.h"
#include "game/base/GameImages.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

namespace {

// One row per detail level, 0 to kMaxDetail; SetDetailLevel copies simpleGround to simpleGround_,
// verticalScale and far to the view, and overlay to SetOverlay.
struct DetailLevel {
    bool simpleGround;
    double verticalScale;
    double far;
    bool overlay;
};
// Indexed by the clamped level, so it must keep kMaxDetail + 1 rows. Level 0 draws plain ground
// with the overlay, levels 1 to 3 draw the fine mesh without it, and level 4 adds the overlay and
// pushes the far distance from 750 to 1000.
constexpr DetailLevel kDetailLevels[] = {
    {true, 0.4, 750, true},     {false, 0.4, 750, false},   {false, 0.4, 750, false},
    {false, 0.515, 750, false}, {false, 0.515, 1000, true},
};

} // namespace

C3DScenePainter::C3DScenePainter(const CRect& viewRect, C3DView* view, CAnimFrame* frame, C3DRiverMap& map)
    : viewRect_(viewRect), view_(view), frame_(frame), map_(map)
{
}

C3DScenePainter::~C3DScenePainter() = default;

void C3DScenePainter::SetCourse(const CSceneProp* props)
{
    props_ = props;
    // On null, the ground colour and the panorama flag keep their earlier values.
    if (!props_)
        return;
    ground_ = GetCourseGroundColour();
    // An id of 0 means no panorama; the image itself is loaded in a later draw, not here.
    usePanorama_ = props_->GetPanoramaImageId() != 0;
}

uint8_t C3DScenePainter::GetCourseGroundColour() const
{
    // Without settings the colour also reads as -1, so the default results; any other value keeps
    // only its low 8 bits, e.g. 300 gives 44.
    const int32_t colour = props_ ? props_->GetGroundColour() : -1;
    return colour == -1 ? kDefaultGround : static_cast<uint8_t>(colour);
}

void C3DScenePainter::DropPanorama()
{
    // Clearing panoramaTiled_ with the image makes DrawSkyAndGround load and tile it again.
    panorama_.reset();
    panoramaTiled_ = false;
}

void C3DScenePainter::MakeRaftFigure()
{
    // The old figure goes first, so an id of 0 or below, or a failed load, leaves no figure.
    raft_.reset();
    const int32_t id = props_ ? props_->GetRaftFigureSeqId() : 0;
    if (id <= 0)
        return;
    raftImage_ = LoadImage("RLES", 0, id, false, 1);
    if (!raftImage_)
        return;
    CRect cel;
    raftImage_->GetImageRect(cel, 0);
    // Centred over the bottom edge of the view.
    const int16_t left =
        static_cast<int16_t>((viewRect_.GetLeft() + viewRect_.GetRight() - cel.GetWidth()) / 2);
    const int16_t top = static_cast<int16_t>(viewRect_.GetBottom() - cel.GetHeight());
    raft_ = std::make_unique<CSceneSeqWnd>(CFrame::kNewId, CPoint(left, top), frame_, raftImage_.get(), id);
    raft_->SetAnimation(0);
    raft_->SetShown(true);
}

void C3DScenePainter::MakeLegendObjects()
{
    MakeRaftFigure();
    map_.MakeLegendObjects(frame_, props_ ? props_->GetRoughness() : 0);
    // Applied again so the legend objects just made get the overlay image.
    if (overlayOn_)
        SetOverlay(true);
}

void C3DScenePainter::SetOverlay(bool on)
{
    overlayOn_ = on;
    // The image is loaded once, only when turned on with a positive id; turning off keeps it
    // loaded but hands the map null.
    if (on && overlayImageId_ > 0 && !overlay_)
        overlay_ = LoadImage("RLES", 0, overlayImageId_, false, 1);
    map_.ShowOverlay(on ? overlay_.get() : nullptr);
}

void C3DScenePainter::FreeImages()
{
    DropPanorama();
    // The map lets go of the overlay before overlay_ frees it.
    map_.ShowOverlay(nullptr);
    overlay_.reset();
    // The figure is freed before raftImage_, whose pointer it was given.
    raft_.reset();
    raftImage_.reset();
}

// Without a view the marker is null, and PutCellObject then puts nothing.
void C3DScenePainter::MakeMarker() { marker_ = view_ ? view_->MakeModel(kMarkerQuad, 1.0) : nullptr; }

void C3DScenePainter::MakeProbe()
{
    if (view_)
        probe_ = view_->MakeModel(kGroundTile, 1.0);
}

bool C3DScenePainter::MakeMesh(int32_t meshId, std::string& refusal)
{
    mesh_ = LoadModelById(*view_, meshId, 1.0, &refusal);
    return mesh_ != nullptr;
}

bool C3DScenePainter::MakeTile()
{
    // The result also needs probe_, so MakeProbe must come first.
    tile_ = view_->MakeModel(kGroundTile, 1.0);
    return tile_ && probe_;
}

void C3DScenePainter::FreeModels()
{
    marker_.reset();
    probe_.reset();
    tile_.reset();
    mesh_.reset();
}

void C3DScenePainter::SetDetailLevel(int16_t level)
{
    // Out-of-range levels clamp, e.g. 7 gives 4 and -2 gives 0, keeping the table index valid.
    detail_ = std::clamp<int16_t>(level, 0, kMaxDetail);
    const DetailLevel& d = kDetailLevels[detail_];
    simpleGround_ = d.simpleGround;
    if (view_) {
        view_->SetVerticalScale(d.verticalScale);
        view_->SetFar(d.far);
    }
    // The overlay follows the level, overriding any earlier SetOverlay call.
    SetOverlay(d.overlay);
}
