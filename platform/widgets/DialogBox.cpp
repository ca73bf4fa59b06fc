/*
 * Runs a modal dialog that the program draws itself. The window belongs to a registered class
 * whose procedure passes messages to the DialogBox attached to it. The caller adds child controls
 * and drawn labels, sets onCommand and paintExtra, and calls Run. Run disables the owner, shows
 * the dialog and pumps messages until End is called or the window is destroyed. Enter, Escape and
 * Tab are handled before dispatch. Close requests aimed at other windows are held back and
 * reposted once the dialog is hidden. End only records the value; Run does the restoring and
 * returns it.
 */
#include "platform/widgets/DialogBox.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/files/Files.h"
#include "platform/system/Clock.h"
#include "platform/widgets/DrawnDialogs.h"
#include "platform/widgets/WidgetCore.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"

namespace plat::widgets {
namespace {

constexpr const char* kDialogClass = "QmDrawnDialog";

void RegisterDialogClass()
{
    WindowClass cls;
    cls.name = kDialogClass;
    // Messages that arrive while no object is attached go to default processing. That covers those
    // sent during CreateWindow and those after the destructor detaches.
    cls.proc = [](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        if (auto* box = static_cast<DialogBox*>(GetWindowObject(h)))
            return box->Dispatch(m, w, l);
        return DefaultWindowProc(h, m, w, l);
    };
    RegisterWindowClass(cls); // already there after the first dialog since the last reset
}

// The outer rectangle of a dialog centred on its owner (or on the screen), kept on the screen.
Rect CentredRect(WindowHandle owner, int width, int height, uint32_t style, uint32_t exStyle)
{
    // width and height give the client area, and the outer rectangle is derived from them.
    const Rect outer = OuterRectForClient({0, 0, width, height}, style, exStyle, false);
    const Metrics m = GetMetrics();
    const Rect around =
        IsWindow(owner) ? GetWindowRect(GetTopLevel(owner)) : Rect{0, 0, m.screenWidth, m.screenHeight};
    int x = around.left + (around.Width() - outer.Width()) / 2;
    int y = around.top + (around.Height() - outer.Height()) / 2;
    // With the owner at left 500 and width 400, a 300-wide dialog gives x = 550, which is clamped
    // to 340 on a 640 screen. A dialog wider than the screen goes to 0.
    x = std::clamp(x, 0, std::max(0, m.screenWidth - outer.Width()));
    y = std::clamp(y, 0, std::max(0, m.screenHeight - outer.Height()));
    return Rect::FromSize(x, y, outer.Width(), outer.Height());
}

bool IsPushButton(WindowHandle h)
{
    // Button kinds at or below DefPushButton count as push buttons. Checks and radios do not.
    return NamesEqualNoCase(GetClassName(h), widgetclass::Button) &&
           (GetStyle(h) & wstyle::ButtonKindMask) <= wstyle::DefPushButton;
}

bool IsDroppedCombo(WindowHandle h) { return IsComboDropped(h); }

// A request to close one of the program's windows other than the dialog: the display's window
// closed, or the session or the process asked to end.
bool IsCloseRequest(const PlatMessage& m, WindowHandle dialog)
{
    // Requests for windows already destroyed count. Requests for the dialog or its own controls do
    // not.
    return (m.message == msg::Close || m.message == msg::QueryEndSession) && m.window != 0 &&
           (!IsWindow(m.window) || GetTopLevel(m.window) != dialog);
}

} // namespace

DialogBox::DialogBox(WindowHandle owner, const std::string& caption, int width, int height)
    : owner_(IsWindow(owner) ? GetTopLevel(owner) : 0)
{
    RegisterDialogClass();
    const uint32_t style = style::Caption | style::SysMenu | style::DialogFrame;
    const uint32_t exStyle = exstyle::DialogModalFrame;
    hwnd_ = CreateWindow(
        {kDialogClass, caption, style, exStyle, CentredRect(owner_, width, height, style, exStyle), owner_});
    // The object is attached only after creation, so messages sent during creation take the
    // default path.
    SetWindowObject(hwnd_, this);
}

DialogBox::~DialogBox()
{
    if (IsWindow(hwnd_)) {
        // The object is detached first, so messages sent while the window is destroyed never reach
        // this object.
        SetWindowObject(hwnd_, nullptr);
        DestroyWindow(hwnd_);
    }
}

WindowHandle DialogBox::Add(const char* className, uint32_t style, const Rect& rect, const std::string& text)
{
    const WindowHandle h =
        CreateWindow({className, text, style::Child | style::Visible | style, 0, rect, hwnd_});
    SetWidgetText(h, text);
    controls_.push_back(h);
    return h;
}

size_t DialogBox::AddLabel(const Rect& rect, const std::string& text)
{
    // Labels are drawn by Paint and are not windows. The returned index is what SetLabel takes.
    labels_.push_back({rect, text});
    return labels_.size() - 1;
}

void DialogBox::SetLabel(size_t index, const std::string& text)
{
    if (index < labels_.size() && labels_[index].text != text) {
        labels_[index].text = text;
        // Only that label's rectangle is invalidated, and only when its text changed.
        InvalidateRect(hwnd_, &labels_[index].rect, false);
    }
}

FontHandle DialogBox::Font() { return GetStockFont(StockFont::System); }

int DialogBox::LineHeight()
{
    const FontHandle f = Font();
    return f ? std::max(1, f->Metrics().height) : 16;
}

int DialogBox::TextWidth(std::string_view text)
{
    const FontHandle f = Font();
    return f ? f->TextWidth(text) : static_cast<int>(text.size()) * 8;
}

intptr_t DialogBox::Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case msg::Paint: Paint(); return 0;
    // Erasing is reported as done because Paint fills the whole client.
    case msg::EraseBackground: return 1;
    case msg::Command:
        // lParam carries the control and the high word of wParam the notification. Commands with
        // no control are ignored.
        if (onCommand && lParam)
            onCommand(static_cast<WindowHandle>(lParam), HighWord(wParam));
        return 0;
    case msg::Activate:
        DefaultDialogProc(hwnd_, message, wParam, lParam);
        // With no control of its own kept, the dialog's first control takes the focus.
        if (LowWord(wParam) != activate::Inactive && GetFocus() == hwnd_ && IsWindow(firstFocus_))
            SetFocus(firstFocus_);
        return 0;
    // The close box ends the dialog with the cancel value.
    case msg::Close: End(cancelValue_); return 0;
    default: return DefaultWindowProc(hwnd_, message, wParam, lParam);
    }
}

