// The widget records, their class procedure, subclassing, notifications and the shared look.
#include "platform/widgets/WidgetCore.h"

#include <map>

#include "platform/widgets/DrawnDialogs.h"
#include "platform/windows/Desktop.h"

namespace plat {
namespace widgets {

namespace {

// Owns each widget object, keyed by its window handle; the function-local static is built on first
// use.
std::map<WindowHandle, std::unique_ptr<Widget>>& Records()
{
    static std::map<WindowHandle, std::unique_ptr<Widget>> records;
    return records;
}

// Maps a class name to the factory that builds its widget when a window of that class is created.
std::map<std::string, WidgetFactory>& Factories()
{
    static std::map<std::string, WidgetFactory> factories;
    return factories;
}

// The widget's own procedure, as subclassing hands it out.
intptr_t OwnProc(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    Widget* w = FindWidget(hwnd);
    if (!w)
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    const intptr_t answer = w->Handle(message, wParam, lParam);
    // The record is erased after Handle so the widget still sees its own Destroy. The erase
    // destroys the widget object, so w must not be used afterwards.
    if (message == msg::Destroy)
        Records().erase(hwnd);
    return answer;
}

intptr_t ClassProc(const std::string& className, WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                   intptr_t lParam)
{
    // The record is made before dispatch, so the widget's Handle receives Create itself. A name
    // with no factory answers -1 and gets no record.
    if (message == msg::Create) {
        auto found = Factories().find(className);
        if (found == Factories().end())
            return -1;
        Records()[hwnd] = found->second(hwnd);
    }
    Widget* w = FindWidget(hwnd);
    // A procedure set by SubclassWidget takes every message first. It reaches OwnProc only by
    // calling the procedure SubclassWidget returned.
    if (w && w->front) {
        const WindowProc front = w->front; // the procedure may replace itself while it runs
        return front(hwnd, message, wParam, lParam);
    }
    return OwnProc(hwnd, message, wParam, lParam);
}

} // namespace

intptr_t Widget::Default(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case msg::Paint: Paint(); return 0;
    // Answering 1 leaves the background to Paint.
    case msg::EraseBackground: return 1;
    // Redrawn so that a change in enabled state shows in the colors Paint picks.
    case msg::Enable: Redraw(); return 0;
    default: return DefaultWindowProc(hwnd_, message, wParam, lParam);
    }
}

FontHandle Widget::TextFont() const { return font ? font : GetStockFont(StockFont::System); }

void Widget::Notify(uint32_t code)
{
    const WindowHandle target = notifyTarget ? notifyTarget : GetParent(hwnd_);
    // The notify code goes in the high word with a zero low word (code 1 gives 0x10000), and
    // lParam carries the sender's handle.
    SendWindowMessage(target, msg::Command, static_cast<uintptr_t>(code) << 16, static_cast<intptr_t>(hwnd_));
}

void RegisterWidgetClass(const char* name, uint32_t classStyle, WidgetFactory factory)
{
    // Registering a name again replaces its factory.
    Factories()[name] = std::move(factory);
    WindowClass cls;
    cls.name = name;
    cls.style = classStyle;
    // The lambda keeps its own copy of the name, so the caller's string need not outlive the
    // registration.
    const std::string key = name;
    cls.proc = [key](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) {
        return ClassProc(key, h, m, w, l);
    };
    RegisterWindowClass(cls);
}

Widget* FindWidget(WindowHandle hwnd)
{
    auto found = Records().find(hwnd);
    // A handle that no longer names a window is treated as unknown even if a record remains.
    return found == Records().end() || !IsWindow(hwnd) ? nullptr : found->second.get();
}

intptr_t SendToWidget(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return SendWindowMessage(hwnd, message, wParam, lParam);
}

void ResetWidgetRecords()
{
    // Destroys every widget object at once, and resets the clipboard and dialog input state along
    // with them.
    Records().clear();
    ResetClipboard();
    ResetDialogInput();
}

ColorRef SysColorRef(SysColor color)
{
    const Rgb c = GetSysColor(color);
    return ColorRef::FromRgb(c.r, c.g, c.b);
}

WidgetPaint::WidgetPaint(WindowHandle hwnd) : hwnd_(hwnd), paint_(BeginPaint(hwnd))
{
    // Without a target surface, drawing goes to dummy_.
    Surface& target = paint_.target.surface ? *paint_.target.surface : dummy_;
    dc_ = std::make_unique<DrawContext>(target);
    dc_->SelectPalette(GetDesktopPalette());
    dc_->SetViewportOrigin(paint_.target.origin);
    // The clip is the client rect moved by the viewport origin into surface coordinates. clip_ is
    // a member because the context is handed a pointer to it.
    clip_ = Region(paint_.target.client.Offset(paint_.target.origin.x, paint_.target.origin.y));
    dc_->SetClipRegion(&clip_);
    dc_->SetBkMode(BkMode::Transparent);
}

WidgetPaint::~WidgetPaint() { EndPaint(hwnd_, paint_); }

void DrawEdge(DrawContext& dc, const Rect& r, SysColor topLeft, SysColor bottomRight)
{
    if (r.Empty())
        return;
    const ColorRef a = SysColorRef(topLeft);
    const ColorRef b = SysColorRef(bottomRight);
    // The top and left lines stop one pixel short, so both far corners take the bottom-right
    // color.
    dc.FillRect({r.left, r.top, r.right - 1, r.top + 1}, a);
    dc.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, a);
    dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, b);
    dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, b);
}

