// CFrame: the tree of graphic objects, their moves, showing and hiding, and hit tests.
#include "engine/controls/Frame.h"

#include "engine/controls/InputState.h"
#include "engine/controls/Wind.h"
#include "engine/controls/WindControl.h"
#include "engine/controls/WindHooks.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/MsgMgr.h"

namespace {

// Subtracts in unsigned 16-bit arithmetic, so the result wraps instead of overflowing:
// Diff16(-32768, 1) gives 32767.
int16_t Diff16(int16_t a, int16_t b)
{
    return static_cast<int16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b));
}

// Adds with the same 16-bit wrap: Sum16(32767, 1) gives -32768.
int16_t Sum16(int16_t a, int16_t b)
{
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

// A rectangle of no width or height, with both corners at the point.
CRect EmptyAt(const CPoint& at) { return CRect(at.GetV(), at.GetH(), at.GetV(), at.GetH()); }

} // namespace

// The bounds, the drawn area and the last drawn area all start as the given rectangle. The
// position starts at its top-left corner, and every frame starts shown.
CFrame::CFrame(uint32_t kind, int32_t id, const CRect& rect, bool transparent)
    : CEventObj(kind, id, nullptr), bounds_(rect), drawn_(rect), lastDrawn_(rect), h_(rect.GetLeft()),
      v_(rect.GetTop())
{
    flags_ |= kFlagShown;
    if (transparent)
        flags_ |= kFlagTransparent;
}

CFrame::CFrame(uint32_t kind, int32_t id, const CPoint& at, bool transparent)
    : CFrame(kind, id, EmptyAt(at), transparent)
{
}

CFrame::~CFrame()
{
    if (helpId_ != 0)
        if (const auto& forget = GetWindHooks().forgetHelpFrame)
            forget(this);
    // Invalidates the frame's area while it still has its owner window. Draw(false) on a
    // transparent frame with no content of its own invalidates its children instead.
    CFrame::Draw(false);
    // A frame deleted while still in a tree leaves it, so no list keeps a freed frame.
    if (parent_)
        parent_->UnlinkChild(this);
    else if (CWind* wnd = GetOwnerWnd())
        wnd->DropLayer(this);
    ForgetFrameInput(this);
    cache_.reset();
    if (children_) {
        // Takes the head each time because RemoveChild unlinks the child and clears its owner. The
        // child's own destructor then neither unlinks again nor calls DropLayer.
        while (CList::Node* head = children_->GetHeadNode()) {
            auto* child = static_cast<CFrame*>(head->item);
            CFrame::RemoveChild(*child);
            delete child;
        }
        children_.reset();
    }
}

// Detaches the frame, withdraws it and its subtree from the live registry, timer, input and help,
// then hands it to DeleteWhenSafe instead of deleting it here.
void CFrame::Destroy()
{
    if (parent_)
        parent_->RemoveChild(*this);
    else if (CWind* wnd = GetOwnerWnd())
        wnd->DropLayer(this);
    Withdraw();
    DeleteWhenSafe(this);
}

void CFrame::RemoveFromParent()
{
    if (parent_)
        parent_->RemoveChild(*this);
    else if (CWind* wnd = GetOwnerWnd())
        wnd->DropLayer(this);
}

// Recurses through the subtree but leaves every frame linked in the tree.
void CFrame::Withdraw()
{
    UnregisterLiveObject(this);
    StopTimer();
    ForgetFrameInput(this);
    if (helpId_ != 0)
        if (const auto& forget = GetWindHooks().forgetHelpFrame)
            forget(this);
    for (CFrame* child : ChildFrames(*this))
        child->Withdraw();
}

// Each child whose owner differs is set, and its own SetOwner carries the owner down its subtree.
void CFrame::SetOwner(CBaseObj* owner)
{
    CEventObj::SetOwner(owner);
    for (CFrame* child : ChildFrames(*this))
        if (child->GetOwner() != owner)
            child->SetOwner(owner);
}

CWind* CFrame::GetOwnerWnd() const { return dynamic_cast<CWind*>(GetOwner()); }

bool CFrame::HandleMessage(CMessage&, CBaseObj*) { return true; }

void CFrame::RestoreEnabled(bool flag, int32_t recurse)
{
    // Restores only after a save. Together with the check in SaveEnabled, a second save before a
    // restore keeps the first saved state.
    if (!HasSavedState())
        return;
    CEventObj::RestoreEnabled(flag);
    if (recurse)
        for (CFrame* child : ChildFrames(*this))
            child->RestoreEnabled(flag, recurse);
}

