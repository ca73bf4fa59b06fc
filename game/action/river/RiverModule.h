#pragma once
// CRiverModule: what the two modules on the 3D river, rafting (type 8) and fishing from the
// bank (type 6), keep alike: the scene's area at the top of the game window, the busy cursor
// shown while they are set up, the control bar's buttons, the river flags object, the view and
// the scene, their clock, the line each shows on the control bar for a while, whether the mouse
// button is held and the module is suspended, and their life cycle around those: Suspend and
// Resume, and which messages they take when.
#include <cstdint>
#include <memory>

#include "engine/framework/Message.h"
#include "engine/framework/Rect.h"
#include "game/base/Module.h"

class C3DScene;
class C3DView;
class CBusyCursor;
class CButtonPanel;
class CRiverEventObj;
class CStopwatch;
class CTravel;

class CRiverModule : public CAnimModule {
public:
    static constexpr int32_t kMsgClose = 250;
    static constexpr int32_t kMsgPassed = 0xc9;

    C3DScene* GetScene() const { return scene_.get(); }
    // The module steps and takes the player's keys and mouse.
    virtual bool IsActive() const = 0;

    // Stops the ticks and lets the module's picture (and what it keeps of the scene or the
    // field) go until Resume; a second Suspend does nothing.
    void Suspend() override;
    // Builds the picture again under the busy cursor and starts the ticks again; only when
    // suspended.
    void Resume() override;
    // While the module is neither active nor suspended it takes only message 250, which leaves
    // it. Otherwise keys go to the module, the mouse too unless it is suspended, and message
    // 0xc9 makes it inactive (it is not taken, so that others see it).
    bool HandleMessage(CMessage& message, CBaseObj* sender) override;

protected:
    // The river flags object is made with `flagValue`; the module ticks every `period`. The
    // module reads and writes the trip of `travel` (null: no trip).
    CRiverModule(const CRect& rect, int16_t flagValue, uint32_t period, CTravel* travel);
    ~CRiverModule() override;

    // Whether a tick steps the module: active, not suspended, and not under a prompt (the scene
    // draws straight into the window's picture: under the save offered as the game closes, or
    // a dialog, it waits for the answer).
    bool MayStep();

    // The module's own part of Suspend and Resume (Resume's under the busy cursor, before the
    // ticks start again).
    virtual void SuspendContent() = 0;
    virtual void ResumeContent() = 0;
    // Message 250 while the module is neither active nor suspended.
    virtual void OnLeaveAsked() = 0;
    // Message 0xc9.
    virtual void OnPassed() = 0;
    virtual void OnKey(CMessage& key) = 0;
    // A mouse button's press (1) or release (0): by default whether the button is held.
    virtual void OnMouse(MsgWord kind);

    // A new view and, over it, the scene in the module's area of the window's picture, from the
    // river map, height and scenery records, with its overlay image; the old scene goes first.
    // The module sets the scene up.
    void MakeScene(int32_t mapIds, int32_t heightIds, int32_t sceneryIds, int32_t overlayId);
    // Starts the module's ticks at its period.
    void StartTicks() { StartTimer(period_, nullptr); }
    // Shows the text on the control bar until `ticks` of the module's clock from now.
    void ShowBarMessage(const char* text, uint32_t ticks);
    // Takes the control bar's line down.
    void TakeBarMessageDown();
    // A line is shown and its time has passed.
    bool BarMessageExpired() const { return messageShown_ && messageUntil_ < now_; }

    static constexpr MsgWord kButtonUp = 0;
    static constexpr MsgWord kButtonDown = 1;

    // The module manager builds the travel module first and takes it down last, so it outlives
    // the module, Hide included.
    CTravel* travel_;
    CRect area_;
    std::unique_ptr<CBusyCursor> busy_;
    std::unique_ptr<CButtonPanel> panel_;
    std::unique_ptr<CRiverEventObj> flags_;
    std::unique_ptr<C3DView> view_;
    std::unique_ptr<C3DScene> scene_;
    std::unique_ptr<CStopwatch> clock_;
    uint32_t now_ = 0;
    uint32_t messageUntil_ = 0;
    // Flags apart from each module's stage, each for its own reason:
    // A line is on the control bar: any stage may show one.
    bool messageShown_ = false;
    // The player holds the mouse button down.
    bool buttonHeld_ = false;
    // Suspend came and Resume not yet: the module manager suspends a module in any stage.
    bool suspended_ = false;

private:
    uint32_t period_;
};
