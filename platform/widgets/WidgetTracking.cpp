/*
 * Runs a widget's own message loop while the left button is held, and turns a scroll-bar code into
 * the next first row. TrackWhileHeld takes the capture, keeps dispatching other messages so the
 * program goes on working, and runs the repeat step on a clock until the button is released or the
 * capture is lost.
 */
#include "platform/widgets/WidgetTracking.h"

#include "platform/system/Clock.h"
#include "platform/windows/Input.h"

namespace plat::widgets {

void TrackWhileHeld(WindowHandle hwnd, const std::function<void()>& repeat)
{
    SetCapture(hwnd);
    // The first repeat comes only after the longer delay (400 ms); each later one comes 50 ms
    // after the previous step ends.
    uint64_t due = GetClock().NowMs() + kRepeatDelayMs;
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        PlatMessage m;
        if (PeekWindowMessage(m, true)) {
            // The release is taken off the queue and not dispatched, so the widget's procedure
            // never receives this button-up.
            if (m.window == hwnd && m.message == msg::LButtonUp)
                break;
            DispatchWindowMessage(m);
            continue;
        }
        // Nothing waits: a button no longer held will send no release.
        if (!IsKeyDown(key::LeftButton))
            break;
        if (GetClock().NowMs() >= due) {
            repeat();
            due = GetClock().NowMs() + kRepeatEveryMs;
            continue;
        }
        // Sleeps until a message arrives or the next repeat is due, instead of spinning.
        WaitWindowMessage(due);
    }
    // A window reached through a dispatched message may have taken the capture, so it is released
    // only if it still belongs to this widget.
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

// Nothing is clamped: with top 10 and page 8, PageDown answers 18 and PageUp answers 2, and the
// result may fall below 0 or past the last row.
int32_t ScrolledTop(uint32_t code, int32_t pos, int32_t top, int32_t page)
{
    switch (code) {
    case scroll::LineUp: return top - 1;
    case scroll::LineDown: return top + 1;
    case scroll::PageUp: return top - page;
    case scroll::PageDown: return top + page;
    case scroll::ThumbTrack:
    case scroll::ThumbPosition: return pos;
    default: return top;
    }
}

} // namespace plat::widgets
