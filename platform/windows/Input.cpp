// Keyboard and mouse state, input fed in by the backends, hot keys, and the mouse actions
// on a window's frame (moving, sizing, scroll bars).
#include "platform/windows/Input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/WindowInternal.h"

namespace plat {

using namespace detail;

namespace {

// A click burst: presses of one button, each within the double-click time and box of the one
// before. Only the window that took its first press takes the later ones.
struct Burst {
    // Stays false until the first left or right press after a reset; ContinuesBurst treats an
    // invalid burst as no burst at all.
    bool valid = false;
    // The window that took the first press (0: it went to none), and whether in its client
    // area: only then has the window seen the press that the later ones follow.
    WindowHandle window = 0;
    bool clientFirst = false;
    // The window was hidden, disabled or destroyed since: a later press there is a single one.
    bool windowForgotten = false;
    // The window's last press was the first of a pair: the next one there is a double click.
    bool pairOpen = false;
    // Only Left or Right ever gets stored here, because Press returns for the middle button before
    // joining a burst.
    MouseButton button = MouseButton::Left;
    uint64_t ms = 0; // the burst's last press
    Point at;
};

struct HotKeyEntry {
    int32_t id = 0;
    uint32_t modifiers = 0;
    uint8_t key = 0;
};

enum class Tracking { None, Move, Size, Thumb };

struct InputState {
    std::array<bool, 256> keys{};
    Point cursor;
    Burst burst;
    // The release of a press that went to no window goes to none either (per button).
    std::array<bool, 3> dropRelease{};
    std::vector<HotKeyEntry> hotKeys;
    // While this is not None, mouse moves drive TrackTo instead of reaching windows. Key input is
    // ignored, and only the left release ends the tracking.
    Tracking tracking = Tracking::None;
    WindowHandle trackWindow = 0;
    hit::Code trackHit = hit::Nowhere;
    Point trackStart;
    Rect trackStartRect;
    // Asked for once when a size drag starts; TrackTo clamps every step of the drag against these
    // same limits.
    MinMaxInfo trackLimits;
    scroll::Bar trackBar = scroll::Horizontal;
    // The last thumb position posted, so that ThumbTrack goes out only when the position actually
    // changes.
    int32_t trackPos = 0;
};

InputState g_input;

// Maps buttons onto key-state slots so that IsKeyDown and MouseKeyState see buttons as keys; any
// value other than Left or Right counts as the middle button.
uint8_t KeyOf(MouseButton b)
{
    switch (b) {
    case MouseButton::Left: return key::LeftButton;
    case MouseButton::Right: return key::RightButton;
    default: return key::MiddleButton;
    }
}

uint32_t MouseKeyState()
{
    const auto& k = g_input.keys;
    return (k[key::LeftButton] ? mousekey::Left : 0u) | (k[key::RightButton] ? mousekey::Right : 0u) |
           (k[key::MiddleButton] ? mousekey::Middle : 0u) | (k[key::Shift] ? mousekey::Shift : 0u) |
           (k[key::Control] ? mousekey::Control : 0u);
}

// Hot keys compare these bits exactly with the registered ones, so an extra held modifier keeps a
// hot key from firing.
uint32_t HotKeyModifiers()
{
    const auto& k = g_input.keys;
    return (k[key::Alt] ? hotkeymod::Alt : 0u) | (k[key::Control] ? hotkeymod::Control : 0u) |
           (k[key::Shift] ? hotkeymod::Shift : 0u) | (k[key::Windows] ? hotkeymod::Windows : 0u);
}

// A modifier key pressed on its own never fires a hot key.
bool IsModifierKey(uint8_t k)
{
    return k == key::Shift || k == key::Control || k == key::Alt || k == key::Windows;
}

// The focus window, else the active one; none when that window, or a window it lies in, is
// disabled: a modal dialog stands over it and takes the keys itself.
WindowHandle KeyTarget()
{
    const WindowSystem& sys = System();
    // Falls back to the active window when the focus handle is not a live window.
    const WindowRecord* target = Find(IsWindow(sys.focus) ? sys.focus : sys.active);
    return target && IsEffectivelyEnabled(*target) ? target->handle : 0;
}

// Posts a mouse message for a screen point to a window: client messages over its client
// area (and always while it holds the capture), frame messages elsewhere.
void DeliverMouse(WindowHandle target, uint32_t clientMessage, uint32_t frameMessage, Point screen,
                  uint32_t extraKeys = 0)
{
    const WindowRecord* w = Find(target);
    const bool captured = target == System().capture;
    // A window holding the capture gets mouse messages even while disabled; any other window must
    // be effectively enabled.
    if (!w || (!captured && !IsEffectivelyEnabled(*w)))
        return;
    const Point corner = ScreenCorner(*w);
    // With capture, every point counts as a client hit, so a pointer dragged outside the window
    // still yields client coordinates, which may be negative or past the client size.
    const hit::Code code = captured ? hit::Client : HitTest(*w, {screen.x - corner.x, screen.y - corner.y});
    if (code == hit::Client)
        PostWindowMessage(target, clientMessage, MouseKeyState() | extraKeys,
                          PackPoint(ScreenToClient(target, screen)));
    else if (frameMessage != msg::Null && code != hit::Nowhere)
        PostWindowMessage(target, frameMessage, code, PackPoint(screen));
}

// Whether a press of the button comes within the double-click time and box of the burst's
// last press, wherever that went.
bool ContinuesBurst(MouseButton button, Point screen)
{
    const Burst& last = g_input.burst;
    if (!last.valid || last.button != button)
        return false;
    const Metrics m = GetMetrics();
    const uint64_t now = GetClock().NowMs();
    // Offsets are doubled so the box is centred on the last press: with doubleClickWidth 4, a
    // press at most 2 pixels away horizontally still continues the burst.
    return now - last.ms <= m.doubleClickMs && std::abs(screen.x - last.at.x) * 2 <= m.doubleClickWidth &&
           std::abs(screen.y - last.at.y) * 2 <= m.doubleClickHeight;
}

// Counts a press into the burst it continues, or starts a new one aimed at `target`; true
// when it continues one.
bool JoinBurst(MouseButton button, Point screen, WindowHandle target)
{
    const bool later = ContinuesBurst(button, screen);
    Burst& burst = g_input.burst;
    if (!later) {
        // A fresh burst resets clientFirst, pairOpen and windowForgotten to false for the new
        // target.
        burst = Burst{};
        burst.valid = true;
        burst.window = target;
        burst.button = button;
    }
    // Time and place are updated for continued presses too, so each press is measured from the one
    // before it, and a chain of quick clicks keeps extending one burst.
    burst.ms = GetClock().NowMs();
    burst.at = screen;
    return later;
}

bool WantsDoubleClicks(const WindowRecord& w) { return (w.cls->cls.style & classstyle::DoubleClicks) != 0; }

void Press(MouseButton button, Point screen)
{
    // While a window holds the capture, it takes every press wherever the pointer is.
    const WindowHandle target = System().capture ? System().capture : WindowFromPoint(screen);
    bool& dropRelease = g_input.dropRelease[static_cast<size_t>(button)];
    // Cleared first so that a drop left by an earlier press never swallows this press's release.
    dropRelease = false;
    // Middle presses deliver nothing and leave the burst alone; InjectMouseButton doesn't deliver
    // their release either.
    if (button == MouseButton::Middle)
        return;
    const bool later = JoinBurst(button, screen, target);
    Burst& burst = g_input.burst;
    if (later && target != burst.window) {
        // A later press of a burst goes to the window of its first or to none: a window that
        // an earlier click opened or uncovered under the pointer would take it as a press of its
        // own, picking there what the player has not seen yet. Its release goes with it.
        dropRelease = true;
        return;
    }
    const WindowRecord* w = Find(target);
    if (!w)
        return;
    const Point corner = ScreenCorner(*w);
    const bool inClient =
        target == System().capture || HitTest(*w, {screen.x - corner.x, screen.y - corner.y}) == hit::Client;
    const bool left = button == MouseButton::Left;
    // A press on the frame closes any open pair. Only a left press reaches the frame, as
    // NcLButtonDown, and a right press there is dropped.
    if (!inClient) {
        burst.pairOpen = false;
        if (left)
            DeliverMouse(target, msg::Null, msg::NcLButtonDown, screen);
        return;
    }
    // The window is told a press follows the burst's first only when it saw that first.
    const bool inBurst = later && burst.clientFirst;
    // Example with left presses in a client area whose class wants double clicks. The first press
    // gives LButtonDown and opens a pair. The second quick press gives LButtonDoubleClick and
    // closes the pair. The third gives LButtonDown with the Burst bit and opens a new pair, and
    // the fourth gives a double click again. Without DoubleClicks, every later press is a down
    // with the Burst bit.
    const bool doubleClick = inBurst && burst.pairOpen && !burst.windowForgotten && WantsDoubleClicks(*w);
    burst.clientFirst = true;
    burst.pairOpen = !doubleClick; // a third press starts a new pair
    burst.windowForgotten = false;
    const uint32_t message = doubleClick ? (left ? msg::LButtonDoubleClick : msg::RButtonDoubleClick)
                                         : (left ? msg::LButtonDown : msg::RButtonDown);
    DeliverMouse(target, message, msg::Null, screen, inBurst ? uint32_t{mousekey::Burst} : 0u);
}

void PostScroll(WindowHandle window, scroll::Bar bar, uint32_t code, int32_t pos)
{
    const uint32_t message = bar == scroll::Vertical ? msg::VScroll : msg::HScroll;
    // The code fills the low 16 bits and the position's low 16 bits go above it; e.g. ThumbTrack
    // at 300 puts 300 << 16 over the code, and positions wider than 16 bits lose their high bits.
    PostWindowMessage(window, message, code | (static_cast<uint32_t>(pos & 0xFFFF) << 16), 0);
}

void ScrollBarPress(WindowRecord& w, scroll::Bar bar, Point windowPoint, bool held)
{
    const Rect area = ScrollBarArea(w, bar);
    const Rect thumb = ScrollThumbArea(w, bar);
    const int sb = GetMetrics().scrollBarSize;
    const bool vertical = bar == scroll::Vertical;
    // Measured along the bar: the first scrollBarSize pixels are the up or left arrow and the last
    // scrollBarSize pixels are the down or right arrow. E.g. a vertical bar 100 high with size 16
    // gives LineUp for 0-15, LineDown for 84-99, and a page or the thumb in between.
    const int along = vertical ? windowPoint.y - area.top : windowPoint.x - area.left;
    const int length = vertical ? area.Height() : area.Width();
    const int thumbStart = vertical ? thumb.top - area.top : thumb.left - area.left;
    const int32_t pos = w.bars[bar].pos;
    uint32_t code;
    if (along < sb)
        code = scroll::LineUp;
    else if (along >= length - sb)
        code = scroll::LineDown;
    else if (thumb.Empty())
        return;
    else if (thumb.Contains(windowPoint)) {
        // A thumb click whose button is already up does nothing. A held one starts thumb tracking
        // from the current position and posts nothing until the pointer moves.
        if (!held)
            return;
        g_input.tracking = Tracking::Thumb;
        g_input.trackWindow = w.handle;
        g_input.trackBar = bar;
        g_input.trackPos = pos;
        return;
    } else
        code = along < thumbStart ? scroll::PageUp : scroll::PageDown;
    // A line or page click is one step: the action, then EndScroll, both carrying the position
    // from before the click. Holding the button does not repeat it.
    PostScroll(w.handle, bar, code, pos);
    PostScroll(w.handle, bar, scroll::EndScroll, pos);
}

void TrackTo(Point screen)
{
    WindowRecord* w = Find(g_input.trackWindow);
    if (!w) {
        g_input.tracking = Tracking::None;
        return;
    }
    // Offsets are taken from the screen point where the drag began and applied to the rect
    // recorded then, so each step is absolute and errors don't build up.
    const int dx = screen.x - g_input.trackStart.x;
    const int dy = screen.y - g_input.trackStart.y;
    const Rect start = g_input.trackStartRect;
    if (g_input.tracking == Tracking::Move) {
        MoveWindowTo(w->handle, start.left + dx, start.top + dy);
    } else if (g_input.tracking == Tracking::Size) {
        const hit::Code h = g_input.trackHit;
        const MinMaxInfo& lim = g_input.trackLimits;
        Rect r = start;
        const bool left = h == hit::Left || h == hit::TopLeft || h == hit::BottomLeft;
        const bool right = h == hit::Right || h == hit::TopRight || h == hit::BottomRight;
        const bool top = h == hit::Top || h == hit::TopLeft || h == hit::TopRight;
        const bool bottom = h == hit::Bottom || h == hit::BottomLeft || h == hit::BottomRight;
        // Example: dragging the right edge of a 200-wide window by dx -150 with minTrackSize.x 120
        // gives clamp(50, 120, ...) = 120. The std::max keeps the upper bound at or above the
        // lower one, which std::clamp requires.
        const int width = std::clamp(start.Width() + (right  ? dx
                                                      : left ? -dx
                                                             : 0),
                                     lim.minTrackSize.x, std::max(lim.minTrackSize.x, lim.maxTrackSize.x));
        const int height = std::clamp(start.Height() + (bottom ? dy
                                                        : top  ? -dy
                                                               : 0),
                                      lim.minTrackSize.y, std::max(lim.minTrackSize.y, lim.maxTrackSize.y));
        // Dragging a left or top edge keeps the opposite edge fixed and moves the near edge by the
        // clamped size.
        r.left = left ? start.right - width : start.left;
        r.right = r.left + width;
        r.top = top ? start.bottom - height : start.top;
        r.bottom = r.top + height;
        SetWindowRect(w->handle, r);
    } else if (g_input.tracking == Tracking::Thumb) {
        const Point corner = ScreenCorner(*w);
        // The thumb position comes from ScrollPosAt for the pointer in window coordinates, so the
        // pointer may leave the bar and still track.
        const int32_t pos = ScrollPosAt(*w, g_input.trackBar, {screen.x - corner.x, screen.y - corner.y});
        if (pos != g_input.trackPos) {
            g_input.trackPos = pos;
            PostScroll(w->handle, g_input.trackBar, scroll::ThumbTrack, pos);
        }
    }
}

void EndTracking(Point screen)
{
    // Applies the release point first so that the final position counts. ThumbPosition and
    // EndScroll are sent only if the window still exists.
    TrackTo(screen);
    if (g_input.tracking == Tracking::Thumb && IsWindow(g_input.trackWindow)) {
        PostScroll(g_input.trackWindow, g_input.trackBar, scroll::ThumbPosition, g_input.trackPos);
        PostScroll(g_input.trackWindow, g_input.trackBar, scroll::EndScroll, g_input.trackPos);
    }
    g_input.tracking = Tracking::None;
    g_input.trackWindow = 0;
}

} // namespace

namespace detail {

void StartNonClientAction(WindowHandle window, hit::Code code, Point screen)
{
    WindowRecord* w = Find(window);
    if (!w)
        return;
    // Drags start only while the button is still down; a click acts on its own.
    const bool held = g_input.keys[key::LeftButton];
    const Point corner = ScreenCorner(*w);
    const Point local{screen.x - corner.x, screen.y - corner.y};
    switch (code) {
    // Opens the menu item under the point; a point on the strip between items does nothing.
    case hit::Menu: {
        const std::vector<Rect> items = MenuStripItemRects(*w);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Contains(local)) {
                StartMenuTracking(window, static_cast<int>(i), true);
                return;
            }
        }
        return;
    }
    case hit::HScroll: ScrollBarPress(*w, scroll::Horizontal, local, held); return;
    case hit::VScroll: ScrollBarPress(*w, scroll::Vertical, local, held); return;
    case hit::Caption:
        // A maximized window can't be moved by its caption.
        if (w->maximized || !held)
            return;
        g_input.tracking = Tracking::Move;
        break;
    case hit::Left:
    case hit::Right:
    case hit::Top:
    case hit::Bottom:
    case hit::TopLeft:
    case hit::TopRight:
    case hit::BottomLeft:
    case hit::BottomRight:
        // Edges and corners size the window only when it offers the Size system command.
        if (!held || !OffersSystemCommand(window, syscmd::Size))
            return;
        g_input.tracking = Tracking::Size;
        g_input.trackLimits = AskMinMax(window);
        break;
    default: return;
    }
    // Shared by move and size: records what TrackTo needs, namely the window, the hit code, the
    // start point and the start rect.
    g_input.trackWindow = window;
    g_input.trackHit = code;
    g_input.trackStart = screen;
    g_input.trackStartRect = GetWindowRect(window);
}

