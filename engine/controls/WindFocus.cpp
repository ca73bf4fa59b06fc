// CWind: the controls in tab order, the focus within a window, the program's one key-focus
// control, the default and cancel controls and the choice of grouped controls.
#include "engine/controls/Wind.h"
#include "engine/controls/WindControl.h"
#include "engine/controls/WindGlobals.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"

using wndglobals::Get;

namespace {

// Turns a list node into its control and answers null for a null node, so walks and lookups can
// end on it.
CWindControl* ControlAt(const CList::Node* node)
{
    return node ? static_cast<CWindControl*>(node->item) : nullptr;
}

} // namespace

bool CWind::HasControl(const CWindControl* control) const { return control && controls_.FindNode(control); }

// Tab order 0 puts the control first and a negative order puts it last. A positive order puts it
// before the first control whose order is not lower. With orders 1, 3, 3, a new 3 lands second,
// ahead of both 3s.
void CWind::AddControl(CWindControl* control, int16_t tabOrder)
{
    if (!control)
        return;
    if (tabOrder == 0) {
        controls_.AddHead(control);
    } else if (tabOrder < 0) {
        controls_.AddTail(control);
    } else {
        CList::Node* before = controls_.GetHeadNode();
        while (before && ControlAt(before)->GetTabOrder() < tabOrder)
            before = before->next;
        if (before)
            controls_.InsertBefore(control, before);
        else
            controls_.AddTail(control);
    }
    // Only a control that can take the focus is accepted, so a window can stay without a focus
    // control after this.
    if (!focusControl_)
        SetFocusControl(control);
    if (control->IsDefault())
        defaultControl_ = control;
}

void CWind::RemoveControl(CWindControl* control)
{
    if (!control)
        return;
    // If nothing else takes the focus, the focus is cleared so the window never keeps a removed
    // control.
    if (control == focusControl_) {
        FocusNext();
        if (control == focusControl_)
            SetFocusControl(nullptr);
    }
    if (control == defaultControl_)
        defaultControl_ = nullptr;
    // A window must not keep pressing a control that has left it.
    if (control == cancelControl_)
        cancelControl_ = nullptr;
    controls_.RemoveItem(control);
}

// Re-adding also re-reads IsDefault and may give the control the focus.
void CWind::SetTabOrder(CWindControl* control, int16_t order)
{
    controls_.RemoveItem(control);
    AddControl(control, order);
}

// Stops at the stop node without trying it. SetFocusControl answers true for the present focus
// control, so reaching it also ends the walk.
bool CWind::FocusFrom(CList::Node* start, CList::Node* stop, bool forward)
{
    for (CList::Node* n = start; n && n != stop; n = forward ? n->next : n->prev)
        if (SetFocusControl(ControlAt(n)))
            return true;
    return false;
}

// Tries the controls after the current one to the tail, then wraps from the head up to the current
// one. With A, B, C, the focus on B and C disabled, A takes the focus.
void CWind::FocusNext()
{
    CList::Node* current = focusControl_ ? controls_.FindNode(focusControl_) : nullptr;
    CList::Node* start = current ? current->next : controls_.GetHeadNode();
    if (FocusFrom(start, nullptr, true) || !current)
        return;
    FocusFrom(controls_.GetHeadNode(), current, true);
}

// Also stops at the present focus control if it comes before any control that can take the focus.
void CWind::ResetFocus() { FocusFrom(controls_.GetHeadNode(), nullptr, true); }

void CWind::SettleFocus()
{
    // FocusFrom would stop at the focus control itself, which it finds taken already.
    for (CList::Node* n = controls_.GetHeadNode(); n && !(focusControl_ && focusControl_->CanTakeFocus());
         n = n->next)
        if (ControlAt(n) != focusControl_)
            SetFocusControl(ControlAt(n));
    // The first control flagged as default is recorded only when the window has none.
    for (CList::Node* n = controls_.GetHeadNode(); n && !defaultControl_; n = n->next)
        if (ControlAt(n)->IsDefault())
            defaultControl_ = ControlAt(n);
}

// Mirrors FocusNext, walking from the tail toward the head.
void CWind::FocusPrev()
{
    CList::Node* current = focusControl_ ? controls_.FindNode(focusControl_) : nullptr;
    CList::Node* start = current ? current->prev : controls_.GetTailNode();
    if (FocusFrom(start, nullptr, false) || !current)
        return;
    FocusFrom(controls_.GetTailNode(), current, false);
}

// An inactive window only remembers its choice. The program's key focus moves only while active_
// is set, and Activate passes focusControl_ on later.
bool CWind::SetFocusControl(CWindControl* control)
{
    if (control == focusControl_)
        return true;
    if (!control) {
        focusControl_ = nullptr;
        if (active_)
            SetKeyFocus(nullptr);
        return true;
    }
    if (!control->CanTakeFocus())
        return false;
    focusControl_ = control;
    if (active_ && GetKeyFocus() != control)
        SetKeyFocus(control);
    return true;
}

