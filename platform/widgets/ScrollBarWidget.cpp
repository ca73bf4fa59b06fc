// The scroll-bar widget, horizontal or vertical: two arrows that repeat while held, a track
// that pages, and a thumb that can be dragged. The owner sets the range and position; while
// the thumb is dragged it follows the pointer and the owner hears ThumbTrack on each move,
// then ThumbPosition where it was let go. Every release ends with EndScroll.
#include "platform/system/Clock.h"
#include "platform/widgets/WidgetCore.h"
#include "platform/widgets/WidgetTracking.h"
#include "platform/windows/Input.h"

namespace plat::widgets {
namespace {

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

class ScrollBar : public Widget {
public:
    using Widget::Widget;

    // A double click acts as a second press, so quick clicks on an arrow keep stepping.
    intptr_t Handle(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        switch (message) {
        case msg::LButtonDown:
        case msg::LButtonDoubleClick: Press(UnpackPoint(lParam)); return 0;
        case msg::MouseMove: Move(UnpackPoint(lParam)); return 0;
        case msg::LButtonUp: Release(); return 0;
        default: return Default(message, wParam, lParam);
        }
    }

    void SetRange(int32_t min, int32_t max)
    {
        min_ = min;
        max_ = max;
        // Re-clamps the position to the new range. The redraw is unconditional because the thumb
        // moves with the range even when the position stays the same.
        SetPos(pos_);
        Redraw();
    }
    void SetPos(int32_t pos)
    {
        // An empty or inverted range pins the position at min_: SetRange(5, 5) leaves pos_ at 5.
        const int32_t clamped = max_ > min_ ? std::clamp(pos, min_, max_) : min_;
        if (clamped != pos_) {
            pos_ = clamped;
            Redraw();
        }
    }
    int32_t Pos() const { return pos_; }
    std::pair<int32_t, int32_t> Range() const { return {min_, max_}; }

    // Called while an arrow or the track is held: sends its code again while the pointer
    // stays on the part pressed.
    void Repeat()
    {
        // On the track, PartAt tests against pos_. Once the owner's new positions bring the thumb
        // under the pointer, the part there is no longer the one held, and the repeats stop.
        if (held_ != Part::None && PartAt(pointer_) == held_)
            Send(CodeOf(held_), pos_);
    }

private:
    bool Vertical() const { return HasStyle(wstyle::VerticalBar); }
    int32_t Length() const
    {
        const Rect c = GetClientRect(hwnd_);
        return Vertical() ? c.Height() : c.Width();
    }
    // The size of an arrow (and of the thumb): the bar's thickness, at most a third of its length.
    int32_t ArrowSize() const
    {
        const Rect c = GetClientRect(hwnd_);
        // Half the length caps the arrow so both arrows fit: a 30-pixel bar 16 thick gets 15-pixel
        // arrows.
        return std::min(Vertical() ? c.Width() : c.Height(), Length() / 2);
    }
    bool HasThumb() const
    {
        // A thumb needs a nonempty range, an enabled window and room between the arrows. A
        // 40-pixel bar with 16-pixel arrows leaves 8, so no thumb appears.
        return max_ > min_ && IsEnabled(hwnd_) && Length() - 2 * ArrowSize() >= ArrowSize();
    }
    // Where the thumb starts along the bar for a position.
    int32_t ThumbStart(int32_t pos) const
    {
        // span is the track less one thumb, the distance the thumb's start can travel. Length 100,
        // arrow 16, range 0..10 and pos 5 give span 52 and 16 + 5*52/10 = 42; the 64-bit product
        // keeps large ranges from overflowing.
        const int32_t span = Length() - 3 * ArrowSize();
        return ArrowSize() + static_cast<int32_t>(static_cast<int64_t>(pos - min_) * span /
                                                  std::max<int64_t>(1, max_ - min_));
    }
    // The position a thumb starting at an offset along the bar stands for.
    int32_t PosForThumbStart(int32_t start) const
    {
        const int32_t span = Length() - 3 * ArrowSize();
        // Inverts ThumbStart, rounding to the nearest position: start 42 with the numbers above
        // gives along 26 and (26*10+26)/52 = 5. Starts beyond either end of the track are clamped
        // to it.
        if (span <= 0)
            return min_;
        const int64_t along = std::clamp(start - ArrowSize(), 0, span);
        return min_ + static_cast<int32_t>((along * (max_ - min_) + span / 2) / span);
    }
    int32_t Along(Point p) const { return Vertical() ? p.y : p.x; }
    Rect Slice(int32_t from, int32_t to) const
    {
        const Rect c = GetClientRect(hwnd_);
        return Vertical() ? Rect{0, from, c.Width(), to} : Rect{from, 0, to, c.Height()};
    }
    // During a drag the thumb is drawn at trackPos_, because pos_ changes only when the owner sets
    // it.
    int32_t ShownPos() const { return held_ == Part::Thumb ? trackPos_ : pos_; }

