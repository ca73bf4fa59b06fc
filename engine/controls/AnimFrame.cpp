/*
 * Implements a frame that keeps its own children current. Each Update optionally steps the
 * children, then puts the background image back over the erase areas and marks unchanged children
 * lying on them. It then redraws the changed children into the draw environment and copies the
 * union of their areas to the owner window. AddUpdateRect, SetImage, SetMaskImage and RemoveChild
 * feed the erase and update lists, which Update empties at its end. The environment is either the
 * one given or the owner window's off-screen one, looked up on each use.
 */
#include "engine/controls/AnimFrame.h"

#include <vector>

#include "engine/controls/Wind.h"
#include "engine/graphics/DibSect.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/OffScEnv.h"

CAnimFrame::CAnimFrame(int32_t id, const CRect& rect, CDrawEnv* env)
    : CFrame(kKindAnim, id, rect, true), env_(env), updateArea_(std::make_unique<CUpdateRectList>()),
      eraseArea_(std::make_unique<CUpdateRectList>()), imageCorner_(rect.GetLeft(), rect.GetTop())
{
    flags_ |= kFlagOwnContent | kFlagDirect;
}

CAnimFrame::~CAnimFrame()
{
    // Stopping the timer before the children go means no later tick calls Step on a frame whose
    // children are being deleted.
    StopTimer();
    DeleteChildren();
}

CDrawEnv* CAnimFrame::GetDrawEnv()
{
    // With no owner window this answers null, and DrawArea and DrawChanged's drawing then have
    // nothing to draw into.
    if (envFromWindow_)
        return ownerWnd_ ? ownerWnd_->GetOffScreenEnv() : nullptr;
    return env_;
}

void CAnimFrame::SetDrawEnv(CDrawEnv* env)
{
    env_ = env;
    // An explicit environment, even null, ends the lookup through the owner window.
    envFromWindow_ = false;
}

void CAnimFrame::SetOwner(CBaseObj* owner)
{
    // The base call runs first so GetOwnerWnd sees the new owner; ownerWnd_ is refreshed even when
    // the owner is cleared.
    CFrame::SetOwner(owner);
    ownerWnd_ = GetOwnerWnd();
    CWind* wnd = ownerWnd_;
    if (!owner || !wnd)
        return;
    if (!env_ && !envFromWindow_)
        envFromWindow_ = true;
    // Only a frame drawing into the window's off-screen bitmap is affected: an ancestor with own
    // content sets redrawWhole_ and makes this frame visible.
    if (envFromWindow_ || env_ == wnd->GetOffScreenEnv()) {
        for (CFrame* up = GetParent(); up; up = up->GetParent())
            if (up->HasOwnContent()) {
                redrawWhole_ = 1;
                SetVisible(true);
                break;
            }
    }
    DeleteOwnerTempObj();
}

bool CAnimFrame::OnTimer()
{
    Step();
    return true;
}

void CAnimFrame::Step()
{
    // SaveEnabled turns updating off, so while a modal layer is saved over the frame its timer
    // ticks draw nothing.
    if (GetOwner() && IsShown() && IsUpdating())
        Update(nullptr, true);
}

void CAnimFrame::SaveEnabled(bool flag, int32_t recurse)
{
    // Read before CFrame::SaveEnabled, so it tells whether a state was already saved before this
    // call.
    const bool already = HasSavedState();
    CFrame::SaveEnabled(flag, recurse);
    if (already)
        return; // a nested save keeps the first state
    CEventObj::Enable(true, true, false);
    savedUpdating_ = updating_;
    savedVisible_ = IsVisible() ? 1 : 0;
    SetVisible(true);
    SetUpdating(false);
}

void CAnimFrame::RestoreEnabled(bool flag, int32_t recurse)
{
    // Its own values are put back before the base call, while HasSavedState still reports the
    // saved state.
    if (HasSavedState()) {
        SetVisible(savedVisible_ != 0);
        SetUpdating(savedUpdating_ != 0);
    }
    CFrame::RestoreEnabled(flag, recurse);
}

