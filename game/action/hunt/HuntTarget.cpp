/*
 * Reads an animal's record, then keeps the sprite's size, hit area and charge sound in step with
 * its depth. MoveBy rescales the sprite after each move: SetCel shrinks the cel and keeps its
 * bottom in place, and DrawContent stretches the image into the smaller rectangle. HitTest maps a
 * point back into the cel's own pixels, so only a drawn pixel counts as a hit. The charge sound
 * belongs to the field, one per kind: a target claims it in PlayFrameSound, adjusts its level in
 * Step and hands it back in StopSound.
 */
#include "game/action/hunt/HuntTarget.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/controls/anim/Sequence.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/RleImgSet.h"
#include "engine/graphics/RleStretchDraw.h"
#include "engine/media/SndObj.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/hunt/HuntField.h"

namespace {

// Depth and screen line are mirrored in this field, v = 400 - depth; a record's near line may not
// lie below it.
constexpr int32_t kFieldHeight = 400;
// A charging animal's sound stops once its depth comes within this of its far line.
constexpr int32_t kSoundRange = 40;

// Kinds 5612 and 5613 inclusive.
bool IsFaller(int16_t animalId)
{
    return animalId >= CHuntTarget::kFirstFaller && animalId <= CHuntTarget::kLastFaller;
}

// Animations 21 through 24 inclusive, the charge itself (23) among them.
bool IsCharging(int16_t animation)
{
    return animation >= CHuntTarget::kAnimFirstCharge && animation <= CHuntTarget::kAnimChargeEnd;
}

// A scale below 0 (an animal past its far line) gives size 0; any larger result is capped at what
// an int16 holds.
int16_t ClampSize(double value)
{
    if (value <= 0)
        return 0;
    return value >= 32767 ? int16_t{32767} : static_cast<int16_t>(value);
}

} // namespace

// The entries go into a local array first, so a failure at any entry leaves out untouched; entries
// 4 and 5 are checked as numbers but not kept.
bool HuntAnimalRecord::Read(int32_t animalId, HuntAnimalRecord& out)
{
    const std::unique_ptr<CTplRec> record = CreateTplRec(animalId, CLibMgr::kAllLibraries, false);
    if (!record)
        return false;
    int16_t values[kEntries];
    for (int32_t i = 0; i < kEntries; ++i) {
        int32_t v = 0;
        const CStr* entry = record->GetEntry(i);
        if (!entry || !entry->ToLong(&v))
            return false;
        values[i] = static_cast<int16_t>(v);
    }
    // For example, a = 120 and b = 120, or b = 410, rejects the record.
    if (values[0] < 0 || values[0] >= values[1] || values[1] > kFieldHeight)
        return false;
    out.farLine = values[0];
    out.nearLine = values[1];
    out.meatMin = values[2];
    out.meatMax = values[3];
    out.hitChance[0] = values[6];
    out.hitChance[1] = values[7];
    return true;
}

CHuntTarget::CHuntTarget(int32_t objectId, int16_t animalId, const CPoint& position, CFrame* owner,
                         CImgSet* images, const HuntAnimalRecord* record, CHuntField* field)
    : CSeqWnd(objectId, position, owner, images, animalId, CLibMgr::kAllLibraries, CLibMgr::kAllLibraries,
              false),
      animalId_(animalId), record_(record), field_(field)
{
    SetTakesInput(true);
    RegisterLiveObject(this);
}

CHuntTarget::~CHuntTarget() { StopSound(); }

bool CHuntTarget::HandleMessage(CMessage& message, CBaseObj*)
{
    // Message -1 is the mouse; only the press counts, so holding or releasing the button fires
    // nothing.
    if (message.GetId() == -1 && message.GetParam(2) == CInputFrame::kMousePress &&
        GetAnimation() != kAnimUnclickable)
        Click();
    // The message is consumed whether or not it was a shot.
    return true;
}

bool CHuntTarget::HitTest(const CPoint& point)
{
    if (!CFrame::HitTest(point))
        return false;
    CImgSet* images = GetImages();
    if (!images)
        return true;
    CRect full;
    images->GetImageRect(full, GetCel());
    const CRect& drawn = GetDrawnRect();
    // A rectangle of no size cannot be hit, and the checks below would divide by its width and
    // height.
    if (drawn.GetWidth() <= 0 || drawn.GetHeight() <= 0)
        return false;
    // The drawn rectangle's point back in the cel's own pixels.
    int32_t h = (point.GetH() - drawn.GetLeft()) * full.GetWidth() / drawn.GetWidth();
    // Example: a cel 100 wide drawn 50 wide, pressed 10 pixels from the drawn left, gives h = 20;
    // flipped, h = 100 - 1 - 20 = 79.
    const int32_t v = (point.GetV() - drawn.GetTop()) * full.GetHeight() / drawn.GetHeight();
    if (IsFlipped())
        h = full.GetWidth() - 1 - h;
    return images->ContainsPoint(CPoint(static_cast<int16_t>(h), static_cast<int16_t>(v)), GetCel());
}

void CHuntTarget::Click()
{
    // Without a parent the shot goes nowhere.
    if (CFrame* parent = GetParent())
        SendMsg(*parent, kMsgShot, GetId(), 0, this);
}

