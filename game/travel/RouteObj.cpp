/*
 * Draws the route map of a trip as a set of sequences read from a template list. Each sequence is
 * a background with one sprite per entry; the entries visited so far are shown, and the latest one
 * sits at a frame set by the trip's progress along its segment. Init swaps in the travel module's
 * shared sequence state, loads the sequences and places the map from the current route node. After
 * that, UpdateFromNode and SelectSequence move the state, AddProgress advances it, and Step,
 * called again and again, turns the state into sprites and captions, redrawing fully only when the
 * sequence changes. A hotspot's shown flag keeps the place caption and the cursor caption from
 * labelling the same hotspot twice, and Pause tears the display down for Resume to rebuild through
 * Step.
 */
#include "game/travel/RouteObj.h"

#include <algorithm>

#include "engine/controls/Frame.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/RleStretchDraw.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameImages.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/RouteNode.h"
#include "game/travel/Travel.h"
#include "game/travel/TravelImage.h"

namespace {

// Images go through the image cache.
constexpr int16_t kCached = 1;

// Loaded with the cache flag; the caller owns the returned set, which is null when the sprite
// can't be loaded.
std::unique_ptr<CImgSet> LoadSprite(int32_t id) { return LoadImage("RLES", 0, id, false, kCached); }

int16_t CountFrames(int32_t spriteId)
{
    // The whole sprite is loaded only to count its frames, and a sprite that fails to load counts
    // as 0 frames.
    std::unique_ptr<CImgSet> sprite = LoadSprite(spriteId);
    return sprite ? sprite->GetCount() : 0;
}

std::unique_ptr<CTplRec> LoadHotspotList(int32_t id)
{
    return CreateTplRec(id, CLibMgr::kAllLibraries, false);
}

} // namespace

// Starts on a state of its own so the object has a state before Init, or when there is no travel
// module.
CRouteObj::CRouteObj(CFrame* owner) : owner_(owner), ownState_(std::make_unique<CRouteSeqState>())
{
    state_ = ownState_.get();
}

CRouteObj::~CRouteObj()
{
    // The display goes first: ResetDisplay detaches every entry's sprite and destroys the
    // background that holds them.
    ResetDisplay();
    DeleteLabel(placeLabel_);
    DeleteLabel(hoverLabel_);
}

CRouteSeq* CRouteObj::CurrentSeq() const
{
    const int16_t s = state_->seq;
    // Null for any sequence index outside 0..size-1, including a negative one or any index before
    // LoadSequences has filled seqs_.
    return s >= 0 && s < static_cast<int16_t>(seqs_.size()) ? seqs_[static_cast<size_t>(s)].get() : nullptr;
}

void CRouteObj::Init()
{
    CTravel* travel = GetTravelModule();
    // With the travel module's state, the sequence, visited entries, progress and alt are the
    // module's own, not fresh values.
    if (CRouteSeqState* shared = travel ? travel->GetRouteSeqState() : nullptr) {
        state_ = shared;
        // state_ is repointed before the owned state is freed, because until now it pointed into
        // that state.
        ownState_.reset();
        // A state that records nothing (a new trip) leaves no entry current.
        const int16_t last = state_->LastVisited();
        if (last != CRouteSeqState::kFree)
            curEntry_ = last;
        // -1 matches no entry, so the next Step redraws the current entry.
        shownEntry_ = -1;
    }
    LoadSequences();
    // Only a node with landmark number 0 repositions the map here.
    if (travel && travel->GetLandmarkId() != 0)
        if (const CRouteNode* node = travel->GetRouteNode(); node && node->LandmarkNumber() == 0)
            UpdateFromNode(node);
    // Brings curFrame_ in line with the restored progress before the first Step.
    UpdateFrame();
}

void CRouteObj::LoadSequences()
{
    std::unique_ptr<CTplRec> lines = CreateTplRec(kMapList, CLibMgr::kAllLibraries, false);
    // A missing map list is read as a default-constructed record rather than a null one.
    LoadSequences(lines ? *lines : CTplRec(), LoadHotspotList);
}

