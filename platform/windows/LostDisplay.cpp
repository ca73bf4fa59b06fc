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

void CallLostDisplayHandler()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // Setting none puts Xlib's own back and answers the one installed.
    const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(handler);
    handler(nullptr);
#else
    EndForLostDisplay();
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
