#pragma once
// C3DRaftMotion: how the raft moves down the river map, the view's camera being its eye. Each
// step it steers (3DRaftMotionSteer.cpp): by the nine zones of the view under the mouse (or an
// arrow key's zone), which speed it up, slow it down and turn it within its turning window, or
// in the turn-only mode by the mouse's side of the view; the zone's cursor shows. Then it moves
// sideways and forward and the current of the cell under it pushes it (3DRaftMotion.cpp): a
// move into a cell the raft may not enter is a collision, whose impact and the cell's hardness
// give damage, a bob of the camera and the raft figure's hit animation. An object standing in
// water stops the raft where the view draws it at the raft's bow: its picture meets the raft's
// figure (over the bottom of the view) from above; beside it, in its cell, the raft goes on. A
// hard hit, too much damage or the end cell end the run: the scene takes that outcome after the
// step.
#include <array>
#include <cstdint>

#include "engine/framework/Rect.h"
#include "game/action/river/3DModel.h"
#include "game/action/river/3DRiverMap.h"

class C3DView;
class CAnimFrame;
class CRecReader;
class CSceneProp;
class CSceneSeqWnd;

class C3DRaftMotion {
public:
    // How a move ended the run (the scene's status values).
    static constexpr int16_t kRunning = 0;
    static constexpr int16_t kEndReached = 3;
    static constexpr int16_t kHardHit = 4;
    static constexpr int16_t kWornOut = 5;

    static constexpr double kForwardMax = 8.2;
    static constexpr double kReverseMin = -8.0;
    static constexpr double kSidewaysMax = 4.1;
    static constexpr int16_t kTurnWindow = 44;
    static constexpr int16_t kZoneCount = 9;
    static constexpr int16_t kNoZone = -1;
    // The zones the arrow keys ask for, of the nine numbered in rows of three from the view's top
    // left: ahead, turning left, turning right (two zones that cover no part of the view, so that
    // only the keys reach them) and back.
    static constexpr int16_t kZoneAhead = 1;
    static constexpr int16_t kZoneTurnLeft = 3;
    static constexpr int16_t kZoneTurnRight = 5;
    static constexpr int16_t kZoneBack = 7;
    // Collision states.
    static constexpr int16_t kCollideReady = 1;
    static constexpr int16_t kJustCollided = 5;

    // How wide the raft is, in world units, where no figure shows its bow (an object standing
    // in water behind the camera, or a river without a raft figure): as wide as the figure is
    // drawn some 24 to 32 units before the camera, where the probe strikes what lies ahead.
    static constexpr double kRaftWidth = 2;
    // How many cells around the raft an object standing in water is looked for at its bow. The
    // sample's figure, its top 164 rows below the view's middle, has an object's foot at its top
    // row some 4.5 times as far ahead as the foot lies below the eye (14 units in open water):
    // 8 cells reach 128 units.
    static constexpr int32_t kBowCells = 8;

    // Links are not owned: the zones lie over the view rectangle, the camera is the view's, the
    // cells are the map's, the cursor is the frame's and the scenery factor (how tall and wide
    // the scene draws its objects) is the scene painter's.
    C3DRaftMotion(const CRect& viewRect, C3DView* view, const C3DRiverMap& map, CAnimFrame* frame,
                  const double& sceneryFactor);
    C3DRaftMotion(const C3DRaftMotion&) = delete;
    C3DRaftMotion& operator=(const C3DRaftMotion&) = delete;

    // At rest with the speed limits and zones of a new river, whose settings (moving allowed,
    // roughness, pass-through, damage limit) and cursor record the motion reads from now on.
    void SetUp(CSceneProp* props, const CRecReader* cursors);
    // The river's settings are gone (null).
    void SetCourse(CSceneProp* props) { props_ = props; }
    // The raft figure that plays the hit animations; null while there is none.
    void SetRaftFigure(CSceneSeqWnd* figure) { raft_ = figure; }
    // The raft stands at the camera's start facing heading, with its turning window around it.
    void PlaceAt(const C3DPoint& camera, int16_t heading);

    // --- Steering (3DRaftMotionSteer.cpp) ---
    // One step's steering by the zones (turnOnly false) or the turn-only mode; the requested
    // zone is used up.
    void Steer(bool turnOnly);
    void LayoutZones();
    // zone kNoZone: the zone under the mouse, whose cursor shows.
    void SteerZones(int16_t zone);
    void SteerTurnOnly();
    void SetTurningWindow(int16_t heading);
    // The zone to steer by in the next step, in place of the mouse's.
    void RequestZone(int16_t zone) { requestedZone_ = zone; }
    // The forward zone reaches down to the middle of the view, or back to its quarter.
    void ToggleWideForward();

    // --- Moves (3DRaftMotion.cpp) ---
    // The current of the camera's cell pushes the raft.
    void Drift();
    // Moves the camera to target unless the probe's cell stops it; true when bounced off an
    // obstacle.
    bool TryMove(const C3DPoint& target, const C3DPoint& probe);
    // A collision with the cell's value at the impact; true when it stopped the raft.
    bool Collide(uint8_t value, double impact, int32_t column, int32_t row);