void CAnimFrame::AddChild(CFrame* child, bool draw)
{
    if (!child)
        return;
    // The mapping callback is set before the base AddChild so the child has it from the start;
    // AddHead makes the newest child the first to step.
    child->SetMapProc(GetMapProc());
    CFrame::AddChild(child, draw);
    if (!stepList_)
        stepList_ = std::make_unique<CList>();
    stepList_->AddHead(child);
}

CFrame* CAnimFrame::RemoveChild(const CBaseObj& key)
{
    CFrame* removed = CFrame::RemoveChild(key);
    if (removed) {
        if (stepList_) {
            stepList_->RemoveItem(removed);
            // StepChildren compares this count before and after the steps to know whether any
            // child may have left the list.
            ++stepRemovals_;
        }
        // The removed child's place goes into both areas, so the next Update restores the
        // background there and copies it to the screen.
        AddUpdateRect(removed->GetDrawnRect());
    }
    return removed;
}

void CAnimFrame::DeleteChildren()
{
    // Each child goes through the virtual RemoveChild, leaving the step list and marking its area,
    // before it is deleted.
    while (CFrame* child = GetFirstChild()) {
        RemoveChild(*child);
        delete child;
    }
}

void CAnimFrame::MoveBy(int16_t dh, int16_t dv, int16_t dz)
{
    CFrame::MoveBy(dh, dv, dz);
    // The image corner moves by the same amount, so the background stays aligned with the frame.
    imageCorner_.Offset(dh, dv);
}

void CAnimFrame::DrawContent(CDrawEnv* env, const CRect& clip)
{
    // The argument is only tested for null; DrawArea draws into GetDrawEnv's environment.
    if (env)
        DrawArea(clip);
}

int32_t CAnimFrame::GetCursorAt(const CPoint* point)
{
    CWind* wnd = GetOwnerWnd();
    if (!wnd)
        return 0;
    CPoint at;
    if (point)
        at = *point;
    else
        wnd->GetCursorPos(at, false);
    // The walk runs tail to head and later matches overwrite, so with children A at the head and B
    // at the tail both under the point, B is read first and A's cursor is answered.
    int32_t cursor = 0;
    if (CList* children = GetChildren())
        for (CList::Node* n = children->GetTailNode(); n; n = n->prev) {
            auto* child = static_cast<CFrame*>(n->item);
            if (child->GetDrawnRect().ContainsPoint(at))
                cursor = child->GetCursorAt(&at);
        }
    return cursor;
}

void CAnimFrame::AddUpdateRect(const CRect& rect)
{
    CRect clipped;
    // Rectangles wholly outside the frame are dropped; the rest are clipped to it.
    if (!GetDrawnRect().Intersect(rect, &clipped))
        return;
    if (eraseArea_)
        eraseArea_->Add(clipped);
    if (updateArea_)
        updateArea_->Add(clipped);
}

void CAnimFrame::SetImage(CImgSet* images, int16_t index)
{
    // The frame owns the set: a different pointer frees the old one, and the same pointer is kept
    // as it is.
    if (images != image_.get())
        image_.reset(images);
    if (!images)
        return;
    images->SetIndex(index);
    CRect area;
    images->GetImageRect(area, index);
    // The image's corner lies at the image corner of the frame.
    area.Offset(imageCorner_.GetH(), imageCorner_.GetV());
    AddUpdateRect(area);
}

void CAnimFrame::SetMaskImage(CImgSet* images, int16_t index)
{
    if (!images)
        return;
    const CRect& drawn = GetDrawnRect();
    // The mask is made once, at the frame's size when first needed, in frame-relative coordinates;
    // later resizes leave it as it was.
    if (!mask_)
        mask_ = std::make_unique<CDibSect>(CRect(0, 0, drawn.GetHeight(), drawn.GetWidth()), 8, 0);
    images->SetIndex(index);
    CRect area;
    images->GetImageRect(area, index);
    images->Draw(mask_.get(), area);
    // The image is drawn into the mask at image coordinates, then the area is shifted to the
    // frame's for updating.
    area.Offset(imageCorner_.GetH(), imageCorner_.GetV());
    AddUpdateRect(area);
}

