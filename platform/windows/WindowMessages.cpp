// Posting, sending, peeking and dispatching window messages, and the default procedure.
#include "platform/system/Clock.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Menu.h"
#include "platform/windows/WindowInternal.h"

namespace plat {

using namespace detail;

namespace {

// Decides which dispatched messages get msg::SetCursor first: the client mouse messages from
// MouseMove through RButtonDoubleClick, plus the two non-client ones.
bool IsMouseMessage(uint32_t m)
{
    return (m >= msg::MouseMove && m <= msg::RButtonDoubleClick) || m == msg::NcMouseMove ||
           m == msg::NcLButtonDown;
}

// Double clicks count as presses too, so a double click on an inactive window activates it just as
// a single press does.
bool IsPress(uint32_t m)
{
    return m == msg::LButtonDown || m == msg::LButtonDoubleClick || m == msg::RButtonDown ||
           m == msg::RButtonDoubleClick || m == msg::NcLButtonDown;
}

// A press on a window of an inactive top-level window activates that window first.
void ActivateOnPress(const PlatMessage& m)
{
    if (!IsPress(m.message))
        return;
    const WindowRecord* w = Find(m.window);
    const WindowHandle top = GetTopLevel(m.window);
    const WindowRecord* t = Find(top);
    // Activation happens only when the pressed window's top-level window is not already active,
    // the pressed window and its parents are enabled, and the top-level window lacks
    // exstyle::NoActivate. A press on a disabled control or on a NoActivate list therefore leaves
    // the activation where it was.
    if (w && top != System().active && IsEffectivelyEnabled(*w) && !(t && (t->exStyle & exstyle::NoActivate)))
        ActivateWindowBy(top, true);
}

// Opposite edges share one cursor, and corners on the same diagonal share one. Any other hit code
// gives 0, which makes the caller fall back to the arrow.
CursorHandle SizingCursor(hit::Code code)
{
    switch (code) {
    case hit::Left:
    case hit::Right: return GetStandardCursor(StandardCursor::SizeWe);
    case hit::Top:
    case hit::Bottom: return GetStandardCursor(StandardCursor::SizeNs);
    case hit::TopLeft:
    case hit::BottomRight: return GetStandardCursor(StandardCursor::SizeNwse);
    case hit::TopRight:
    case hit::BottomLeft: return GetStandardCursor(StandardCursor::SizeNesw);
    default: return 0;
    }
}

intptr_t DefaultSetCursor(WindowHandle window, uintptr_t wParam, intptr_t lParam)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return 0;
    // A child lets its parent decide first; a nonzero answer means the parent has set the cursor,
    // and the parent may in turn ask its own parent.
    if (w->IsChild() && SendWindowMessage(w->parent, msg::SetCursor, wParam, lParam))
        return 1;
    // The low word holds the hit code that DispatchWindowMessage packed; the high word holds the
    // mouse message.
    const hit::Code code = static_cast<hit::Code>(LowWord(static_cast<uintptr_t>(lParam)));
    if (code == hit::Client) {
        if (w->cls->cls.cursor) {
            SetCursor(w->cls->cls.cursor);
            return 1;
        }
        // Returning 0 over a client area whose class has no cursor leaves the current cursor
        // unchanged.
        return 0;
    }
    const CursorHandle sizing = SizingCursor(code);
    SetCursor(sizing ? sizing : GetStandardCursor(StandardCursor::Arrow));
    return 1;
}

intptr_t DefaultEraseBackground(WindowHandle window, uintptr_t wParam)
{
    const WindowRecord* w = Find(window);
    auto* paint = reinterpret_cast<PaintContext*>(wParam);
    // wParam carries the PaintContext of the BeginPaint in progress. A class without a background
    // answers 0, so nothing is erased.
    if (!w || !paint || !paint->target.surface || !w->cls->cls.background)
        return 0;
    const uint8_t index = PaletteIndexOf(*w->cls->cls.background);
    // The area is in client coordinates, so each rectangle is shifted by the client corner. For
    // example, with origin 4,22 a rectangle 0,0–10,10 fills surface pixels 4,22–14,32.
    for (const Rect& r : paint->area.Rects())
        FillRect(*paint->target.surface, r.Offset(paint->target.origin.x, paint->target.origin.y), index);
    return 1;
}

void DefaultSysKeyDown(WindowHandle window, uintptr_t key, intptr_t lParam)
{
    const bool alt = (static_cast<uint32_t>(lParam) & kAltContextBit) != 0;
    const WindowHandle top = GetTopLevel(window);
    const WindowRecord* t = Find(top);
    if (!t)
        return;
    if (key == key::F10) {
        // F10 highlights the first item of the strip without opening it.
        if (t->menu)
            StartMenuTracking(top, 0, false);
    } else if (key == key::F4 && alt) {
        if (t->cls->cls.style & classstyle::NoClose)
            return;
        if (t->style & style::SysMenu)
            SendWindowMessage(top, msg::SysCommand, syscmd::Close);
        else if (top == GetPresentedWindow())
            // The program's own window may be a bare popup with no system menu to close it:
            // Alt+F4 asks it to close as the window manager's close button does.
            InjectCloseRequest();
    } else if (key == key::Enter && alt) {
        RequestFullscreenToggle();
    }
}

intptr_t DefaultSysCommand(WindowHandle window, uintptr_t command)
{
    // Commands withdrawn from the window's system menu are ignored outright. The switch masks off
    // the low four bits, so a command carrying extra bits there still matches its syscmd value.
    if (!OffersSystemCommand(window, static_cast<uint32_t>(command)))
        return 0;
    switch (command & 0xFFF0u) {
    case syscmd::Close: SendWindowMessage(window, msg::Close); break;
    case syscmd::Minimize: ShowWindow(window, ShowCommand::Minimize); break;
    case syscmd::Maximize: ShowWindow(window, ShowCommand::Maximize); break;
    case syscmd::Restore: ShowWindow(window, ShowCommand::Restore); break;
    case syscmd::KeyMenu:
        if (GetWindowMenu(window))
            StartMenuTracking(window, 0, false);
        break;
    default: break;
    }
    return 0;
}

} // namespace

bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Window 0 is allowed through and addresses the program itself; any other handle must still be
    // a window.
    if (window != 0 && !IsWindow(window))
        return false;
    GetMessageQueue().Post({window, message, wParam, lParam, 0});
    return true;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return 0;
    // The class record outlives the call even if the window goes away inside it.
    const std::shared_ptr<ClassRecord> cls = w->cls;
    return cls->cls.proc(window, message, wParam, lParam);
}

bool PeekWindowMessage(PlatMessage& out, bool remove)
{
    // Pumping the display first, without waiting, puts fresh input in the queue before the queue
    // is inspected.
    if (Display* display = GetDisplay())
        display->Pump(0, false);
    MessageQueue& queue = GetMessageQueue();
    while (std::optional<PlatMessage> next = queue.Peek(false)) {
        const WindowRecord* w = Find(next->window);
        const bool gone = next->window != 0 && !w;
        // A paint whose invalid area has emptied since it was queued has nothing to do. For
        // example, ValidateRect or UpdateWindow may already have covered the area.
        const bool stalePaint = w && next->message == msg::Paint && w->invalid.Empty();
        if (gone || stalePaint) {
            queue.Peek(true); // nothing left for it to do
            continue;
        }
        if (remove)
            queue.Peek(true);
        out = *next;
        return true;
    }
    // Reached only when the queue holds nothing to deliver, so the display shows the drawing once
    // all pending work is done.
    if (Display* display = GetDisplay())
        display->Present();
    return false;
}

bool WaitWindowMessage(uint64_t deadlineMs)
{
    PlatMessage m;
    // Both peeks leave the message queued. The second peek is needed because the wait can end on a
    // message that PeekWindowMessage then discards as stale.
    if (PeekWindowMessage(m, false))
        return true;
    GetMessageQueue().WaitUntil(deadlineMs);
    return PeekWindowMessage(m, false);
}