void CFrame::Enable(bool enable, bool flag, bool recurse)
{
    CEventObj::Enable(enable, flag, false);
    if (recurse)
        for (CFrame* child : ChildFrames(*this))
            child->Enable(enable, flag, recurse);
}

void CFrame::SaveEnabled(bool flag, int32_t recurse)
{
    if (HasSavedState())
        return;
    CEventObj::SaveEnabled(flag);
    if (recurse)
        for (CFrame* child : ChildFrames(*this))
            child->SaveEnabled(flag, recurse);
}

// A null child is ignored, and the child list is made on first use. Children run from back
// (highest z) to front. For example, with siblings at z 5, 3 and 3, a new child at z 3 goes last
// and one at z 4 goes before the first 3.
void CFrame::AddChild(CFrame* child, bool draw)
{
    if (!child)
        return;
    if (!children_)
        children_ = std::make_unique<CList>();
    child->parent_ = this;
    if (child->GetOwner() != GetOwner())
        child->SetOwner(GetOwner());
    // Before the first child lying in front of it (a lower z): equal z keeps the order of
    // adding, the newest last.
    CList::Node* before = children_->GetHeadNode();
    while (before && static_cast<CFrame*>(before->item)->z_ >= child->z_)
        before = before->next;
    if (before)
        children_->InsertBefore(child, before);
    else
        children_->AddTail(child);
    if (draw)
        child->Draw(false);
    DeleteOwnerTempObj();
}

// Changes only the links; the owner and the drawing are left as they are.
void CFrame::UnlinkChild(CFrame* child)
{
    if (children_)
        children_->RemoveItem(child);
    child->parent_ = nullptr;
}

// Looks first for the very object, then for a child that Matches the key. The frame found is
// erased if shown, loses its owner, and is returned undeleted; the result is nullptr when nothing
// matches.
CFrame* CFrame::RemoveChild(const CBaseObj& key)
{
    if (!children_)
        return nullptr;
    CFrame* found = nullptr;
    for (CFrame* child : ChildFrames(*this))
        if (child == &key) {
            found = child;
            break;
        }
    if (!found)
        for (CFrame* child : ChildFrames(*this))
            if (child->Matches(key)) {
                found = child;
                break;
            }
    if (!found)
        return nullptr;
    if (found->IsShown())
        found->Draw(false);
    if (found->GetOwner())
        found->SetOwner(nullptr);
    UnlinkChild(found);
    if (found == GetHoverFrame())
        ReleaseCaptureObj();
    return found;
}

// Puts a child back in order after its z changed. With [A 5, child 6, B 2] the second loop puts it
// before A. With [child 1, A 5, B 2] the first loop puts it after B.
void CFrame::ResortChild(CFrame* child)
{
    if (!children_)
        return;
    CList::Node* node = children_->FindNode(child);
    if (!node)
        return;
    // Behind every following sibling that lies as far back or further...
    CList::Node* after = nullptr;
    for (CList::Node* n = node->next; n; n = n->next)
        if (static_cast<CFrame*>(n->item)->z_ >= child->z_)
            after = n;
    if (after) {
        children_->RemoveNode(node);
        children_->InsertAfter(child, after);
        return;
    }
    // ...else in front of the earliest preceding sibling that lies in front of it.
    CList::Node* before = nullptr;
    for (CList::Node* n = node->prev; n; n = n->prev)
        if (static_cast<CFrame*>(n->item)->z_ < child->z_)
            before = n;
    if (before) {
        children_->RemoveNode(node);
        children_->InsertBefore(child, before);
    }
}

// Passes the rectangles only to the children; the frame does nothing with them itself.
void CFrame::Broadcast(const CRect& a, const CRect& b)
{
    for (CFrame* child : ChildFrames(*this))
        child->Broadcast(a, b);
}

void CFrame::SetShownBit(bool shown)
{
    if (shown)
        flags_ |= kFlagShown;
    else
        flags_ &= ~kFlagShown;
}

void CFrame::Show(bool recurse)
{
    if (IsShown())
        return;
    // The shown bit is set before Draw, because Draw does nothing for a hidden frame. Without
    // recurse, each child keeps its own shown bit.
    SetShownBit(true);
    changed_ = 1;
    Draw(false);
    if (recurse)
        for (CFrame* child : ChildFrames(*this))
            child->Show(true);
}

