// The raft's moves: the current's push, what a cell lets the raft into, and collisions with
// their damage, bob and endings.
#include "game/action/river/3DRaftMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/Util.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

namespace {

// The current's push per tick (x, z) by current code.
constexpr double kCurrents[C3DSceneLegend::kCurrentCodes][2] = {
    {0, 0},  {0, -2},  {-1.5, -1.5}, {-2, 0}, {-1.5, 1.5}, {0, 2}, {1.5, 1.5}, {2, 0},  {1.5, -1.5},
    {0, -4}, {-3, -3}, {-4, 0},      {-3, 3}, {0, 4},      {3, 3}, {4, 0},     {3, -3},
};
// Rivers rougher than this push twice as hard.
constexpr int16_t kCalmRoughness = 2;
// How much further than the move the probe looks.
constexpr double kProbeAhead = 16;
// A move into an obstacle counts as this hard.
constexpr double kObstacleImpact = 20;
// The hardest impact a move counts.
constexpr double kMaxImpact = 50;
// Impacts up to this stop the raft without damage.
constexpr double kGentleImpact = 5;
// Damage above this is a hard hit.
constexpr double kHardHitDamage = 15;
// How far the rock test looks for the scenery that shows the rock.
constexpr int32_t kRockReach = 6;
// A move brings an object at the raft's bow nearer when it shortens the distance ahead by more
// than this: a move across the heading, whose right angle the angle tables round, keeps it.
constexpr double kNearer = 0.01;
// The raft figure's animations for a hit ahead of it and behind it.
constexpr int16_t kRaftHitAhead = 2;
constexpr int16_t kRaftHitBehind = 1;

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

} // namespace

C3DRaftMotion::C3DRaftMotion(const CRect& viewRect, C3DView* view, const C3DRiverMap& map, CAnimFrame* frame,
                             const double& sceneryFactor)
    : viewRect_(viewRect), view_(view), map_(map), frame_(frame), sceneryFactor_(sceneryFactor)
{
}

void C3DRaftMotion::SetUp(CSceneProp* props, const CRecReader* cursors)
{
    props_ = props;
    cursors_ = cursors;
    forward_ = sideways_ = 0;
    drift_[0] = drift_[1] = drift_[2] = 0;
    forwardMax_ = kForwardMax;
    reverseMin_ = kReverseMin;
    sidewaysMax_ = kSidewaysMax;
    LayoutZones();
}

void C3DRaftMotion::PlaceAt(const C3DPoint& camera, int16_t heading)
{
    lastValid_ = camera;
    heading_ = heading;
    SetTurningWindow(heading_);
    bob_ = 0;
}

double C3DRaftMotion::ProbeDistance(double move)
{
    return move < 0 ? move - kProbeAhead : move + kProbeAhead;
}

int16_t C3DRaftMotion::TakeOutcome()
{
    const int16_t outcome = outcome_;
    outcome_ = kRunning;
    return outcome;
}

void C3DRaftMotion::Drift()
{
    drift_[0] = drift_[1] = drift_[2] = 0;
    const C3DPoint& camera = view_->GetPosition();
    const C3DSceneLegend& e =
        map_.GetLegend(map_.CellValue(C3DRiverMap::ColumnOf(camera.x), C3DRiverMap::RowOf(camera.z)));
    if (e.kind != C3DSceneLegend::kWater || e.current < 0 || e.current >= C3DSceneLegend::kCurrentCodes)
        return;
    double dx = kCurrents[e.current][0];
    double dz = kCurrents[e.current][1];
    if (dx == 0 && dz == 0)
        return;
    if (props_ && props_->GetRoughness() > kCalmRoughness) {
        dx *= 2;
        dz *= 2;
    }
    drift_[0] = dx;
    drift_[2] = dz;
    distance_ += std::fabs(dx) + std::fabs(dz);
    C3DPoint target = camera;
    target.x += dx;
    target.z += dz;
    C3DPoint probe = camera;
    probe.x += ProbeDistance(dx);
    probe.z += ProbeDistance(dz);
    TryMove(target, probe);
}

void C3DRaftMotion::MoveTo(const C3DPoint& target)
{
    C3DPoint position = view_->GetPosition();
    position.x = target.x;
    position.z = target.z;
    view_->SetPosition(position);
    lastValid_ = position;
}

