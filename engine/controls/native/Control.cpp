/*
 * Wraps a platform widget as an engine control. CreateWnd makes the widget as a hidden child of
 * the owner window's native window and puts ControlWndProc in front of the widget's procedure,
 * keeping the old procedure in previous_ so that DestroyWnd can restore it before destroying.
 * ControlWndProc finds the control through FromHwnd and runs WndProc. WndProc hands typed
 * characters to the engine window's OnKey before CallPrevious passes them on. Moves, sizes, shows,
 * hides and enables reach the engine frame first and the widget only when hwnd_ exists.
 * DrawContent makes a missing widget and syncs its visibility and enabled state, and SetValue,
 * SetMin and SetMax keep value_ within min_..max_.
 */
#include "engine/controls/native/Control.h"

#include <algorithm>

#include "engine/controls/Wind.h"
#include "engine/controls/WndProc.h"
#include "engine/framework/Str.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Palette.h"
#include "engine/resources/RawParser.h"
#include "platform/widgets/Widgets.h"
#include "platform/windows/Input.h"

CControl::CControl(int32_t controlKind, int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                   int16_t fontId)
    : CInputFrame(controlKind, id, rect, notifyType, target), fontId_(fontId)
{
    SetFlags(GetFlags() | kFlagOwnContent);
    SetVisible(false);
    SetRedrawOnEnable(true);
}

// The qualified call uses this class's DestroyWnd; during destruction a derived override no longer
// applies anyway.
CControl::~CControl() { CControl::DestroyWnd(); }

void CControl::SetOwner(CBaseObj* owner)
{
    // The same owner again does nothing, so the owner's kept data is not dropped needlessly.
    if (owner == GetOwner())
        return;
    // The order differs by direction: joining sets the owner first so DeleteOwnerTempObj reaches
    // the new owner, while leaving calls it while the old owner is still set.
    if (owner) {
        CInputFrame::SetOwner(owner);
        DeleteOwnerTempObj();
    } else {
        DeleteOwnerTempObj();
        CInputFrame::SetOwner(nullptr);
    }
}

void CControl::CreateWnd()
{
    CWind* owner = GetOwnerWnd();
    // Nothing is made without an owner window, with a widget already present, or while the owner
    // has no live native window; DrawContent tries again on a later paint.
    if (!owner || hwnd_ || !plat::IsWindow(owner->GetHwnd()))
        return;
    const CRect r = WidgetRect();
    plat::WindowParams params;
    params.className = className_;
    params.style = style_;
    params.rect = plat::Rect::FromSize(r.GetLeft(), r.GetTop(), r.GetWidth(), r.GetHeight());
    params.parent = owner->GetHwnd();
    hwnd_ = plat::CreateWindow(params);
    if (!hwnd_)
        return;
    // The widget starts hidden; only DrawContent shows it.
    plat::ShowWindow(hwnd_, plat::ShowCommand::Hide);
    // A value set before the widget existed reached only value_, so check kinds copy it to the
    // widget here.
    if (IsCheckKind())
        plat::SetButtonCheck(hwnd_, value_ != 0);
    // The returned procedure serves CallPrevious and is put back by DestroyWnd; from now on
    // ControlWndProc sees each message first.
    previous_ = plat::SubclassWidget(hwnd_, &CControl::ControlWndProc);
}

void CControl::DestroyWnd()
{
    if (hwnd_) {
        // The widget's own procedure is restored first, so the destroy messages no longer pass
        // through this control.
        if (previous_)
            plat::SubclassWidget(hwnd_, previous_);
        plat::DestroyWindow(hwnd_);
    }
    // Clearing both fields unconditionally makes a second call, as from the destructor after an
    // explicit DestroyWnd, do nothing.
    hwnd_ = 0;
    previous_ = nullptr;
}

bool CControl::ApplyFont()
{
    CFontTable* table = CDrawEnv::GetFontTable();
    const CFont* font = table ? table->Find(fontId_) : nullptr;
    if (!font)
        return false;
    // Without a widget the answer is still true, so the result tells whether the font exists, not
    // whether it was applied.
    if (hwnd_)
        plat::SetWidgetFont(hwnd_, font->GetHandle());
    return true;
}

