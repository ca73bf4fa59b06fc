/*
 * Lends the menu window's close target to a running screen and, when the screen goes, hands it
 * back only to an object that is still known to be alive.
 */
#include "game/base/MenuCloseTarget.h"

#include "engine/controls/Wind.h"
#include "engine/framework/Appl.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"

void CMenuCloseTarget::Take(CEventObj* screen)
{
    if (CWind* menu = GetMenuWnd()) {
        before_ = menu->GetCloseTarget();
        menu->SetCloseTarget(screen);
    }
}

void CMenuCloseTarget::GiveBack(CEventObj* screen)
{
    CWind* menu = GetMenuWnd();
    // Nothing is done when another object took the role since, so a later holder is never
    // overwritten.
    if (!menu || menu->GetCloseTarget() != screen)
        return;
    CCtrlBarFrm* bar = GetCtrlBar();
    const bool live = before_ && ((bar && before_ == bar->GetGraphic()) || before_ == GetApplication());
    menu->SetCloseTarget(live ? before_ : nullptr);
}
