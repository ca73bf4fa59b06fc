// Window classes, the window tree, placement, showing, enabling, z-order and activation.
#include <algorithm>
#include <cstring>

#include "platform/files/Files.h"
#include "platform/widgets/WidgetCore.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Menu.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/WindowInternal.h"

namespace plat {
namespace detail {

namespace {

// Surfaces larger than this on either side are refused: a window that size is a mistake.
constexpr int32_t kMaxWindowSide = 8192;

// Keeps the top-left corner and clamps width and height to 0..kMaxWindowSide. For example, left 10
// with width 9000 gives right 10 + 8192 = 8202, and a rectangle with right before left gets zero
// width (right = left).
Rect ClampSize(const Rect& r)
{
    Rect out = r;
    out.right = out.left + std::clamp(r.Width(), 0, kMaxWindowSide);
    out.bottom = out.top + std::clamp(r.Height(), 0, kMaxWindowSide);
    return out;
}

} // namespace

WindowSystem& System()
{
    // A function-local static, built on the first call; every function in this file reaches the
    // window map, the z-order, the class list and the active-window state through it.
    static WindowSystem system;
    return system;
}

WindowRecord* Find(WindowHandle window)
{
    // Handle 0 never names a window.
    if (window == 0)
        return nullptr;
    auto& windows = System().windows;
    auto it = windows.find(window);
    // Records flagged as destroying count as gone. During DestroyWindow's teardown, every window
    // of the subtree already fails lookups while its record is still in the map.
    if (it == windows.end() || it->second->destroying)
        return nullptr;
    return it->second.get();
}

// A child's rect is relative to its parent's client area, so the recursion adds the parent's
// screen corner and client offset. A parent at (100,50) whose client area starts at (4,24) puts a
// child at (10,10) on the screen at (114,84). If the parent can't be found, the child's own corner
// is returned unchanged.
Point ScreenCorner(const WindowRecord& w)
{
    Point p = w.rect.TopLeft();
    if (w.IsChild()) {
        if (const WindowRecord* parent = Find(w.parent)) {
            const Point pc = ScreenCorner(*parent);
            const Rect client = ClientArea(*parent);
            p.x += pc.x + client.left;
            p.y += pc.y + client.top;
        }
    }
    return p;
}

// A child needs its whole parent chain on the screen. A top-level window only checks its owner
// chain, and only for minimization.
bool IsOnScreen(const WindowRecord& w)
{
    if (!w.visible || w.minimized)
        return false;
    if (w.IsChild()) {
        const WindowRecord* parent = Find(w.parent);
        return parent && IsOnScreen(*parent);
    }
    // An owned window shows even when its owner is hidden, but not while it is minimized.
    for (const WindowRecord* o = Find(w.owner); o; o = Find(o->owner)) {
        if (o->minimized)
            return false;
    }
    return true;
}

// Follows the parent chain only; an owner being disabled does not disable the windows it owns.
bool IsEffectivelyEnabled(const WindowRecord& w)
{
    if (!w.enabled)
        return false;
    if (!w.IsChild())
        return true;
    const WindowRecord* parent = Find(w.parent);
    return parent && IsEffectivelyEnabled(*parent);
}

bool IsSameOrDescendant(WindowHandle window, WindowHandle ancestor)
{
    // Climbs through parents, not owners, and stops at the top-level window; a window counts as
    // its own descendant.
    for (const WindowRecord* w = Find(window); w; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (w->handle == ancestor)
            return true;
    }
    return false;
}

namespace {

void RemoveFrom(std::vector<WindowHandle>& list, WindowHandle h)
{
    // Erase-remove: drops every occurrence of the handle, not just the first.
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

// Whether the window stands in the top-most band: it is top-most, or an owner of it is (an
// owned window stays above its owner, so a dialog over a top-most window is not hidden by it).
bool InTopMostBand(const WindowRecord& w)
{
    // Walks the owner chain starting with the window itself.
    for (const WindowRecord* r = &w; r; r = Find(r->owner))
        if (r->exStyle & exstyle::TopMost)
            return true;
    return false;
}

// Puts a top-level window at the top of its band (top-most or not), then its owned
// windows above it in their present order.
void RaiseTopLevel(WindowHandle h)
{
    WindowSystem& sys = System();
    WindowRecord* w = Find(h);
    if (!w)
        return;
    // zOrder runs from bottom to top; the last entry is the highest window.
    RemoveFrom(sys.zOrder, h);
    // A top-most window goes to the very end. Any other window is inserted just before the first
    // window of the top-most band, so it tops the normal band.
    const bool topMost = InTopMostBand(*w);
    auto pos = sys.zOrder.end();
    if (!topMost) {
        pos = std::find_if(sys.zOrder.begin(), sys.zOrder.end(), [](WindowHandle o) {
            const WindowRecord* r = Find(o);
            return r && InTopMostBand(*r);
        });
    }
    sys.zOrder.insert(pos, h);
    // The owned windows are collected first because each recursive raise reorders zOrder. Raising
    // them one by one in their old order puts each above the one before, so their relative order
    // is kept, all above their owner.
    std::vector<WindowHandle> owned;
    for (WindowHandle o : sys.zOrder) {
        const WindowRecord* r = Find(o);
        if (r && r->owner == h)
            owned.push_back(o);
    }
    for (WindowHandle o : owned)
        RaiseTopLevel(o);
}

// Whether the window is owned by `owner`, directly or through the windows that own it.
bool IsOwnedBy(const WindowRecord& w, WindowHandle owner)
{
    // The window itself does not count as its own owner; the walk starts at its owner.
    for (const WindowRecord* o = Find(w.owner); o; o = Find(o->owner))
        if (o->handle == owner)
            return true;
    return false;
}

// The window that takes the activation asked for a top-level window: the window itself, or,
// while it is disabled, the highest enabled window on the screen that it owns: the modal dialog
// that disabled it, or a box standing over that dialog. So a window that brings a disabled
// window up (as the window under the program's others does when the program comes back to the
// front) does not take the activation and the keys from its dialog.
WindowHandle ActivationTarget(WindowHandle top)
{
    const WindowRecord* w = Find(top);
    if (!w || w->enabled)
        return top;
    const std::vector<WindowHandle>& z = System().zOrder;
    // Searches from the highest window downward, so the dialog or box nearest the top wins.
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        const WindowRecord* r = Find(*it);
        if (r && r->enabled && IsOnScreen(*r) && !(r->exStyle & exstyle::NoActivate) && IsOwnedBy(*r, top))
            return *it;
    }
    return top;
}

void ApplyRect(WindowRecord& w, const Rect& requested, size::Kind kind)
{
    const WindowHandle h = w.handle;
    // Sizes are clamped here too, so a huge request cannot produce an oversized surface.
    const Rect r = ClampSize(requested);
    const bool moved = r.TopLeft() != w.rect.TopLeft();
    const bool resized = r.Width() != w.rect.Width() || r.Height() != w.rect.Height();
    w.rect = r;
    // The surface is rebuilt only when the size changes. The frame is repainted, any old invalid
    // region is dropped, and the whole window is invalidated with erase.
    if (resized) {
        w.surface = Surface(r.Width(), r.Height(), kScreenRowsBottomUp);
        w.surface.colors = GetDesktopPalette();
        PaintNonClient(w);
        w.invalid.Clear();
        InvalidateRect(h, nullptr, true);
    }
    // Size is sent on a real resize, and also whenever the kind isn't Restored. A maximize that
    // leaves the size unchanged still reports size::Maximized.
    if (resized || kind != size::Restored) {
        const Rect client = ClientArea(w);
        SendWindowMessage(h, msg::Size, kind, PackWords(client.Width(), client.Height()));
    }
    if (moved) {
        // The Size handler may have destroyed the window, so the record is looked up again before
        // Move is sent.
        WindowRecord* again = Find(h);
        if (again) {
            const Rect client = ClientArea(*again);
            // Move carries the client area's corner in the coordinates of the rect: parent client
            // coordinates for a child, screen coordinates for a top-level window.
            SendWindowMessage(h, msg::Move, 0, PackWords(r.left + client.left, r.top + client.top));
        }
    }
}

// A window and every window below it, each before its children.
void CollectSubtree(WindowHandle h, std::vector<WindowHandle>& out)
{
    // Pre-order: a parent always precedes its children. DestroyWindow relies on that order for its
    // messages and its reverse erase. The children list is copied, so the walk uses a snapshot.
    out.push_back(h);
    if (const WindowRecord* w = Find(h)) {
        const std::vector<WindowHandle> children = w->children;
        for (WindowHandle c : children)
            CollectSubtree(c, out);
    }
}

} // namespace

MinMaxInfo AskMinMax(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    const Metrics m = GetMetrics();
    const int f = w ? FrameThickness(w->style, w->exStyle) : 0;
    MinMaxInfo info;
    // The default maximized outer size is the screen plus one frame on each side, placed at
    // (-f,-f), so the frame lies just off the screen. A 640x480 screen with f = 4 gives 648x488 at
    // (-4,-4). The window procedure may then change any of the four values.
    info.maxSize = {m.screenWidth + 2 * f, m.screenHeight + 2 * f};
    info.maxPosition = {-f, -f};
    info.minTrackSize = {m.minTrackWidth, m.minTrackHeight};
    info.maxTrackSize = {m.screenWidth + 2 * f, m.screenHeight + 2 * f};
    // With no such window, f is 0 and the message is still sent to the handle.
    SendWindowMessage(window, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
    return info;
}

WindowHandle ActivateWindowBy(WindowHandle window, bool byClick)
{
    WindowSystem& sys = System();
    const WindowHandle old = sys.active;
    // Handle 0 deactivates the active window without activating another. Every path returns the
    // previously active window.
    if (window == 0) {
        if (old) {
            sys.active = 0;
            SendWindowMessage(old, msg::NcActivate, 0, 0);
            SendWindowMessage(old, msg::Activate, activate::Inactive, 0);
        }
        return old;
    }
    // A child is resolved to its top-level window, then to the enabled dialog it owns if the
    // top-level window is disabled. Asking for the window that is already active sends nothing.
    const WindowHandle top = ActivationTarget(GetTopLevel(window));
    if (!Find(top) || top == old)
        return old;
    // Set before any message, so the handlers see the new active window.
    sys.active = top;
    sys.lastActive = top;
    if (Find(old)) {
        SendWindowMessage(old, msg::NcActivate, 0, static_cast<intptr_t>(top));
        SendWindowMessage(old, msg::Activate, activate::Inactive, static_cast<intptr_t>(top));
        // If the old window's Activate handler activated another window, this call stops before
        // touching the target.
        if (sys.active != top)
            return old; // the old window handed the activation elsewhere meanwhile
    }
    RaiseTopLevel(top);
    SendWindowMessage(top, msg::QueryNewPalette);
    SendWindowMessage(top, msg::NcActivate, 1, static_cast<intptr_t>(old));
    const WindowRecord* w = Find(top);
    if (w && sys.active == top) {
        const uint32_t state = byClick ? activate::ClickActive : activate::Active;
        // 0x10000 puts the minimized flag in the high word, the layout Activate's wParam uses.
        SendWindowMessage(top, msg::Activate, state | (w->minimized ? 0x10000u : 0u),
                          static_cast<intptr_t>(old));
    }
    return old;
}

void ActivateNextAfter(WindowHandle gone)
{
    WindowSystem& sys = System();
    // Acts only when the given window was the active one or none is active.
    if (sys.active != gone && sys.active != 0)
        return;
    sys.active = 0;
    if (sys.lastActive == gone)
        sys.lastActive = 0;
    const WindowRecord* g = Find(gone);
    // The owner is preferred if it is on the screen and enabled. When called from DestroyWindow,
    // the record is already erased, so only the z-order search below applies.
    if (g && g->owner) {
        const WindowRecord* owner = Find(g->owner);
        if (owner && IsOnScreen(*owner) && owner->enabled) {
            ActivateWindowBy(owner->handle, false);
            return;
        }
    }
    // Takes the highest top-level window that is on the screen and enabled. ActivateWindowBy may
    // then pass the activation on to a dialog that window owns.
    for (auto it = sys.zOrder.rbegin(); it != sys.zOrder.rend(); ++it) {
        const WindowRecord* w = Find(*it);
        if (w && *it != gone && IsOnScreen(*w) && w->enabled) {
            ActivateWindowBy(*it, false);
            return;
        }
    }
}

} // namespace detail

using namespace detail;

namespace {

// The widget classes are the window system's own: registered before anything else looks at
// the classes, and again after a reset.
void EnsureSystemClasses()
{
    WindowSystem& sys = System();
    // The flag is set before registering, so any call back into this function during registration
    // returns at once.
    if (sys.systemClasses)
        return;
    sys.systemClasses = true;
    RegisterWidgetClasses();
}

} // namespace

bool RegisterWindowClass(const WindowClass& cls)
{
    EnsureSystemClasses();
    // Refuses an empty name, a missing procedure, and extra bytes outside 0..4096. Names are
    // compared without regard to case, so "Edit" and "EDIT" clash.
    if (cls.name.empty() || !cls.proc || cls.extraBytes < 0 || cls.extraBytes > 4096)
        return false;
    for (const auto& c : System().classes) {
        if (NamesEqualNoCase(c->cls.name, cls.name))
            return false;
    }
    auto rec = std::make_shared<ClassRecord>();
    rec->cls = cls;
    System().classes.push_back(std::move(rec));
    return true;
}

bool UnregisterWindowClass(std::string_view name)
{
    EnsureSystemClasses();
    auto& classes = System().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (NamesEqualNoCase((*it)->cls.name, name)) {
            // A class cannot go while any window of it exists. An unknown name also returns false.
            if ((*it)->liveWindows > 0)
                return false;
            classes.erase(it);
            return true;
        }
    }
    return false;
}

WindowHandle CreateWindow(const WindowParams& params)
{
    EnsureSystemClasses();
    WindowSystem& sys = System();
    std::shared_ptr<ClassRecord> cls;
    for (const auto& c : sys.classes) {
        if (NamesEqualNoCase(c->cls.name, params.className))
            cls = c;
    }
    if (!cls)
        return 0;
    // A child needs a live parent. For a top-level window the parent is optional and becomes its
    // owner.
    const bool child = (params.style & style::Child) != 0;
    WindowRecord* parent = Find(params.parent);
    if (child && !parent)
        return 0;

    auto rec = std::make_unique<WindowRecord>();
    WindowRecord& w = *rec;
    w.handle = sys.nextHandle++;
    w.cls = cls;
    w.title = params.title;
    // Visible and Disabled are kept as the flags visible and enabled rather than as style bits;
    // GetStyle puts them back. The window starts hidden, and ShowWindow below sets it visible.
    w.style = params.style & ~(style::Visible | style::Disabled);
    w.exStyle = params.exStyle;
    w.enabled = (params.style & style::Disabled) == 0;
    w.extra.assign(static_cast<size_t>(cls->cls.extraBytes), 0);
    if (child) {
        w.parent = parent->handle;
        parent->children.push_back(w.handle);
    } else {
        // The owner is always a top-level window: a dialog created with a button as parent is
        // owned by the button's top-level window.
        w.owner = parent ? GetTopLevel(parent->handle) : 0;
        // Only top-level windows keep a menu, and only a handle that IsMenu accepts.
        w.menu = IsMenu(params.menu) ? params.menu : 0;
    }
    w.rect = ClampSize(params.rect);
    w.restoreRect = w.rect;
    w.surface = Surface(w.rect.Width(), w.rect.Height(), kScreenRowsBottomUp);
    w.surface.colors = GetDesktopPalette();
    const WindowHandle h = w.handle;
    // The record is in the map and the z-order before Create is sent, so the procedure can already
    // use the handle.
    sys.windows.emplace(h, std::move(rec));
    if (!child)
        RaiseTopLevel(h);
    ++cls->liveWindows;
    UpdateWindowMarker(*Find(h));

    // A Create answer of -1 destroys the half-made window, and the call returns 0.
    if (SendWindowMessage(h, msg::Create, 0, params.createData) == -1) {
        DestroyWindow(h);
        return 0;
    }
    // The Create handler may itself have destroyed the window.
    WindowRecord* again = Find(h);
    if (!again)
        return 0;
    PaintNonClient(*again);
    const Rect client = ClientArea(*again);
    // The first Size always reports Restored with the client size.
    SendWindowMessage(h, msg::Size, size::Restored, PackWords(client.Width(), client.Height()));
    InvalidateRect(h, nullptr, true);
    if ((params.style & style::Visible) && IsWindow(h))
        ShowWindow(h, child ? ShowCommand::ShowNoActivate : ShowCommand::Show);
    return IsWindow(h) ? h : 0;
}

bool DestroyWindow(WindowHandle window)
{
    WindowSystem& sys = System();
    WindowRecord* w = Find(window);
    if (!w)
        return false;
    // Owned windows go first, entirely.
    std::vector<WindowHandle> owned;
    // Owned windows are found in the z-order and destroyed first, each with its own owned windows
    // and children.
    for (WindowHandle o : sys.zOrder) {
        const WindowRecord* r = Find(o);
        if (r && r->owner == window)
            owned.push_back(o);
    }
    for (WindowHandle o : owned)
        DestroyWindow(o);
    // Destroying an owned window may already have destroyed this one through its handlers.
    w = Find(window);
    if (!w)
        return true;

    std::vector<WindowHandle> subtree;
    CollectSubtree(window, subtree);
    // Captured before any Destroy handler runs, since those may change the active window.
    const bool wasActive = sys.active == window;
    for (WindowHandle h : subtree)
        ForgetWindowInput(h, true);
    // The window hears of its end before its children, then none of them is a window.
    for (WindowHandle h : subtree)
        SendWindowMessage(h, msg::Destroy);
    // After this loop Find refuses every window of the subtree, so nothing can reach them while
    // their records are erased.
    for (WindowHandle h : subtree) {
        if (WindowRecord* r = Find(h))
            r->destroying = true;
    }
    // Reverse pre-order erases children before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto found = sys.windows.find(*it);
        if (found == sys.windows.end())
            continue;
        WindowRecord& r = *found->second;
        --r.cls->liveWindows;
        if (r.IsChild()) {
            // The parent is looked up in the map directly, because Find now refuses it when it is
            // being destroyed too.
            auto p = sys.windows.find(r.parent);
            if (p != sys.windows.end())
                RemoveFrom(p->second->children, *it);
        } else {
            RemoveFrom(sys.zOrder, *it);
        }
        if (sys.lastActive == *it)
            sys.lastActive = 0;
        DropWindowMarker(*it);
        sys.windows.erase(found);
    }
    if (wasActive) {
        sys.active = 0;
        // The record is already erased, so ActivateNextAfter picks from the z-order.
        ActivateNextAfter(window);
    }
    return true;
}

