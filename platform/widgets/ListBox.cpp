// The list box: strings shown in the system font, one current item, its own vertical scroll
// bar when the items do not fit, clicks, double clicks, arrow keys and letter type-ahead.
#include "platform/widgets/ListBox.h"

#include <algorithm>

#include "platform/widgets/WidgetTracking.h"
#include "platform/windows/Input.h"

namespace plat::widgets {

// Messages are filtered here before the list's own handling: scroll messages from other sources
// are dropped, and key codes the parent claims never reach MoveBy.
intptr_t ListBox::Handle(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case msg::Create:
        // UpdateBar alone decides whether this bar shows, and sets its size and range once the
        // items outgrow the rows.
        bar_ = CreateWindow({widgetclass::ScrollBar, "", style::Child | wstyle::VerticalBar, 0, {}, hwnd_});
        return 0;
    case msg::Size: Relayout(); return 0;
    case msg::SetFocus:
    case msg::KillFocus: Redraw(); return 0;
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
    case msg::LButtonUp:
    case msg::MouseMove: OnMouse(message, UnpackPoint(lParam)); return 0;
    case msg::VScroll:
        // The scroll bar puts its own handle in lParam, so only this list's bar moves the view.
        // The position arrives as a 16-bit high word and is sign-extended back, so a sent -1
        // (0xFFFF) reads as -1.
        if (static_cast<WindowHandle>(lParam) == bar_)
            OnScroll(LowWord(wParam), static_cast<int16_t>(HighWord(wParam)));
        return 0;
    case msg::KeyDown: {
        if (HasStyle(wstyle::WantKeys)) {
            // The parent gets the key code and the current item. An answer of -2 means it handled
            // the key, an index jumps there, and any other negative value lets the usual keys
            // apply.
            const intptr_t answer = SendWindowMessage(GetParent(hwnd_), msg::VKeyToItem,
                                                      PackWords(static_cast<int32_t>(wParam), current_),
                                                      static_cast<intptr_t>(hwnd_));
            if (answer == -2)
                return 0;
            if (answer >= 0) {
                Choose(static_cast<int32_t>(answer), true);
                return 0;
            }
        }
        MoveBy(static_cast<uint8_t>(wParam));
        return 0;
    }
    case msg::Char: TypeAhead(static_cast<uint8_t>(wParam)); return 0;
    default: return Default(message, wParam, lParam);
    }
}

int32_t ListBox::Add(std::string_view text)
{
    items_.emplace_back(text);
    UpdateBar();
    Redraw();
    // Items only ever go at the end, so the new one's index is the count less one.
    return Count() - 1;
}

void ListBox::Reset()
{
    items_.clear();
    // Clearing sends no ListSelChange notification.
    current_ = -1;
    top_ = 0;
    UpdateBar();
    Redraw();
}

std::string ListBox::Item(int32_t index) const
{
    // Out-of-range indexes, including -1 for no current item, yield an empty string.
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : std::string();
}

int32_t ListBox::ItemHeight() const
{
    const FontHandle f = GetStockFont(StockFont::System); // a list box always shows the system font
    // At least 1, so VisibleRows and ItemAt never divide by zero; 16 pixels is used when no system
    // font is available.
    return f ? std::max(1, f->Metrics().height) : 16;
}

// Counts whole rows only, and never less than 1: a 100-pixel client with 16-pixel rows gives 6.
int32_t ListBox::VisibleRows() const { return std::max(1, GetClientRect(hwnd_).Height() / ItemHeight()); }

int32_t ListBox::ItemAt(Point p) const
{
    const int32_t row = p.y >= 0 ? p.y / ItemHeight() : -1;
    // Points below the last item clamp to it. With an empty list, min(top_ + row, -1) gives -1.
    return row < 0 ? -1 : std::min(top_ + row, Count() - 1);
}

void ListBox::SetTop(int32_t top)
{
    // Keeps the last page full: with 10 items and 4 rows, top stays in 0..6, the same range
    // UpdateBar gives the bar. The bar is told the position even when top_ did not change, so it
    // follows a clamp.
    top = std::clamp(top, 0, std::max(0, Count() - VisibleRows()));
    if (top != top_) {
        top_ = top;
        Redraw();
    }
    SetScrollBarPos(bar_, top_);
}

void ListBox::SetCurrent(int32_t index)
{
    // Anything outside 0..Count()-1 becomes -1, meaning no current item.
    current_ = index >= 0 && index < Count() ? index : -1;
    ShowCurrent();
    Redraw();
}

void ListBox::ShowCurrent()
{
    if (current_ < 0)
        return;
    // Scrolls only as far as needed: current 9 with top 0 and 4 rows gives SetTop(6), which puts
    // it on the bottom row.
    if (current_ < top_)
        SetTop(current_);
    else if (current_ >= top_ + VisibleRows())
        SetTop(current_ - VisibleRows() + 1);
}

void ListBox::Relayout()
{
    // The bar comes first because a size change alters VisibleRows; SetTop then re-clamps top_ to
    // the new row count.
    UpdateBar();
    SetTop(top_);
}

void ListBox::UpdateBar()
{
    const Rect c = GetClientRect(hwnd_);
    const int width = GetMetrics().scrollBarSize;
    const bool needed = Count() > VisibleRows();
    if (needed) {
        // While shown, the bar covers the right edge at full height, and Paint and OnMouse cut the
        // same width off the item area.
        SetWindowRect(bar_, {c.right - width, 0, c.right, c.bottom});
        SetScrollBarRange(bar_, 0, Count() - VisibleRows());
        SetScrollBarPos(bar_, top_);
    }
    if (IsShown(bar_) != needed)
        ShowWindow(bar_, needed ? ShowCommand::ShowNoActivate : ShowCommand::Hide);
}