bool C3DRaftMotion::TryMove(const C3DPoint& target, const C3DPoint& probe)
{
    const int32_t column = C3DRiverMap::ColumnOf(probe.x);
    const int32_t row = C3DRiverMap::RowOf(probe.z);
    const uint8_t v = map_.CellValue(column, row);
    const int32_t kind = map_.GetLegend(v).kind;
    if (kind == C3DSceneLegend::kObstacle) {
        bounced_ = true;
        Collide(v, kObstacleImpact, column, row);
        return bounced_;
    }
    const double impact = std::min(std::hypot(target.x - lastValid_.x, target.z - lastValid_.z), kMaxImpact);
    // An object standing in water strikes the raft where the player sees it at the bow, and is
    // drawn narrower than its cell: beside it the raft goes on, as over water without a current.
    if (C3DRiverMap::Cell at{}; ObjectAtBow(target, at)) {
        Collide(map_.CellValue(at.column, at.row), impact, at.column, at.row);
        return bounced_;
    }
    if (PassesBeside(v, column, row, target)) {
        MoveTo(target);
        held_ = false;
        return bounced_;
    }
    const bool passThrough = props_ && props_->GetPassThrough();
    if (!passThrough) {
        if (kind == C3DSceneLegend::kWater || kind == C3DSceneLegend::kStart) {
            MoveTo(target);
            held_ = false;
        } else {
            Collide(v, impact, column, row);
        }
    } else if (kind == C3DSceneLegend::kRock || kind == C3DSceneLegend::kScenery) {
        Collide(v, impact, column, row);
    } else {
        MoveTo(target);
        held_ = kind == C3DSceneLegend::kUnlisted;
    }
    if (kind == C3DSceneLegend::kEnd) {
        MoveTo(target);
        if (props_)
            props_->SetMovingAllowed(0);
        outcome_ = kEndReached;
    }
    return bounced_;
}

void C3DRaftMotion::AlongAndAcross(const C3DPoint& object, const C3DPoint& target, double& along,
                                   double& across) const
{
    int16_t pitch = 0, heading = 0, roll = 0;
    view_->GetAngles(pitch, heading, roll);
    // Along the direction (sin h, cos h), and across it, that direction turned a right angle:
    // the camera's z and x.
    const double dx = object.x - target.x;
    const double dz = object.z - target.z;
    along = dx * view_->Sine(heading) + dz * view_->Cosine(heading);
    across = dx * view_->Cosine(heading) - dz * view_->Sine(heading);
}

bool C3DRaftMotion::PassesBeside(uint8_t value, int32_t column, int32_t row, const C3DPoint& target) const
{
    const C3DSceneLegend& e = map_.GetLegend(value);
    if (!e.StandsInWater())
        return false;
    double along = 0, across = 0;
    AlongAndAcross(e.StandingPoint(column, row), target, along, across);
    if (along > 0 && ShowsBow())
        return true;
    return std::fabs(across) > (e.DrawnWidth(sceneryFactor_, view_->GetVerticalScale()) + kRaftWidth) / 2;
}

bool C3DRaftMotion::ShowsBow() const { return raft_ && view_->GetFrameBuffer(); }

bool C3DRaftMotion::ObjectAtBow(const C3DPoint& target, C3DRiverMap::Cell& hit) const
{
    if (!ShowsBow())
        return false;
    const C3DPoint& camera = view_->GetPosition();
    double nearest = 0;
    const int32_t column = C3DRiverMap::ColumnOf(target.x);
    const int32_t row = C3DRiverMap::RowOf(target.z);
    for (int32_t r = row - kBowCells; r <= row + kBowCells; ++r) {
        for (int32_t c = column - kBowCells; c <= column + kBowCells; ++c) {
            const C3DSceneLegend& e = map_.GetLegend(map_.CellValue(c, r));
            if (!e.StandsInWater())
                continue;
            const double along = BowDistance(e, c, r, target);
            if (along <= 0 || (nearest > 0 && along >= nearest))
                continue;
            // Held against the object, the raft may slide along it or back away from it: only
            // a move that brings it nearer strikes it again.
            if (const double now = BowDistance(e, c, r, camera); now > 0 && along > now - kNearer)
                continue;
            nearest = along;
            hit = {c, r};
        }
    }
    return nearest > 0;
}