// Drops every input reference to the window or any of its descendants: focus, capture, an ongoing
// drag and the burst. Focus is cleared before KillFocus is sent, so the handler already sees no
// focus. Caret cleanup happens only when dying. The menu is told either way.
void ForgetWindowInput(WindowHandle window, bool dying)
{
    WindowSystem& sys = System();
    if (sys.focus && IsSameOrDescendant(sys.focus, window)) {
        const WindowHandle old = sys.focus;
        sys.focus = 0;
        SendWindowMessage(old, msg::KillFocus, 0, 0);
    }
    if (sys.capture && IsSameOrDescendant(sys.capture, window))
        sys.capture = 0;
    if (g_input.trackWindow && IsSameOrDescendant(g_input.trackWindow, window)) {
        g_input.tracking = Tracking::None;
        g_input.trackWindow = 0;
    }
    if (g_input.burst.valid && IsSameOrDescendant(g_input.burst.window, window))
        g_input.burst.windowForgotten = true;
    if (dying)
        CaretWindowGone(window);
    MenuWindowGone(window);
}

// Also drops all registered hot keys and every held key.
void ResetInput() { g_input = InputState{}; }

} // namespace detail

// Returns the previous focus, or 0 for a handle that is not a live window. Focusing a window under
// another top-level window activates that top-level window first. SetFocus is sent only if the
// KillFocus handler left the focus on the new window. SetFocus(0) removes the focus without
// changing activation.
WindowHandle SetFocus(WindowHandle window)
{
    WindowSystem& sys = System();
    if (window != 0 && !IsWindow(window))
        return 0;
    if (window == sys.focus)
        return sys.focus;
    if (window != 0) {
        const WindowHandle top = GetTopLevel(window);
        if (top != sys.active)
            ActivateWindowBy(top, false);
        if (window == sys.focus)
            return sys.focus; // activation gave it the focus already
    }
    const WindowHandle old = sys.focus;
    sys.focus = window;
    if (IsWindow(old))
        SendWindowMessage(old, msg::KillFocus, 0, static_cast<intptr_t>(window));
    if (window != 0 && sys.focus == window)
        SendWindowMessage(window, msg::SetFocus, 0, static_cast<intptr_t>(old));
    return old;
}

