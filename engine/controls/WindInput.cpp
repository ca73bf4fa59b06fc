// CWind: keys routed to the controls, the mouse routed to frames with capture and hover, and
// frame layers pushed over a window.
#include "engine/controls/Frame.h"
#include "engine/controls/InputState.h"
#include "engine/controls/Wind.h"
#include "engine/controls/WindControl.h"
#include "engine/controls/WindHooks.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stopwatch.h"
#include "platform/system/Clock.h"
#include "platform/windows/Input.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"

namespace {

constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
constexpr uint32_t kModShift = 0x40;

enum : int32_t { kMouseRelease = 0, kMousePress = 1, kMouseMove = 2 };

// The layer a frame lies in: its outermost parent.
const CFrame& LayerOf(const CFrame& frame)
{
    const CFrame* layer = &frame;
    while (layer->GetParent())
        layer = layer->GetParent();
    return *layer;
}

void SendKey(CWindControl& control, int32_t key, uint32_t modifiers)
{
    CMessage message(kMsgKey, 0, 0, -1);
    message.SetParam(key, 2);
    message.SetParam(modifiers, 3);
    DeliverMessage(control, message, nullptr, false);
}

bool IsUsable(const CWindControl* control) { return control && control->IsShown() && control->IsEnabled(); }

// Waits on the clock, a tick at a time, until the real clock's tick has moved `ticks` past t0.
void SleepTicks(uint32_t t0, uint32_t ticks)
{
    plat::Clock& clock = plat::GetClock();
    while (GetTick() - t0 < ticks)
        clock.SleepUntil((static_cast<uint64_t>(plat::TickFromMs(clock.NowMs())) + 1) * 17);
}

// A layer pushed or popped takes the help popup away, shown or waiting. The popup is a window of
// its own, above every layer: the help of a button under a layer pushed over it (an event's
// dialog over the route panel), or of one in a layer taken away, would otherwise stay over what
// the window now shows until the mouse moved onto another frame.
void DismissLayerHelp()
{
    if (const auto& dismiss = GetWindHooks().dismissHelp)
        dismiss();
}

} // namespace

void CWind::OnKey(int32_t key, uint32_t modifiers)
{
    if (CWindControl* focus = GetKeyFocus(); focus && focus->WantsKey(key)) {
        SendKey(*focus, key, modifiers);
        return;
    }
    if (key == kKeyEnter && IsUsable(defaultControl_)) {
        FlashAndPress(defaultControl_);
        return;
    }
    if (key == kKeyEscape && IsUsable(cancelControl_)) {
        FlashAndPress(cancelControl_);
        return;
    }
    if (AskControlsForKey(key, modifiers))
        return;
    if (key == kKeyTab) {
        if (modifiers & kModShift)
            FocusPrev();
        else
            FocusNext();
        if (CWindControl* focus = GetKeyFocus();
            focus && focus->GetControlKind() == CWindControl::kKindEditField)
            SendMsg(*focus, kMsgSelectAll, 0, 0, nullptr);
        return;
    }
    CMessage message(kMsgKey, 0, 0, -1);
    message.SetParam(key, 2);
    message.SetParam(modifiers, 3);
    BroadcastMessage(message, nullptr);
}

bool CWind::AskControlsForKey(int32_t key, uint32_t modifiers)
{
    for (CList::Node* n = controls_.GetHeadNode(); n; n = n->next) {
        auto* control = static_cast<CWindControl*>(n->item);
        if (IsUsable(control) && control->WantsKey(key)) {
            SendKey(*control, key, modifiers);
            return true;
        }
    }
    return false;
}

uint32_t CWind::FlashTicks(uint32_t caretBlinkMs)
{
    // A blink time of 0 or "infinite" would make the press vanish or hang the program.
    const uint32_t blink = (caretBlinkMs == 0 || caretBlinkMs > 1200) ? 530 : caretBlinkMs;
    return blink / 17 / 2;
}