void CRouteObj::LoadSequences(const CTplRec& lines, const RouteHotspotSource& hotspots,
                              const RouteFrameCounter& frames)
{
    // The elements and captions on screen point into the old sequences.
    ResetDisplay();
    DeleteLabel(placeLabel_);
    DeleteLabel(hoverLabel_);
    // The hotspot pointers also point into the old sequences, so they are dropped before seqs_ is
    // replaced.
    placeHotspot_ = nullptr;
    hoverHotspot_ = nullptr;
    // An empty frame counter falls back to counting each sprite's frames from its image.
    seqs_ = ReadRouteSequences(lines, hotspots, frames ? frames : RouteFrameCounter(CountFrames));
}

void CRouteObj::UpdateFromNode(const CRouteNode* node)
{
    if (!node)
        return;
    // Copies the node's id, map codes and segment lengths so the map logic runs on plain values.
    const RouteNodeMapInfo info{node->GetId(), node->GetMapCodeA(), node->GetMapCodeB(),
                                node->GetSegLengthA(), node->GetSegLengthB()};
    UpdateFromNode(&info);
}

void CRouteObj::UpdateFromNode(const RouteNodeMapInfo* node)
{
    if (!node)
        return;
    // The split node's segment is shared between sequences 2 and 3 in UpdateFrame.
    node120_ = node->id == kSplitNode;
    // Code B is taken while alt is 1 and B is nonzero; otherwise code A is taken with alt set to
    // 0, and B again only when A is 0, with alt set to 1. UpdateFrame later uses alt to pick the
    // segment length.
    int16_t r = state_->alt == 1 ? node->mapCodeB : 0;
    if (r == 0) {
        r = node->mapCodeA;
        state_->alt = 0;
    }
    if (r == 0) {
        r = node->mapCodeB;
        state_->alt = 1;
    }
    // A map code holds the sequence in its hundreds, counted from 1, and the entry in its last two
    // digits: 305 gives sequence 2, entry 5.
    const auto s = static_cast<int16_t>(r / 100 - 1);
    const auto e = static_cast<int16_t>(r % 100);
    // Nothing changes when the node names the current sequence and entry and a length is already
    // set; a kNone lengthA forces the update anyway.
    if (s == state_->seq && e == curEntry_ && state_->lengthA != CRouteSeqState::kNone)
        return;
    state_->lengthA = node->segLengthA;
    state_->lengthB = node->segLengthB;
    SelectSequence(s, e);
    // The paired code also records the entry after it in the same sequence, so both are shown.
    if (r == kPairedCode)
        SelectSequence(static_cast<int16_t>(kPairedCode / 100 - 1),
                       static_cast<int16_t>(kPairedCode % 100 + 1));
}

void CRouteObj::SelectSequence(int16_t s, int16_t e)
{
    // Any index outside the sequences other than -1 is ignored; -1 means the current sequence, or
    // sequence 0 when none is set.
    if (s != -1 && (s < 0 || s >= static_cast<int16_t>(seqs_.size())))
        return;
    if (s == -1 && state_->seq == CRouteSeqState::kNone)
        s = 0;
    // Frame and progress restart even when the entry then turns out to be visited already or
    // unrecordable.
    curFrame_ = 0;
    state_->progress = 0;
    if (s == -1 || s == state_->seq) {
        // At most 32 entries are recorded: a 33rd is ignored.
        if (state_->IsVisited(e) || !state_->Record(e))
            return;
        // The entry being left is pinned to its last frame, so it shows as finished beside the new
        // one.
        if (CRouteSeq* seq = CurrentSeq())
            if (CRouteSeqEntry* done = seq->Entry(curEntry_))
                done->frameShown = static_cast<int16_t>(done->frameCount - 1);
        curEntry_ = e;
        shownEntry_ = -1;
        return;
    }
    // A new sequence restarts the visited list with e alone and tears down the old display, so the
    // next Step builds the new background.
    state_->seq = s;
    state_->StartWith(e);
    curEntry_ = e;
    ResetDisplay();
}

