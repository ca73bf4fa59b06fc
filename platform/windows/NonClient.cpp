// The parts of a window around its client area: frame, caption, menu strip and scroll
// bars. Their layout, hit-testing and drawing, and the window scroll bars' state.
#include <algorithm>

#include "platform/windows/Menu.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/WindowInternal.h"

namespace plat {
namespace detail {

namespace {

// Sizing zones reach this far along an edge from each corner.
constexpr int kCornerReach = 16;

// Surfaces store 8-bit palette indices, so every system colour is turned into its palette index
// before drawing.
uint8_t Sys(SysColor c) { return PaletteIndexOf(GetSysColor(c)); }

// A raised box: light on the top and left, dark on the bottom and right.
void RaisedEdge(Surface& s, const Rect& r)
{
    // An empty box draws nothing. Boxes 1 or 2 pixels across get only the outer light and dark
    // lines, because the inner shadow lines would not fit.
    if (r.Empty())
        return;
    const uint8_t light = Sys(SysColor::ButtonHighlight);
    const uint8_t shadow = Sys(SysColor::ButtonShadow);
    const uint8_t dark = Sys(SysColor::WindowFrame);
    FillRect(s, {r.left, r.top, r.right, r.top + 1}, light);
    FillRect(s, {r.left, r.top, r.left + 1, r.bottom}, light);
    // The dark lines are drawn after the light ones, so the top-right and bottom-left corner
    // pixels end up dark.
    FillRect(s, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    FillRect(s, {r.right - 1, r.top, r.right, r.bottom}, dark);
    if (r.Width() > 2 && r.Height() > 2) {
        FillRect(s, {r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, shadow);
        FillRect(s, {r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, shadow);
    }
}

// A small solid triangle pointing in one of four directions, centred in a box.
void Arrow(Surface& s, const Rect& box, int dir, uint8_t color)
{
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // Each step draws one line of the triangle. For up, row cy-2+i spans 2i+1 pixels, giving
    // widths 1, 3, 5, 7 going down; for down, the widths run 7, 5, 3, 1. Left and right do the
    // same with columns, and any dir other than 0, 1 or 2 draws a right arrow.
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
        case 0: FillRect(s, {cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, color); break;  // up
        case 1: FillRect(s, {cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, color); break;  // down
        case 2: FillRect(s, {cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, color); break;  // left
        default: FillRect(s, {cx - 1 + i, cy - 3 + i, cx + i, cy + 4 - i}, color); break; // right
        }
    }
}

} // namespace

// The frame is picked by priority: a sizing frame beats a caption or dialog frame, which beats a
// thin border. A window with none of these styles has no frame.
int FrameThickness(uint32_t st, uint32_t ex)
{
    const Metrics m = GetMetrics();
    if (st & style::ThickFrame)
        return m.sizingFrame;
    if ((st & (style::Caption | style::DialogFrame)) || (ex & exstyle::DialogModalFrame))
        return m.fixedFrame;
    if (st & style::Border)
        return m.border;
    return 0;
}

int CaptionHeight(uint32_t st, uint32_t ex)
{
    // Without the Caption style there is no caption bar, even for a tool window.
    if (!(st & style::Caption))
        return 0;
    const Metrics m = GetMetrics();
    return (ex & exstyle::ToolWindow) ? m.smallCaptionHeight : m.captionHeight;
}

// Works in window-relative coordinates: the client is inset by the frame, pushed down by the
// caption and menu strip, and shrunk on the right and bottom by scroll bars. For example, a
// 200x150 window with ThickFrame, Caption and a menu gets f=4 and top=4+19+19=42, giving
// {4,42,196,146}.
Rect ClientArea(const WindowRecord& w)
{
    const Metrics m = GetMetrics();
    const int f = FrameThickness(w.style, w.exStyle);
    const int top = f + CaptionHeight(w.style, w.exStyle) + (w.menu ? m.menuHeight : 0);
    Rect r{f, top, w.rect.Width() - f, w.rect.Height() - f};
    if (w.style & style::VScroll)
        r.right -= m.scrollBarSize;
    if (w.style & style::HScroll)
        r.bottom -= m.scrollBarSize;
    // When a small window's decorations exceed its size, this keeps the client from having a
    // negative width or height; it becomes zero-sized instead.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

Rect CaptionArea(const WindowRecord& w)
{
    const int f = FrameThickness(w.style, w.exStyle);
    // The caption spans the inside of the frame. Without the Caption style its height is zero, so
    // the rectangle is empty.
    return {f, f, w.rect.Width() - f, f + CaptionHeight(w.style, w.exStyle)};
}

Rect MenuStripArea(const WindowRecord& w)
{
    if (!w.menu)
        return {};
    const Rect caption = CaptionArea(w);
    // The strip sits directly under the caption, or directly under the top frame when there is no
    // caption.
    return {caption.left, caption.bottom, caption.right, caption.bottom + GetMetrics().menuHeight};
}

Rect ScrollBarArea(const WindowRecord& w, scroll::Bar bar)
{
    const int sb = GetMetrics().scrollBarSize;
    const Rect c = ClientArea(w);
    if (bar == scroll::Vertical)
        return (w.style & style::VScroll) ? Rect{c.right, c.top, c.right + sb, c.bottom} : Rect{};
    return (w.style & style::HScroll) ? Rect{c.left, c.bottom, c.right, c.bottom + sb} : Rect{};
}

// The point is window-relative, with 0,0 at the outer top-left. The areas are tested in the order
// client, menu, caption, scroll bars, so whatever remains lies in the frame or the corner square.
hit::Code HitTest(const WindowRecord& w, Point p)
{
    const Rect outer{0, 0, w.rect.Width(), w.rect.Height()};
    if (!outer.Contains(p))
        return hit::Nowhere;
    if (ClientArea(w).Contains(p))
        return hit::Client;
    if (MenuStripArea(w).Contains(p))
        return hit::Menu;
    if (CaptionArea(w).Contains(p))
        return hit::Caption;
    if (ScrollBarArea(w, scroll::Vertical).Contains(p))
        return hit::VScroll;
    if (ScrollBarArea(w, scroll::Horizontal).Contains(p))
        return hit::HScroll;
    // Only a resizable window that is not maximized offers sizing zones. Otherwise any remaining
    // pixel is plain Border.
    if (!(w.style & style::ThickFrame) || w.maximized)
        return hit::Border;
    const int f = FrameThickness(w.style, w.exStyle);
    // The on flags mean the point is in that edge's frame band; the near flags mean it is within
    // kCornerReach of that edge, so corner zones reach 16 pixels along each edge. For example,
    // with f=4 in a 200x150 window, (2,10) is onLeft and nearTop and gives TopLeft, while (2,40)
    // is only onLeft and gives Left.
    const bool onLeft = p.x < f, onRight = p.x >= outer.right - f;
    const bool onTop = p.y < f, onBottom = p.y >= outer.bottom - f;
    const bool nearLeft = p.x < kCornerReach, nearRight = p.x >= outer.right - kCornerReach;
    const bool nearTop = p.y < kCornerReach, nearBottom = p.y >= outer.bottom - kCornerReach;
    if ((onTop && nearLeft) || (onLeft && nearTop))
        return hit::TopLeft;
    if ((onTop && nearRight) || (onRight && nearTop))
        return hit::TopRight;
    if ((onBottom && nearLeft) || (onLeft && nearBottom))
        return hit::BottomLeft;
    if ((onBottom && nearRight) || (onRight && nearBottom))
        return hit::BottomRight;
    if (onTop)
        return hit::Top;
    if (onBottom)
        return hit::Bottom;
    if (onLeft)
        return hit::Left;
    if (onRight)
        return hit::Right;
    // Reached for points outside every edge band, such as the square where both scroll bars meet.
    return hit::Border;
}

// Draws into the window's surface in this order: the track background, an arrow button
// scrollBarSize long at each end, then the thumb from ScrollThumbArea. Nothing is drawn when the
// window lacks this bar's style.
void PaintScrollBar(WindowRecord& w, scroll::Bar bar)
{
    const Rect area = ScrollBarArea(w, bar);
    if (area.Empty())
        return;
    Surface& s = w.surface;
    FillRect(s, area, Sys(SysColor::ScrollBar));
    const int sb = GetMetrics().scrollBarSize;
    const bool vertical = bar == scroll::Vertical;
    const Rect first = vertical ? Rect{area.left, area.top, area.right, area.top + sb}
                                : Rect{area.left, area.top, area.left + sb, area.bottom};
    const Rect last = vertical ? Rect{area.left, area.bottom - sb, area.right, area.bottom}
                               : Rect{area.right - sb, area.top, area.right, area.bottom};
    for (const Rect& box : {first, last}) {
        FillRect(s, box, Sys(SysColor::ButtonFace));
        RaisedEdge(s, box);
    }
    const uint8_t text = Sys(SysColor::ButtonText);
    // These are Arrow's direction codes: 0 up and 1 down at the ends of a vertical bar, 2 left and
    // 3 right for a horizontal one.
    Arrow(s, first, vertical ? 0 : 2, text);
    Arrow(s, last, vertical ? 1 : 3, text);
    const Rect thumb = ScrollThumbArea(w, bar);
    if (!thumb.Empty()) {
        FillRect(s, thumb, Sys(SysColor::ButtonFace));
        RaisedEdge(s, thumb);
    }
}

Rect ScrollThumbArea(const WindowRecord& w, scroll::Bar bar)
{
    const Rect area = ScrollBarArea(w, bar);
    const ScrollBarState& st = w.bars[bar];
    const int sb = GetMetrics().scrollBarSize;
    const bool vertical = bar == scroll::Vertical;
    const int length = vertical ? area.Height() : area.Width();
    // For example, a 100-pixel vertical bar with sb 16 has travel 52. With range 0..100 and pos
    // 50, offset = 50*52/100 = 26, so the thumb starts 16+26 = 42 pixels below the bar's top.
    const int travel = length - 3 * sb; // the track between the arrows, less the thumb
    // There is no thumb when the bar is absent, when the range is empty (max <= min), or when the
    // bar is too short to hold two arrows and a thumb.
    if (area.Empty() || st.max <= st.min || travel < 0)
        return {};
    // The multiplication and division are done in 64 bits so that the product with travel does not
    // overflow int. SetScrollRange and SetScrollPos clamp pos into min..max, which keeps the
    // offset within 0..travel.
    const int64_t offset =
        static_cast<int64_t>(st.pos - st.min) * travel / (static_cast<int64_t>(st.max) - st.min);
    const int at = sb + static_cast<int>(offset);
    return vertical ? Rect{area.left, area.top + at, area.right, area.top + at + sb}
                    : Rect{area.left + at, area.top, area.left + at + sb, area.bottom};
}

// Works as the inverse of ScrollThumbArea: it returns the position whose thumb would be centred
// under the point. The distance is measured from the bar's start, less the first arrow and half a
// thumb, then clamped to 0..travel and scaled to the range.
int32_t ScrollPosAt(const WindowRecord& w, scroll::Bar bar, Point windowPoint)
{
    const Rect area = ScrollBarArea(w, bar);
    const ScrollBarState& st = w.bars[bar];
    const int sb = GetMetrics().scrollBarSize;
    const bool vertical = bar == scroll::Vertical;
    const int length = vertical ? area.Height() : area.Width();
    const int travel = length - 3 * sb;
    // With no track to move along or no range, the current position is returned unchanged. An
    // absent bar has an empty area and so lands here too.
    if (travel <= 0 || st.max <= st.min)
        return st.pos;
    // Using the 100-pixel bar example, a point 50 pixels down gives along = 50-16-8 = 26, which
    // scales to pos = 26*100/52 = 50.
    const int along = (vertical ? windowPoint.y - area.top : windowPoint.x - area.left) - sb - sb / 2;
    const int clamped = std::clamp(along, 0, travel);
    return st.min + static_cast<int32_t>(static_cast<int64_t>(clamped) *
                                         (static_cast<int64_t>(st.max) - st.min) / travel);
}

// Repaints everything outside the client area: the frame, the caption with its title, the menu
// strip, both scroll bars and the square between them. The client pixels are left untouched.
void PaintNonClient(WindowRecord& w)
{
    Surface& s = w.surface;
    const Rect outer{0, 0, w.rect.Width(), w.rect.Height()};
    const Rect client = ClientArea(w);
    const int f = FrameThickness(w.style, w.exStyle);
    if (f > 0) {
        const uint8_t face = Sys(SysColor::ButtonFace);
        // These four fills cover the whole band between the outer rectangle and the client, so the
        // caption, menu and scroll-bar areas have a background before they are drawn over.
        FillRect(s, {0, 0, outer.right, client.top}, face);
        FillRect(s, {0, client.bottom, outer.right, outer.bottom}, face);
        FillRect(s, {0, client.top, client.left, client.bottom}, face);
        FillRect(s, {client.right, client.top, outer.right, client.bottom}, face);
        // A frame one pixel thick is drawn as a flat WindowFrame outline; thicker frames get the
        // raised edge.
        if (f == 1) {
            const uint8_t frame = Sys(SysColor::WindowFrame);
            FillRect(s, {0, 0, outer.right, 1}, frame);
            FillRect(s, {0, outer.bottom - 1, outer.right, outer.bottom}, frame);
            FillRect(s, {0, 0, 1, outer.bottom}, frame);
            FillRect(s, {outer.right - 1, 0, outer.right, outer.bottom}, frame);
        } else {
            RaisedEdge(s, outer);
        }
    }
    const Rect caption = CaptionArea(w);
    if (!caption.Empty()) {
        const bool on = w.captionActive;
        // The caption's last row is kept out of the coloured bar and painted ButtonFace, which
        // forms the line below the caption that captionHeight includes.
        const Rect bar{caption.left, caption.top, caption.right, caption.bottom - 1};
        FillRect(s, bar, Sys(on ? SysColor::ActiveCaption : SysColor::InactiveCaption));
        FillRect(s, {caption.left, caption.bottom - 1, caption.right, caption.bottom},
                 Sys(SysColor::ButtonFace));
        // The title is centred vertically in the bar, starts 3 pixels in, and is clipped to the
        // bar.
        const int textY = bar.top + (bar.Height() - UiTextHeight()) / 2;
        DrawUiText(s, bar.left + 3, textY, w.title,
                   Sys(on ? SysColor::CaptionText : SysColor::InactiveCaptionText), bar);
    }
    PaintMenuStrip(w);
    PaintScrollBar(w, scroll::Horizontal);
    PaintScrollBar(w, scroll::Vertical);
    // When both bars are present, neither covers the square at the client's bottom-right corner,
    // so that square is filled separately.
    if ((w.style & (style::HScroll | style::VScroll)) == (style::HScroll | style::VScroll)) {
        const int sb = GetMetrics().scrollBarSize;
        FillRect(s, {client.right, client.bottom, client.right + sb, client.bottom + sb},
                 Sys(SysColor::ButtonFace));
    }
}

} // namespace detail

using namespace detail;

// Sets the range and clamps the position back into it. A max below min is raised to min: for
// example, (10, 5) gives 10..10 and moves pos to 10. The bar is repainted right away.
void SetScrollRange(WindowHandle window, scroll::Bar bar, int32_t min, int32_t max)
{
    WindowRecord* w = Find(window);
    // Bar values above scroll::Vertical have no state and are ignored.
    if (!w || bar > scroll::Vertical)
        return;
    ScrollBarState& st = w->bars[bar];
    st.min = min;
    st.max = std::max(min, max);
    st.pos = std::clamp(st.pos, st.min, st.max);
    PaintScrollBar(*w, bar);
}

// Clamps pos into the current range, repaints the bar and returns the previous position. An
// unknown window or bar returns 0.
int32_t SetScrollPos(WindowHandle window, scroll::Bar bar, int32_t pos)
{
    WindowRecord* w = Find(window);
    if (!w || bar > scroll::Vertical)
        return 0;
    ScrollBarState& st = w->bars[bar];
    const int32_t old = st.pos;
    st.pos = std::clamp(pos, st.min, st.max);
    PaintScrollBar(*w, bar);
    return old;
}

int32_t GetScrollPos(WindowHandle window, scroll::Bar bar)
{
    const WindowRecord* w = Find(window);
    return w && bar <= scroll::Vertical ? w->bars[bar].pos : 0;
}

// An unknown window or bar reports the range {0, 0}.
std::pair<int32_t, int32_t> GetScrollRange(WindowHandle window, scroll::Bar bar)
{
    const WindowRecord* w = Find(window);
    if (!w || bar > scroll::Vertical)
        return {0, 0};
    return {w->bars[bar].min, w->bars[bar].max};
}

// Child windows cannot carry a menu. A handle that IsMenu rejects is treated as 0, which removes
// the menu.
void SetWindowMenu(WindowHandle window, MenuHandle menu)
{
    WindowRecord* w = Find(window);
    if (!w || w->IsChild())
        return;
    const MenuHandle next = IsMenu(menu) ? menu : 0;
    if (next == w->menu)
        return;
    const bool strip = w->menu != 0;
    w->menu = next;
    // Swapping one menu for another leaves the client area in place and only repaints the
    // non-client parts.
    if (strip != (next != 0)) {
        // The strip came or went: the client area changed size.
        const Rect client = ClientArea(*w);
        // The old invalid area is dropped because its coordinates belonged to the old client area.
        // The whole new client is then invalidated with erase, and the window is told its new
        // client size.
        w->invalid.Clear();
        PaintNonClient(*w);
        InvalidateRect(window, nullptr, true);
        SendWindowMessage(window, msg::Size, size::Restored, PackWords(client.Width(), client.Height()));
    } else {
        PaintNonClient(*w);
    }
}

MenuHandle GetWindowMenu(WindowHandle window)
{
    const WindowRecord* w = Find(window);
    return w ? w->menu : 0;
}

// Commands are compared with their low four bits cleared, so values differing only there count as
// the same command. The OffersSystemCommand check keeps duplicates out of the list.
void RemoveSystemCommand(WindowHandle window, uint32_t command)
{
    WindowRecord* w = Find(window);
    if (w && OffersSystemCommand(window, command))
        w->withdrawnCommands.push_back(command & 0xFFF0u);
}

bool OffersSystemCommand(WindowHandle window, uint32_t command)
{
    const WindowRecord* w = Find(window);
    if (!w)
        return false;
    const std::vector<uint32_t>& gone = w->withdrawnCommands;
    return std::find(gone.begin(), gone.end(), command & 0xFFF0u) == gone.end();
}

// Repaints only the menu strip; an unknown handle does nothing.
void DrawMenuStrip(WindowHandle window)
{
    if (WindowRecord* w = Find(window))
        PaintMenuStrip(*w);
}

} // namespace plat