void DialogBox::Paint()
{
    WidgetPaint p(hwnd_);
    DrawContext& dc = p.Dc();
    dc.FillRect(p.Client(), SysColorRef(SysColor::ButtonFace));
    dc.SelectFont(Font());
    for (const Label& l : labels_)
        DrawPlainText(dc, l.rect.TopLeft(), l.text, SysColorRef(SysColor::ButtonText));
    if (paintExtra)
        paintExtra(dc);
}

void DialogBox::Press(WindowHandle button)
{
    // Hidden-from-use buttons, whether disabled or destroyed, do nothing, and neither does a
    // dialog without onCommand.
    if (IsWindow(button) && IsEnabled(button) && onCommand)
        onCommand(button, notify::ButtonClicked);
}

void DialogBox::MoveFocus(int step)
{
    std::vector<WindowHandle> stops;
    for (WindowHandle h : controls_) {
        if (IsVisible(h) && IsEnabled(h))
            stops.push_back(h);
    }
    if (stops.empty())
        return;
    auto at = std::find(stops.begin(), stops.end(), GetFocus());
    const int n = static_cast<int>(stops.size());
    // Focus outside the stops starts Tab at the first stop and Shift+Tab at the last. With 3 stops
    // and focus on index 2, step 1 gives (3 % 3 + 3) % 3 = 0, wrapping to the first.
    const int from = at == stops.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - stops.begin());
    SetFocus(stops[static_cast<size_t>(((from + step) % n + n) % n)]);
}