bool IsWindow(WindowHandle window) { return Find(window) != nullptr; }

WindowHandle GetParent(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    // 0 for a top-level window; its owner is reported by GetOwner instead.
    return w && w->IsChild() ? w->parent : 0;
}

WindowHandle GetOwner(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->owner : 0;
}

WindowHandle GetTopLevel(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    // Returns 0 if a parent in the chain cannot be found.
    while (w && w->IsChild())
        w = Find(w->parent);
    return w ? w->handle : 0;
}

std::vector<WindowHandle> GetChildren(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->children : std::vector<WindowHandle>{};
}

// A copy, ordered from bottom to top.
std::vector<WindowHandle> GetTopLevelWindows() { return System().zOrder; }

namespace {

WindowHandle ChildAt(const WindowRecord& w, Point screen)
{
    const Point corner = ScreenCorner(w);
    const Rect client = ClientArea(w).Offset(corner.x, corner.y);
    // A point on the frame, caption or menu belongs to the window itself.
    if (!client.Contains(screen))
        return w.handle;
    // Children are scanned from the end of the list, which is the top (BringToTop moves a child
    // there). Hidden and disabled children let the point through to their parent.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        const WindowRecord* c = Find(*it);
        if (!c || !c->visible || !c->enabled)
            continue;
        const Point cc = ScreenCorner(*c);
        if (Rect::FromSize(cc.x, cc.y, c->rect.Width(), c->rect.Height()).Contains(screen))
            return ChildAt(*c, screen);
    }
    return w.handle;
}

} // namespace

