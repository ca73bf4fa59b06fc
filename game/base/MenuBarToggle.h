#pragma once
// The Enter key's hold on the menu bar in the hunting and rafting screens: each press enables
// the bar, then disables it, in turn. A screen that goes while its toggle has the bar disabled
// gives it back.
#include <optional>

#include "engine/controls/MenuBar.h"

class CMenuBarToggle {
public:
    // Flips the toggle and enables (on) or disables (off) the menu bar with it.
    void Flip()
    {
        on_ = !on_;
        if (!on_)
            held_.emplace();
        else if (held_)
            held_.reset();
        else
            EnableMenuBar(true);
    }
    bool IsOn() const { return on_; }
    // Enables the bar again when the toggle left it disabled.
    void GiveBack() { held_.reset(); }

private:
    bool on_ = false;
    // The bar disabled by the last press (before the first press the bar is as the screen
    // found it, and nothing is given back).
    std::optional<MenuBarDisabled> held_;
};