bool DialogBox::TakeKey(const PlatMessage& m)
{
    // Only messages for the dialog or its controls are considered.
    if (!IsWindow(m.window) || GetTopLevel(m.window) != hwnd_)
        return false;
    const WindowHandle focus = GetFocus();
    if (m.message == msg::Char)
        return m.wParam == 13 || m.wParam == 27 || m.wParam == 9; // their keys were taken
    // While a combo box's list is open, its keys go to the combo box, so Enter and Escape close
    // the list rather than the dialog.
    if (m.message != msg::KeyDown || IsDroppedCombo(focus))
        return false;
    switch (m.wParam) {
    // Enter presses the focused push button, or the default button when focus is elsewhere.
    case key::Enter: Press(IsPushButton(focus) ? focus : defaultButton_); return true;
    case key::Escape:
        if (IsWindow(cancelButton_))
            Press(cancelButton_);
        else if (escEnds_)
            End(cancelValue_);
        return true;
    case key::Tab: MoveFocus(IsKeyDown(key::Shift) ? -1 : 1); return true;
    default: return false;
    }
}

int DialogBox::Run(int cancelValue)
{
    cancelValue_ = cancelValue;
    // Clearing ended_ lets the same dialog be run again after an earlier End.
    ended_ = false;
    // The value EnableWindow returns decides at the end whether the owner is enabled again. With
    // no owner, nothing is restored.
    const bool ownerWasDisabled = owner_ ? EnableWindow(owner_, false) : true;
    ShowWindow(hwnd_, ShowCommand::Show);
    ActivateWindow(hwnd_);
    SetFocus(IsWindow(firstFocus_) ? firstFocus_ : hwnd_);
    std::vector<PlatMessage> forProgram;
    // The loop ends when End is called or the window is destroyed.
    while (!ended_ && IsWindow(hwnd_)) {
        PlatMessage m;
        if (PeekWindowMessage(m, true)) {
            if (IsCloseRequest(m, hwnd_)) {
                // No dialog keeps the program from closing: the dialog is cancelled, and the
                // request reaches the program once the dialog is gone.
                forProgram.push_back(m);
                End(cancelValue_);
            } else if (m.window == 0) {
                // A hot key pressed over the dialog is dropped: acted on once the dialog is
                // gone, it would open what was asked for where it could not be.
                if (m.message != msg::HotKey)
                    forProgram.push_back(m);
            } else if (!TakeKey(m)) {
                DispatchWindowMessage(m);
            }
            // Queued messages are drained before the loop waits.
            continue;
        }
        if (RunDialogInputStep())
            continue;
        // Without a display, or with the null backend, no input can ever arrive, so the dialog
        // cancels itself.
        if (!GetDisplay() || GetBackend() == Backend::Null) {
            End(cancelValue_); // headless and nothing more to do: no test can hang here
            break;
        }
        // The wait is capped at a second, so the loop rechecks its state even when no message
        // comes.
        WaitWindowMessage(GetClock().NowMs() + 1000);
    }
    // A window destroyed without End yields the cancel value.
    if (!ended_)
        result_ = cancelValue_;
    if (owner_ && !ownerWasDisabled)
        EnableWindow(owner_, true);
    // The window is only hidden here; the destructor destroys it.
    ShowWindow(hwnd_, ShowCommand::Hide);
    if (IsWindow(owner_))
        ActivateWindow(owner_);
    // Held requests are reposted after the owner is active again, so the program sees them with
    // the dialog gone.
    for (const PlatMessage& m : forProgram)
        PostWindowMessage(m.window, m.message, m.wParam, m.lParam);
    return result_;
}

void DialogBox::End(int value)
{
    // The first End wins; for example, a Close arriving after a button has ended the dialog keeps
    // the button's value.
    if (ended_)
        return;
    ended_ = true;
    result_ = value;
}

} // namespace plat::widgets
