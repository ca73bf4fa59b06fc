#include "game/base/ButtonPanel.h"

#include "engine/framework/EventObj.h"
#include "engine/framework/MsgMgr.h"

CButtonPanel::CButtonPanel(CBaseObj* target)
    : CInputFrame(kControlId, kNewId, CRect(), 0, target), target_(target)
{
    RegisterLiveObject(this);
}

CButtonPanel::~CButtonPanel() { UnregisterLiveObject(this); }

bool CButtonPanel::HandleMessage(CMessage& message, CBaseObj*)
{
    if (message.GetId() != kMsgCommand)
        return false;
    auto* target = dynamic_cast<CEventObj*>(target_);
    // A key reaches the panel only by the window's broadcast to the live objects. A target that
    // is a live object itself has heard it already: handed on again, each key would act twice.
    if (!target || target->IsLive())
        return false;
    return target->HandleMessage(message, this);
}
