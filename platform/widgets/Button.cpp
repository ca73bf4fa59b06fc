// Push buttons, default push buttons, check boxes and radio buttons. The mark of a check box
// or radio button changes only when the owner sets it; a press and release inside the button,
// or Space on the focused button, clicks it.
#include "platform/widgets/WidgetCore.h"
#include "platform/windows/Input.h"

namespace plat::widgets {
namespace {

constexpr int kMarkSize = 13; // the box of a check mark or radio dot
constexpr int kMarkGap = 4;   // between the box and the caption

// Serves every button kind with one class. The style's kind bits decide whether it paints as a
// push button or as a box or dot with a caption.
class Button : public Widget {
public:
    using Widget::Widget;

    // A mouse press captures the mouse and shows the button pushed. While tracking, moves push or
    // raise the face as the pointer enters or leaves, and a release inside clicks. Space pushes
    // the button without tracking, and its release clicks.
    intptr_t Handle(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        switch (message) {
        case msg::SetFocus:
        case msg::KillFocus:
            // Losing focus clears tracking, so a mouse release after focus moved away does not
            // click. Both focus changes redraw because the focus rectangle depends on focus.
            if (message == msg::KillFocus)
                SetPushed(false, false);
            Redraw();
            return 0;
        case msg::LButtonDown:
        case msg::LButtonDoubleClick:
            // Focus is taken first so the button paints with its focus rectangle and receives
            // Space.
            SetFocus(hwnd_);
            // Capture keeps the release coming to this button even when it happens outside.
            SetCapture(hwnd_);
            SetPushed(true, true);
            return 0;
        case msg::MouseMove:
            if (tracking_)
                SetPushed(true, GetClientRect(hwnd_).Contains(UnpackPoint(lParam)));
            return 0;
        case msg::LButtonUp:
            if (tracking_) {
                const bool inside = GetClientRect(hwnd_).Contains(UnpackPoint(lParam));
                // Capture is released and the face raised before the parent hears of the click, so
                // it sees the button at rest.
                ReleaseCapture();
                SetPushed(false, false);
                if (inside)
                    Notify(notify::ButtonClicked);
            }
            return 0;
        case msg::KeyDown:
            // Key repeats carry kWasDownBit and are ignored, so holding Space pushes only once.
            // Tracking is off, so mouse moves leave the face alone.
            if (wParam == key::Space && !(lParam & kWasDownBit)) {
                spaceDown_ = true;
                SetPushed(false, true);
            }
            return 0;
        case msg::KeyUp:
            // A Space release with no press seen here, such as one that began before focus
            // arrived, does not click.
            if (wParam == key::Space && spaceDown_) {
                spaceDown_ = false;
                SetPushed(false, false);
                Notify(notify::ButtonClicked);
            }
            return 0;
        default: return Default(message, wParam, lParam);
        }
    }

    // The caption is kept in text_ because both painting paths draw it from there.
    void SetText(std::string_view text) override
    {
        text_ = text;
        Redraw();
    }

    // Only painting reads this. A click never changes it; SetButtonCheck does.
    bool checked = false;

private:
    uint32_t Kind() const { return GetStyle(hwnd_) & wstyle::ButtonKindMask; }
    // Kind 0 is the plain push button.
    bool IsPush() const { return Kind() == 0 || Kind() == wstyle::DefPushButton; }

    // The face is redrawn only when it changes state. Tracking is stored either way.
    void SetPushed(bool tracking, bool pushed)
    {
        tracking_ = tracking;
        if (pushed != pushed_) {
            pushed_ = pushed;
            Redraw();
        }
    }

    void Paint() override
    {
        WidgetPaint p(hwnd_);
        DrawContext& dc = p.Dc();
        dc.SelectFont(TextFont());
        if (IsPush())
            PaintPush(dc, p.Client());
        else
            PaintMarked(dc, p.Client());
    }

    void PaintPush(DrawContext& dc, const Rect& client)
    {
        Rect face = client;
        // Default buttons, and a pushed button that has focus, get a one-pixel outer frame, and
        // the face is drawn inside it.
        if (Kind() == wstyle::DefPushButton || (pushed_ && GetFocus() == hwnd_)) {
            DrawEdge(dc, face, SysColor::WindowFrame, SysColor::WindowFrame); // the thicker frame
            face = face.Inflate(-1, -1);
        }
        DrawButtonFace(dc, face, pushed_);
        const Size extent = dc.TextExtent(text_);
        // A pushed caption moves one pixel right and down. With a client width of 75 and a text
        // width of 35, it sits at left+20, or left+21 while pushed.
        const int shift = pushed_ ? 1 : 0;
        const Point at{client.left + (client.Width() - extent.cx) / 2 + shift,
                       client.top + (client.Height() - extent.cy) / 2 + shift};
        DrawCaption(dc, at);
        if (GetFocus() == hwnd_)
            DrawFocusRect(dc, face.Inflate(-3, -3));
    }