void CWind::FlashAndPress(CWindControl* control)
{
    if (!control)
        return;
    const uint32_t t0 = GetTick();
    if (control->GetControlKind() != CWindControl::kKindNativeButton) {
        control->SetPressedLook(true);
        control->UpdateWindow();
        SleepTicks(t0, FlashTicks(plat::GetMetrics().caretBlinkMs));
        control->SetPressedLook(false);
        control->UpdateWindow();
    }
    control->SendNotify();
}

void CWind::SendMouse(CFrame* target, int32_t kind, uint32_t modifiers, const CPoint& point, bool doubleClick)
{
    CMessage message(kMsgMouse, 0, 0, -1);
    message.SetParam(kind, 2);
    message.SetParam(modifiers, 3);
    message.SetParamPtr(&point, 4);
    message.SetParam(doubleClick ? 1 : 0, 5);
    DeliverMessage(*target, message, nullptr, false);
}

CFrame* CWind::FindInTopLayer(const CPoint& point)
{
    CFrame* top = GetTopFrame();
    return top ? top->FindAt(point, true) : nullptr;
}

void CWind::BeginCapture(const CPoint& point, uint32_t modifiers, bool doubleClick)
{
    if (!GetFirstFrame())
        return;
    CFrame* found = FindInTopLayer(point);
    // A frame destroyed since the burst's first press is forgotten (ForgetFrame), and one hidden
    // or taken out of the window is found nowhere, so neither takes its later presses.
    if ((modifiers & kModBurst) && found != lastPressed_)
        return;
    // A double click counts only on the frame that took the press before.
    doubleClick = doubleClick && found && found == lastPressed_;
    lastPressed_ = found;
    if (!GetCaptureObj()) {
        if (CList::Node* node = controls_.FindNode(found)) {
            auto* control = static_cast<CWindControl*>(node->item);
            if (control != GetKeyFocus())
                SetFocusControl(control);
        }
        SetHoverFrame(found, false);
        SetCaptureObj(found);
        if (found && hwnd_)
            plat::SetCapture(hwnd_);
    }
    if (found)
        SendMouse(found, kMousePress, modifiers, point, doubleClick);
}

void CWind::RouteMouseMove(const CPoint& point, uint32_t modifiers, bool leftDown)
{
    if (!GetFirstFrame())
        return;
    if (leftDown) {
        // During a drag the hover frame is not updated, so it is the frame that took the press.
        if (CFrame* hover = GetHoverFrame(); hover && GetCaptureObj())
            SendMouse(hover, kMouseMove, modifiers, point, false);
        return;
    }
    SetHoverFrame(FindInTopLayer(point), false);
}

void CWind::EndCapture(const CPoint& point, uint32_t modifiers)
{
    if (!GetFirstFrame() || !GetCaptureObj())
        return;
    // The release may run a modal dialog (a button whose message ends a screen that shows its
    // result): the window's native capture goes first, or every click of that dialog would come
    // back to this window and never reach its native buttons. The frame keeps its capture
    // until the release is routed, for it to tell a release on itself.
    plat::ReleaseCapture();
    CFrame* previous = SetHoverFrame(FindInTopLayer(point), false);
    if (previous)
        SendMouse(previous, kMouseRelease, modifiers, point, false);
    ReleaseCaptureObj();
}

void CWind::CancelCapture()
{
    CPoint position;
    GetCursorPos(position, false);
    if (!GetFirstFrame()) {
        SetHoverFrameRecord(nullptr);
        return;
    }
    CFrame* found = FindInTopLayer(position);
    CFrame* capture = GetCaptureObj();
    if (!capture) {
        SetHoverFrame(found, false);
    } else if (capture == found) {
        SetHoverFrame(found, true);
    } else {
        SetHoverFrame(found, false);
        ReleaseCaptureObj();
    }
}

