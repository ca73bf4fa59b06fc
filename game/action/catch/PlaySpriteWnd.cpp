/*
 * Steps the fishing rod one state at a time for the module. Step takes whether the button is held,
 * moves the state, plays the current animation's frames through Advance and switches animation
 * with Select, while distance_ records how far the cast will reach. The module reads GetState and
 * GetDistance once the rod reports kLanded, and Reset puts the rod back at the home point SetHome
 * last stored.
 */
#include "game/action/catch/PlaySpriteWnd.h"

#include <memory>

#include "engine/controls/anim/Sequence.h"
#include "engine/resources/LibMgr.h"
#include "game/base/SoundSlots.h"

namespace {

constexpr int16_t kWindUpAnimation = 1;
constexpr int16_t kCastAnimation = 3;
constexpr int16_t kSettleSteps = 3;
// The rod's sound: quiet as it reels in, full as it casts.
constexpr uint32_t kReelSoundFlags = 2;
constexpr uint8_t kReelSoundLevel = 50;
constexpr uint32_t kCastSoundFlags = 1;
constexpr uint8_t kCastSoundLevel = 255;

} // namespace

CPlaySpriteWnd::CPlaySpriteWnd(int32_t id, const CPoint& point, CFrame* owner, CImgSet* images,
                               int32_t sequenceId, int32_t soundId)
    : CSeqWnd(id, point, owner, images, sequenceId, CLibMgr::kAllLibraries, CLibMgr::kAllLibraries, true),
      soundId_(soundId)
{
}

bool CPlaySpriteWnd::Advance()
{
    // No sequence, or no frames left, ends the animation; a frame that cannot be fetched still
    // returns true and shows nothing.
    if (GetFramesRemaining() <= 0 || !GetSequence())
        return false;
    if (const std::unique_ptr<SeqFrame> frame = GetSequence()->GetFrame(TakeFrame()))
        ShowCel(frame->cel);
    return true;
}

void CPlaySpriteWnd::Select(int16_t animation) { SetAnimation(animation); }

void CPlaySpriteWnd::PlayRodSound(uint32_t flags, uint8_t level) { PlaySoundEffect(soundId_, flags, level); }

void CPlaySpriteWnd::Step(bool held)
{
    // A hidden rod keeps its state and distance, and steps are lost until Reset shows it again.
    if (!IsShown())
        return;
    switch (state_) {
    case kReady:
        Advance();
        if (held) {
            Select(kWindUpAnimation);
            state_ = kWindUp;
            distance_ = kFirstDistance;
        }
        break;
    case kReelIn:
        PlayRodSound(kReelSoundFlags, kReelSoundLevel);
        Select(kCastAnimation);
        Advance();
        state_ = kReady;
        break;
    case kWindUp:
        // Letting go before the wind-up animation ends casts with the first distance, 36.
        if (!held) {
            Select(kCastAnimation);
            state_ = kCasting;
        } else if (GetFramesRemaining() <= 0) {
            state_ = kWinding;
            distance_ = kWoundDistance;
            winding_ = 0;
        } else {
            Advance();
        }
        break;
    case kWinding:
        if (!held) {
            Select(kCastAnimation);
            state_ = kCasting;
        } else if (++winding_ < kMaxWinding) {
            distance_ = static_cast<int16_t>(distance_ + kDistanceStep);
        } else {
            distance_ = kFailedDistance;
        }
        break;
    case kCasting:
        if (GetFramesRemaining() <= 0) {
            PlayRodSound(kCastSoundFlags, kCastSoundLevel);
            state_ = kSettling;
            countdown_ = kSettleSteps;
        } else {
            Advance();
        }
        break;
    case kSettling:
        Advance();
        // With countdown_ at 3 the settling steps count 3, 2, 1, 0 and the fourth one lands, each
        // of them still playing a frame.
        if (countdown_ < 1)
            state_ = kLanded;
        else
            --countdown_;
        break;
    default: break;
    }
}

void CPlaySpriteWnd::Reset(int16_t state)
{
    state_ = state;
    MoveTo(homeX_, homeY_, homeZ_);
    Show(true);
}

void CPlaySpriteWnd::SetHome(int16_t x, int16_t y, int16_t z)
{
    homeX_ = x;
    homeY_ = y;
    homeZ_ = z;
    MoveTo(x, y, z);
}
