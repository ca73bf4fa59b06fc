#pragma once
// Start-up and reset of the platform layer as a whole.
#include <string>

namespace plat {

enum class Backend { Null, Sdl };

// The display the environment names, and how SDL is to open it. A video driver the user set
// (SDL_VIDEODRIVER, not empty) is theirs and used as it stands; otherwise (the variable unset or
// empty) only the drivers of the displays named, x11 for DISPLAY and then wayland for
// WAYLAND_DISPLAY, so that a display that cannot be opened fails to open: left to itself SDL
// falls through to its offscreen driver, which shows nothing and takes no input, and the program
// would run on unseen for good.
struct DisplayRequest {
    std::string drivers; // SDL's list ("x11,wayland", or the user's); empty when nothing is named
    // The display in words, as "the X display \":0\"" or "SDL_VIDEODRIVER's \"kmsdrm\"".
    std::string words;
};
DisplayRequest RequestedDisplay();

// Picks the backend: Null when forced (--headless) or when no display is named.
Backend ChooseBackend(bool forceHeadless);
Backend GetBackend();
void SetBackend(Backend backend);

// Puts every process-wide platform object back to its start state (tests call this before
// each test): clock, fatal hook, message boxes, message queue, files, system facts, locale, dialogs,
// settings, fonts, the sound device switch.
void ResetPlatform();

} // namespace plat