WindowHandle GetFocus() { return System().focus; }

WindowHandle SetCapture(WindowHandle window)
{
    WindowSystem& sys = System();
    const WindowHandle old = sys.capture;
    // A handle that is not a live window clears the capture; the previous capture is returned
    // either way.
    sys.capture = IsWindow(window) ? window : 0;
    return old;
}

void ReleaseCapture() { System().capture = 0; }
WindowHandle GetCapture() { return System().capture; }
// k is a uint8_t, so it always indexes inside the 256-entry array.
bool IsKeyDown(uint8_t k) { return g_input.keys[k]; }
Point GetCursorPos() { return g_input.cursor; }
void SetCursorPos(Point screen) { g_input.cursor = screen; }
bool IsAppActive() { return System().appActive; }

void InjectMouseMove(Point screen)
{
    g_input.cursor = screen;
    // A tracking menu sees moves first, then an active drag; only otherwise do windows get
    // mouse-move messages.
    if (MenuTrackMouse(msg::MouseMove, screen))
        return;
    if (g_input.tracking != Tracking::None) {
        TrackTo(screen);
        return;
    }
    const WindowHandle target = System().capture ? System().capture : WindowFromPoint(screen);
    DeliverMouse(target, msg::MouseMove, msg::NcMouseMove, screen);
}

