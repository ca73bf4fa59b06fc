#pragma once
// The Enter key's hold on the menu bar in the hunting and rafting screens: each press enables
// the bar, then disables it, in turn. A screen that goes while its toggle has the bar disabled
// gives it back.
#include "engine/controls/MenuBar.h"

class CMenuBarToggle {
public:
    // Flips the toggle and enables (on) or disables (off) the menu bar with it.
    void Flip()
    {
        on_ = !on_;
        disabled_ = !on_;
        EnableMenuBar(on_);
    }
    bool IsOn() const { return on_; }
    // Enables the bar again when the toggle left it disabled.
    void GiveBack() const
    {
        if (disabled_)
            EnableMenuBar(true);
    }

private:
    bool on_ = false;
    // Off after a press: the toggle disabled the bar (before the first press the bar is as the
    // screen found it, and nothing is given back).
    bool disabled_ = false;
};