void CAnimFrame::FlushUpdates(const CRect& rect)
{
    if (CWind* wnd = GetOwnerWnd())
        wnd->DrawClipped(rect);
    // Only the update area is emptied; erase areas stay for the next Update.
    if (updateArea_)
        updateArea_->Clear();
}

bool CAnimFrame::InStepList(const CFrame* child) const { return stepList_ && stepList_->FindNode(child); }

void CAnimFrame::StepChildren()
{
    if (!stepList_)
        return;
    // A step may add or remove children; each child still listed takes its step once. While
    // no child has left the list, every one taken down is still in it: the list is searched
    // only after a removal.
    // The children are taken down into a vector kept from step to step (taken out while in use,
    // so a step of this frame within a child's step gets one of its own).
    std::vector<CFrame*> children = std::move(stepping_);
    children.clear();
    for (CList::Node* n = stepList_->GetHeadNode(); n; n = n->next)
        children.push_back(static_cast<CFrame*>(n->item));
    // Example: stepping C, B, A (newest first), B's step removes A; the counts no longer match, so
    // A is looked up, not found, and skipped.
    const uint32_t removals = stepRemovals_;
    for (CFrame* child : children)
        if (stepRemovals_ == removals || InStepList(child))
            child->Step();
    stepping_ = std::move(children);
}

void CAnimFrame::DrawArea(const CRect& rect)
{
    CDrawEnv* env = GetDrawEnv();
    if (!image_ || !env)
        return;
    CRect source = rect;
    // Frame coordinates become image coordinates: with the corner at h 100, a rectangle whose left
    // is 130 reads the image from 30.
    source.Offset(static_cast<int16_t>(-imageCorner_.GetH()), static_cast<int16_t>(-imageCorner_.GetV()));
    const CRect clip = GetDrawnRect();
    DrawRecord& record = image_->GetRecord();
    record.params[0] = reinterpret_cast<intptr_t>(&source);
    record.params[7] = reinterpret_cast<intptr_t>(&clip);
    image_->DrawInRect(env, rect);
    // The record must not keep the addresses of these locals.
    record.params[0] = 0;
    record.params[7] = 0;
}

void CAnimFrame::EraseChanged()
{
    if (!eraseArea_)
        return;
    for (CFrame* child : ChildFrames(*this)) {
        CRect old;
        // Direct children update themselves, so only the old places of changed, non-direct
        // children are erased; areas added by AddUpdateRect are redrawn too.
        if (!child->IsDirect() && child->IsChanged() &&
            GetDrawnRect().Intersect(child->GetLastDrawnRect(), &old))
            eraseArea_->Add(old);
    }
    for (int16_t i = 0; i < eraseArea_->GetCount(); ++i) {
        CRect area;
        eraseArea_->GetAt(area, i);
        DrawArea(area);
    }
}

void CAnimFrame::MarkOverlapped()
{
    if (!eraseArea_ || !updateArea_)
        return;
    for (CFrame* child : ChildFrames(*this)) {
        if (!child->IsShown() || child->IsChanged())
            continue;
        // The child's rectangle joins the erase area, so children later in the list that overlap
        // it are marked in the same pass.
        if (eraseArea_->Intersects(child->GetDrawnRect())) {
            child->SetChanged(true);
            eraseArea_->Add(child->GetDrawnRect());
        } else if (child->IsDirect() && updateArea_->Intersects(child->GetDrawnRect())) {
            child->SetChanged(true);
        }
    }
}

