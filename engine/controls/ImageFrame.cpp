/*
 * A frame that can run as a modal loop: Run pushes it onto a window and pumps application messages
 * until an end-modal message (whose sender's id becomes the result) or a mouse message sets done_,
 * then pops it. While grow_ is set, each added child stretches the frame's bounds to cover the
 * child's drawn rectangle. The point constructor sets grow_, and template creation picks that
 * constructor when the template's rectangle has no positive bottom and right.
 */
#include "engine/controls/ImageFrame.h"

#include "engine/controls/MenuBar.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stopwatch.h"

CImageFrame::CImageFrame(int32_t id, const CRect& rect, bool transparent)
    : CFrame(kKind, id, rect, transparent)
{
}

CImageFrame::CImageFrame(int32_t id, const CPoint& at, bool transparent)
    : CFrame(kKind, id, at, transparent), grow_(1)
{
}

bool CImageFrame::HandleMessage(CMessage& message, CBaseObj* sender)
{
    switch (message.GetId()) {
    case kMsgEndModal:
        if (sender)
            result_ = sender->GetId();
        done_ = 1;
        return true;
    case kMsgMouse: done_ = 1; return true;
    default: return CFrame::HandleMessage(message, sender);
    }
}

void CImageFrame::AddChild(CFrame* child, bool draw)
{
    CFrame::AddChild(child, draw);
    if (!grow_ || !child)
        return;
    const CPoint before = GetBounds().TopLeft();
    // The new bounds are the union of the current drawn rectangle and the child's, so the frame
    // only ever grows to cover each child added.
    SetBounds(GetDrawnRect().NewUnion(child->GetDrawnRect()));
    // SetBounds moves the children with the frame's corner; growing must leave them where
    // they are, inside the grown rectangle.
    const CPoint moved = GetBounds().TopLeft() - before;
    for (CFrame* c : ChildFrames(*this))
        c->MoveBy(static_cast<int16_t>(-moved.GetH()), static_cast<int16_t>(-moved.GetV()), 0);
}

int32_t CImageFrame::Run(CWind* window, bool centre)
{
    if (!window)
        return 0;
    // Cleared on entry so a frame run a second time does not end at once.
    done_ = 0;
    {
        // Both scoped objects live for the whole loop and are destroyed after PopFrame but before
        // UnregisterLiveObject.
        MenuBarDisabled menuBar;
        const CNestedLoop nested;
        window->PushFrame(this, centre);
        RegisterLiveObject(this);
        CBaseAppl* app = GetApplication();
        const uint32_t start = GetTick();
        // The loop also ends on a quit request or when there is no application; result_ is not
        // reset by Run, so it then keeps whatever it last held.
        while (!done_ && !IsQuitRequested() && app) {
            app->PumpMessage(true);
            WatchLoop("CImageFrame::Run", start);
        }
        window->PopFrame(this);
    }
    UnregisterLiveObject(this);
    return result_;
}

CTObj* CImageFrame::ReadTemplate(int32_t kind, CRawParser* parser) { return new CTImageFrame(kind, parser); }

CBaseObj* CImageFrame::Create(CTObj* tpl)
{
    auto* t = static_cast<CTImageFrame*>(tpl);
    const CRect& r = t->GetRect();
    // A rectangle with bottom 0 or right 0 gives an empty frame at its top-left corner, which then
    // grows with its children.
    if (r.GetBottom() > 0 && r.GetRight() > 0)
        return new CImageFrame(t->GetId(), r, false);
    return new CImageFrame(t->GetId(), CPoint(r.GetLeft(), r.GetTop()), false);
}
