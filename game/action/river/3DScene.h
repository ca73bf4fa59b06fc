#pragma once
// C3DScene: the river world the raft goes down. The river is a grid of 16-unit cells described
// by two 8-bit pictures, a legend-coded map and a height picture, which the scene's river map
// (C3DRiverMap) reads. The scene sets the map up from the river's records, builds its heights
// and places the camera at the start (3DSceneTerrain.cpp), and keeps the view's camera, the
// raft's eye, on the water. Its painter (C3DScenePainter) draws each frame: the sky or a
// panorama above the horizon, the ground colour below it, flat tiles for far cells, a finer mesh
// for near ones, scenery sprites and the raft figure. Each tick the owning module calls Step
// (3DSceneStep.cpp): the raft's motion (C3DRaftMotion) steers by the mouse over the view and
// moves the raft with the current, stopping it at rocks, banks and obstacles, the painter draws
// the frame, and the scene takes how the moves ended the run into its status. HandleKey hands
// the arrow and tuning keys to the scene's keys (C3DSceneKeys).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/framework/Rect.h"
#include "game/action/river/3DModel.h"
#include "game/action/river/3DRaftMotion.h"
#include "game/action/river/3DRiverMap.h"
#include "game/action/river/3DSceneKeys.h"
#include "game/action/river/3DScenePainter.h"

class CAnimFrame;
class CDibSect;
class CMessage;
class CRecReader;
class CSceneProp;
class CSceneSeqWnd;
class CStopwatch;
class C3DView;

class C3DScene {
public:
    // Status of the run.
    static constexpr int16_t kRunning = 0;
    static constexpr int16_t kFailed = 1;
    static constexpr int16_t kEndReached = C3DRaftMotion::kEndReached;
    static constexpr int16_t kHardHit = C3DRaftMotion::kHardHit;
    static constexpr int16_t kWornOut = C3DRaftMotion::kWornOut;

    static constexpr int32_t kSetUpRecord = 7998;
    static constexpr int16_t kMaxDetail = C3DScenePainter::kMaxDetail;
    static constexpr int16_t kFocal = 1435;
    static constexpr double kCameraHeight = 10;
    static constexpr int16_t kZoneCount = C3DRaftMotion::kZoneCount;

    // Links are not owned. The view is laid out over the bitmap and the rectangle when both
    // are given. The three ids name records ("STR") whose entry n is river n's map, height
    // picture and river settings record.
    C3DScene(const CRect& viewRect, CDibSect* bitmap, C3DView* view, CAnimFrame* frame, int32_t mapIds,
             int32_t heightIds, int32_t sceneryIds);
    ~C3DScene();
    C3DScene(const C3DScene&) = delete;
    C3DScene& operator=(const C3DScene&) = delete;

    // --- Set-up and lifetime (3DScene.cpp) ---
    // River riverIndex's map, legend and settings; with deferred the legend objects wait for
    // Resume.
    void SetUp(int32_t riverIndex, bool deferred);
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_; }
    void SetSteeringMode(int16_t mode) { steeringMode_ = mode; }
    // Drops the panorama and reads the river's settings again, with their ground colour.
    void ReloadSettings();

    // The map pictures' list names a map for the river set up.
    bool NamesMap() const { return mapId_ > 0; }

    // --- Terrain (3DSceneTerrain.cpp) ---
    // The map's heights, the camera at the start; status 1 when they cannot be made.
    void BuildTerrain();
    // The river map: its cells, legend and heights.
    const C3DRiverMap& GetMap() const { return map_; }
    C3DRiverMap& GetMap() { return map_; }

    // --- The picture: its painter's (C3DScenePainter), where the keys tune it ---
    // One frame, timed (3DSceneStep.cpp).
    void Draw();
    void SetOverlayImage(int32_t id) { painter_.SetOverlayImage(id); }
    void SetDetailLevel(int16_t level) { painter_.SetDetailLevel(level); }
    int16_t GetDetailLevel() const { return painter_.GetDetailLevel(); }
    bool IsSimpleGround() const { return painter_.IsSimpleGround(); }
    void PutCellObject(uint8_t value, int32_t column, int32_t row, double base)
    {
        painter_.PutCellObject(value, column, row, base);
    }
    const C3DModel* GetMarker() const { return painter_.GetMarker(); }
    int16_t GetHorizonRow() const { return painter_.GetHorizonRow(); }
    bool IsWireframe() const { return painter_.IsWireframe(); }
    double GetSceneryFactor() const { return painter_.GetSceneryFactor(); }
    uint8_t GetSkyColour() const { return painter_.GetSkyColour(); }
    uint8_t GetGroundColour() const { return painter_.GetGroundColour(); }
    CSceneSeqWnd* GetRaftFigure() const { return painter_.GetRaftFigure(); }

    // --- The step (3DSceneStep.cpp) ---
    // Steers and moves the raft, draws the frame and keeps the camera on the ground; the run's
    // status.
    int16_t Step();
    // Hands the message's key to the scene's keys; true when they took it.
    bool HandleKey(const CMessage& message);
    // The raft's motion: steering, speeds, moves, collisions and damage.
    const C3DRaftMotion& GetMotion() const { return motion_; }
    C3DRaftMotion& GetMotion() { return motion_; }

    // --- What the owning module and the tests read and set ---
    int16_t GetStatus() const { return status_; }
    // Why the river could not be set up or drawn (status 1): the record at fault and what it
    // lacks, such as "the map picture CBM 7100 of river 0 is missing"; empty while it could.
    const std::string& GetFailure() const { return failure_; }
    void SetStatus(int16_t status) { status_ = status; }
    double GetDamage() const { return motion_.GetDamage(); }
    double GetDistance() const { return motion_.GetDistance(); }
    // The legend entry of the value the raft last hit.
    const C3DSceneLegend& GetHitZone() const { return map_.GetLegend(motion_.GetHitValue()); }
    CSceneProp* GetCourseProps() const { return props_.get(); }
    // The map picture, whose bytes say what each cell is.
    CBmpStrip& GetZoneMap() { return map_.GetStrip(); }
    void SetCollisionValue(uint8_t value) { motion_.SetCollisionValue(value); }
    // Steering zone zone's rectangle in the view.
    const CRect& GetZone(int16_t zone) const { return motion_.GetZone(zone); }
    bool AreKeysEnabled() const { return keys_.AreEnabled(); }
    C3DView* GetView() const { return view_; }