void ListBox::Choose(int32_t index, bool notify)
{
    // Indexes stick at the ends. Down on the last item clamps back to it, changed is false, and no
    // notification goes out.
    index = Count() == 0 ? -1 : std::clamp(index, 0, Count() - 1);
    const bool changed = index != current_;
    SetCurrent(index);
    if (changed && notify)
        Notify(notify::ListSelChange);
}

void ListBox::MoveBy(uint8_t keyCode)
{
    // A page is one row short of the visible rows, so one item stays in view: 5 rows move by 4.
    const int32_t page = std::max(1, VisibleRows() - 1);
    // Without a current item, movement starts just above the top row, so Down picks top_ itself.
    const int32_t from = current_ < 0 ? top_ - 1 : current_;
    switch (keyCode) {
    case key::Up: Choose(std::max(0, from - 1), true); break;
    case key::Down: Choose(from + 1, true); break;
    case key::PageUp: Choose(std::max(0, from - page), true); break;
    case key::PageDown: Choose(from + page, true); break;
    case key::Home: Choose(0, true); break;
    case key::End: Choose(Count() - 1, true); break;
    default: break;
    }
}

void ListBox::TypeAhead(uint8_t ch)
{
    if (ch < 0x20 || Count() == 0)
        return;
    // The next item after the current one whose first letter is the one typed, round the end.
    for (int32_t step = 1; step <= Count(); ++step) {
        // With current 2 of 5 items, the search visits 3, 4, 0, 1 and last 2 itself. With no
        // current item it starts at 0.
        const int32_t i = (std::max(current_, -1) + step) % Count();
        const std::string& item = items_[static_cast<size_t>(i)];
        if (!item.empty() && FoldCase(static_cast<uint8_t>(item[0])) == FoldCase(ch)) {
            Choose(i, true);
            return;
        }
    }
}

void ListBox::OnScroll(uint32_t code, int32_t pos) { SetTop(ScrolledTop(code, pos, top_, VisibleRows())); }

void ListBox::OnMouse(uint32_t message, Point p)
{
    Rect items = GetClientRect(hwnd_);
    if (IsShown(bar_))
        items.right -= GetMetrics().scrollBarSize;
    const bool inside = items.Contains(p);
    // In drop mode no capture is taken, and moves use SetCurrent, so hovering sends no
    // notification. A press outside the whole client rect, not just outside the items, closes the
    // list.
    if (dropHandler) {
        if (message == msg::MouseMove && inside)
            SetCurrent(ItemAt(p));
        else if (message == msg::LButtonUp && inside)
            dropHandler(true);
        else if (message == msg::LButtonDown && !GetClientRect(hwnd_).Contains(p))
            dropHandler(false);
        return;
    }
    switch (message) {
    case msg::LButtonDown:
        SetFocus(hwnd_);
        if (!inside)
            return;
        // Capture keeps moves arriving after the pointer leaves, so dragging past either edge
        // keeps choosing and scrolling.
        SetCapture(hwnd_);
        Choose(ItemAt(p), true);
        return;
    case msg::MouseMove:
        // Above the top, top_-1 is chosen and ShowCurrent scrolls it into view, one row per move.
        // Below the rows, ItemAt returns an index past the last visible row, with the same effect
        // downward.
        if (GetCapture() == hwnd_)
            Choose(p.y < 0 ? top_ - 1 : ItemAt(p), true);
        return;
    case msg::LButtonUp:
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        return;
    case msg::LButtonDoubleClick:
        // With an empty list ItemAt gives -1, so nothing is sent.
        if (inside && ItemAt(p) >= 0) {
            Choose(ItemAt(p), true);
            Notify(notify::ListDoubleClick);
        }
        return;
    default: return;
    }
}

void ListBox::Paint()
{
    WidgetPaint p(hwnd_);
    DrawContext& dc = p.Dc();
    dc.SelectFont(GetStockFont(StockFont::System));
    Rect client = p.Client();
    if (IsShown(bar_))
        client.right -= GetMetrics().scrollBarSize;
    dc.FillRect(client, SysColorRef(SysColor::Window));
    const bool enabled = IsEnabled(hwnd_);
    const int32_t h = ItemHeight();
    // Drawing stops at the last item or at the bottom edge, whichever comes first.
    for (int32_t i = top_, y = 0; i < Count() && y < client.bottom; ++i, y += h) {
        const Rect row{client.left, y, client.right, y + h};
        const bool selected = i == current_;
        if (selected)
            dc.FillRect(row, SysColorRef(SysColor::Highlight));
        // Disabled text is gray even on the selected row, whose highlight fill is still drawn.
        const SysColor ink = !enabled   ? SysColor::GrayText
                             : selected ? SysColor::HighlightText
                                        : SysColor::WindowText;
        DrawPlainText(dc, {row.left + 2, row.top}, items_[static_cast<size_t>(i)], SysColorRef(ink));
        if (selected && GetFocus() == hwnd_)
            DrawFocusRect(dc, row);
    }
}

std::unique_ptr<Widget> MakeListBox(WindowHandle hwnd) { return std::make_unique<ListBox>(hwnd); }

} // namespace plat::widgets