    // How the moves since the last call ended the run: kRunning while they did not; the last
    // ending reached otherwise. TakeOutcome clears it.
    int16_t GetOutcome() const { return outcome_; }
    int16_t TakeOutcome();

    // Where the mouse is, in the window's coordinates.
    void SetMousePoint(const CPoint& point) { mouse_ = point; }
    const CPoint& GetMousePoint() const { return mouse_; }
    const CRect& GetZone(int16_t zone) const { return zones_[static_cast<size_t>(zone)]; }
    double GetForwardSpeed() const { return forward_; }
    double GetSidewaysSpeed() const { return sideways_; }
    void SetSpeeds(double forward, double sideways)
    {
        forward_ = forward;
        sideways_ = sideways;
    }
    int16_t GetHeading() const { return heading_; }
    bool IsHeadingAllowed(int16_t heading) const { return turning_[static_cast<size_t>(heading)] != 0; }
    int16_t GetCollisionState() const { return collisionState_; }
    void SetCollisionState(int16_t state) { collisionState_ = state; }
    double GetDamage() const { return damage_; }
    double GetDistance() const { return distance_; }
    // The run's values as a test scripts them.
    void SetRunValues(double damage, double distance)
    {
        damage_ = damage;
        distance_ = distance;
    }
    uint8_t GetHitValue() const { return hitValue_; }
    // The cell of the last collision.
    const C3DRiverMap::Cell& GetCollisionCell() const { return collisionCell_; }
    void SetCollisionValue(uint8_t value) { collisionValue_ = value; }
    // The camera's height above the ground after a hit.
    double GetBob() const { return bob_; }
    bool IsHeld() const { return held_; }
    const C3DPoint& GetLastValid() const { return lastValid_; }
    // The cursor id the steering last set (-1 before any).
    int32_t GetLastCursor() const { return lastCursor_; }

private:
    // 3DRaftMotionSteer.cpp
    void ApplyTurn(int16_t delta);
    void SetCursorEntry(int16_t entry);
    void MoveAlong(int16_t angle, double speed);
    int16_t ZoneAtMouse() const;
    // 3DRaftMotion.cpp
    void MoveTo(const C3DPoint& target);
    // The cell shows water round an object standing in it, and the raft, at target, does not
    // strike it there: an object ahead strikes only at the bow (ObjectAtBow); one behind the
    // camera, or with no raft figure drawn, where the raft's side reaches its picture across the
    // view's heading.
    bool PassesBeside(uint8_t value, int32_t column, int32_t row, const C3DPoint& target) const;
    // The nearest object standing in water that the view, with its camera at target, draws at
    // the raft's bow (the object lies ahead, its picture's columns meet the raft figure's and its
    // foot is drawn on or below the figure's top row), unless the view draws it there already
    // and the move to target does not bring it nearer. Its cell in `hit`.
    bool ObjectAtBow(const C3DPoint& target, C3DRiverMap::Cell& hit) const;
    // How far ahead of target, along the view's heading, the object of cell (column, row)
    // stands when the view draws it at the bow; 0 when it does not. The figure must be there
    // (ShowsBow).
    double BowDistance(const C3DSceneLegend& e, int32_t column, int32_t row, const C3DPoint& target) const;
    // The raft's figure is drawn over the view: it shows where the bow is.
    bool ShowsBow() const;
    // The object's distance from target along the view's heading and across it (to the right).
    void AlongAndAcross(const C3DPoint& object, const C3DPoint& target, double& along, double& across) const;
    uint8_t RockTest(int32_t column, int32_t row) const;
    // How far along a move of this length (negative: backward) the probe looks: the cell there
    // decides whether the raft may go.
    static double ProbeDistance(double move);

    // Links.
    CRect viewRect_;
    C3DView* view_;
    const C3DRiverMap& map_;
    CAnimFrame* frame_;
    const double& sceneryFactor_;
    CSceneProp* props_ = nullptr;
    const CRecReader* cursors_ = nullptr;
    CSceneSeqWnd* raft_ = nullptr;
    // Steering.
    int16_t requestedZone_ = kNoZone;
    CPoint mouse_{-1, -1};
    std::array<CRect, kZoneCount> zones_{};
    bool wideForward_ = false;
    double forward_ = 0;
    double sideways_ = 0;
    double forwardMax_ = kForwardMax;
    double reverseMin_ = kReverseMin;
    double sidewaysMax_ = kSidewaysMax;
    int16_t heading_ = 0;
    std::array<uint8_t, 360> turning_{};
    int32_t lastCursor_ = -1;
    // Moves and collisions.
    double drift_[3] = {0, 0, 0};
    C3DPoint lastValid_;
    bool held_ = false;
    bool bounced_ = false;
    int16_t collisionState_ = 0;
    double damage_ = 0;
    uint8_t hitValue_ = 0;
    C3DRiverMap::Cell collisionCell_{0, 0};
    uint8_t collisionValue_ = 0;
    double bob_ = 0;
    double distance_ = 0;
    int16_t outcome_ = kRunning;
};
