/*
 * Returns the party of the travel module in its slot, or null when there is no travel module.
 */
#include "game/landmarks/LandmarkTrip.h"

#include "game/base/GameGlobals.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Travel.h"

CParty* GetTravelParty()
{
    const CTravel* travel = GetTravelModule();
    return travel ? travel->GetParty() : nullptr;
}
