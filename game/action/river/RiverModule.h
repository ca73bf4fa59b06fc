#pragma once
// CRiverModule: what the two modules on the 3D river, rafting (type 8) and fishing from the
// bank (type 6), keep alike: the scene's area at the top of the game window, the busy cursor
// shown while they are set up, the control bar's buttons, the river flags object, the view and
// the scene, their clock, the line each shows on the control bar for a while, and whether the
// module runs, the mouse button is held and the module is suspended.
#include <cstdint>
#include <memory>

#include "engine/framework/Rect.h"
#include "game/base/Module.h"

class C3DScene;
class C3DView;
class CBusyCursor;
class CButtonPanel;
class CRiverEventObj;
class CStopwatch;

class CRiverModule : public CAnimModule {
public:
    C3DScene* GetScene() const { return scene_.get(); }

protected:
    // The river flags object is made with `flagValue`.
    CRiverModule(const CRect& rect, int16_t flagValue);
    ~CRiverModule() override;

    // Shows the text on the control bar until `ticks` of the module's clock from now.
    void ShowBarMessage(const char* text, uint32_t ticks);
    // Takes the control bar's line down.
    void TakeBarMessageDown();
    // A line is shown and its time has passed.
    bool BarMessageExpired() const { return messageShown_ && messageUntil_ < now_; }

    CRect area_;
    std::unique_ptr<CBusyCursor> busy_;
    std::unique_ptr<CButtonPanel> panel_;
    std::unique_ptr<CRiverEventObj> flags_;
    std::unique_ptr<C3DView> view_;
    std::unique_ptr<C3DScene> scene_;
    std::unique_ptr<CStopwatch> clock_;
    uint32_t now_ = 0;
    uint32_t messageUntil_ = 0;
    bool messageShown_ = false;
    bool active_ = false;
    bool buttonHeld_ = false;
    bool suspended_ = false;
};
