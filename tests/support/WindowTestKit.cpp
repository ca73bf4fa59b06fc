/*
 * Test tools for the window layer. A Recorder registers a window class whose procedure logs each
 * message it gets, offers it to the test's handler and otherwise passes it to the default
 * procedure. MakeTopLevel and MakeChild create windows, of that class by default. PumpAll
 * dispatches the queue so that the recorder sees what was posted. A Recorder has to be made before
 * windows of its class are created.
 */
#include "tests/support/WindowTestKit.h"

namespace wintest {

Recorder::Recorder(std::string className, uint32_t classStyle)
{
    plat::WindowClass cls;
    cls.name = std::move(className);
    cls.style = classStyle;
    cls.background = plat::Rgb{0xFF, 0xFF, 0xFF};
    // The procedure captures this, so the Recorder must outlive every window of its class.
    cls.proc = [this](plat::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
        seen_.push_back({w, m, wp, lp});
        if (handler_) {
            // A handler that gives an answer ends the message there. One that gives nothing lets
            // the default procedure handle it.
            if (std::optional<intptr_t> answer = handler_(w, m, wp, lp))
                return *answer;
        }
        return plat::DefaultWindowProc(w, m, wp, lp);
    };
    plat::RegisterWindowClass(cls);
}

std::vector<Seen> Recorder::Of(uint32_t message) const
{
    std::vector<Seen> out;
    for (const Seen& s : seen_) {
        if (s.message == message)
            out.push_back(s);
    }
    return out;
}

std::vector<uint32_t> Recorder::Messages(plat::WindowHandle window) const
{
    std::vector<uint32_t> out;
    for (const Seen& s : seen_) {
        if (s.window == window)
            out.push_back(s.message);
    }
    return out;
}

plat::WindowHandle MakeTopLevel(const std::string& title, plat::Rect client, uint32_t extraStyle,
                                plat::WindowHandle owner, const std::string& className)
{
    plat::WindowParams params;
    params.className = className;
    params.title = title;
    params.style = plat::style::Caption | plat::style::SysMenu | extraStyle;
    // The rectangle given is the client area. The outer rectangle is grown from it to make room
    // for the caption and frame of the chosen style.
    params.rect = plat::OuterRectForClient(client, params.style, 0, false);
    params.parent = owner;
    return plat::CreateWindow(params);
}

plat::WindowHandle MakeChild(plat::WindowHandle parent, plat::Rect rect, const std::string& className)
{
    plat::WindowParams params;
    params.className = className;
    params.style = plat::style::Child | plat::style::Visible;
    params.rect = rect;
    params.parent = parent;
    return plat::CreateWindow(params);
}

int PumpAll()
{
    int n = 0;
    plat::PlatMessage m;
    // The 10000 cap ends the loop even when dispatching keeps posting new messages. The count
    // tells the test how many were handled.
    while (plat::PeekWindowMessage(m) && n < 10000) {
        plat::DispatchWindowMessage(m);
        ++n;
    }
    return n;
}

} // namespace wintest