void CRouteObj::AddProgress(int16_t n)
{
    // The sum is taken in 16 bits and cast back, so it wraps around instead of growing past the
    // int16_t range.
    state_->progress =
        static_cast<int16_t>(static_cast<uint16_t>(state_->progress) + static_cast<uint16_t>(n));
}

void CRouteObj::ResetDisplay()
{
    // -1 matches no sequence or frame, so the next Step takes the full redraw path.
    shownSeq_ = -1;
    shownFrame_ = -1;
    if (background_) {
        // The sprite elements go with their background.
        for (const std::unique_ptr<CRouteSeq>& seq : seqs_)
            for (CRouteSeqEntry& entry : seq->entries)
                entry.sprite = nullptr;
        background_->Destroy();
        background_ = nullptr;
    }
    if (owner_)
        owner_->Draw(true);
}

void CRouteObj::UpdateFrame()
{
    CRouteSeq* seq = CurrentSeq();
    if (!seq)
        return;
    const auto count = static_cast<int32_t>(seq->entries.size());
    // A current entry past the end is pulled back to the last one.
    if (curEntry_ >= count)
        curEntry_ = static_cast<int16_t>(count - 1);
    const int32_t progress = state_->progress;
    // With no progress yet, the entry shows frame 0.
    if (progress < 1) {
        curFrame_ = 0;
        return;
    }
    const CRouteSeqEntry* entry = seq->Entry(curEntry_);
    const int32_t n = entry ? entry->frameCount : 0;
    if (n <= 0) {
        curFrame_ = 0;
        return;
    }
    // alt picks the segment length that belongs to the map code chosen in UpdateFromNode.
    const int32_t total = state_->alt == 0 ? state_->lengthA : state_->lengthB;
    int32_t t = total;
    // At the split node, sequence 2 plays over the first two thirds of the segment and sequence 3
    // over the last third. With a length of 90, sequence 2 runs to progress 60; then
    // SelectSequence(3, 0) resets progress to 0 and the limit becomes 30.
    if (node120_) {
        if (state_->seq == 2) {
            t = 2 * total / 3;
            if (progress >= t) {
                SelectSequence(3, 0);
                t = total / 3;
            }
        } else {
            t = total / 3;
        }
    }
    segTotal_ = static_cast<int16_t>(t);
    // This reads state_->progress and not the local copy, because SelectSequence above may have
    // reset it.
    if (state_->progress >= t) {
        curFrame_ = static_cast<int16_t>(n - 1);
        return;
    }
    // Each frame covers t / n + 1 steps: t 100 and n 10 give 11 steps, so progress 55 shows frame
    // 5 and progress 99 shows frame 9.
    const int32_t per = std::max(t / n + 1, 1);
    curFrame_ = static_cast<int16_t>(std::min(state_->progress / per, n - 1));
}

void CRouteObj::Step()
{
    // Nothing is drawn while paused or before a sequence is selected.
    if (!owner_ || paused_ || state_->seq == CRouteSeqState::kNone)
        return;
    UpdateFrame();
    // Within the same sequence, only a changed entry or frame redraws, and only a changed entry
    // moves the place caption; a new sequence rebuilds everything and repaints the owner.
    if (shownSeq_ == state_->seq) {
        const bool entryChanged = curEntry_ != shownEntry_;
        if (entryChanged || curFrame_ != shownFrame_)
            ShowEntry();
        if (entryChanged)
            UpdatePlaceHotspot();
    } else {
        ShowEntry();
        UpdatePlaceHotspot();
        owner_->Draw(true);
        shownSeq_ = state_->seq;
    }
    // The values are stored after drawing so the next Step compares against what is on screen.
    shownFrame_ = curFrame_;
    shownEntry_ = curEntry_;
    // The place caption is rebuilt whenever its hotspot's flag is clear, as it is after
    // UpdatePlaceHotspot.
    if (placeHotspot_ && !placeHotspot_->shown)
        ShowLabel(*placeHotspot_, placeLabel_);
    TrackHoverLabel();
}

