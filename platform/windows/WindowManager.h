#pragma once
// Whether the display under an SDL window has a window manager to carry out a full-screen
// request. On X11 that is a manager announcing itself on the root window; a bare X server
// (such as a virtual frame buffer) has none, and there SDL takes its window for full screen
// while the window keeps its size and place.
struct SDL_Window;

namespace plat {

// False only on an X11 display without a window manager; true on any other display.
bool HasFullscreenWindowManager(SDL_Window* window);

// Makes the loss of the X display (its server ended, or the connection broke) end the program
// at once, saying so on standard error, with status 1. Xlib's own handler calls exit(), whose
// clean-up closes the display's window through SDL on the dead connection, where SDL can wait
// for an answer for good, spinning. Harmless on other displays.
void EndOnLostDisplay();
// Whether the loss of the X display ends the program so (for tests).
bool EndsOnLostDisplay();
// What the loss of the X display does: says so and ends the program. Never returns.
[[noreturn]] void EndForLostDisplay();

} // namespace plat