WindowHandle WindowFromPoint(Point screen)
{
    const auto& z = System().zOrder;
    // Top-level rects are already in screen coordinates. Disabled top-level windows can still be
    // returned. The result is 0 when no window on the screen holds the point.
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        const WindowRecord* w = Find(*it);
        if (w && IsOnScreen(*w) && w->rect.Contains(screen))
            return ChildAt(*w, screen);
    }
    return 0;
}

std::string GetClassName(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->cls->cls.name : std::string();
}

uint32_t GetStyle(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return 0;
    // Rebuilds the Visible and Disabled bits from the flags that CreateWindow stripped them into.
    return w->style | (w->visible ? style::Visible : 0u) | (w->enabled ? 0u : style::Disabled);
}

uint32_t GetExStyle(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->exStyle : 0;
}

void SetTitle(WindowHandle window, std::string_view title)
{
    if (WindowRecord* w = Find(window)) {
        w->title = std::string(title);
        // Refreshes the window's marker and redraws the frame, which shows the title.
        UpdateWindowMarker(*w);
        PaintNonClient(*w);
    }
}

std::string GetTitle(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->title : std::string();
}

void SetWindowObject(WindowHandle window, void* object)
{
    if (WindowRecord* w = Find(window))
        w->object = object;
}

void* GetWindowObject(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->object : nullptr;
}

