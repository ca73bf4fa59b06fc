/*
 * Tells an animated module whether a higher window layer covers it.
 */
#include "game/base/Module.h"

#include "engine/controls/Wind.h"

bool CAnimModule::IsUnderPrompt()
{
    CWind* window = GetOwnerWnd();
    return window && window->IsUnderUpperLayer(*this);
}