CFrame* CWind::SetHoverFrame(CFrame* frame, bool force)
{
    const WindHooks& hooks = GetWindHooks();
    CFrame* current = GetHoverFrame();
    const auto setCursor = [&hooks](int32_t id) {
        if (hooks.setCursorId)
            hooks.setCursorId(id, 0xFFFFFFFFu);
    };
    if (frame == current && !force) {
        if (!frame)
            setCursor(0);
        return current;
    }
    const bool help = IsPopupHelpOn();
    setCursor(frame ? frame->GetCursorAt(nullptr) : 0);
    if (current && help && hooks.dismissHelp)
        hooks.dismissHelp();
    if (frame && help && hooks.showHelpFor)
        hooks.showHelpFor(frame);
    SetHoverFrameRecord(frame);
    return current;
}

namespace {

// The area a frame and its shown descendants cover (a holder frame may have no size of its
// own and carry its screen as a child).
bool CoveredArea(const CFrame& frame, CRect& area, bool& any)
{
    if (!frame.IsShown())
        return any;
    const CRect& r = frame.GetDrawnRect();
    if (r.GetWidth() > 0 && r.GetHeight() > 0) {
        area = any ? (area | r) : r;
        any = true;
    }
    for (CFrame* child : ChildFrames(frame))
        CoveredArea(*child, area, any);
    return any;
}

} // namespace

bool CWind::IsUnderUpperLayer(const CFrame& frame)
{
    const CFrame* root = &LayerOf(frame);
    int32_t below = -1;
    for (int32_t i = 0; i < GetLayerCount() && below < 0; ++i)
        if (GetLayer(i) == root)
            below = i;
    if (below < 0)
        return false;
    for (int32_t i = below + 1; i < GetLayerCount(); ++i) {
        CRect area;
        bool any = false;
        if (CFrame* layer = GetLayer(i);
            layer && CoveredArea(*layer, area, any) && area.Intersect(frame.GetDrawnRect()))
            return true;
    }
    return false;
}

void CWind::SetLayerEnabled(CFrame& layer, bool enabled)
{
    struct Hold {
        int32_t& held;
        explicit Hold(int32_t& h) : held(h) { ++held; }
        ~Hold() { --held; }
    } hold(paintsHeld_);
    if (enabled)
        layer.RestoreEnabled(true, 1);
    else
        layer.SaveEnabled(true, 1);
}

void CWind::PushFrame(CFrame* frame, bool centre)
{
    if (!frame)
        return;
    if (centre) {
        CFrame* root = GetFirstFrame();
        const CRect area = root ? root->GetDrawnRect() : CRect(plat::GetClientRect(hwnd_));
        CRect r = frame->GetDrawnRect();
        r.MoveTo(static_cast<int16_t>((area.GetWidth() - r.GetWidth()) / 2),
                 static_cast<int16_t>((area.GetHeight() - r.GetHeight()) / 2));
        frame->SetBounds(r);
    }
    CFrame* oldTop = GetTopFrame();
    if (oldTop)
        SetLayerEnabled(*oldTop, false);
    DismissLayerHelp();
    frames_.Add(frame);
    frame->SetOwner(this);
    SettleFocus();
    CRect repaint = frame->GetDrawnRect();
    if (oldTop)
        repaint |= oldTop->GetDrawnRect();
    Invalidate(&repaint);
}

void CWind::PopFrame(CFrame* frame)
{
    for (int32_t i = 1; frame && i < frames_.GetCount(); ++i) {
        if (GetLayer(i) != frame)
            continue;
        if (frame->GetOwner())
            frame->SetOwner(nullptr);
        frames_.RemoveAt(i);
        Invalidate(&frame->GetDrawnRect());
        DismissLayerHelp();
        break;
    }
    if (CFrame* top = GetTopFrame()) {
        SetLayerEnabled(*top, true);
        Invalidate(&top->GetDrawnRect());
    }
    SettleFocus();
}

void CWind::DropLayer(CFrame* frame)
{
    const int32_t i = frames_.IndexOf(frame);
    if (i < 0)
        return;
    if (i > 0) {
        PopFrame(frame);
        return;
    }
    frames_.SetAt(0, nullptr);
    if (frame->GetOwner())
        frame->SetOwner(nullptr);
}