bool SetWindowExtra(WindowHandle window, int offset, uintptr_t value)
{
    WindowRecord* w = Find(window);
    // Offsets are in bytes and the whole value must fit. With 16 extra bytes and an 8-byte
    // uintptr_t, offsets 0 through 8 work. memcpy allows unaligned offsets.
    if (!w || offset < 0 || static_cast<size_t>(offset) + sizeof value > w->extra.size())
        return false;
    std::memcpy(w->extra.data() + offset, &value, sizeof value);
    return true;
}

uintptr_t GetWindowExtra(WindowHandle window, int offset)
{
    const WindowRecord* w = Find(window);
    uintptr_t value = 0;
    // 0 is returned both on failure and for a stored 0.
    if (!w || offset < 0 || static_cast<size_t>(offset) + sizeof value > w->extra.size())
        return 0;
    std::memcpy(&value, w->extra.data() + offset, sizeof value);
    return value;
}

Rect GetWindowRect(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return {};
    // Screen coordinates, for children too.
    const Point c = ScreenCorner(*w);
    return Rect::FromSize(c.x, c.y, w->rect.Width(), w->rect.Height());
}

Rect GetClientRect(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return {};
    const Rect c = ClientArea(*w);
    // Always starts at (0,0); only the client size is reported.
    return {0, 0, c.Width(), c.Height()};
}