intptr_t DispatchWindowMessage(const PlatMessage& m)
{
    if (!IsWindow(m.window))
        return 0;
    // The order matters: activation first, then the cursor, then the message itself, so the
    // procedure sees its window already active.
    ActivateOnPress(m);
    if (IsMouseMessage(m.message) && GetCapture() == 0) {
        // For the non-client messages wParam holds the hit code. Client mouse messages are always
        // reported as hit::Client.
        const uint32_t code = (m.message == msg::NcMouseMove || m.message == msg::NcLButtonDown)
                                  ? static_cast<uint32_t>(m.wParam)
                                  : static_cast<uint32_t>(hit::Client);
        SendWindowMessage(m.window, msg::SetCursor, m.window,
                          PackWords(static_cast<int32_t>(code), static_cast<int32_t>(m.message)));
    }
    return SendWindowMessage(m.window, m.message, m.wParam, m.lParam);
}

intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case msg::Close: DestroyWindow(window); return 0;
    case msg::Paint: {
        const PaintContext paint = BeginPaint(window);
        EndPaint(window, paint);
        return 0;
    }
    case msg::EraseBackground: return DefaultEraseBackground(window, wParam);
    case msg::Activate:
        // The low word gives the activation state, and a nonzero high word marks a minimized
        // window. Focus is taken only when activating and not minimized.
        if (LowWord(wParam) != activate::Inactive && HighWord(wParam) == 0)
            SetFocus(window);
        return 0;
    case msg::NcActivate:
        if (WindowRecord* w = Find(window)) {
            // A nonzero wParam draws the caption as active. The frame is repainted at once into
            // the window's surface.
            w->captionActive = wParam != 0;
            PaintNonClient(*w);
        }
        return 1;
    case msg::SetCursor: return DefaultSetCursor(window, wParam, lParam);
    case msg::SysKeyDown: DefaultSysKeyDown(window, wParam, lParam); return 0;
    case msg::SysCommand: return DefaultSysCommand(window, wParam);
    case msg::NcLButtonDown:
        StartNonClientAction(window, static_cast<hit::Code>(wParam), UnpackPoint(lParam));
        return 0;
    case msg::ToggleFullscreen:
        // Full screen here is maximizing: each request flips between maximized and restored.
        ShowWindow(window, IsMaximized(window) ? ShowCommand::Restore : ShowCommand::Maximize);
        return 0;
    case msg::QueryEndSession: return 1;
    case msg::VKeyToItem: return -1;
    default: return 0;
    }
}

intptr_t DefaultDialogProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Only msg::Activate differs from the plain default procedure; every other message goes
    // straight through.
    WindowRecord* w = message == msg::Activate ? Find(window) : nullptr;
    if (!w)
        return DefaultWindowProc(window, message, wParam, lParam);
    const WindowHandle focus = GetFocus();
    if (LowWord(wParam) == activate::Inactive) {
        // Only a focused control inside the dialog is remembered. Focus on the dialog itself, or
        // outside it, leaves the remembered window unchanged.
        if (focus != window && IsSameOrDescendant(focus, window))
            w->dialogFocus = focus;
        return 0;
    }
    if (HighWord(wParam) != 0)
        return 0; // a minimized dialog takes no focus
    // The activation may have put the focus on one of its controls already (the engine gives
    // it to the key-focus control); that one stands.
    if (focus != window && IsSameOrDescendant(focus, window))
        return 0;
    const WindowHandle kept = w->dialogFocus;
    // The remembered window may have been destroyed or moved out of the dialog since it was
    // remembered. Both are checked, and because handles are never reused, IsWindow is enough to
    // detect a destroyed one.
    SetFocus(IsWindow(kept) && IsSameOrDescendant(kept, window) ? kept : window);
    return 0;
}

} // namespace plat