void CRouteObj::MakeBackground(CRouteSeq& seq)
{
    // A fresh background has no children, so pointers left over from an earlier one are cleared
    // before it is built.
    for (CRouteSeqEntry& entry : seq.entries)
        entry.sprite = nullptr;
    background_ = new CTravelImage(seq);
    owner_->AddChild(background_, false);
    background_->LoadBackground();
}

void CRouteObj::ShowSprite(CRouteSeqEntry& entry)
{
    // frameShown can run one past the last frame (see NextFrame), and a sprite can have no frames;
    // both cases clamp into 0..frameCount-1, or to 0.
    const auto frame =
        static_cast<int16_t>(std::max<int32_t>(0, std::min<int32_t>(entry.frameShown, entry.frameCount - 1)));
    if (entry.sprite) {
        // Only a sprite whose frame changed needs drawing: the others show what they showed.
        if (entry.sprite->GetFrame() != frame) {
            entry.sprite->SetFrame(frame);
            entry.sprite->Draw(true);
        }
        return;
    }
    std::unique_ptr<CImgSet> images = LoadSprite(entry.spriteId);
    if (!images)
        return;
    // Index 0 is transparent.
    images->SetDrawProc(DrawRleStretched, 0, 0, 0, 0);
    // The image set is released to the new element, which is added to the background, and
    // ResetDisplay destroys the background.
    entry.sprite = new CImageWnd(CFrame::kNewId, entry.position, images.release(), 0, 0, true);
    entry.sprite->SetFrame(frame);
    entry.sprite->SetTakesInput(false);
    background_->AddChild(entry.sprite, true);
}

void CRouteObj::ShowEntry()
{
    CRouteSeq* seq = CurrentSeq();
    if (!seq)
        return;
    if (!background_)
        MakeBackground(*seq);
    // Only the latest visited entry follows curFrame_, clamped to its frame count; earlier entries
    // keep the last frame SelectSequence gave them.
    if (state_->CountVisited() > 0) {
        CRouteSeqEntry* last = seq->Entry(state_->LastVisited());
        if (!last)
            return;
        if (curFrame_ >= last->frameCount)
            curFrame_ = static_cast<int16_t>(last->frameCount - 1);
        last->frameShown = curFrame_;
    }
    const int32_t recorded = state_->CountVisited();
    // Every visited entry is drawn, in the order it was recorded.
    for (int32_t i = 0; i < recorded; ++i)
        if (CRouteSeqEntry* entry = seq->Entry(state_->visited[static_cast<size_t>(i)]))
            ShowSprite(*entry);
}

void CRouteObj::UpdatePlaceHotspot()
{
    CRouteSeq* seq = CurrentSeq();
    const CRouteSeqEntry* entry = seq ? seq->Entry(curEntry_) : nullptr;
    // The hotspot that contains the current entry's place point, if there is one.
    CRouteHotspot* place = entry ? seq->HotspotAt(entry->place) : nullptr;
    // The old place hotspot loses its flag, so the cursor caption or a later place can caption it
    // again.
    if (placeHotspot_)
        placeHotspot_->shown = false;
    placeHotspot_ = place;
    // When there is a new place hotspot, the old label stays until Step's ShowLabel replaces it.
    if (!place)
        DeleteLabel(placeLabel_);
}

void CRouteObj::DropHoverLabel()
{
    DeleteLabel(hoverLabel_);
    // The hotspot's caption is gone with the label, so its place caption may show again.
    if (hoverHotspot_)
        hoverHotspot_->shown = false;
    hoverHotspot_ = nullptr;
}