void InjectMouseButton(MouseButton button, bool down, Point screen)
{
    g_input.cursor = screen;
    // The button's key state is updated before menus, drags or windows see the event, so
    // StartNonClientAction's held check and MouseKeyState reflect it. Menus receive every button
    // as a left-button message.
    g_input.keys[KeyOf(button)] = down;
    if (MenuTrackMouse(down ? msg::LButtonDown : msg::LButtonUp, screen))
        return;
    if (g_input.tracking != Tracking::None) {
        // During a drag only the left release ends it; other buttons are swallowed.
        if (!down && button == MouseButton::Left)
            EndTracking(screen);
        return;
    }
    if (down) {
        Press(button, screen);
        return;
    }
    // std::exchange reads and clears the flag in one step, so a dropped release is swallowed
    // exactly once.
    if (std::exchange(g_input.dropRelease[static_cast<size_t>(button)], false))
        return;
    const WindowHandle target = System().capture ? System().capture : WindowFromPoint(screen);
    if (button != MouseButton::Middle)
        DeliverMouse(target, button == MouseButton::Left ? msg::LButtonUp : msg::RButtonUp, msg::Null,
                     screen);
}

// Enter, Escape, Tab and Backspace give their ASCII codes with or without Ctrl, and Ctrl+A..Z give
// 1..26 (Ctrl+C is 3). Every other key gives 0, meaning no character.
uint8_t ControlCharForKey(uint8_t k, bool ctrl)
{
    switch (k) {
    case key::Enter: return 13;
    case key::Escape: return 27;
    case key::Tab: return 9;
    case key::Backspace: return 8;
    default: break;
    }
    if (ctrl && k >= 'A' && k <= 'Z')
        return static_cast<uint8_t>(k - 'A' + 1);
    return 0;
}

