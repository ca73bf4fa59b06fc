// The desktop palette, composition of the windows, PNG pictures, the presented window,
// the full-screen state and the beep.
#include "platform/windows/Desktop.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/drawing/Color.h"
#include "platform/drawing/PngEncode.h"
#include "platform/files/FileReplace.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/SdlBackend.h"
#include "platform/windows/WindowInternal.h"

namespace plat {

using namespace detail;

namespace {

// SetDesktopPalette copies only entries 10 to 245; the entries outside this range are never
// changed by it.
constexpr int kFirstFree = 10;
constexpr int kLastFree = 245;

struct DesktopState {
    ColorTable palette = DefaultDesktopPalette();
    Surface screen;
    // When this window no longer exists, GetPresentedWindow picks another by its own rule.
    WindowHandle presented = 0;
    WindowHandle screenOwner = 0;
    bool fullscreen = false;
    int beeps = 0;
    std::function<void()> beepHook;
    Display* display = nullptr;
};

DesktopState& State()
{
    // Built on first use, and reset by assigning a fresh DesktopState.
    static DesktopState state;
    return state;
}

// Inverts the caret's pixels when it belongs to this window, before anything above the
// window is drawn over them.
void InvertCaret(const WindowRecord& w, Point corner, Surface& out, const Rect& area, const Rect& clientClip)
{
    const CaretView caret = GetVisibleCaret();
    // Only the caret owner's client area is inverted, and this runs before its children are
    // copied, so a child over the caret covers it.
    if (caret.window != w.handle)
        return;
    const Rect client = ClientArea(w);
    // The caret rectangle is in client coordinates: it is moved by the window corner plus the
    // client origin, then clipped to the visible client area.
    const Rect r = Intersect(caret.rect.Offset(corner.x + client.left, corner.y + client.top), clientClip);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* row = out.Row(y - area.top);
        for (int x = r.left; x < r.right; ++x)
            row[x - area.left] = static_cast<uint8_t>(~row[x - area.left]);
    }
}

// Copies the window's whole rectangle, frame included, then its visible children, each clipped to
// this window's client area; children later in the list are drawn over earlier ones.
void BlitWindow(const WindowRecord& w, Point corner, Surface& out, const Rect& area, const Rect& clip)
{
    const Rect dst = Intersect(Rect::FromSize(corner.x, corner.y, w.rect.Width(), w.rect.Height()), clip);
    for (int y = dst.top; y < dst.bottom; ++y) {
        const uint8_t* src = w.surface.Row(y - corner.y) + (dst.left - corner.x);
        std::memcpy(out.Row(y - area.top) + (dst.left - area.left), src, static_cast<size_t>(dst.Width()));
    }
    // When none of the client area is visible, neither the caret nor any child is drawn.
    const Rect clientClip = Intersect(ClientArea(w).Offset(corner.x, corner.y), clip);
    if (clientClip.Empty())
        return;
    InvertCaret(w, corner, out, area, clientClip);
    for (WindowHandle c : w.children) {
        const WindowRecord* child = Find(c);
        if (child && child->visible)
            BlitWindow(*child, ScreenCorner(*child), out, area, clientClip);
    }
}

} // namespace

namespace detail {

uint8_t PaletteIndexOf(Rgb color) { return NearestColorIndex(State().palette, color.r, color.g, color.b); }

void ResetDesktop()
{
    StopSdlDisplay();
    DesktopState& s = State();
    s = DesktopState{};
    ResetUiText();
}

} // namespace detail

ColorTable DefaultDesktopPalette() { return SystemPalette(); }

const ColorTable& GetDesktopPalette() { return State().palette; }

int SetDesktopPalette(const ColorTable& colors, WindowHandle changedBy)
{
    ColorTable& pal = State().palette;
    int changed = 0;
    for (int i = kFirstFree; i <= kLastFree; ++i) {
        if (!(pal[i] == colors[i])) {
            pal[i] = colors[i];
            ++changed;
        }
    }
    // Nothing differed, so no surface is touched and no message is sent.
    if (changed == 0)
        return 0;
    // Every window's surface takes the new palette before top-level windows are told, so they
    // repaint with the new colours.
    for (auto& [h, w] : System().windows)
        w->surface.colors = pal;
    for (WindowHandle h : GetTopLevelWindows())
        SendWindowMessage(h, msg::PaletteChanged, changedBy);
    return changed;
}