void CRouteObj::TrackHoverLabel()
{
    CWind* window = owner_->GetOwnerWnd();
    CRouteSeq* seq = CurrentSeq();
    if (!window || !seq)
        return;
    CPoint mouse;
    window->GetCursorPos(mouse, false);
    // Only hotspots of the current sequence are tested against the cursor.
    CRouteHotspot* hovered = seq->HotspotAt(mouse);
    if (!hovered) {
        DropHoverLabel();
        return;
    }
    // A hotspot that is already captioned, such as the current place, gets no second caption, and
    // resting on the same hotspot keeps its label.
    if (!hovered->shown && hovered != hoverHotspot_) {
        DropHoverLabel();
        ShowLabel(*hovered, hoverLabel_);
        hoverHotspot_ = hovered;
    }
}

void CRouteObj::ShowLabel(CRouteHotspot& hotspot, CFrame*& slot)
{
    // The slot's previous caption is destroyed first, so a slot holds at most one label.
    DeleteLabel(slot);
    CTplList list(hotspot.captionTemplateId, CLibMgr::kAllLibraries, GetRsrcCache());
    // Every caption gets an id of its own.
    if (list.Find(kCaptionTemplate))
        list.SetId(kCaptionTemplate, CFrame::kNewId);
    auto* caption = dynamic_cast<CFrame*>(list.Build(nullptr, GetMainWnd(), 0));
    if (!caption)
        return;
    owner_->AddChild(caption, false);
    // The template's own top-left is subtracted from the hotspot's caption point: a template at
    // (10, 20) and a caption point of (100, 50) give (90, 30).
    templateCorner_ = caption->GetBounds().TopLeft();
    const CPoint at = hotspot.captionPoint - *templateCorner_;
    // The text object owns its copy of the name; a caption sizes itself to it.
    if (auto* text = caption->FindAs<CTextFrame>(kCaptionText))
        text->AdoptText(std::make_unique<CStr>(hotspot.name.c_str()));
    // The caption takes a depth one less than the background's, or one less than the travel
    // image's default depth when no background exists.
    const int16_t depth = background_ ? background_->GetZ() : CTravelImage::kDepth;
    caption->MoveTo(at.GetH(), at.GetV(), static_cast<int16_t>(depth - 1));
    caption->Show(true);
    caption->Draw(true);
    caption->UpdateWindow();
    // The flag keeps Step and TrackHoverLabel from captioning this hotspot again.
    hotspot.shown = true;
    slot = caption;
}

void CRouteObj::DeleteLabel(CFrame*& slot)
{
    // An empty slot is left alone, and the slot always ends up null.
    if (slot)
        slot->Destroy();
    slot = nullptr;
}

// Returns true when there is nothing left to advance and false after a change. frameShown can
// reach frameCount: with 4 frames it steps through 1, 2, 3 and 4, and the next call returns true.
bool CRouteObj::NextFrame()
{
    CRouteSeq* seq = CurrentSeq();
    // A sequence without entries has no frame to raise.
    if (!seq || seq->entries.empty())
        return true;
    const auto count = static_cast<int16_t>(seq->entries.size());
    if (curEntry_ >= count) {
        // An entry past the end is pulled back, and this counts as a change without advancing.
        curEntry_ = static_cast<int16_t>(count - 1);
        return false;
    }
    CRouteSeqEntry* entry = seq->Entry(curEntry_);
    if (!entry || entry->frameShown == entry->frameCount)
        return true;
    ++entry->frameShown;
    curFrame_ = entry->frameShown;
    return false;
}

void CRouteObj::Pause()
{
    // Repeated calls to Pause and Resume do nothing.
    if (paused_)
        return;
    paused_ = true;
    ResetDisplay();
    DropHoverLabel();
    // The place label is hidden, not destroyed.
    if (placeLabel_)
        placeLabel_->Hide(true, true);
}

void CRouteObj::Resume()
{
    if (!paused_)
        return;
    paused_ = false;
    // Step rebuilds the background that Pause destroyed; the place caption comes back too, because
    // UpdatePlaceHotspot clears its hotspot's flag.
    Step();
}