void CControl::SelectOwnerPalette(plat::DrawContext& dc) const
{
    if (CWind* window = GetOwnerWnd())
        if (const CPalette* palette = window->GetPalette(); palette && palette->GetHandle())
            dc.SelectPalette(*palette->GetHandle());
}

std::string CControl::MappedText(const CStr& text) const
{
    // The mapping works on a copy, so the caller's text keeps its characters.
    CStr copy(text);
    copy.MapChars(GetFontCharMap(fontId_));
    return copy.GetText();
}

CControl* CControl::FromHwnd(plat::WindowHandle hwnd)
{
    // dynamic_cast answers null when the object registered for hwnd is no CControl.
    return dynamic_cast<CControl*>(FindNativeControl(hwnd));
}

intptr_t CControl::ControlWndProc(plat::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam)
{
    CControl* control = FromHwnd(hwnd);
    // A message for a widget without a control answers 0 and never reaches the widget's own
    // procedure.
    return control ? control->WndProc(hwnd, message, wParam, lParam) : 0;
}

intptr_t CControl::CallPrevious(plat::WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Without a kept procedure the default window procedure handles the message.
    return previous_ ? previous_(hwnd, message, wParam, lParam)
                     : plat::DefaultWindowProc(hwnd, message, wParam, lParam);
}

intptr_t CControl::WndProc(plat::WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == plat::msg::Char) {
        if (CWind* window = CWind::FromHandle(plat::GetParent(hwnd))) {
            // Only the low byte is passed on; wParam 0x141, for example, gives 0x41.
            const auto ch = static_cast<int32_t>(wParam & 0xFF);
            window->OnKey(ch, GetKeyModifiers());
            // The key handler may have moved the focus (Tab) or taken this control away.
            if (CWindControl* focus = window->GetFocusControl(); focus && !focus->WantsKey(ch))
                return 0;
            if (!plat::IsWindow(hwnd))
                return 0;
        }
    }
    // Every other message, and any character whose widget parent is no engine window, goes
    // straight on.
    return CallPrevious(hwnd, message, wParam, lParam);
}

void CControl::OnCommand(plat::WindowHandle, uint32_t, plat::WindowHandle, uint32_t)
{
    // Only a check box flips here, 0 to 1 and any nonzero value to 0; every other kind just
    // notifies.
    if (GetControlKind() == kKindCheckBox)
        value_ = value_ == 0 ? 1 : 0;
    SendNotify();
}

// Mouse presses are left to the widget.
void CControl::OnMouseDown(bool, CMessage&) {}

void CControl::SetValue(int16_t value)
{
    // With min 0 and max 1, for example, SetValue(5) stores 1.
    value = std::min(std::max(value, min_), max_);
    if (value == value_)
        return;
    value_ = value;
    if (hwnd_ && IsCheckKind())
        plat::SetButtonCheck(hwnd_, value_ != 0);
}

void CControl::SetMax(int16_t maximum)
{
    if (maximum == max_)
        return;
    max_ = maximum;
    // With min 5, SetMax(3) pulls the minimum down to 3 and then clamps the value to 3; the nested
    // call finds both bounds equal, so the recursion stops.
    if (max_ < min_)
        SetMin(max_);
    SetValue(value_);
}

void CControl::SetMin(int16_t minimum)
{
    if (minimum == min_)
        return;
    min_ = minimum;
    // This mirrors SetMax: a minimum above the maximum lifts the maximum with it.
    if (max_ < min_)
        SetMax(min_);
    SetValue(value_);
}

void CControl::MoveBy(int16_t dh, int16_t dv, int16_t dz)
{
    CInputFrame::MoveBy(dh, dv, dz);
    if (GetOwner())
        DeleteOwnerTempObj();
    // A move in depth alone (dz) leaves the widget where it is.
    if (!hwnd_ || (dh == 0 && dv == 0))
        return;
    // The widget's current corner is read back and turned from screen into parent coordinates, so
    // the widget moves relative to where it is now.
    const plat::Rect outer = plat::GetWindowRect(hwnd_);
    const plat::Point corner = plat::ScreenToClient(plat::GetParent(hwnd_), {outer.left, outer.top});
    plat::MoveWindowTo(hwnd_, corner.x + dh, corner.y + dv);
}

