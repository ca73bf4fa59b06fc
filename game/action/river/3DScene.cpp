// The river scene's set-up and lifetime: the records it reads, suspending and resuming.
#include "game/action/river/3DScene.h"

#include "engine/framework/Message.h"
#include "engine/framework/Stopwatch.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/river/3DSceneParts.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"

namespace {

// Entries of the set-up record: the record of entry 0, the cursor record and the fine mesh.
constexpr int16_t kSetUpEntry0 = 0;
constexpr int16_t kCursorEntry = 1;

// Lines 1-12 of a river settings record are the lines a river cannot do without: the switch and
// the ground colour after them have their defaults, and the picked lines may be left out.
constexpr CSceneProp::Line kLastNeededLine = CSceneProp::kPanoramaLine;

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
    painter_.SetCourse(props_.get());
    sceneryList_ = OpenRecord(props_->GetSceneryListId());
    heightId_ = heightIdList_->GetNumber(riverIndex);

    motion_.SetUp(props_.get(), cursors_.get());
    restingMouse_ = CursorPos();

    if (!CheckMap(mapId_ > 0 ? map_.Load(mapId_) : int16_t{CBmpStrip::kMissing}) || !CheckSettings()) {
        map_.Free();
        return;
    }
    map_.Open(sceneryList_.get());
    if (!CheckScenery() || !CheckCursors()) {
        map_.Free();
        return;
    }

    suspended_ = deferred;
    if (!deferred) {
        MakeLegendObjects();
        painter_.MakeMarker();
    }
    steeringMode_ = 0;
    props_->PlaySound();
}

void C3DScene::ReloadSettings()
{
    painter_.DropPanorama();
    if (!props_)
        return;
    props_->Reset();
    props_->Load();
    painter_.SetCourse(props_.get());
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

std::string C3DScene::SettingsRecordName() const
{
    return "the river settings STR " + std::to_string(props_->GetPropRecordId()) + " of river " +
           std::to_string(riverIndex_);
}

// Without its settings record, with one that ends before the panorama picture, one that gives a
// number in words or one that names a scenery list, raft figure or panorama the river cannot use
// (3DSceneParts.h), a river would run without those parts (no scenery, no raft, the bare sky),
// end the game as it loads them, or run without the limits to raft by: it is no river.
bool C3DScene::CheckSettings()
{
    const int32_t id = props_->GetPropRecordId();
    const std::string record = SettingsRecordName();
    const int32_t lines = props_->GetNumberedLinesRead();
    if (id <= 0)
        Fail(MissingRiverEntry("river settings'", sceneryIds_, sceneryIdList_.get()));
    else if (!props_->IsLoaded())
        Fail(record + " are missing");
    else if (lines == 0)
        Fail(record + " are empty");
    else if (lines < kLastNeededLine)
        Fail(record + " end before " + CSceneProp::DescribeLine(static_cast<CSceneProp::Line>(lines + 1)) +
             " (line " + std::to_string(lines + 1) + ")");
    else if (const std::string unusable = UnusableSettingsLine(*props_); !unusable.empty())
        Fail(record + " " + unusable);
    return status_ != kFailed;
}

// A sprite the scenery list names for a value the map shows, without its sequence or cel table,
// would end the game as its element is made; one that is missing or damaged, or a line of the
// list that is no number, leaves that scenery out; a scenery record whose hardness reads below
// 0 takes damage off the raft as the raft strikes the object.
bool C3DScene::CheckScenery()
{
    if (const std::string unusable = UnusableScenery(*props_, map_, *sceneryList_); !unusable.empty())
        Fail(SettingsRecordName() + " name " + unusable);
    return status_ != kFailed;
}

// Without its cursors' record the raft's steering shows the plain arrow over every zone.
bool C3DScene::CheckCursors()
{
    if (const std::string unusable = UnusableCursors(*setUp_, kSetUpRecord, kCursorEntry); !unusable.empty())
        Fail(unusable);
    return status_ != kFailed;
}

// A map that is missing, does not read whole as a picture (cut short, it loads with banks and
// boulders lost) or is too small to hold a cell away from its edges is no river.
bool C3DScene::CheckMap(int16_t loaded)
{
    const std::string picture =
        "the map picture CBM " + std::to_string(mapId_) + " of river " + std::to_string(riverIndex_);
    if (!NamesMap())
        Fail(MissingRiverEntry("map pictures'", mapIds_, mapIdList_.get()));
    else if (const std::string unusable = UnusablePicture(mapId_); !unusable.empty())
        Fail(picture + " " + unusable);
    else if (loaded != CBmpStrip::kOk)
        Fail(picture + " does not read as a picture");
    else if (const CBmpStrip& strip = map_.GetStrip();
             strip.GetWidth() < C3DRiverMap::kMinSide || strip.GetHeight() < C3DRiverMap::kMinSide)
        Fail(picture + " is " + std::to_string(strip.GetWidth()) + " x " + std::to_string(strip.GetHeight()) +
             " cells, fewer than 4 x 4");
    return status_ != kFailed;
}

void C3DScene::MakeLegendObjects()
{
    painter_.MakeLegendObjects();
    motion_.SetRaftFigure(painter_.GetRaftFigure());
}

void C3DScene::FreeLoaded()
{
    map_.Unload();
    motion_.SetRaftFigure(nullptr);
    painter_.FreeImages();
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
    if (!painter_.GetMarker())
        painter_.MakeMarker();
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
    painter_.SetCourse(nullptr);
    props_.reset();
    mapIdList_.reset();
    heightIdList_.reset();
    sceneryIdList_.reset();
    sceneryList_.reset();
    painter_.FreeModels();
    map_.Free();
}