void InjectKey(uint8_t k, bool down)
{
    // Read before the update so that a second down without an up in between sets the was-down bit,
    // as a key repeat does.
    const bool wasDown = g_input.keys[k];
    g_input.keys[k] = down;
    // While a menu tracks, key downs go only to the menu and no key messages reach windows.
    if (IsMenuTracking()) {
        if (down)
            MenuTrackKey(k);
        return;
    }
    if (g_input.tracking != Tracking::None)
        return;
    // Hot keys fire only on a non-modifier key down while the application is active, with exactly
    // matching modifiers. The first match posts a thread message with window 0 and the id, and the
    // key goes to no window.
    if (down && !IsModifierKey(k) && System().appActive) {
        const uint32_t mods = HotKeyModifiers();
        for (const HotKeyEntry& hk : g_input.hotKeys) {
            if (hk.key == k && hk.modifiers == mods) {
                PostWindowMessage(0, msg::HotKey, static_cast<uintptr_t>(hk.id),
                                  PackWords(static_cast<int32_t>(mods), k));
                return;
            }
        }
    }
    const WindowHandle target = KeyTarget();
    if (!target)
        return;
    const bool alt = g_input.keys[key::Alt] || k == key::Alt;
    const bool ctrl = g_input.keys[key::Control];
    // Alt without Ctrl, or F10 alone, makes system key messages: Alt+F gives SysKeyDown, while
    // Ctrl+Alt+F gives KeyDown with the Alt context bit. Pressing Alt itself also counts as alt.
    const bool sys = (alt && !ctrl) || k == key::F10;
    uint32_t bits = 1;
    if (wasDown)
        bits |= kWasDownBit;
    // The low bits carry a repeat count of 1; a release always sets the was-down bit as well.
    if (!down)
        bits |= kKeyUpBit | kWasDownBit;
    if (alt)
        bits |= kAltContextBit;
    const intptr_t lParam = static_cast<int32_t>(bits);
    const uint32_t message =
        sys ? (down ? msg::SysKeyDown : msg::SysKeyUp) : (down ? msg::KeyDown : msg::KeyUp);
    PostWindowMessage(target, message, k, lParam);
    // Only keys with a control character post Char here. Printable characters come through
    // InjectChar, as PressKey and TypeText send them.
    if (down && !sys) {
        if (const uint8_t c = ControlCharForKey(k, ctrl))
            PostWindowMessage(target, msg::Char, c, 1);
    }
}