private:
    // 3DScene.cpp
    // Status 1, with the reason (the first one given is kept).
    void Fail(const std::string& reason);
    // Status 1 when the river's settings record is not named, not in the data, ends before its
    // panorama picture (line 12), gives a number in words or names a scenery list, raft figure or
    // panorama that is missing, empty or does not read as its kind (3DSceneParts.h); true when it
    // was read whole.
    bool CheckSettings();
    // "the river settings STR 7020 of river 0".
    std::string SettingsRecordName() const;
    // Status 1 when the scenery list gives a value the map shows a line that is no number or a
    // sprite the scene cannot use, or a scenery value a record whose numbers will not do
    // (3DSceneParts.h); true when all of it will do. After the legend is built.
    bool CheckScenery();
    // Status 1 when entry 1 of the set-up record names no cursors' record the data holds
    // (3DSceneParts.h); true when it names one.
    bool CheckCursors();
    // Status 1 when the map id, the map as loaded or its size is no river; true when the map
    // is usable.
    bool CheckMap(int16_t loaded);
    // What the river's entry of one of the id lists fails to name: "the map pictures' list STR
    // 7010 names none for river 3", or that the list is missing.
    std::string MissingRiverEntry(const char* what, int32_t listId, const CRecReader* list) const;
    void Release();
    void FreeLoaded();
    // The painter's raft figure, the legend's objects and the overlay when it is on; the raft's
    // motion plays its hits on that figure.
    void MakeLegendObjects();
    // 3DSceneTerrain.cpp
    void PlaceCameraAtStart();
    // 3DSceneStep.cpp
    // The mouse point from the frame's window, when the frame has one.
    std::optional<CPoint> CursorPos() const;
    // The mouse point the raft steers by: none while the mouse still rests where it was when the
    // run was set up (where the player clicked to start it, often over a lower zone, which
    // would back the raft onto the bank before the player has done anything).
    void ReadMouse();
    void TrackGround();

    // Links.
    CRect viewRect_;
    CDibSect* bitmap_;
    C3DView* view_;
    CAnimFrame* frame_;
    // Resources.
    int32_t mapIds_;
    int32_t heightIds_;
    int32_t sceneryIds_;
    std::unique_ptr<CRecReader> setUp_;
    // The steering zones' cursors.
    std::unique_ptr<CRecReader> cursors_;
    // The record that entry 0 of the set-up record names, read at set-up; nothing reads it yet.
    std::unique_ptr<CRecReader> entry0_;
    std::unique_ptr<CRecReader> mapIdList_;
    std::unique_ptr<CRecReader> heightIdList_;
    std::unique_ptr<CRecReader> sceneryIdList_;
    std::unique_ptr<CRecReader> sceneryList_;
    std::unique_ptr<CSceneProp> props_;
    int32_t riverIndex_ = -1;
    int32_t mapId_ = -1;
    int32_t heightId_ = -1;
    C3DRiverMap map_;
    // The ground's height under the camera.
    double groundHeight_ = 0;
    // Where the mouse rested when the run was set up, until it moves.
    std::optional<CPoint> restingMouse_;
    // Drawing. Built from the view rectangle, the view, the frame and the map, declared (and so
    // built) above it.
    C3DScenePainter painter_{viewRect_, view_, frame_, map_};
    // Timing.
    // The clock the frames are timed by (below); nothing reads their times yet.
    std::unique_ptr<CStopwatch> stopwatch_;
    // The tick at which the last step ended, after its frame; nothing reads it yet.
    uint32_t lastDrawEnd_ = 0;
    // How many ticks the last frame took to draw; nothing reads it yet.
    uint32_t drawTime_ = 0;
    // The run.
    int16_t status_ = kRunning;
    std::string failure_;
    bool suspended_ = false;
    bool terrainBuilt_ = false;
    // The stepping switch: Step does nothing while it is off; nothing turns it off yet.
    bool active_ = true;
    // 0: steering by the zones; else turning only.
    int16_t steeringMode_ = 0;
    // Built from the members above it (the view rectangle, the view, the map, the frame and the
    // painter's scenery factor), which are built first only because they are declared first:
    // their order matters.
    C3DRaftMotion motion_{viewRect_, view_, map_, frame_, painter_.GetSceneryFactor()};
    // Built from the scene and its painter, above it.
    C3DSceneKeys keys_{*this, painter_};
};
