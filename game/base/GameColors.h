#pragma once
// Palette colours the game's code gives its captions itself, where no template names one.
#include <cstdint>

// A caption that cannot be pressed: an event's choice the party cannot take, the ferry it cannot
// pay, a landmark's stop button the party cannot use. It is the grey (#A1A1A1) the screens' text
// buttons dim to, so that a caption that cannot be pressed looks alike wherever it is, however
// it came to be dimmed; palette index 33 is a light blue of the colour cube, which looked like a
// caption that can be pressed.
inline constexpr int32_t kDimmedCaptionColor = 236;
