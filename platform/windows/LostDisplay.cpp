#include "platform/windows/LostDisplay.h"

#include <SDL.h>
#include <unistd.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int OnLostDisplay(::Display*) { EndForLostDisplay(); }

} // namespace
#endif

void EndOnLostDisplay()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(OnLostDisplay);
#endif
}

bool EndsOnLostDisplay()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(handler);
    return handler == OnLostDisplay;
#else
    return true;
#endif
}

void EndForLostDisplay()
{
    // Only what is safe in any state the program is in: no clean-up that could reach the display.
    // Settings and saved games reach their files whole or not at all (FileReplace.h), so none is
    // left half-written.
    static constexpr char kLine[] = "display: the connection to the display was lost; the program ends\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    _exit(1);
}

} // namespace plat
