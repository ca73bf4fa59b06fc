/*
 * Builds a push control whose pressed state, 0 or 1, follows the mouse. It notifies on press, on
 * change or on release, as `whenToSend_` selects, with the state sent as a message parameter. It
 * also keeps the owner window's default control in step with its own default flag.
 */
#include "engine/controls/input/PushFrame.h"

#include "engine/controls/InputState.h"
#include "engine/controls/Wind.h"
#include "engine/resources/RawParser.h"

CPushFrame::CPushFrame(int32_t controlKind, int32_t id, const CRect& rect, int32_t notifyType,
                       CBaseObj* target, int32_t whenToSend, bool isDefault)
    : CInputFrame(controlKind, id, rect, notifyType, target)
{
    // Both constructors share Init, so they differ only in how the rectangle is given.
    Init(whenToSend, isDefault);
}

CPushFrame::CPushFrame(int32_t controlKind, int32_t id, const CPoint& size, int32_t notifyType,
                       CBaseObj* target, int32_t whenToSend, bool isDefault)
    : CInputFrame(controlKind, id, size, notifyType, target)
{
    Init(whenToSend, isDefault);
}

void CPushFrame::Init(int32_t whenToSend, bool isDefault)
{
    SetInputMode(0);
    if (isDefault)
        SetDefault(true);
    whenToSend_ = whenToSend;
    pressed_ = 0;
}

void CPushFrame::Enable(bool enable, bool redraw, bool children)
{
    CInputFrame::Enable(enable, redraw, children);
    // Disabling a control while it is pressed drops the press.
    if (!enable && pressed_ == 1)
        pressed_ = 0;
}

void CPushFrame::Show(bool recurse)
{
    CInputFrame::Show(recurse);
    // A default control shown again takes the window's default back.
    if (CWind* window = GetOwnerWnd(); window && IsDefault() && window->GetDefaultControl() != this)
        window->ReplaceDefaultControl(this);
}

void CPushFrame::SetDefault(bool isDefault)
{
    // Setting the flag it already has does nothing, so there is no redraw.
    if (isDefault == IsDefault())
        return;
    StoreDefault(isDefault);
    CWind* window = GetOwnerWnd();
    if (!window)
        return;
    if (!isDefault && window->GetDefaultControl() == this)
        window->SetDefaultControl(nullptr);
    else if (isDefault && window->GetDefaultControl() != this)
        // The control it replaces stops counting itself the default, so it cannot claim the
        // window back when it is shown again.
        window->ReplaceDefaultControl(this);
    // Subclasses may mark the default control.
    window->Invalidate(&GetDrawnRect());
}

void CPushFrame::SendNotify()
{
    // The state at the moment of sending becomes parameter 2 of the message.
    GetNotifyMessage().SetParam(pressed_, 2);
    CInputFrame::SendNotify();
}

void CPushFrame::SetState(int32_t value)
{
    // An unchanged state neither redraws nor notifies.
    if (value == pressed_)
        return;
    pressed_ = value;
    // A transparent control with no content of its own has nothing to repaint.
    if (HasOwnContent() || !IsTransparent())
        UpdateWindow();
    if (whenToSend_ == kSendOnChange && HoldsCapture())
        SendNotify();
}

void CPushFrame::OnMouseDown(bool inside, CMessage&)
{
    // On press it notifies at once and gives up capture, so no release follows for it.
    if (whenToSend_ == kSendOnPress && inside && HoldsCapture()) {
        ReleaseCaptureObj();
        SendNotify();
        return;
    }
    if (inside)
        SetState(1);
}

void CPushFrame::OnMouseMove(bool inside, CMessage&) { SetState(inside ? 1 : 0); }

void CPushFrame::OnMouseUp(bool inside, CMessage&)
{
    // The state drops to 0 before the notification, so a release notification carries 0.
    SetState(0);
    if (whenToSend_ == kSendOnRelease && inside && HoldsCapture()) {
        // The window has released the native capture before routing the release.
        SetCaptureObj(nullptr);
        SendNotify();
    }
}

CTObj* CPushFrame::ReadTemplate(int32_t kind, CRawParser* parser) { return new CTPushFrame(kind, parser); }

CBaseObj* CPushFrame::Create(CTObj* tpl)
{
    auto* t = static_cast<CTPushFrame*>(tpl);
    // A template push frame is always built as a non-default control.
    return new CPushFrame(kKindPush, t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(),
                          t->GetWhenToSend(), false);
}

CTPushFrame::CTPushFrame(int32_t kind, CRawParser* parser) : CTInputFrame(kind, parser)
{
    whenToSend_ = parser->ReadShort("whentosend");
}