void CAnimFrame::DrawChild(CFrame* child, CDrawEnv* env)
{
    if (child->IsDirect())
        return; // it updates itself
    const CList* grandchildren = child->GetChildren();
    // A leaf draws its own content; a child with children of its own is drawn off-screen by the
    // window as a whole subtree.
    if (!grandchildren || grandchildren->IsEmpty()) {
        child->DrawContent(env, child->GetDrawnRect());
    } else if (CWind* wnd = GetOwnerWnd()) {
        wnd->DrawFrameOffScreen(child, child->GetDrawnRect());
    }
}

std::optional<CRect> CAnimFrame::DrawChanged()
{
    // The environment is looked up once for the pass: the clip scope holds it throughout.
    CDrawEnv* env = GetDrawEnv();
    CClipScope scope(env);
    std::optional<CRect> result;
    for (CFrame* child : ChildFrames(*this)) {
        CRect area;
        bool hasArea = false;
        if (child->IsChanged()) {
            // A shown child covers both its old and new places; a hidden one only its old place,
            // which is then erased but not redrawn.
            const CRect changed = child->IsShown() ? child->GetLastDrawnRect().NewUnion(child->GetDrawnRect())
                                                   : child->GetLastDrawnRect();
            hasArea = GetDrawnRect().Intersect(changed, &area);
            if (hasArea) {
                if (updateArea_)
                    updateArea_->Add(area);
                result = result ? result->NewUnion(area) : area;
            }
        }
        if (child->IsShown() && hasArea)
            DrawChild(child, env);
        // Every child's changed flag is cleared, including those not drawn because they lie
        // outside the frame.
        child->SetChanged(false);
    }
    return result;
}

void CAnimFrame::Update(CDrawEnv*, bool step)
{
    // Steps come first so the moves they make are included; the erase pass reads the changed flags
    // before MarkOverlapped adds more.
    if (step)
        StepChildren();
    EraseChanged();
    MarkOverlapped();
    const std::optional<CRect> changed = DrawChanged();
    if (changed)
        if (CWind* wnd = GetOwnerWnd())
            wnd->DrawClipped(*changed);
    // Both lists are emptied so the next Update starts only from what is added in between.
    if (eraseArea_)
        eraseArea_->Clear();
    if (updateArea_)
        updateArea_->Clear();
}

CFrame* CAnimFrame::FindChildAt(const CPoint& point, int32_t id)
{
    CList* children = GetChildren();
    if (!children)
        return nullptr;
    for (CList::Node* n = children->GetTailNode(); n; n = n->prev) {
        auto* child = static_cast<CFrame*>(n->item);
        // Children are searched from the tail, so the first match found is the one nearest the
        // tail.
        if ((id == -1 || child->GetId() == id) && child->GetDrawnRect().ContainsPoint(point))
            return child;
    }
    return nullptr;
}

CFrame* CAnimFrame::GetFirstChild()
{
    CList* children = GetChildren();
    return children && children->GetHeadNode() ? static_cast<CFrame*>(children->GetHeadNode()->item)
                                               : nullptr;
}

CFrame* CAnimFrame::GetNextChild(CFrame* child)
{
    CList* children = GetChildren();
    CList::Node* n = children ? children->FindNode(child) : nullptr;
    // Each call searches the list for the child, and answers null when the child is not in it or
    // is at the end.
    return n && n->next ? static_cast<CFrame*>(n->next->item) : nullptr;
}

CFrame* CAnimFrame::GetPrevChild(CFrame* child)
{
    CList* children = GetChildren();
    CList::Node* n = children ? children->FindNode(child) : nullptr;
    return n && n->prev ? static_cast<CFrame*>(n->prev->item) : nullptr;
}

CFrame* CAnimFrame::GetNthChild(int32_t n)
{
    CListIter it(GetChildren());
    return static_cast<CFrame*>(it.Nth(n));
}

void CAnimFrame::MarkAllChanged()
{
    // Every child is then redrawn at the next Update, including those that did not move.
    for (CFrame* child : ChildFrames(*this))
        child->SetChanged(true);
}