Point ClientToScreen(WindowHandle window, Point p)
{
    const WindowRecord* w = Find(window);
    // An unknown window leaves the point unchanged.
    if (!w)
        return p;
    const Point corner = ScreenCorner(*w);
    const Rect c = ClientArea(*w);
    return {p.x + corner.x + c.left, p.y + corner.y + c.top};
}

Point ScreenToClient(WindowHandle window, Point p)
{
    const Point zero = ClientToScreen(window, {0, 0});
    return {p.x - zero.x, p.y - zero.y};
}

Rect OuterRectForClient(const Rect& client, uint32_t style, uint32_t exStyle, bool hasMenu)
{
    // Adds the frame on every side and the caption plus menu on top. A client of {0,0,200,100}
    // with f 4, caption 20 and menu 20 gives {-4,-44,204,104}. The menu counts only for non-child
    // windows.
    const int f = FrameThickness(style, exStyle);
    const int top =
        CaptionHeight(style, exStyle) + (hasMenu && !(style & style::Child) ? GetMetrics().menuHeight : 0);
    return {client.left - f, client.top - f - top, client.right + f, client.bottom + f};
}

void SetWindowRect(WindowHandle window, const Rect& rect)
{
    if (WindowRecord* w = Find(window))
        ApplyRect(*w, rect, size::Restored);
}