    Part PartAt(Point p) const
    {
        if (!GetClientRect(hwnd_).Contains(p))
            return Part::None;
        const int32_t a = Along(p);
        // Arrows are tested before the thumb, so they work even when HasThumb is false.
        if (a < ArrowSize())
            return Part::LineUp;
        if (a >= Length() - ArrowSize())
            return Part::LineDown;
        if (!HasThumb())
            return Part::None;
        const int32_t thumb = ThumbStart(pos_);
        if (a < thumb)
            return Part::PageUp;
        return a < thumb + ArrowSize() ? Part::Thumb : Part::PageDown;
    }

    static uint32_t CodeOf(Part part)
    {
        switch (part) {
        case Part::LineUp: return scroll::LineUp;
        case Part::LineDown: return scroll::LineDown;
        case Part::PageUp: return scroll::PageUp;
        // Every part not listed maps to PageDown.
        default: return scroll::PageDown;
        }
    }

    void Send(uint32_t code, int32_t pos)
    {
        const uint32_t message = Vertical() ? msg::VScroll : msg::HScroll;
        const WindowHandle target = notifyTarget ? notifyTarget : GetParent(hwnd_);
        // The code fills the low word and the position the high word, masked to 16 bits. lParam
        // carries this bar's handle so an owner with several bars can tell them apart.
        SendWindowMessage(target, message, code | (static_cast<uint32_t>(pos & 0xFFFF) << 16),
                          static_cast<intptr_t>(hwnd_));
    }

    void Press(Point p)
    {
        // A press while a part is already held, such as a second click during repeating, is
        // ignored.
        if (held_ != Part::None)
            return;
        const Part part = PartAt(p);
        // pointer_ is kept even for a miss, so Repeat and Move always test the latest pointer.
        pointer_ = p;
        if (part == Part::None)
            return;
        held_ = part;
        Redraw();
        if (part == Part::Thumb) {
            SetCapture(hwnd_);
            trackPos_ = pos_;
            // The offset keeps the thumb from jumping under the pointer: a press at 50 on a thumb
            // starting at 42 gives 8, and Move subtracts it back.
            grabOffset_ = Along(p) - ThumbStart(pos_);
            return;
        }
        // Only the handle is captured, and the widget is looked up again by it for each repeat and
        // after tracking. A bar destroyed by an owner's handler meanwhile is therefore not
        // touched.
        const WindowHandle self = hwnd_;
        Send(CodeOf(part), pos_);
        TrackWhileHeld(self, [self] {
            if (auto* bar = FindAs<ScrollBar>(self))
                bar->Repeat();
        });
        if (auto* bar = FindAs<ScrollBar>(self))
            bar->EndPress();
    }

    void EndPress()
    {
        held_ = Part::None;
        Redraw();
        // Each arrow or track press ends here, with EndScroll at the current position.
        Send(scroll::EndScroll, pos_);
    }

    void Move(Point p)
    {
        pointer_ = p;
        if (held_ != Part::Thumb)
            return;
        const int32_t pos = PosForThumbStart(Along(p) - grabOffset_);
        // Sends only when the position changes, so motion within one position step is silent.
        if (pos != trackPos_) {
            trackPos_ = pos;
            Redraw();
            Send(scroll::ThumbTrack, pos);
        }
    }