void DrawButtonFace(DrawContext& dc, const Rect& r, bool pressed)
{
    dc.FillRect(r, SysColorRef(SysColor::ButtonFace));
    if (pressed) {
        // A pressed face gets one flat shadow line. A raised face gets a highlight-and-frame edge,
        // with a face-and-shadow edge one pixel inside it.
        DrawEdge(dc, r, SysColor::ButtonShadow, SysColor::ButtonShadow);
        return;
    }
    DrawEdge(dc, r, SysColor::ButtonHighlight, SysColor::WindowFrame);
    DrawEdge(dc, r.Inflate(-1, -1), SysColor::ButtonFace, SysColor::ButtonShadow);
}

void DrawFocusRect(DrawContext& dc, const Rect& r)
{
    const ColorRef ink = SysColorRef(SysColor::WindowText);
    // Every second pixel along each edge is set, which gives a dotted outline.
    for (int x = r.left; x < r.right; x += 2) {
        dc.FillRect({x, r.top, x + 1, r.top + 1}, ink);
        dc.FillRect({x, r.bottom - 1, x + 1, r.bottom}, ink);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dc.FillRect({r.left, y, r.left + 1, y + 1}, ink);
        dc.FillRect({r.right - 1, y, r.right, y + 1}, ink);
    }
}

void DrawArrow(DrawContext& dc, const Rect& r, ArrowDir dir, const ColorRef& color)
{
    // Four rows of a triangle, 7 pixels at its base.
    const int cx = r.left + r.Width() / 2;
    const int cy = r.top + r.Height() / 2;
    for (int i = 0; i < 4; ++i) {
        // Up rows widen 1, 3, 5, 7 from cy-2 downward, while Down uses half to narrow 7, 5, 3, 1
        // over the same rows. Left and Right do the same across columns.
        const int half = 3 - i;
        switch (dir) {
        case ArrowDir::Up: dc.FillRect({cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, color); break;
        case ArrowDir::Down: dc.FillRect({cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}, color); break;
        case ArrowDir::Left: dc.FillRect({cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, color); break;
        case ArrowDir::Right: dc.FillRect({cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1}, color); break;
        }
    }
}

void DrawPlainText(DrawContext& dc, Point p, std::string_view text, const ColorRef& color)
{
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(color);
    dc.TextOut(p, text);
}

void DrawDisabledText(DrawContext& dc, Point p, std::string_view text)
{
    // A highlight copy one pixel down and right, with the gray text drawn over it, gives an etched
    // look.
    DrawPlainText(dc, {p.x + 1, p.y + 1}, text, SysColorRef(SysColor::ButtonHighlight));
    DrawPlainText(dc, p, text, SysColorRef(SysColor::GrayText));
}

uint8_t FoldCase(uint8_t c)
{
    // Letters a to z and bytes 0xE0 to 0xFE except 0xF7 move down by 0x20, so 'q' (0x71) becomes
    // 'Q' (0x51). Other bytes pass through unchanged.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<uint8_t>(c - 0x20);
    return c;
}

} // namespace widgets

WindowProc SubclassWidget(WindowHandle widget, WindowProc proc)
{
    widgets::Widget* w = widgets::FindWidget(widget);
    if (!w)
        return {};
    // The first subclass gets OwnProc back and later ones get the procedure before them, so each
    // can pass messages down the chain. An unknown handle returns an empty procedure.
    WindowProc previous = w->front ? w->front : WindowProc(&widgets::OwnProc);
    w->front = std::move(proc);
    return previous;
}

void SetWidgetFont(WindowHandle widget, FontHandle font)
{
    if (widgets::Widget* w = widgets::FindWidget(widget)) {
        w->font = std::move(font);
        // Relayout lets the widget re-measure with the new font before the repaint.
        w->Relayout();
        InvalidateRect(widget, nullptr, false);
    }
}

FontHandle GetWidgetFont(WindowHandle widget)
{
    widgets::Widget* w = widgets::FindWidget(widget);
    // A null result means either no font was set or the handle is unknown; the fallback to the
    // system font happens in TextFont.
    return w ? w->font : nullptr;
}

void SetWidgetText(WindowHandle widget, std::string_view text)
{
    if (widgets::Widget* w = widgets::FindWidget(widget))
        w->SetText(text);
}

std::string GetWidgetText(WindowHandle widget)
{
    widgets::Widget* w = widgets::FindWidget(widget);
    return w ? w->Text() : std::string();
}

int32_t GetWidgetTextLength(WindowHandle widget)
{
    // Counts the bytes of the text, and gives 0 for an unknown handle.
    return static_cast<int32_t>(GetWidgetText(widget).size());
}

} // namespace plat