double C3DRaftMotion::BowDistance(const C3DSceneLegend& e, int32_t column, int32_t row,
                                  const C3DPoint& target) const
{
    double along = 0, across = 0;
    AlongAndAcross(e.StandingPoint(column, row), target, along, across);
    if (along <= 0)
        return 0;
    // The object's picture on the screen as the view projects it: pixels per world unit at its
    // depth, its middle column, half its width and its foot's row (the eye at the camera's
    // height, which the step keeps until the frame is drawn).
    const double scale = view_->GetFocal() / along;
    const double vertical = view_->GetVerticalScale();
    const C3DFrameBuffer& fb = *view_->GetFrameBuffer();
    const double middle = fb.centreX + across * scale;
    const double halfWidth = e.DrawnWidth(sceneryFactor_, vertical) * scale / 2;
    const double footBelowEye =
        view_->GetPosition().y - e.FootHeight(map_.CellCentreHeight(column, row), sceneryFactor_);
    const double foot = fb.centreY + vertical * scale * footBelowEye;
    const CRect& figure = raft_->GetDrawnRect();
    const bool meets = middle - halfWidth < figure.GetRight() && middle + halfWidth > figure.GetLeft() &&
                       foot >= figure.GetTop();
    return meets ? along : 0;
}

uint8_t C3DRaftMotion::RockTest(int32_t column, int32_t row) const
{
    const C3DPoint& camera = view_->GetPosition();
    const int32_t dc = Sign(column - C3DRiverMap::ColumnOf(camera.x));
    const int32_t dr = Sign(row - C3DRiverMap::RowOf(camera.z));
    const auto scan = [&](int32_t sc, int32_t sr) -> uint8_t {
        for (int32_t k = 1; k <= kRockReach; ++k)
            if (const uint8_t v = map_.CellValue(column + k * sc, row + k * sr);
                map_.GetLegend(v).kind == C3DSceneLegend::kScenery)
                return v;
        return 0;
    };
    if (dc == 0 && dr == 0)
        return 0;
    uint8_t found = scan(dc, dr);
    // A diagonal hit also looks along each direction alone.
    if (!found && dc != 0 && dr != 0)
        found = scan(dc, 0);
    if (!found && dc != 0 && dr != 0)
        found = scan(0, dr);
    return found;
}

bool C3DRaftMotion::Collide(uint8_t value, double impact, int32_t column, int32_t row)
{
    const C3DPoint& camera = view_->GetPosition();
    const int32_t cameraColumn = C3DRiverMap::ColumnOf(camera.x);
    const int32_t cameraRow = C3DRiverMap::RowOf(camera.z);
    collisionCell_ = {column, row};
    if (collisionState_ == kJustCollided) {
        if (column != cameraColumn || row != cameraRow)
            collisionState_ = kCollideReady;
        return false;
    }
    if (impact <= kGentleImpact) {
        bob_ = 0;
    } else {
        const C3DSceneLegend& e = map_.GetLegend(value);
        int16_t hardness = e.hardness;
        uint8_t hit = value;
        if (e.kind == C3DSceneLegend::kRock) {
            hit = RockTest(column, row);
            hardness = hit != 0 ? map_.GetLegend(hit).hardness : C3DSceneLegend::kDefaultHardness;
        }
        if (value == 0)
            hardness = C3DSceneLegend::kDefaultHardness;
        hitValue_ = hit;
        const double damage = hardness * impact;
        if (damage > kHardHitDamage) {
            if (collisionState_ == kCollideReady && raft_)
                raft_->SetAnimation(row < cameraRow ? kRaftHitAhead : kRaftHitBehind);
            outcome_ = kHardHit;
        }
        if (hardness != 0) {
            if (bob_ == 0) {
                const auto n = static_cast<int32_t>(std::trunc(impact * 10));
                bob_ = CUtil::Random(-n, n) / 20.0;
            } else {
                bob_ = 0;
            }
        }
        damage_ += damage;
        collisionState_ = kJustCollided;
        if (props_ && props_->GetDamageLimit() > 0 && damage_ > props_->GetDamageLimit()) {
            props_->SetMovingAllowed(0);
            outcome_ = kWornOut;
        }
    }
    forward_ = sideways_ = 0;
    return true;
}
