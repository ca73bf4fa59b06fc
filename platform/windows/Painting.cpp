// Invalid areas, begin and end of painting, and scrolling of a window's client pixels.
#include <algorithm>
#include <cstring>

#include "platform/windows/Desktop.h"
#include "platform/windows/WindowInternal.h"

namespace plat {
namespace detail {

// Posts at most one Paint per window until BeginPaint or ValidateRect clears paintQueued. It posts
// only when something is invalid and the window is on screen. With withChildren it recurses
// through every descendant.
void QueuePaint(WindowRecord& w, bool withChildren)
{
    if (!w.paintQueued && !w.invalid.Empty() && IsOnScreen(w)) {
        w.paintQueued = true;
        PostWindowMessage(w.handle, msg::Paint);
    }
    if (!withChildren)
        return;
    for (WindowHandle c : w.children) {
        if (WindowRecord* child = Find(c))
            QueuePaint(*child, true);
    }
}

void FillRect(Surface& s, const Rect& r, uint8_t index)
{
    // The rectangle is first clipped to the surface, so parts off the surface are dropped and a
    // rectangle fully outside draws nothing. A bottom-up surface walks its rows with a negative
    // pitch.
    const Rect c = Intersect(r, {0, 0, s.width, s.height});
    if (!c.Empty())
        FillRows(s.Row(c.top) + c.left, s.bottomUp ? -s.pitch : s.pitch, static_cast<size_t>(c.Width()),
                 c.Height(), index);
}

} // namespace detail

using namespace detail;

namespace {

// Only a non-empty area sets erasePending, so invalidating nothing never turns on erasing for a
// later paint.
void MarkInvalid(WindowRecord& w, const Region& area, bool erase)
{
    w.invalid.Union(area);
    if (erase && !area.Empty())
        w.erasePending = true;
    QueuePaint(w);
}

} // namespace

void InvalidateRect(WindowHandle window, const Rect* rect, bool erase)
{
    WindowRecord* w = Find(window);
    if (!w)
        return;
    // With a null rect the whole client is invalidated; otherwise the rect is first cut to the
    // client.
    const Rect client = GetClientRect(window);
    MarkInvalid(*w, Region(rect ? Intersect(*rect, client) : client), erase);
}

void InvalidateRegion(WindowHandle window, const Region& area, bool erase)
{
    WindowRecord* w = Find(window);
    if (!w)
        return;
    Region clipped = area;
    clipped.Intersect(GetClientRect(window));
    MarkInvalid(*w, clipped, erase);
}

void ValidateRect(WindowHandle window, const Rect* rect)
{
    WindowRecord* w = Find(window);
    if (!w)
        return;
    if (rect)
        w->invalid.Subtract(Region(*rect));
    else
        w->invalid.Clear();
    // The flags are cleared only when nothing is left invalid, so a pending erase survives for any
    // part that is still invalid.
    if (w->invalid.Empty()) {
        w->erasePending = false;
        w->paintQueued = false; // a paint still queued finds nothing to do
    }
}

Rect GetUpdateRect(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->invalid.Bounds() : Rect{};
}

Region GetUpdateRegion(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->invalid : Region();
}

void UpdateWindow(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    // Paints through SendWindowMessage instead of waiting for the queued Paint. Nothing happens
    // when the window is hidden or has nothing invalid.
    if (w && !w->invalid.Empty() && IsVisible(window))
        SendWindowMessage(window, msg::Paint);
}

ClientTarget GetClientTarget(WindowHandle window)
{
    WindowRecord* w = Find(window);
    if (!w)
        return {};
    const Rect c = ClientArea(*w);
    // The surface covers the whole window. The target carries the client's offset within it and a
    // client rectangle in client coordinates starting at 0,0.
    return {&w->surface, c.TopLeft(), {0, 0, c.Width(), c.Height()}};
}

PaintContext BeginPaint(WindowHandle window)
{
    PaintContext paint;
    WindowRecord* w = Find(window);
    if (!w)
        return paint;
    paint.window = window;
    paint.target = GetClientTarget(window);
    // The invalid area is clipped to the client and copied into the context, and the window's
    // invalid state and flags are cleared before EraseBackground is sent. Invalidations made while
    // that message is handled therefore queue a fresh paint.
    w->invalid.Intersect(paint.target.client);
    paint.area = w->invalid;
    paint.paintRect = w->invalid.Bounds();
    const bool erase = w->erasePending;
    w->invalid.Clear();
    w->erasePending = false;
    w->paintQueued = false;
    // The handler receives the context's address in wParam. A non-zero reply marks the background
    // as erased.
    if (erase && !paint.area.Empty())
        paint.erased =
            SendWindowMessage(window, msg::EraseBackground, reinterpret_cast<uintptr_t>(&paint)) != 0;
    return paint;
}

void EndPaint(WindowHandle, const PaintContext&) {}

void ScrollClient(WindowHandle window, int32_t dx, int32_t dy)
{
    WindowRecord* w = Find(window);
    if (!w || (dx == 0 && dy == 0))
        return;
    const Rect client = ClientArea(*w);
    const Rect local{0, 0, client.Width(), client.Height()};
    // For example, scrolling a 100x80 client by dy = 10 gives kept rows 10..79, which are copied
    // from rows 0..69.
    const Rect kept = Intersect(local, local.Offset(dx, dy)); // where moved pixels land
    if (!kept.Empty()) {
        const size_t width = static_cast<size_t>(kept.Width());
        // Copy rows in the order that never reads a row already overwritten.
        const bool down = dy > 0;
        for (int i = 0; i < kept.Height(); ++i) {
            const int y = down ? kept.bottom - 1 - i : kept.top + i;
            uint8_t* dst = w->surface.Row(client.top + y) + client.left + kept.left;
            const uint8_t* src = w->surface.Row(client.top + y - dy) + client.left + kept.left - dx;
            std::memmove(dst, src, width);
        }
    }
    // The pending invalid area moves with the pixels and is cut to the client. The strip the
    // scroll uncovered (rows 0..9 in the example) is then invalidated with erase.
    w->invalid.Offset(dx, dy);
    w->invalid.Intersect(local);
    Region uncovered(local);
    uncovered.Subtract(kept);
    MarkInvalid(*w, uncovered, true);
}

} // namespace plat