void CFrame::Hide(bool recurse, bool erase)
{
    if (!IsShown())
        return;
    if (erase) {
        // Invalidated while still shown; the children's areas lie inside, so they need no
        // erase of their own.
        Draw(false);
        erase = false;
    }
    SetShownBit(false);
    changed_ = 1;
    if (helpId_ != 0)
        if (const auto& hideHelp = GetWindHooks().hideHelpFor)
            hideHelp(this);
    if (recurse)
        for (CFrame* child : ChildFrames(*this))
            child->Hide(true, erase);
}

// Right and bottom edges are excluded: with left 10 and right 20, h = 20 misses.
bool CFrame::HitTest(const CPoint& p)
{
    return IsShown() && p.GetH() >= drawn_.GetLeft() && p.GetH() < drawn_.GetRight() &&
           p.GetV() >= drawn_.GetTop() && p.GetV() < drawn_.GetBottom();
}

// Nothing is painted here. The drawn area is invalidated in the owner window and marked changed,
// and a frame without an owner window does nothing.
void CFrame::Draw(bool whole)
{
    CWind* wnd = GetOwnerWnd();
    if (!wnd || !IsShown())
        return;
    if (IsTransparent() && !HasOwnContent() && !whole) {
        for (CFrame* child : ChildFrames(*this))
            child->Draw(false);
        return;
    }
    wnd->Invalidate(&drawn_);
    changed_ = 1;
}

void CFrame::RecomputeDrawn()
{
    if (mapProc_)
        mapProc_(bounds_, drawn_, z_);
    else
        drawn_ = bounds_;
}

// Children move by the same offset but keep their own z. Only this frame is re-sorted among its
// siblings, and only when z changed.
void CFrame::MoveBy(int16_t dh, int16_t dv, int16_t dz)
{
    h_ = Sum16(h_, dh);
    v_ = Sum16(v_, dv);
    z_ = Sum16(z_, dz);
    bounds_.Offset(dh, dv);
    RecomputeDrawn();
    for (CFrame* child : ChildFrames(*this))
        child->MoveBy(dh, dv, 0);
    changed_ = 1;
    if (dz != 0 && parent_)
        parent_->ResortChild(this);
    if (IsDirect())
        DeleteOwnerTempObj();
}

// Converts to offsets: with h_ = 10, MoveTo(25, ...) moves by 15.
void CFrame::MoveTo(int16_t h, int16_t v, int16_t z) { MoveBy(Diff16(h, h_), Diff16(v, v_), Diff16(z, z_)); }

// Measures from the top-left of the bounds rather than from h_ and v_, which SetOrigin can make
// differ. z is unchanged.
void CFrame::MoveToPoint(const CPoint& p)
{
    MoveBy(Diff16(p.GetH(), bounds_.GetLeft()), Diff16(p.GetV(), bounds_.GetTop()), 0);
}

void CFrame::SetChanged(bool changed)
{
    changed_ = changed ? 1 : 0;
    if (!changed)
        lastDrawn_ = drawn_;
}

// Trace with h_ 10 and origin 0, setting origin 5: h_ first becomes 15, then MoveTo(10) moves by
// -5. h_ ends at 10 while the bounds and children shift 5 left.
void CFrame::SetOrigin(int16_t h, int16_t v, int16_t z)
{
    if (h == originH_ && v == originV_ && z == originZ_)
        return;
    const int16_t oldH = h_, oldV = v_, oldZ = z_;
    h_ = Sum16(h_, Diff16(h, originH_));
    v_ = Sum16(v_, Diff16(v, originV_));
    z_ = Sum16(z_, Diff16(z, originZ_));
    originH_ = h;
    originV_ = v;
    originZ_ = z;
    MoveTo(oldH, oldV, oldZ);
}

void CFrame::SetSize(int16_t width, int16_t height)
{
    // The top-left is kept. The area is not invalidated, only the cached object is dropped.
    bounds_.SetSize(width, height);
    RecomputeDrawn();
    DeleteOwnerTempObj();
}

void CFrame::SetBounds(const CRect& rect)
{
    // Sizes first because MoveToPoint reads the top-left of the resized bounds.
    SetSize(rect.GetWidth(), rect.GetHeight());
    MoveToPoint(rect.TopLeft());
}

int32_t CFrame::GetCursorAt(const CPoint*) { return cursorId_; }

// Searches depth-first, this frame before its children and the children from back to front. The
// first match wins, and the key carries this frame's owner.
CFrame* CFrame::FindObject(uint32_t kind, int32_t id)
{
    const CBaseObj key(kind, id, GetOwner());
    if (Matches(key))
        return this;
    for (CFrame* child : ChildFrames(*this))
        if (CFrame* found = child->FindObject(kind, id))
            return found;
    return nullptr;
}

