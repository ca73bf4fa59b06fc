/*
 * Holds one scene part: its image id and kind, the values read from its scene record, its sprite
 * and the sequence element that shows it. SetImage resets the part for a new id, ReadRecord fills
 * in the record values, LoadImage and MakeWindow build the sprite and element, and FreeImage,
 * which the destructor also runs, takes them down.
 */
#include "game/travel/SceneAnim.h"

#include "engine/controls/Frame.h"
#include "engine/controls/anim/SeqWnd.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameImages.h"
#include "game/base/SoundSlots.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

CSceneAnim::~CSceneAnim() { FreeImage(); }

void CSceneAnim::SetImage(int16_t id)
{
    imageId_ = id;
    // Ids below 256 get the small kind and draw ground; all others get the large kind and no
    // ground.
    const bool small = id < kSmallIdLimit;
    kind_ = small ? kKindSmall : kKindLarge;
    drawGround_ = small ? 1 : 0;
    FreeImage();
    hardness_ = kDefaultHardness;
    recordId_ = 0;
    animValue_ = 0;
    current_ = 0;
    animated_ = false;
}

void CSceneAnim::ReadRecord(int16_t kind)
{
    kind_ = kind;
    // A missing record leaves every value except the kind as it was.
    CSceneRecord record(recordId_);
    if (!record.Exists())
        return;
    // The reads follow the Line order, so each value's line number matches DescribeLine.
    line1_ = record.Line();
    line2_ = record.Line();
    soundId_ = record.Number();
    hardness_ = static_cast<int16_t>(record.Number());
    drawGround_ = static_cast<uint8_t>(record.Number());
    // INT32_MIN is the fallback for the sixth value, so animValue_ changes only when a value is
    // read.
    if (const int32_t value = record.Number(INT32_MIN); value != INT32_MIN)
        animValue_ = static_cast<int16_t>(value);
}

const char* CSceneAnim::DescribeLine(Line line)
{
    switch (line) {
    case kHitTextLine: return "the hit text";
    case kNoteLine: return "the note";
    case kSoundIdLine: return "the sound id";
    case kHardnessLine: return "the hardness";
    case kDrawGroundLine: return "the draw-ground flag";
    case kAnimValueLine: return "the animation value";
    }
    // Numbers outside the enum fall out of the switch and land here.
    return "a line past the record";
}

void CSceneAnim::LoadImage()
{
    if (recordId_ == 0)
        return;
    image_ = ::LoadImage("RLES", 0, recordId_, false, 1);
    // Only a sprite with more than one frame counts as animated.
    animated_ = image_ && image_->GetCount() > 1;
}

void CSceneAnim::MakeWindow(CFrame* owner, int32_t sequenceId)
{
    // The sprite is loaded on demand; with record id 0 no sprite is loaded and no element is made.
    if (!image_)
        LoadImage();
    if (!owner || !image_)
        return;
    window_ = new CSceneSeqWnd(CFrame::kNewId, CPoint(0, 0), owner, image_.get(),
                               sequenceId ? sequenceId : recordId_);
    owner->AddChild(window_, false);
    if (image_->GetCount() > 1)
        window_->SetAnimation(0);
    window_->Show(true);
}

void CSceneAnim::FreeImage()
{
    // The element is destroyed before the image it was given.
    if (window_) {
        window_->Destroy();
        window_ = nullptr;
    }
    image_.reset();
    if (soundId_ > 0)
        StopSounds(nullptr, soundId_);
    line1_.reset();
    line2_.reset();
}