void CWind::FocusIfAllowed(CWindControl* control)
{
    if (HasControl(control) && control->CanTakeFocus())
        SetFocusControl(control);
}

// There is one key-focus control for the whole program, kept in the shared globals rather than per
// window.
CWindControl* CWind::GetKeyFocus() { return Get().keyFocus; }

// A control that already has the key focus, or cannot take it, answers false and nothing changes.
bool CWind::SetKeyFocus(CWindControl* control)
{
    wndglobals::State& g = Get();
    if (!control) {
        if (g.keyFocus)
            g.keyFocus->SetHasFocus(false);
        if (g.activeWnd && plat::IsWindow(g.activeWnd->hwnd_))
            plat::SetFocus(g.activeWnd->hwnd_);
        g.keyFocus = nullptr;
        return true;
    }
    if (!control->CanTakeFocus() || control == g.keyFocus)
        return false;
    if (g.keyFocus)
        g.keyFocus->SetHasFocus(false);
    // The owner window gets the native focus first, so an engine-drawn control, which has no
    // window of its own, hears keys through it. A native control then takes the focus itself.
    if (CWind* owner = control->GetOwnerWnd(); owner && plat::IsWindow(owner->hwnd_))
        plat::SetFocus(owner->hwnd_);
    g.keyFocus = control;
    if (const plat::WindowHandle native = control->GetHwnd())
        plat::SetFocus(native);
    control->SetHasFocus(true);
    return true;
}

void CWind::GiveBackKeyFocus()
{
    CWindControl* focus = GetKeyFocus();
    // A control that cannot take the focus now (a screen laid over it hid or disabled it) is
    // left out: the platform gives no key to a disabled window, so with the focus there every
    // key would be lost, Alt+Enter too. The focus stays on the window, whose frames hear them.
    if (!HasControl(focus) || !focus->CanTakeFocus())
        return;
    // Calls the platform only when its focus has moved away, so repeated calls cost nothing.
    if (const plat::WindowHandle native = focus->GetHwnd(); native && plat::GetFocus() != native)
        plat::SetFocus(native);
}

// Sets the new control's default look without clearing the old one's. ReplaceDefaultControl does
// both.
void CWind::SetDefaultControl(CWindControl* control)
{
    defaultControl_ = control;
    if (control)
        control->SetDefault(true);
}

void CWind::ReplaceDefaultControl(CWindControl* control)
{
    CWindControl* previous = defaultControl_;
    defaultControl_ = control;
    if (previous)
        previous->SetDefault(false);
    if (control)
        control->SetDefault(true);
}

// A handle the platform does not know answers null before the list is searched.
CWindControl* CWind::FindControlByHwnd(plat::WindowHandle hwnd)
{
    if (!plat::IsWindow(hwnd))
        return nullptr;
    for (CList::Node* n = controls_.GetHeadNode(); n; n = n->next)
        if (ControlAt(n)->GetHwnd() == hwnd)
            return ControlAt(n);
    return nullptr;
}

CWindControl* CWind::FindControlById(int32_t id)
{
    for (CList::Node* n = controls_.GetHeadNode(); n; n = n->next)
        if (ControlAt(n)->GetId() == id)
            return ControlAt(n);
    return nullptr;
}

// Asks the first grouped control of the group. SelectInGroup gives every member the same choice,
// so any member would answer alike.
CWindControl* CWind::GetGroupValue(int32_t group)
{
    for (CList::Node* n = controls_.GetHeadNode(); n; n = n->next)
        if (ControlAt(n)->IsGrouped() && ControlAt(n)->GetGroupId() == group)
            return ControlAt(n)->GetGroupChoice();
    return nullptr;
}

// A null control clears the choice of every grouped control with group id 0.
void CWind::SelectInGroup(CWindControl* control)
{
    if (control && !control->IsGrouped())
        return;
    const int32_t group = control ? control->GetGroupId() : 0;
    for (CList::Node* n = controls_.GetHeadNode(); n; n = n->next)
        if (ControlAt(n)->IsGrouped() && ControlAt(n)->GetGroupId() == group)
            ControlAt(n)->SetGroupChoice(control);
}

void CWind::ForgetFrame(const CFrame* frame)
{
    if (frame == lastPressed_)
        lastPressed_ = nullptr;
    // Compared as addresses: the frame need not be a control.
    const void* address = frame;
    // Frames that were never controls here leave the list untouched.
    if (!controls_.FindNode(address))
        return;
    // A frame that is going away takes none of these roles with it.
    if (address == focusControl_)
        focusControl_ = nullptr;
    if (address == defaultControl_)
        defaultControl_ = nullptr;
    if (address == cancelControl_)
        cancelControl_ = nullptr;
    controls_.RemoveItem(address);
}