    void PaintMarked(DrawContext& dc, const Rect& client)
    {
        const Rgb parentColor = GetSysColor(SysColor::ButtonFace);
        dc.FillRect(client, ColorRef::FromRgb(parentColor.r, parentColor.g, parentColor.b));
        // The box is centred vertically. A client height of 20 puts it at top+3.
        const int top = client.top + (client.Height() - kMarkSize) / 2;
        const Rect box{client.left, top, client.left + kMarkSize, top + kMarkSize};
        // The inside is greyed while the button is pushed or disabled, and uses the window colour
        // otherwise.
        const ColorRef inside =
            SysColorRef(pushed_ || !IsEnabled(hwnd_) ? SysColor::ButtonFace : SysColor::Window);
        if (Kind() == wstyle::RadioButton)
            PaintRadio(dc, box, inside);
        else
            PaintCheck(dc, box, inside);
        const Size extent = dc.TextExtent(text_);
        const Point at{box.right + kMarkGap, client.top + (client.Height() - extent.cy) / 2};
        DrawCaption(dc, at);
        if (GetFocus() == hwnd_)
            DrawFocusRect(dc, Intersect(Rect::FromSize(at.x - 1, at.y, extent.cx + 2, extent.cy), client));
    }

    void PaintCheck(DrawContext& dc, const Rect& box, const ColorRef& inside)
    {
        dc.FillRect(box, inside);
        DrawEdge(dc, box, SysColor::ButtonShadow, SysColor::ButtonHighlight);
        // Two nested edges, shadow over highlight and then frame over face, give the box its
        // sunken look.
        DrawEdge(dc, box.Inflate(-1, -1), SysColor::WindowFrame, SysColor::ButtonFace);
        if (!checked)
            return;
        const ColorRef ink = SysColorRef(IsEnabled(hwnd_) ? SysColor::WindowText : SysColor::GrayText);
        // A tick: down three pixels from the left, then up four to the right, three rows thick.
        for (int i = 0; i < 7; ++i) {
            const int x = box.left + 3 + i;
            // For i from 0 to 2, y is 5, 6 and 7. For i from 3 to 6, y is 6, 5, 4 and 3. So
            // columns left+3 to left+9 form a V, each three pixels tall.
            const int y = box.top + (i < 3 ? 5 + i : 9 - i);
            dc.FillRect({x, y, x + 1, y + 3}, ink);
        }
    }

    void PaintRadio(DrawContext& dc, const Rect& box, const ColorRef& inside)
    {
        dc.SetPen({PenStyle::Solid, 1, SysColorRef(SysColor::ButtonShadow)});
        dc.SetBrush({false, inside});
        dc.Ellipse(box);
        if (!checked)
            return;
        const ColorRef ink = SysColorRef(IsEnabled(hwnd_) ? SysColor::WindowText : SysColor::GrayText);
        dc.SetPen({PenStyle::Solid, 1, ink});
        dc.SetBrush({false, ink});
        // Inset by 4, the dot is 5×5 inside the 13-pixel circle.
        dc.Ellipse(box.Inflate(-4, -4));
    }

    // A caption the parent colours keeps that colour whether the button is enabled or not.
    void DrawCaption(DrawContext& dc, Point at)
    {
        dc.SetTextColor(SysColorRef(SysColor::ButtonText));
        // A nonzero answer means the parent has set the text colour on dc, and that colour is used
        // even when the button is disabled.
        if (SendWindowMessage(GetParent(hwnd_), msg::ButtonColor, reinterpret_cast<uintptr_t>(&dc),
                              static_cast<intptr_t>(hwnd_)) != 0)
            DrawPlainText(dc, at, text_, dc.GetTextColor());
        else if (IsEnabled(hwnd_))
            DrawPlainText(dc, at, text_, SysColorRef(SysColor::ButtonText));
        else
            DrawDisabledText(dc, at, text_);
    }

    bool tracking_ = false;
    bool pushed_ = false;
    bool spaceDown_ = false;
};

} // namespace

std::unique_ptr<Widget> MakeButton(WindowHandle hwnd) { return std::make_unique<Button>(hwnd); }

namespace {
// Null when the handle is not a Button.
Button* FindButton(WindowHandle hwnd) { return FindAs<Button>(hwnd); }
} // namespace

} // namespace plat::widgets

namespace plat {

void SetButtonCheck(WindowHandle button, bool checked)
{
    // Nothing happens for a handle that is not a button or for an unchanged mark. Otherwise the
    // button is invalidated so it repaints.
    if (auto* b = widgets::FindButton(button); b && b->checked != checked) {
        b->checked = checked;
        InvalidateRect(button, nullptr, false);
    }
}

bool GetButtonCheck(WindowHandle button)
{
    auto* b = widgets::FindButton(button);
    // False for a handle that is not a button.
    return b && b->checked;
}
} // namespace plat
