/*
 * Plays a sequence on the animator element: each animation gives a run of frames, a tick rate and
 * the animation that follows, and each frame gives a cel, a move, a sound and a duration. Step
 * drives it. TakeDueFrame applies a queued animation, waits for nextDue_ on the element's clock,
 * follows next animations past exhausted ones, and hands back the frame. Step then shows that
 * frame's cel and applies its move.
 */
#include "engine/controls/anim/SeqWnd.h"

#include "engine/controls/anim/Sequence.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Stopwatch.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RawParser.h"

CSeqWnd::CSeqWnd(int32_t id, const CPoint& reference, CFrame* animator, CImgSet* images, CSequence* sequence,
                 CCelTable* cels, uint32_t soundLibMask, bool ownsSequence, bool ownsImages,
                 int32_t animatorId)
    : CAnimatorWnd(id, reference, animator, images, ownsImages, animatorId), soundLibMask_(soundLibMask)
{
    SetSequence(sequence, cels, ownsSequence);
    // No animation plays until SetAnimation gets one the sequence holds, which the template's
    // ApplyTo supplies.
    nextDue_ = Now();
    SetAnimation(kNoAnimation);
}

CSeqWnd::CSeqWnd(int32_t id, const CPoint& reference, CFrame* animator, CImgSet* images, int32_t sequenceId,
                 uint32_t libraryMask, uint32_t soundLibMask, bool ownsImages)
    : CSeqWnd(id, reference, animator, images, nullptr, nullptr, soundLibMask, true, ownsImages, 0)
{
    // Read once the window holds its images, one at a time: a fatal report while the sequence
    // or its cel table is read then frees the images and the sequence with the window, where
    // they were owned by no one.
    SetSequence(new CSequence(sequenceId, libraryMask), nullptr, true);
    // Passing sequence_ back keeps it, because SetSequence deletes only objects that are being
    // replaced.
    SetSequence(sequence_, new CCelTable(sequenceId, libraryMask), true);
    if (images)
        ShowCel(0);
}

CSeqWnd::~CSeqWnd() { SetSequence(nullptr, nullptr, false); }

uint32_t CSeqWnd::Now() const { return GetStopwatch()->Elapsed(); }

void CSeqWnd::SetSequence(CSequence* sequence, CCelTable* cels, bool owns)
{
    // Only an old object that differs from its replacement is deleted, and the new flag then
    // covers both the sequence and the cel table.
    if (ownsSequence_) {
        if (sequence_ != sequence)
            delete sequence_;
        if (cels_ != cels)
            delete cels_;
    }
    sequence_ = sequence;
    cels_ = cels;
    ownsSequence_ = owns;
}

void CSeqWnd::SetAnimation(int16_t n)
{
    const std::unique_ptr<SeqAnimation> entry =
        n != kNoAnimation && sequence_ ? sequence_->GetAnimation(n) : nullptr;
    nextDue_ = Now();
    // A missing sequence, kNoAnimation or a number the sequence lacks all stop the element.
    if (!entry) {
        current_ = kNoAnimation;
        framesRemaining_ = 0;
        frameIndex_ = 0;
        next_ = 0;
        ticksPerFrame_ = 0;
        return;
    }
    framesRemaining_ = entry->frameCount;
    frameIndex_ = entry->firstFrame;
    next_ = entry->nextAnimation;
    ticksPerFrame_ = entry->ticksPerFrame;
    current_ = n;
}

void CSeqWnd::SetCel(int16_t n, int16_t, int16_t, int16_t)
{
    const std::unique_ptr<CelAnchor> anchor = cels_ ? cels_->GetEntry(n) : nullptr;
    // The anchor comes from the cel table, (0, 0) without a table or entry; the given h, v and z
    // are ignored and z is 0.
    CAnimatorWnd::SetCel(n, anchor ? anchor->h : 0, anchor ? anchor->v : 0, 0);
}

void CSeqWnd::PlayFrameSound(int32_t soundId, uint32_t libraryMask)
{
    if (auto* appl = dynamic_cast<CAppl*>(GetApplication()))
        appl->StartSound(soundId, libraryMask, 1);
}

