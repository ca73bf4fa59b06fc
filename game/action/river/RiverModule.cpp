/*
 * Holds what the two river modules share. The constructor makes the busy cursor, button panel and
 * flags object, and MakeScene builds a view and then a scene over the window's picture. Suspend
 * and Resume wrap the derived module's content hooks with the timer, and HandleMessage routes keys
 * and mouse by IsActive and suspended_. The control bar line's deadline is counted in now_, which
 * the derived module sets at each step.
 */
#include "game/action/river/RiverModule.h"

#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/DrawEnv.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/action/river/RiverEventObj.h"
#include "game/base/ButtonPanel.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"

CRiverModule::CRiverModule(const CRect& rect, int16_t flagValue, uint32_t period, CTravel* travel)
    : CAnimModule(rect), travel_(travel), area_(0, 0, 400, 640), busy_(std::make_unique<CBusyCursor>()),
      panel_(std::make_unique<CButtonPanel>(this)), flags_(std::make_unique<CRiverEventObj>(flagValue)),
      period_(period)
{
}

CRiverModule::~CRiverModule() = default;

void CRiverModule::MakeScene(int32_t mapIds, int32_t heightIds, int32_t sceneryIds, int32_t overlayId)
{
    // The old scene is dropped before view_ is replaced, since each scene is built over the view's
    // pointer.
    scene_.reset();
    view_ = std::make_unique<C3DView>(this);
    CDrawEnv* env = GetDrawEnv();
    scene_ = std::make_unique<C3DScene>(area_, env ? env->GetBitmap() : nullptr, view_.get(), this, mapIds,
                                        heightIds, sceneryIds);
    scene_->SetOverlayImage(overlayId);
}

void CRiverModule::Suspend()
{
    if (suspended_)
        return;
    // The ticks stop first, so no step runs on content that SuspendContent lets go.
    StopTimer();
    CModule::Suspend();
    SuspendContent();
    suspended_ = true;
}

void CRiverModule::Resume()
{
    if (!suspended_)
        return;
    suspended_ = false;
    CModule::Resume();
    CBusyCursor busy;
    ResumeContent();
    StartTicks();
}

bool CRiverModule::MayStep() { return IsActive() && !suspended_ && !IsUnderPrompt(); }

bool CRiverModule::HandleMessage(CMessage& message, CBaseObj*)
{
    // While the module is neither active nor suspended, it takes only message 250, which
    // OnLeaveAsked answers.
    if (!IsActive() && !suspended_) {
        if (message.GetId() != kMsgClose)
            return false;
        OnLeaveAsked();
        return true;
    }
    switch (message.GetId()) {
    case kMsgKey: OnKey(message); return true;
    case kMsgMouse:
        if (suspended_)
            return false;
        OnMouse(message.GetParam(2));
        return true;
    case kMsgPassed: OnPassed(); return false;
    default: return false;
    }
}

void CRiverModule::OnMouse(MsgWord kind)
{
    if (kind == kButtonUp)
        buttonHeld_ = false;
    else if (kind == kButtonDown)
        buttonHeld_ = true;
}

void CRiverModule::ShowBarMessage(const char* text, uint32_t ticks)
{
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->SetMessage(std::make_unique<CStr>(text));
    messageShown_ = true;
    // For example, a line shown at now_ 1000 for 300 ticks makes BarMessageExpired true once now_
    // passes 1300.
    messageUntil_ = now_ + ticks;
}

void CRiverModule::TakeBarMessageDown()
{
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->SetMessage(nullptr);
    messageShown_ = false;
}
