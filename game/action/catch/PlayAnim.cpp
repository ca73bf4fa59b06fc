/*
 * Steers one catch creature a step per call. MoveToward measures the way to the goal and picks
 * move flags and an orientation; NextDirection turns the facing one step through the turn table;
 * ShowDirection asks AnimationFor for the animation and starts a pause when it changes; Animate
 * then moves by the due frame's steps plus the side flags, scaled by the speed class. direction_,
 * shown_ and pauseCount_ carry a turn from one call to the next, so AnimationFor must run before
 * direction_ is stored. CPlayAnimFrm differs only in how it numbers animations, and PickWeight
 * separately sets what the creature is worth.
 */
#include "game/action/catch/PlayAnim.h"

#include <cstdlib>

#include "engine/controls/anim/Sequence.h"
#include "engine/framework/Util.h"
#include "engine/graphics/RleImgSet.h"
#include "engine/graphics/RleStretchDraw.h"
#include "engine/resources/LibMgr.h"
#include "game/action/catch/PlayPhase.h"

namespace {

// kTurns[current - 1][wanted - 1].
constexpr int16_t kTurns[8][8] = {
    {255, 2, 2, 2, 2, 8, 8, 8}, {1, 255, 3, 3, 3, 3, 1, 1}, {2, 2, 255, 4, 4, 4, 4, 2},
    {3, 3, 3, 255, 5, 5, 5, 5}, {6, 4, 4, 4, 255, 6, 6, 6}, {7, 7, 5, 5, 5, 255, 7, 7},
    {8, 8, 8, 6, 6, 6, 255, 8}, {1, 1, 1, 1, 7, 7, 7, 255},
};

// 0 is the facing left by slowing near the goal and 255 is kFacing; both fail this test and make
// the callers fall back.
bool IsDirection(int16_t d) { return d >= 1 && d <= 8; }

// A step scaled by the speed class: 1 (and any class without a speed) none, 2 half, 3 as
// is, 4 double, 5 four times.
int16_t Scaled(int32_t step, int32_t speedClass)
{
    // Classes 0 (landed) and 1 give no movement at all, so a landed creature's frames no longer
    // move it; halving shifts right, so a step of 5 becomes 2.
    switch (speedClass) {
    case 2: return static_cast<int16_t>(step >> 1);
    case 3: return static_cast<int16_t>(step);
    case 4: return static_cast<int16_t>(step * 2);
    case 5: return static_cast<int16_t>(step * 4);
    default: return 0;
    }
}

// Points on the edges count as outside, so a creature standing exactly on its home edge already
// leaves the fast class.
bool StrictlyInside(const CRect& r, int32_t h, int32_t v)
{
    return h > r.GetLeft() && h < r.GetRight() && v > r.GetTop() && v < r.GetBottom();
}

} // namespace

// The first facing is random, and home_ starts as the drawn rectangle the base has just set, so a
// fast creature swims straight on until it leaves where it appeared, unless SetHome moves its
// home.
CPlayAnim::CPlayAnim(int32_t id, const CPoint& point, CFrame* animator, CImgSet* images, int32_t sequenceId,
                     const CRect& clip, const CPlaySpecies* species)
    : CSeqWnd(id, point, animator, images, sequenceId, CLibMgr::kAllLibraries, CLibMgr::kAllLibraries, false),
      direction_(static_cast<int16_t>(CUtil::Random(1, 8))), home_(GetDrawnRect()), species_(species),
      clip_(clip)
{
}

int16_t CPlayAnim::Turn(int16_t current, int16_t wanted)
{
    // A wanted 0, which NextDirection leaves when no flag pair matches, ends here as kFacing, so
    // the facing and the shown animation stay.
    if (!IsDirection(current) || !IsDirection(wanted))
        return kFacing;
    // The table turns one eighth at a time by the shorter way: from 1 toward 3 it gives 2, toward
    // 6 it gives 8; for the opposite direction it turns clockwise, so 1 toward 5 gives 2.
    return kTurns[current - 1][wanted - 1];
}

int16_t CPlayAnim::GetDrawMode() const { return ModulePhaseOf(GetAnimator()); }