void CHuntTarget::Step()
{
    CSeqWnd::Step();
    if (!holdsSound_ || !record_)
        return;
    const int32_t a = record_->farLine;
    const int32_t b = record_->nearLine;
    const int32_t z = GetZ();
    // The test is z > a - 40: with a = 100 the sound stops once the depth passes 60.
    if (a < z + kSoundRange) {
        StopSound();
        return;
    }
    CSndObj* sound = field_ ? field_->GetKindSound(animalId_) : nullptr;
    if (soundOn_ && sound && sound->GetState() == CSndObj::kStatePlaying)
        sound->SetLevel((kFieldHeight - a) - (z - (kFieldHeight - b)));
}

void CHuntTarget::StopSound()
{
    if (holdsSound_ && field_)
        field_->StopKindSound(animalId_);
    holdsSound_ = false;
    soundOn_ = false;
}

void CHuntTarget::PlayFrameSound(int32_t soundId, uint32_t)
{
    // A frame with another sound first gives back the one this target holds.
    if (holdsSound_ && soundId_ != soundId)
        StopSound();
    // Only a charging animation claims the kind's sound, and only when the field hands one out; a
    // target that holds no sound plays none of its frame sounds.
    if (!holdsSound_ && IsCharging(GetAnimation()) && field_) {
        holdsSound_ = field_->StartKindSound(animalId_, soundId) != nullptr;
        soundId_ = soundId;
    }
    CSndObj* sound = holdsSound_ ? field_->GetKindSound(animalId_) : nullptr;
    if (!sound)
        return;
    soundOn_ = true;
    const int16_t animation = GetAnimation();
    // The flag is false for animations 0 and 24 and for the falling kinds, true otherwise.
    sound->Play(!(animation == kAnimDown || animation == kAnimChargeEnd || IsFaller(animalId_)));
}

void CHuntTarget::MoveBy(int16_t dh, int16_t dv, int16_t dz)
{
    const int16_t before = GetV();
    CSeqWnd::MoveBy(dh, dv, dz);
    // Moves that happen while SetCel places the cel skip the rescale and the landing check.
    if (placing_)
        return;
    Rescale();
    if (falling_ && landingLine_ != 0 && before <= landingLine_ && GetV() > landingLine_)
        QueueAnimation(kAnimDown);
}

void CHuntTarget::Rescale()
{
    if (!record_)
        return;
    const int32_t a = record_->farLine;
    const int32_t b = record_->nearLine;
    // For depths 0-400 this is |b - v|. Example: a = 100, b = 300, depth 150 gives v = 250, step
    // 50 and scale 1 - 50/200 = 0.75.
    const auto step = static_cast<int16_t>(std::abs(b - std::abs(GetZ() - kFieldHeight)));
    // An unchanged step keeps the cel as it is, and so does a step of 1.
    if (step == lastScaleStep_ || step == 1)
        return;
    lastScaleStep_ = step;
    scale_ = 1.0 - static_cast<double>(step) / (b - a);
    SetCel(GetCel());
}

void CHuntTarget::SetCel(int16_t n, int16_t, int16_t, int16_t)
{
    const std::unique_ptr<CelAnchor> anchor = GetCelTable() ? GetCelTable()->GetEntry(n) : nullptr;
    const int16_t ah = anchor ? anchor->h : 0;
    const int16_t av = anchor ? anchor->v : 0;
    CRect full;
    if (GetImages())
        GetImages()->GetImageRect(full, n);
    const int16_t width = ClampSize(full.GetWidth() * scale_);
    // Example: a cel 80 high with anchor v 70 at scale 0.5 is 40 high with v offset 70 - 80 + 40 =
    // 30, so its bottom stays where it was.
    const int16_t height = ClampSize(full.GetHeight() * scale_);
    // The full cel's bottom lies at v - av + its height; the scaled one keeps it.
    placing_ = true;
    SetFrame(n);
    SetSize(width, height);
    CAnimatorWnd::SetCel(n, static_cast<int16_t>(ah * scale_),
                         static_cast<int16_t>(av - full.GetHeight() + height), 0);
    placing_ = false;
    SetChanged(true);
}

void CHuntTarget::DrawContent(CDrawEnv* env, const CRect& clip)
{
    // Hidden sprites and image sets that are not RLE are drawn the base way, unscaled.
    if (!IsShown() || !dynamic_cast<CRleImgSet*>(GetImages())) {
        CSeqWnd::DrawContent(env, clip);
        return;
    }
    void* data = GetAnimator() ? GetAnimator()->GetAltDrawData() : nullptr;
    // Alternate draw data from the animator selects the playfield procedure; without it the cel is
    // stretched over the animator rectangle.
    DrawCel(env, data ? GetPlayfieldCelProc() : DrawRleStretched, &GetAnimatorRect(), data, true);
}

int16_t CHuntTarget::GetMeat() const
{
    const int16_t queued = GetQueuedAnimation();
    // -1 means no animation is queued. Each call draws a new random amount.
    if ((queued != -1 && queued != kAnimDown) || !record_)
        return 0;
    return static_cast<int16_t>(CUtil::Random(record_->meatMin, record_->meatMax));
}

bool CHuntTarget::HasChargeAnimation() const
{
    return GetSequence() && GetSequence()->GetAnimation(kAnimCharge) != nullptr;
}

void CHuntTarget::StartFall(int16_t animalId)
{
    if (!IsFaller(animalId))
        return;
    falling_ = true;
    landingLine_ = static_cast<int16_t>((GetZ() / kFieldHeight) * 100 + 320);
}

int16_t CHuntTarget::GetHitChance(int32_t mode) const
{
    // Modes other than 0 and 1, or no record, give 0.
    if (!record_ || mode < 0 || mode > 1)
        return 0;
    return record_->hitChance[mode];
}
