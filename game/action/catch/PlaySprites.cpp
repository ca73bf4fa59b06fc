/*
 * Draws the catch sprites through a shared catch-phase routine and runs the lure's descent. The
 * marker and holder classes only pick the cel routine: remapped for the marker, stretched for the
 * holder and the lure. The lure times its own steps with a stopwatch: it sinks to the landing
 * depth, shows the marker there, waits for the marker's animation, then goes down to the bottom at
 * an interval of 10 and drifts there at an interval of 50.
 */
#include "game/action/catch/PlaySprites.h"

#include "engine/framework/Stopwatch.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/RleImgSet.h"
#include "engine/graphics/RleStretchDraw.h"
#include "engine/resources/LibMgr.h"
#include "game/action/catch/PlayPhase.h"
#include "game/action/catch/PlaySettings.h"
#include "game/base/GameImages.h"
#include "game/base/SoundSlots.h"

namespace {

// The marker's place until the lure lands.
constexpr int16_t kMarkerH = 320;
constexpr int16_t kMarkerV = 350;
constexpr uint32_t kLandingSoundFlags = 2;
constexpr uint8_t kLandingSoundLevel = 128;
constexpr int32_t kBottomInterval = 50;

} // namespace

CPlaySprite::CPlaySprite(int32_t id, const CPoint& point, CFrame* animator, CImgSet* images,
                         int32_t sequenceId, DrawProc routine)
    : CSeqWnd(id, point, animator, images, sequenceId, CLibMgr::kAllLibraries, CLibMgr::kAllLibraries, true),
      routine_(routine)
{
}

int16_t CPlaySprite::GetDrawMode() const { return ModulePhaseOf(GetAnimator()); }

void CPlaySprite::DrawContent(CDrawEnv* env, const CRect&)
{
    // Nothing is drawn while hidden, outside the module's draw phase, or for images that are not
    // an RLE set.
    if (!IsShown() || GetDrawMode() != kModuleDrawPhase || !dynamic_cast<CRleImgSet*>(GetImages()))
        return;
    const CRect rect = GetDrawnRect();
    DrawCel(env, routine_, &rect, nullptr, true);
    Update();
}

CSpriteFrm2::CSpriteFrm2(int32_t id, const CPoint& point, CFrame* animator, CImgSet* images,
                         int32_t sequenceId)
    : CPlaySprite(id, point, animator, images, sequenceId, DrawRleRemapped)
{
}

CSpriteFrm3::CSpriteFrm3(int32_t id, const CPoint& point, CFrame* animator, CImgSet* images,
                         int32_t sequenceId)
    : CPlaySprite(id, point, animator, images, sequenceId, DrawRleStretched)
{
}

CSpriteFrm::CSpriteFrm(int32_t id, const CPoint& point, CFrame* animator, CImgSet* images, int32_t sequenceId)
    : CPlaySprite(id, point, animator, images, sequenceId, DrawRleStretched),
      clock_(std::make_unique<CStopwatch>()), halfWidth_(static_cast<int16_t>(GetDrawnRect().GetWidth() / 2)),
      halfHeight_(static_cast<int16_t>(GetDrawnRect().GetHeight() / 2))
{
    nextStep_ = clock_->Elapsed() + static_cast<uint32_t>(interval_);
}

CSpriteFrm::~CSpriteFrm() = default;

void CSpriteFrm::PlaceCentre(int16_t x, int16_t y, int16_t depth)
{
    MoveTo(static_cast<int16_t>(x - halfWidth_), static_cast<int16_t>(y - halfHeight_), depth);
}

void CSpriteFrm::MakeMarker()
{
    CFrame* frame = GetAnimator();
    // Called again it keeps the first marker; without an animator frame, a draw environment or the
    // marker image (setting 6 left out gives -1) no marker is made and the lure works without one.
    if (marker_ || !frame || !GetDrawEnv())
        return;
    const int32_t id = GetOptionalCatchSetting(kSettingMarker);
    std::unique_ptr<CImgSet> image = LoadImage("RLES", 0, id, false, 0);
    if (!image)
        return;
    marker_ = new CSpriteFrm2(id, CPoint(kMarkerH, kMarkerV), frame, image.release(), id);
    frame->AddChild(marker_, true);
    marker_->MoveTo(kMarkerH, kMarkerV, 0);
    marker_->Hide(false, true);
}

void CSpriteFrm::Land()
{
    landed_ = true;
    PlaySoundEffect(GetOptionalCatchSetting(kSettingLandingSound), kLandingSoundFlags, kLandingSoundLevel);
    // Without a marker the lure skips kLanded and goes straight on down.
    if (!marker_) {
        state_ = kGoingDown;
        return;
    }
    marker_->Show(false);
    // The marker sits at the lure's position, two below the landing depth, and restarts its
    // animation 0; kLanded waits until that animation has no frames left.
    marker_->MoveTo(GetH(), GetV(), static_cast<int16_t>(landingDepth_ - 2));
    marker_->SetAnimation(0);
    state_ = kLanded;
}

void CSpriteFrm::StepLure()
{
    const uint32_t now = clock_->Elapsed();
    switch (state_) {
    // Sinking is not timed: each step moves by (2, 2, 4) until the depth reaches landingDepth_;
    // from depth 0 to a landing depth of 10 the depth goes 4, 8, 12 and the next step lands.
    case kSinking:
        if (GetZ() < landingDepth_)
            Sink(true);
        else
            Land();
        break;
    case kLanded:
        if (!marker_ || marker_->GetFramesRemaining() < 1) {
            interval_ = 10;
            SetAnimation(0);
            state_ = kGoingDown;
        }
        break;
    case kGoingDown:
        // A sink is made only when the bottom is not reached and the step is due; any other step
        // hides the marker and moves to kAtBottom with the interval 50, and kAtBottom sends the
        // lure back here while it is above the bottom.
        if (GetZ() < bottomDepth_ && now > nextStep_) {
            Sink(true);
            nextStep_ = now + static_cast<uint32_t>(interval_);
        } else {
            if (marker_)
                marker_->Hide(false, true);
            interval_ = kBottomInterval;
            state_ = kAtBottom;
        }
        break;
    case kAtBottom:
        if (GetZ() < bottomDepth_)
            state_ = kGoingDown;
        // At the bottom the lure drifts by (2, 2) without getting deeper, once per interval.
        if (now > nextStep_) {
            Sink(false);
            nextStep_ = now + static_cast<uint32_t>(interval_);
        }
        break;
    default: break;
    }
}