void InjectChar(uint8_t ch)
{
    if (MenuTrackChar(ch))
        return;
    const WindowHandle target = KeyTarget();
    if (!target)
        return;
    // Typing with Alt held and Ctrl up gives SysChar instead of Char.
    const bool sys = g_input.keys[key::Alt] && !g_input.keys[key::Control];
    PostWindowMessage(target, sys ? msg::SysChar : msg::Char, ch, 1);
}

void InjectAppActive(bool active)
{
    WindowSystem& sys = System();
    if (active == sys.appActive)
        return;
    // A snapshot, because the ActivateApp handlers may change the z-order while the loops run.
    const std::vector<WindowHandle> tops = sys.zOrder;
    // Leaving: ends menu tracking, deactivates, remembers the active window for the return,
    // notifies every top-level window, drops the focus and clears all keys.
    if (!active) {
        sys.appActive = false;
        const WindowHandle was = sys.active;
        EndMenuTracking();
        ActivateWindowBy(0, false);
        sys.lastActive = was;
        for (WindowHandle h : tops)
            SendWindowMessage(h, msg::ActivateApp, 0);
        SetFocus(0);
        for (auto& down : g_input.keys)
            down = false; // keys released elsewhere are never seen
        return;
    }
    sys.appActive = true;
    for (WindowHandle h : tops)
        SendWindowMessage(h, msg::ActivateApp, 1);
    const WindowRecord* last = Find(sys.lastActive);
    // Returning reactivates the remembered window if it is still on screen; otherwise it picks the
    // first on-screen enabled window from the end of zOrder.
    if (last && IsOnScreen(*last)) {
        ActivateWindowBy(last->handle, false);
        return;
    }
    for (auto it = sys.zOrder.rbegin(); it != sys.zOrder.rend(); ++it) {
        const WindowRecord* w = Find(*it);
        if (w && IsOnScreen(*w) && w->enabled) {
            ActivateWindowBy(*it, false);
            return;
        }
    }
}

