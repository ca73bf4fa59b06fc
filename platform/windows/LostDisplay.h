#pragma once
// What the program does when the connection to its X display is lost (the X server ended, or the
// connection broke): it says so on standard error and ends at once, with status 1. Xlib's own
// handler calls exit(), whose clean-up closes the display's window through SDL on the dead
// connection, where SDL can wait for an answer for good, spinning at full speed. On other
// displays Xlib never calls it, so nothing changes there.

namespace plat {

// Installs the ending; the SDL display does as it opens.
void EndOnLostDisplay();
// Calls the handler that Xlib would call on losing the display, read back from Xlib, as Xlib
// would (for tests): once the ending is installed it never returns. Without X it calls the ending.
void CallLostDisplayHandler();
// The ending: says so and leaves the program. Never returns.
[[noreturn]] void EndForLostDisplay();

} // namespace plat
