#pragma once
// The game's menu window asks one object, its close target, before it closes. A screen that
// takes that role while it runs must give it back when it goes, or the window would later ask
// an object that is gone.
class CEventObj;

class CMenuCloseTarget {
public:
    // Makes `screen` the menu window's close target, remembering the one before.
    void Take(CEventObj* screen);
    // When `screen` still holds the role: gives it back to the one before when that is the
    // control bar of the running game or the application, else to nobody (anything else may be
    // gone by now: the game window takes the control bar down before its modules).
    void GiveBack(CEventObj* screen);

private:
    CEventObj* before_ = nullptr;
};
