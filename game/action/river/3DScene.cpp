// The river scene's set-up and lifetime: the records it reads, suspending and resuming.
#include "game/action/river/3DScene.h"

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/Stopwatch.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/river/3DView.h"
#include "game/base/GameImages.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

namespace {

// Entries of the set-up record: the record of entry 0, the cursor record and the fine mesh.
constexpr int16_t kSetUpEntry0 = 0;
constexpr int16_t kCursorEntry = 1;

std::unique_ptr<CRecReader> OpenRecord(int32_t id)
{
    auto reader = std::make_unique<CRecReader>();
    if (id > 0)
        LoadTplRec(*reader, id, CLibMgr::kAllLibraries, false);
    return reader;
}

} // namespace

C3DScene::C3DScene(const CRect& viewRect, CDibSect* bitmap, C3DView* view, CAnimFrame* frame, int32_t mapIds,
                   int32_t heightIds, int32_t sceneryIds)
    : viewRect_(viewRect), bitmap_(bitmap), view_(view), frame_(frame), mapIds_(mapIds),
      heightIds_(heightIds), sceneryIds_(sceneryIds), setUp_(OpenRecord(kSetUpRecord)),
      stopwatch_(std::make_unique<CStopwatch>())
{
    if (view_ && bitmap_)
        view_->AttachBitmap(*bitmap_, &viewRect_);
}

C3DScene::~C3DScene() { Release(); }

void C3DScene::SetUp(int32_t riverIndex, bool deferred)
{
    mapIdList_ = OpenRecord(mapIds_);
    heightIdList_ = OpenRecord(heightIds_);
    sceneryIdList_ = OpenRecord(sceneryIds_);
    cursors_ = OpenRecord(setUp_->GetNumber(kCursorEntry));
    entry0_ = OpenRecord(setUp_->GetNumber(kSetUpEntry0));

    riverIndex_ = riverIndex;
    mapId_ = mapIdList_->GetNumber(riverIndex);
    props_ = std::make_unique<CSceneProp>(sceneryIdList_->GetNumber(riverIndex));
    props_->Load();
    ground_ = GetCourseGroundColour();
    usePanorama_ = props_->GetPanoramaImageId() != 0;
    sceneryList_ = OpenRecord(props_->GetSceneryListId());
    heightId_ = heightIdList_->GetNumber(riverIndex);

    motion_.SetUp(props_.get(), cursors_.get());
    restingMouse_ = CursorPos();

    if (!CheckMap(mapId_ > 0 ? map_.Load(mapId_) : int16_t{CBmpStrip::kMissing}) || !CheckSettings()) {
        map_.Free();
        return;
    }
    map_.Open(sceneryList_.get());

    suspended_ = deferred;
    if (!deferred) {
        MakeLegendObjects();
        marker_ = view_ ? view_->MakeModel(kMarkerQuad, 1.0) : nullptr;
    }
    steeringMode_ = 0;
    props_->PlaySound();
}

uint8_t C3DScene::GetCourseGroundColour() const
{
    const int32_t colour = props_ ? props_->GetGroundColour() : -1;
    return colour == -1 ? kDefaultGround : static_cast<uint8_t>(colour);
}

void C3DScene::ReloadSettings()
{
    panorama_.reset();
    panoramaTiled_ = false;
    if (!props_)
        return;
    props_->Reset();
    props_->Load();
    ground_ = GetCourseGroundColour();
    usePanorama_ = props_->GetPanoramaImageId() != 0;
}

bool C3DScene::HandleKey(const CMessage& message)
{
    return keys_.Handle(static_cast<int32_t>(message.GetParam(2)));
}

std::string C3DScene::MissingRiverEntry(const char* what, int32_t listId, const CRecReader* list) const
{
    const std::string name = std::string("the ") + what + " list STR " + std::to_string(listId);
    if (!list || list->GetEntryCount() == 0)
        return name + " is missing";
    return name + " names none for river " + std::to_string(riverIndex_);
}

void C3DScene::Fail(const std::string& reason)
{
    if (failure_.empty())
        failure_ = reason;
    status_ = kFailed;
}

// Without its settings record a river has no raft figure, panorama or ground colour, and no
// limits to raft by: it is no river.
bool C3DScene::CheckSettings()
{
    const int32_t id = props_->GetPropRecordId();
    if (id <= 0)
        Fail(MissingRiverEntry("river settings'", sceneryIds_, sceneryIdList_.get()));
    else if (!props_->IsLoaded())
        Fail("the river settings STR " + std::to_string(id) + " of river " + std::to_string(riverIndex_) +
             " are missing");
    return status_ != kFailed;
}

// A map that is missing, or too small to hold a cell away from its edges, is no river.
bool C3DScene::CheckMap(int16_t loaded)
{
    const std::string picture =
        "the map picture CBM " + std::to_string(mapId_) + " of river " + std::to_string(riverIndex_);
    if (mapId_ <= 0)
        Fail(MissingRiverEntry("map pictures'", mapIds_, mapIdList_.get()));
    else if (loaded != CBmpStrip::kOk)
        Fail(picture + " is missing");
    else if (const CBmpStrip& strip = map_.GetStrip();
             strip.GetWidth() < C3DRiverMap::kMinSide || strip.GetHeight() < C3DRiverMap::kMinSide)
        Fail(picture + " is " + std::to_string(strip.GetWidth()) + " x " + std::to_string(strip.GetHeight()) +
             " cells, fewer than 4 x 4");
    return status_ != kFailed;
}

void C3DScene::MakeRaftFigure()
{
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

void C3DScene::MakeLegendObjects()
{
    MakeRaftFigure();
    motion_.SetRaftFigure(raft_.get());
    map_.MakeLegendObjects(frame_, props_ ? props_->GetRoughness() : 0);
    if (overlayOn_)
        SetOverlay(true);
}

void C3DScene::SetOverlay(bool on)
{
    overlayOn_ = on;
    if (on && overlayImageId_ > 0 && !overlay_)
        overlay_ = LoadImage("RLES", 0, overlayImageId_, false, 1);
    map_.ShowOverlay(on ? overlay_.get() : nullptr);
}

void C3DScene::FreeLoaded()
{
    map_.Unload();
    panorama_.reset();
    panoramaTiled_ = false;
    map_.ShowOverlay(nullptr);
    overlay_.reset();
    motion_.SetRaftFigure(nullptr);
    raft_.reset();
    raftImage_.reset();
}

// The height grid and the ground models stay: the raft goes on from where it stood.
void C3DScene::Suspend()
{
    if (suspended_)
        return;
    FreeLoaded();
    suspended_ = true;
}

void C3DScene::Resume()
{
    if (!suspended_)
        return;
    if (props_)
        props_->Start();
    MakeLegendObjects();
    if (!marker_ && view_)
        marker_ = view_->MakeModel(kMarkerQuad, 1.0);
    const int32_t cameraRow = map_.GetCameraRow();
    map_.Reload(cameraRow > 1 ? cameraRow - C3DRiverMap::kWindowRows / 2 : 0);
    suspended_ = false;
}

void C3DScene::Release()
{
    FreeLoaded();
    if (props_)
        props_->StopNow();
    motion_.SetCourse(nullptr);
    props_.reset();
    mapIdList_.reset();
    heightIdList_.reset();
    sceneryIdList_.reset();
    sceneryList_.reset();
    marker_.reset();
    probe_.reset();
    tile_.reset();
    mesh_.reset();
    map_.Free();
}