void MoveWindowTo(WindowHandle window, int32_t x, int32_t y)
{
    if (const WindowRecord* w = Find(window))
        SetWindowRect(window, Rect::FromSize(x, y, w->rect.Width(), w->rect.Height()));
}

bool ShowWindow(WindowHandle window, ShowCommand command)
{
    WindowSystem& sys = System();
    WindowRecord* w = Find(window);
    if (!w)
        return false;
    // The return value is the visible flag before the call.
    const bool wasVisible = w->visible;
    const bool topLevel = !w->IsChild();
    auto show = [&]() {
        // ShowWindow and the paint go out only when the window was hidden.
        if (!w->visible) {
            w->visible = true;
            SendWindowMessage(window, msg::ShowWindow, 1);
            if (WindowRecord* again = Find(window))
                QueuePaint(*again, true);
        }
    };
    switch (command) {
    case ShowCommand::Hide:
        if (w->visible) {
            w->visible = false;
            SendWindowMessage(window, msg::ShowWindow, 0);
            // A hidden top-level window that was active hands the activation on.
            ForgetWindowInput(window, false);
            if (topLevel && sys.active == window)
                ActivateNextAfter(window);
        }
        break;
    case ShowCommand::ShowNoActivate: show(); break;
    case ShowCommand::Show:
        show();
        if (topLevel && Find(window))
            ActivateWindowBy(window, false);
        break;
    case ShowCommand::Minimize:
        show();
        // The rect and surface stay unchanged. Size reports Minimized with the same client size,
        // and the activation moves to another window.
        if (Find(window) && !w->minimized) {
            w->minimized = true;
            const Rect client = ClientArea(*w);
            SendWindowMessage(window, msg::Size, size::Minimized, PackWords(client.Width(), client.Height()));
            if (topLevel && sys.active == window)
                ActivateNextAfter(window);
        }
        break;
    case ShowCommand::Maximize:
        show();
        if (Find(window) && !w->maximized) {
            const MinMaxInfo info = AskMinMax(window);
            // The GetMinMaxInfo handler may have destroyed the window.
            if (!Find(window))
                break;
            // The present rect is saved, so Restore can bring it back.
            w->restoreRect = w->rect;
            w->maximized = true;
            w->minimized = false;
            ApplyRect(*w,
                      Rect::FromSize(info.maxPosition.x, info.maxPosition.y, info.maxSize.x, info.maxSize.y),
                      size::Maximized);
        }
        if (topLevel && Find(window))
            ActivateWindowBy(window, false);
        break;
    case ShowCommand::Restore:
        show();
        // Leaving the minimized state keeps the maximized flag, so a maximized window returns
        // maximized, and a second Restore is needed to un-maximize it. The owned windows are
        // repainted because IsOnScreen hid them while their owner was minimized.
        if (Find(window) && w->minimized) {
            w->minimized = false;
            QueuePaint(*w, true);
            for (WindowHandle o : sys.zOrder) {
                if (WindowRecord* owned = Find(o); owned && owned->owner == window)
                    QueuePaint(*owned, true); // back on the screen with their owner
            }
            const Rect client = ClientArea(*w);
            SendWindowMessage(window, msg::Size, w->maximized ? size::Maximized : size::Restored,
                              PackWords(client.Width(), client.Height()));
        } else if (Find(window) && w->maximized) {
            w->maximized = false;
            // The rect saved by Maximize comes back, with a Size of Restored.
            ApplyRect(*w, w->restoreRect, size::Restored);
        }
        if (topLevel && Find(window))
            ActivateWindowBy(window, false);
        break;
    }
    return wasVisible;
}