void CPlayAnim::DrawContent(CDrawEnv* env, const CRect&)
{
    // Only RLE cels are drawn, as the stretched draw needs them.
    if (!IsShown() || GetDrawMode() != kModuleDrawPhase || !dynamic_cast<CRleImgSet*>(GetImages()))
        return;
    // An empty clip given to the constructor means the drawn rectangle itself.
    const CRect rect = clip_ == CRect() ? GetDrawnRect() : clip_;
    void* data = GetAnimator() ? GetAnimator()->GetAltDrawData() : nullptr;
    DrawCel(env, DrawRleStretched, &rect, data, true);
    Update();
}

int16_t CPlayAnim::NextDirection(uint16_t flags, int16_t orientation) const
{
    // Without a valid facing the direction comes straight from the up, right, down and left flags,
    // with no turning: up and right give 2, left alone 7; no flags or an impossible pair give 5.
    if (!IsDirection(direction_)) {
        switch (flags & 0x0F) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 2;
        case 4: return 5;
        case 6: return 4;
        case 8: return 7;
        case 9: return 8;
        case 12: return 6;
        default: return 5;
        }
    }
    // Vertical and horizontal ways look at one flag only; a diagonal needs a matching pair,
    // up-right checked first. Example: dx 100, dy -30 is diagonal since 4 × 30 = 120 > 100, flags
    // up and right, so 2 is wanted.
    int16_t wanted = 0;
    if (orientation == kVertical)
        wanted = (flags & kUp) ? 1 : 5;
    else if (orientation == kHorizontal)
        wanted = (flags & kRight) ? 3 : 7;
    else if ((flags & (kUp | kRight)) == (kUp | kRight))
        wanted = 2;
    else if ((flags & (kRight | kDown)) == (kRight | kDown))
        wanted = 4;
    else if ((flags & (kUp | kLeft)) == (kUp | kLeft))
        wanted = 8;
    else if ((flags & (kDown | kLeft)) == (kDown | kLeft))
        wanted = 6;
    // Only one step is taken toward the wanted facing, so a wide turn spreads over several moves,
    // each able to start a pause.
    return Turn(direction_, wanted);
}

int16_t CPlayAnim::AnimationFor(int16_t direction)
{
    switch (direction) {
    // 0 selects animation 0 here, where CPlayAnimFrm keeps the shown one.
    case 0: return 0;
    case 1:
    case 5: return direction;
    case 2:
    case 3:
    case 4: SetFlipped(false); return direction;
    case 6:
    case 7:
    // 6, 7 and 8 reuse the animations of 4, 3 and 2 mirrored: 10 - 7 = 3.
    case 8: SetFlipped(true); return static_cast<int16_t>(10 - direction);
    default: return kFacing;
    }
}

int16_t CPlayAnimFrm::AnimationFor(int16_t direction)
{
    if (!IsDirection(direction))
        return kFacing;
    SetFlipped(false);
    const int16_t previous = PreviousDirection();
    // previous is the facing still held, as ShowDirection asks before it stores the new one; 8 to
    // 1 wraps round as clockwise.
    const bool clockwise = direction == previous + 1 || (direction == 1 && previous == 8);
    // Clockwise turns use animations 0-7 (into 3 from 2 gives 2); all others use 8-15 (into 2 from
    // 3 gives 15, into 1 gives 8).
    if (clockwise)
        return static_cast<int16_t>(direction - 1);
    return direction == 1 ? 8 : static_cast<int16_t>(17 - direction);
}

void CPlayAnim::ShowDirection(int16_t next)
{
    const int16_t animation = AnimationFor(next);
    if (animation == kFacing)
        return;
    // A new facing that keeps the same animation updates direction_ without a pause.
    if (animation != shown_) {
        SetAnimation(animation);
        shown_ = animation;
        pauseCount_ = pauseLength_;
    }
    direction_ = next;
}

uint16_t CPlayAnim::SideFlags(uint16_t flags) const
{
    // Depth flags always stay; a creature facing right or left keeps its up and down flags, one
    // facing up or down its left and right flags, a diagonal none. Example: facing 3 with the goal
    // up-right keeps kUp, so it drifts 2 pixels up a frame besides its frame steps.
    const uint16_t depth = flags & (kDeeper | kShallower);
    switch (direction_) {
    case 3:
    case 7: return static_cast<uint16_t>(depth | (flags & (kUp | kDown)));
    case 1:
    case 5: return static_cast<uint16_t>(depth | (flags & (kLeft | kRight)));
    case 2:
    case 4:
    case 6:
    case 8: return depth;
    default: return flags;
    }
}