bool CSeqWnd::SelectPlayable()
{
    // A chain of frameless animations would never yield a frame: after every animation has
    // had its turn (and 255 once), the element stops.
    int32_t selections = sequence_->GetAnimationCount() + 1;
    while (framesRemaining_ <= 0) {
        const int16_t next = next_;
        // A next that names an animation the sequence lacks stops the element at once.
        if (selections-- == 0 || (next != kNoAnimation && !sequence_->GetAnimation(next))) {
            SetAnimation(kNoAnimation);
            return false;
        }
        SetAnimation(next);
    }
    return true;
}

std::unique_ptr<SeqFrame> CSeqWnd::TakeDueFrame()
{
    if (!sequence_)
        return nullptr;
    // A queued animation is applied at the next call, even while hidden or not yet due.
    if (pending_ != -1) {
        SetAnimation(pending_);
        pending_ = -1;
    }
    const uint32_t now = Now();
    // Hidden elements do not advance while their clock runs on, so the first frame comes at once
    // when the element is shown again.
    if (!IsShown() || now < nextDue_ || current_ == kNoAnimation)
        return nullptr;
    if (!SelectPlayable())
        return nullptr;
    --framesRemaining_;
    // frameIndex_ walks the sequence's frame table from the animation's first frame; a missing
    // frame stops the element.
    std::unique_ptr<SeqFrame> frame = sequence_->GetFrame(frameIndex_++);
    if (!frame) {
        SetAnimation(kNoAnimation);
        return nullptr;
    }
    if (frame->sound != 0)
        PlayFrameSound(frame->sound, soundLibMask_);
    // Late steps are not made up: the next frame is due counted from now.
    nextDue_ = now + static_cast<uint32_t>(frame->ticks != 0 ? frame->ticks : ticksPerFrame_);
    return frame;
}

void CSeqWnd::Step()
{
    const std::unique_ptr<SeqFrame> frame = TakeDueFrame();
    if (!frame)
        return;
    // Horizontal moves mirror with the element: a frame that moves 3 right moves a flipped element
    // 3 left.
    const int16_t dh = IsFlipped() ? static_cast<int16_t>(-frame->dh) : frame->dh;
    ShowCel(frame->cel);
    if (dh != 0 || frame->dv != 0 || frame->dz != 0)
        MoveBy(dh, frame->dv, frame->dz);
}

CTObj* CSeqWnd::ReadTemplate(int32_t kind, CRawParser* parser) { return new CTSeqWnd(kind, parser); }

CBaseObj* CSeqWnd::Create(CTObj* tpl)
{
    auto* t = static_cast<CTSeqWnd*>(tpl);
    // A missing sequence or cel table is a fatal report: nothing loaded before it is kept.
    std::unique_ptr<CImgSet> images(LoadSprites(*t));
    auto cels = std::make_unique<CCelTable>(t->GetCelId(), t->GetCelLibMask());
    auto sequence = std::make_unique<CSequence>(t->GetSeqId(), t->GetSeqLibMask());
    const CRect& r = t->GetRect();
    return new CSeqWnd(t->GetId(), CPoint(r.GetLeft(), r.GetTop()), nullptr, images.release(),
                       sequence.release(), cels.release(), t->GetSoundLibMask(), true, true,
                       t->GetAnimatorId());
}

CTSeqWnd::CTSeqWnd(int32_t kind, CRawParser* parser) : CTAnimatorWnd(kind, parser)
{
    sequence_ = parser->ReadShort("sequence");
    soundLibMask_ = static_cast<uint32_t>(parser->ReadLong("sndlibmask"));
    seqId_ = parser->ReadLong("seq id");
    seqLibMask_ = static_cast<uint32_t>(parser->ReadLong("seqlibmask"));
    celId_ = parser->ReadLong("cel id");
    celLibMask_ = static_cast<uint32_t>(parser->ReadLong("cellibmask"));
}

void CTSeqWnd::ApplyTo(CFrame* object)
{
    CTAnimatorWnd::ApplyTo(object);
    // The template's "sequence" field names the animation that starts; one the sequence lacks
    // leaves the element stopped.
    if (auto* element = dynamic_cast<CSeqWnd*>(object))
        element->SetAnimation(sequence_);
}