void InjectCloseRequest()
{
    // The close goes to the presented window, else the active one; with neither it is dropped.
    WindowHandle target = GetPresentedWindow();
    if (!target)
        target = GetActiveWindow();
    if (target)
        PostWindowMessage(target, msg::Close);
}

void Click(Point screen, MouseButton button)
{
    // Moving first lets hover handling and WindowFromPoint agree with the press point.
    InjectMouseMove(screen);
    InjectMouseButton(button, true, screen);
    InjectMouseButton(button, false, screen);
}

namespace {

// The key that types a character on a plain keyboard, or 0.
uint8_t KeyForChar(uint8_t c)
{
    // Lowercase letters map to their capital key. Characters with no key here, such as '!', get
    // none and are sent as a character only.
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return c;
    switch (c) {
    case '\n':
    case '\r': return key::Enter;
    case '\t': return key::Tab;
    case 8: return key::Backspace;
    case 27: return key::Escape;
    default: return 0;
    }
}

} // namespace

void PressKey(uint8_t k)
{
    InjectKey(k, true);
    // A letter becomes lowercase unless Shift is held. With Ctrl or Alt held no InjectChar is
    // sent; Ctrl+letter gets its control character from InjectKey instead.
    const bool letter = k >= 'A' && k <= 'Z';
    const bool plain = !g_input.keys[key::Control] && !g_input.keys[key::Alt];
    if (plain && (letter || (k >= '0' && k <= '9') || k == ' '))
        InjectChar(letter && !g_input.keys[key::Shift] ? static_cast<uint8_t>(k - 'A' + 'a') : k);
    InjectKey(k, false);
}

void TypeText(std::string_view text)
{
    for (char ch : text) {
        const uint8_t c = static_cast<uint8_t>(ch);
        const uint8_t k = KeyForChar(c);
        // Enter, Tab, Backspace and Escape go through PressKey because InjectKey already posts
        // their character, and an extra InjectChar would double it. '\n' and '\r' both type 13.
        if (k && ControlCharForKey(k, false)) {
            PressKey(k); // its character comes with the key
            continue;
        }
        // Other characters send key down, the character as written, then key up; the key's own
        // down posts no Char because ControlCharForKey gives 0 without Ctrl.
        if (k)
            InjectKey(k, true);
        InjectChar(c);
        if (k)
            InjectKey(k, false);
    }
}

bool RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t k)
{
    // Rejects key 0 and any modifier bits outside the low four.
    if (k == 0 || (modifiers & ~0xFu))
        return false;
    for (const HotKeyEntry& hk : g_input.hotKeys) {
        // A repeated id or a repeated key-and-modifier pair fails, so each id and each combination
        // appears at most once.
        if (hk.id == id || (hk.key == k && hk.modifiers == modifiers))
            return false;
    }
    g_input.hotKeys.push_back({id, modifiers, k});
    return true;
}

bool UnregisterHotKey(int32_t id)
{
    auto& list = g_input.hotKeys;
    // Ids are unique, so removing the first match removes the only one.
    auto it = std::find_if(list.begin(), list.end(), [id](const HotKeyEntry& hk) { return hk.id == id; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace plat