void CControl::SetSize(int16_t width, int16_t height)
{
    CInputFrame::SetSize(width, height);
    if (!hwnd_)
        return;
    const plat::Rect outer = plat::GetWindowRect(hwnd_);
    const plat::Rect client = plat::GetClientRect(hwnd_);
    const plat::Point corner = plat::ScreenToClient(plat::GetParent(hwnd_), {outer.left, outer.top});
    // The outer size adds the widget's own frame to the requested client size; outer 104, client
    // 100 and a request of 200 give 204.
    const int32_t w = outer.Width() + width - client.Width();
    const int32_t h = outer.Height() + height - client.Height();
    plat::SetWindowRect(hwnd_, plat::Rect::FromSize(corner.x, corner.y, w, h));
    plat::InvalidateRect(hwnd_, nullptr, false);
}

void CControl::Show(bool recurse)
{
    CInputFrame::Show(recurse);
    DeleteOwnerTempObj();
}

void CControl::Hide(bool recurse, bool erase)
{
    // The widget hides at once because only DrawContent would show or hide it later.
    if (hwnd_)
        plat::ShowWindow(hwnd_, plat::ShowCommand::Hide);
    CInputFrame::Hide(recurse, erase);
    DeleteOwnerTempObj();
}

void CControl::EnableWnd(bool enable)
{
    CInputFrame::EnableWnd(enable);
    // The engine state changes first, and the widget follows only if one exists.
    if (hwnd_)
        plat::EnableWindow(hwnd_, enable);
}

void CControl::DrawContent(CDrawEnv*, const CRect&)
{
    // A control that joined its window before the window had its native window gets its
    // widget with the window's first paint.
    if (!hwnd_)
        CreateWnd();
    // CreateWnd may have failed, in which case nothing is drawn.
    if (!plat::IsWindow(hwnd_))
        return;
    // The widget takes the control's enabled state as it is; it is never disabled on the way,
    // since disabling a widget takes the key focus from it. A widget is a window above the
    // window's picture: under a layer pushed over its own (a dialog over a dialog) it hides,
    // else it would show through the layer; it shows again when the layer is gone and its
    // control is drawn.
    CWind* window = GetOwnerWnd();
    if (IsShown() && !(window && window->IsUnderUpperLayer(*this)))
        plat::ShowWindow(hwnd_, plat::ShowCommand::ShowNoActivate);
    else
        plat::ShowWindow(hwnd_, plat::ShowCommand::Hide);
    // The state is set only when it differs, so an unchanged state sends the widget nothing.
    if (plat::IsEnabled(hwnd_) != IsWndEnabled())
        plat::EnableWindow(hwnd_, IsWndEnabled());
    // Invalidating and then updating makes the widget paint over the engine's drawing within the
    // same pass.
    plat::InvalidateRect(hwnd_, nullptr, false);
    plat::UpdateWindow(hwnd_);
}

int32_t CControl::MoveFocus(bool backwards)
{
    // The engine window is found from the widget's parent, so this needs a live widget.
    CWind* window = CWind::FromHandle(plat::GetParent(hwnd_));
    if (!window)
        return 1;
    if (backwards)
        window->FocusPrev();
    else
        window->FocusNext();
    return 0;
}

int32_t CControl::OnKey(int32_t key)
{
    // Key 9 is Tab, and Shift held at that moment gives the backward move.
    if (key == 9)
        return MoveFocus(plat::IsKeyDown(plat::key::Shift));
    return 1;
}

CTControl::CTControl(int32_t kind, CRawParser* parser) : CTInputFrame(kind, parser)
{
    // The font id is read after the input frame's values, in the resource's order.
    fontId_ = parser->ReadShort("fontid");
}

void CTControl::ApplyTo(CFrame* object)
{
    CTInputFrame::ApplyTo(object);
    // Whatever visibility the template's values set, the frame ends up invisible again.
    if (object)
        object->SetVisible(false);
}