void ComposeArea(Surface& out, const Rect& area)
{
    // The surface is reallocated only when the area's size changed.
    if (out.width != area.Width() || out.height != area.Height())
        out = Surface(area.Width(), area.Height(), kScreenRowsBottomUp);
    out.colors = State().palette;
    // A window copies every pixel of its rectangle: one that covers the whole area hides the
    // desktop and every window below it, so the picture starts with it (the main window of a
    // game covers its screen, which would otherwise be filled with the desktop first).
    const std::vector<WindowHandle>& windows = System().zOrder;
    // Scans from the end of the z-order (drawn last, so on top) for a window covering the whole
    // area. Example: with [A, B, C] and B covering it, drawing starts at B, and A and the desktop
    // fill are skipped.
    size_t first = windows.size();
    bool covered = false;
    while (first > 0 && !covered) {
        const WindowRecord* w = Find(windows[--first]);
        covered = w && IsOnScreen(*w) && Intersect(w->rect, area) == area;
    }
    if (!covered) {
        // No window covers the area, so the desktop colour is filled in first and every window is
        // drawn.
        first = 0;
        FillRect(out, {0, 0, out.width, out.height}, PaletteIndexOf(GetSysColor(SysColor::Desktop)));
    }
    for (size_t i = first; i < windows.size(); ++i) {
        const WindowRecord* w = Find(windows[i]);
        if (w && IsOnScreen(*w))
            BlitWindow(*w, w->rect.TopLeft(), out, area, area);
    }
}

const Surface& ComposeDesktop()
{
    const Metrics m = GetMetrics();
    ComposeArea(State().screen, {0, 0, m.screenWidth, m.screenHeight});
    return State().screen;
}

uint8_t DesktopPixel(int x, int y)
{
    const Surface& s = ComposeDesktop();
    // Points outside the screen answer palette index 0.
    return s.Contains(x, y) ? s.At(x, y) : 0;
}

bool WriteSurfacePng(const Surface& surface, const std::filesystem::path& path, const Rect* area)
{
    const std::vector<uint8_t> png =
        EncodeIndexedPng(surface, area ? *area : Rect{0, 0, surface.width, surface.height}, surface.colors);
    // Fails when encoding gives no bytes or the file replacement answers nonzero.
    return !png.empty() && ReplaceFileContents(path, png, false) == 0;
}

bool WriteDesktopPng(const std::filesystem::path& path, const Rect* area)
{
    return WriteSurfacePng(ComposeDesktop(), path, area);
}

void SetPresentedWindow(WindowHandle window) { State().presented = window; }

WindowHandle GetPresentedWindow()
{
    // A window set explicitly wins for as long as it exists.
    if (IsWindow(State().presented))
        return State().presented;
    WindowHandle best = 0;
    for (WindowHandle h : System().zOrder) {
        const WindowRecord* w = Find(h);
        // A dialog is never the program's screen: a message box alone (a report before the
        // program shows its window) stays its size on the screen rather than filling the display.
        const bool dialog = w && (w->exStyle & exstyle::DialogModalFrame);
        // Among visible, captioned, non-dialog windows, the one with the lowest handle is chosen.
        if (w && w->visible && (w->style & style::Caption) && !dialog && (best == 0 || h < best))
            best = h;
    }
    return best;
}

Rect GetPresentedArea()
{
    const WindowRecord* w = Find(GetPresentedWindow());
    if (!w) {
        const Metrics m = GetMetrics();
        return {0, 0, m.screenWidth, m.screenHeight};
    }
    const Point corner = ScreenCorner(*w);
    const Rect client = ClientArea(*w);
    const Rect strip = MenuStripArea(*w);
    // The area starts at the menu strip when the window has one, so the strip counts as part of
    // the presented area.
    const int top = strip.Empty() ? client.top : strip.top;
    return Rect{client.left, top, client.right, client.bottom}.Offset(corner.x, corner.y);
}

void SetScreenOwner(WindowHandle window) { State().screenOwner = window; }

WindowHandle GetScreenOwner() { return IsWindow(State().screenOwner) ? State().screenOwner : 0; }

void RequestFullscreenToggle()
{
    // With a screen owner, the toggle is posted to it and IsFullscreen reads the owner's maximized
    // state; with no owner, only a flag flips.
    if (const WindowHandle owner = GetScreenOwner())
        PostWindowMessage(owner, msg::ToggleFullscreen);
    else
        State().fullscreen = !State().fullscreen;
}

bool IsFullscreen()
{
    if (const WindowHandle owner = GetScreenOwner())
        return IsVisible(owner) && IsMaximized(owner);
    return State().fullscreen;
}

Rgb GetScreenBorderColor()
{
    const WindowRecord* w = Find(GetScreenOwner());
    // Answers a default Rgb when there is no owner or its class has no background.
    return w && w->cls->cls.background ? *w->cls->cls.background : Rgb{};
}

void Beep()
{
    ++State().beeps;
    if (State().beepHook)
        State().beepHook();
}

int GetBeepCount() { return State().beeps; }
void SetBeepHook(std::function<void()> hook) { State().beepHook = std::move(hook); }

void SetDisplay(Display* display)
{
    State().display = display;
    // The display becomes the queue's event source and is pumped up to each wait's deadline; a
    // null display removes the source.
    if (display)
        GetMessageQueue().SetEventSource(
            [display](MessageQueue&, uint64_t deadlineMs) { display->Pump(deadlineMs, true); });
    else
        GetMessageQueue().SetEventSource({});
}

Display* GetDisplay() { return State().display; }

} // namespace plat