    void Release()
    {
        // Arrow and track presses are finished by EndPress inside Press, so only a thumb drag ends
        // here.
        if (held_ != Part::Thumb)
            return;
        ReleaseCapture();
        held_ = Part::None;
        Redraw();
        const WindowHandle self = hwnd_;
        Send(scroll::ThumbPosition, trackPos_);
        // The owner's ThumbPosition handler may destroy the bar, so EndScroll goes out only if the
        // bar still exists.
        if (FindAs<ScrollBar>(self))
            Send(scroll::EndScroll, trackPos_);
    }

    void Paint() override
    {
        WidgetPaint p(hwnd_);
        DrawContext& dc = p.Dc();
        const int32_t arrow = ArrowSize();
        // An empty range draws the arrows gray, just as a disabled window does.
        const bool enabled = IsEnabled(hwnd_) && max_ > min_;
        dc.FillRect(p.Client(), SysColorRef(SysColor::ScrollBar));
        const ColorRef ink = SysColorRef(enabled ? SysColor::ButtonText : SysColor::GrayText);
        const Rect first = Slice(0, arrow);
        const Rect last = Slice(Length() - arrow, Length());
        DrawButtonFace(dc, first, held_ == Part::LineUp);
        DrawButtonFace(dc, last, held_ == Part::LineDown);
        // A pressed arrow shifts one pixel right and down, along with its sunken face.
        const int shiftUp = held_ == Part::LineUp ? 1 : 0;
        const int shiftDown = held_ == Part::LineDown ? 1 : 0;
        DrawArrow(dc, first.Offset(shiftUp, shiftUp), Vertical() ? ArrowDir::Up : ArrowDir::Left, ink);
        DrawArrow(dc, last.Offset(shiftDown, shiftDown), Vertical() ? ArrowDir::Down : ArrowDir::Right, ink);
        if (!HasThumb())
            return;
        const int32_t thumb = ThumbStart(ShownPos());
        // The held part of the track is darkened between its arrow and the thumb at pos_.
        if (held_ == Part::PageUp)
            dc.FillRect(Slice(arrow, ThumbStart(pos_)), SysColorRef(SysColor::WindowFrame));
        if (held_ == Part::PageDown)
            dc.FillRect(Slice(ThumbStart(pos_) + arrow, Length() - arrow),
                        SysColorRef(SysColor::WindowFrame));
        DrawButtonFace(dc, Slice(thumb, thumb + arrow), false);
    }

    int32_t min_ = 0;
    int32_t max_ = 100;
    int32_t pos_ = 0;
    Part held_ = Part::None;
    Point pointer_;
    int32_t trackPos_ = 0;
    int32_t grabOffset_ = 0;
};

} // namespace

std::unique_ptr<Widget> MakeScrollBar(WindowHandle hwnd) { return std::make_unique<ScrollBar>(hwnd); }

} // namespace plat::widgets

namespace plat {

using widgets::FindAs;
using widgets::ScrollBar;

void SetScrollBarRange(WindowHandle bar, int32_t min, int32_t max)
{
    // Handles that are not scroll-bar widgets are ignored here; GetScrollBarRange reads them as
    // {0, 0} and GetScrollBarPos as 0.
    if (auto* b = FindAs<ScrollBar>(bar))
        b->SetRange(min, max);
}

std::pair<int32_t, int32_t> GetScrollBarRange(WindowHandle bar)
{
    auto* b = FindAs<ScrollBar>(bar);
    return b ? b->Range() : std::pair<int32_t, int32_t>{0, 0};
}

void SetScrollBarPos(WindowHandle bar, int32_t pos)
{
    if (auto* b = FindAs<ScrollBar>(bar))
        b->SetPos(pos);
}

int32_t GetScrollBarPos(WindowHandle bar)
{
    auto* b = FindAs<ScrollBar>(bar);
    return b ? b->Pos() : 0;
}

} // namespace plat