bool IsVisible(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    if (!w || !w->visible)
        return false;
    // Follows the parent flags only; unlike IsOnScreen, minimization and owners don't count.
    return !w->IsChild() || IsVisible(w->parent);
}

bool IsMinimized(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w && w->minimized;
}

bool IsMaximized(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w && w->maximized;
}

bool EnableWindow(WindowHandle window, bool enable)
{
    WindowRecord* w = Find(window);
    if (!w)
        return false;
    const bool wasDisabled = !w->enabled;
    // Returns whether the window was disabled before the call; no message is sent when nothing
    // changes.
    if (w->enabled == enable)
        return wasDisabled;
    w->enabled = enable;
    // Input held by the window is dropped before it hears of being disabled.
    if (!enable)
        ForgetWindowInput(window, false);
    SendWindowMessage(window, msg::Enable, enable ? 1 : 0);
    return wasDisabled;
}

bool IsEnabled(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w && w->enabled;
}

void BringToTop(WindowHandle window)
{
    WindowRecord* w = Find(window);
    if (!w)
        return;
    // A child moves to the end of its parent's list, which ChildAt treats as the top. Nothing is
    // repainted.
    if (w->IsChild()) {
        if (WindowRecord* parent = Find(w->parent)) {
            RemoveFrom(parent->children, window);
            parent->children.push_back(window);
        }
        return;
    }
    RaiseTopLevel(window);
}

void SetTopMost(WindowHandle window, bool topMost)
{
    WindowRecord* w = Find(window);
    // Children have no top-most state and are ignored.
    if (!w || w->IsChild())
        return;
    w->exStyle = topMost ? (w->exStyle | exstyle::TopMost) : (w->exStyle & ~exstyle::TopMost);
    // Raising moves the window, with its owned windows, into its new band.
    RaiseTopLevel(window);
}

WindowHandle ActivateWindow(WindowHandle window) { return ActivateWindowBy(window, false); }

WindowHandle GetActiveWindow() { return System().active; }

void ResetWindowSystem()
{
    WindowSystem& sys = System();
    // The records are cleared before the whole state is replaced, and no Destroy messages are
    // sent. Replacing the state also clears systemClasses, so EnsureSystemClasses below registers
    // the widget classes again.
    sys.windows.clear();
    sys = WindowSystem{};
    ResetWindowMarkers();
    ResetInput();
    ResetMenus();
    ResetCursors();
    ResetCaret();
    ResetDesktop();
    widgets::ResetWidgetRecords();
    EnsureSystemClasses();
}

} // namespace plat