void CPlayAnim::MoveToward(int16_t x, int16_t y, int16_t z)
{
    const int32_t dx = x - GetH();
    const int32_t dy = y - GetV();
    int32_t dz = z - GetZ();
    // Above cruise the creature swims on its frame steps without steering while strictly inside
    // home_; once outside it drops to cruising and stays there.
    if (speedClass_ > kCruise) {
        if (StrictlyInside(home_, GetH(), GetV())) {
            Animate(true, 0);
            return;
        }
        speedClass_ = kCruise;
    }
    // During a turn pause the frame steps still move it, but no new direction is chosen.
    if (pauseCount_ > 0) {
        Animate(true, 0);
        --pauseCount_;
        return;
    }
    uint16_t flags = 0;
    int16_t next = 0;
    // Near the goal the class turns slow and both flags and next stay 0, so CPlayAnim takes facing
    // 0 and later picks its direction straight from the flags.
    if (std::abs(dy) < kNearDown && std::abs(dx) < nearRange_ && std::abs(dz) < nearRange_) {
        speedClass_ = kSlow;
    } else {
        int16_t orientation = kDiagonal;
        if (4 * std::abs(dx) < std::abs(dy))
            orientation = kVertical;
        else if (4 * std::abs(dy) < std::abs(dx))
            orientation = kHorizontal;
        // The goal depth is kept between floor and ceiling: at Z 80 with ceiling 75 and goal 90,
        // dz becomes -6 and the creature rises; only dz's sign is used, as a flag.
        if (GetZ() + dz > zCeiling_)
            dz = zCeiling_ - GetZ() - 1;
        else if (GetZ() + dz <= zFloor_)
            dz = zFloor_ - GetZ() + 1;
        flags =
            static_cast<uint16_t>((dy < 0 ? kUp : 0) | (dy > 0 ? kDown : 0) | (dx > 0 ? kRight : 0) |
                                  (dx < 0 ? kLeft : 0) | (dz > 0 ? kDeeper : 0) | (dz < 0 ? kShallower : 0));
        next = NextDirection(flags, orientation);
        speedClass_ = kCruise;
    }
    ShowDirection(next);
    flags = SideFlags(flags);
    // Arrival ignores depth; an arrived creature drops its frame steps and moves only by its side
    // flags.
    arrived_ = std::abs(dy) < kArrivedRange && std::abs(dx) < kArrivedRange;
    Animate(!arrived_, flags);
}

void CPlayAnim::Animate(bool moving, uint16_t motionFlags)
{
    if (!GetSequence())
        return;
    // When no frame is due nothing happens, not even the side-flag drift.
    const std::unique_ptr<SeqFrame> frame = TakeDueFrame();
    if (!frame)
        return;
    // A slow creature pushes its next frame further off by one more frame length (the frame's
    // ticks, or the default when they are 0), so it animates more slowly.
    if (speedClass_ == kSlow)
        SetNextDue(GetNextDue() +
                   static_cast<uint32_t>(frame->ticks != 0 ? frame->ticks : GetTicksPerFrame()));
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t sz = 0;
    if (moving) {
        // A mirrored creature moves left on steps drawn for the right.
        sx = IsFlipped() ? -frame->dh : frame->dh;
        sy = frame->dv;
        sz = frame->dz;
    }
    sy += (motionFlags & kDown ? 2 : 0) - (motionFlags & kUp ? 2 : 0);
    sx += (motionFlags & kRight ? 2 : 0) - (motionFlags & kLeft ? 2 : 0);
    sz += (motionFlags & kDeeper ? 2 : 0) - (motionFlags & kShallower ? 2 : 0);
    ShowCel(frame->cel);
    if (sx != 0 || sy != 0 || sz != 0)
        MoveBy(Scaled(sx, speedClass_), Scaled(sy, speedClass_), Scaled(sz, speedClass_));
}

void CPlayAnim::PickWeight(int16_t index)
{
    weightIndex_ = index;
    // Without a species the bound is 0.
    const int32_t bound = species_ ? species_->GetWeightBound(index) : 0;
    // The draw is in tenths, from 20 up to ten times the bound: a bound of 12 gives 2.0 to 12.0,
    // and r = 57 stores 5 whole and 7 tenths.
    const int32_t r = CUtil::Random(20, bound * 10, 3);
    weightWhole_ = r / 10;
    weightTenths_ = r % 10;
}