CFrame* CFrame::FindAt(const CPoint& point, bool inputOnly)
{
    std::vector<CRect> painters;
    return FindUnder(point, inputOnly, painters);
}

// Children are tried front to back (tail first), and a child hit beats this frame. A point outside
// the drawn area prunes the whole subtree, so children lying outside their parent are never found.
// Opaque frames already passed are added to painters for IsCoveredControl.
CFrame* CFrame::FindUnder(const CPoint& point, bool inputOnly, std::vector<CRect>& painters)
{
    if (!IsShown() || !drawn_.ContainsPoint(point))
        return nullptr;
    const bool hit = HitTest(point);
    CFrame* candidate = nullptr;
    if (hit && (!inputOnly || TakesInput() || (helpId_ != 0 && IsPopupHelpOn())) &&
        !IsCoveredControl(painters))
        candidate = this;
    if (children_)
        for (CList::Node* n = children_->GetTailNode(); n; n = n->prev)
            if (CFrame* found = static_cast<CFrame*>(n->item)->FindUnder(point, inputOnly, painters))
                return found;
    if (hit && !IsTransparent())
        painters.push_back(drawn_);
    return candidate;
}

// A control that a frame painted in front of it covers whole cannot be seen, so it takes no
// press: a panel drawn over live controls presses none of them. A badge over a corner of a
// button leaves it pressed, and a screen behind the panel that takes a press anywhere (to go
// on, to skip a film) still hears it.
bool CFrame::IsCoveredControl(const std::vector<CRect>& painters) const
{
    if (!dynamic_cast<const CWindControl*>(this))
        return false;
    for (const CRect& p : painters)
        if (p.GetTop() <= drawn_.GetTop() && p.GetLeft() <= drawn_.GetLeft() &&
            p.GetBottom() >= drawn_.GetBottom() && p.GetRight() >= drawn_.GetRight())
            return true;
    return false;
}

bool CFrame::IsShownWithParents() const
{
    for (const CFrame* frame = this; frame; frame = frame->parent_)
        if (!frame->IsShown())
            return false;
    return true;
}

void CFrame::UpdateWindow()
{
    // Paints at once only when this frame and every parent are shown.
    if (CWind* wnd = GetOwnerWnd(); wnd && IsShownWithParents())
        wnd->Paint(this);
}

void CFrame::SetCursor(int32_t cursorId)
{
    // The cursor is loaded through the hook, but it is set on screen only when this frame is the
    // hover frame.
    if (cursorId == cursorId_)
        return;
    cursorId_ = cursorId;
    const WindHooks& hooks = GetWindHooks();
    if (hooks.findOrLoadCursor)
        hooks.findOrLoadCursor(cursorId, 0xFFFFFFFFu);
    if (this == GetHoverFrame() && hooks.setCursorId)
        hooks.setCursorId(cursorId, 0xFFFFFFFFu);
}

// Overrides any map procedure the children had. drawn_ takes the new mapping at the next
// RecomputeDrawn.
void CFrame::SetMapProc(FrameMapProc proc)
{
    mapProc_ = proc;
    changed_ = 1;
    for (CFrame* child : ChildFrames(*this))
        child->SetMapProc(proc);
}

// False sets kFlagDirect, which MoveBy checks before dropping the cached object.
void CFrame::SetVisible(bool visible)
{
    if (visible)
        flags_ &= ~kFlagDirect;
    else
        flags_ |= kFlagDirect;
}

// The cache lives on the owner window's first frame, so a change to any frame in that window drops
// it.
void CFrame::DeleteOwnerTempObj()
{
    if (CWind* wnd = GetOwnerWnd())
        if (CFrame* root = wnd->GetFirstFrame())
            root->cache_.reset();
}

// Mode 1 centres, mode 2 ends at the position, and any other mode starts at it. Mode 1 with
// position 100 and size 31 gives low 85 and high 116, because size / 2 truncates.
void CFrame::Justify(int16_t mode, int16_t position, int16_t size, int16_t& low, int16_t& high)
{
    if (mode == 1) {
        low = Diff16(position, static_cast<int16_t>(size / 2));
        high = Sum16(low, size);
    } else if (mode == 2) {
        high = position;
        low = Diff16(position, size);
    } else {
        low = position;
        high = Sum16(position, size);
    }
}
