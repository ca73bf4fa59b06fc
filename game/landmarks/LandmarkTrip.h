#pragma once
// The trip as the landmark code reaches it: the travel module in its module slot
// (GetTravelModule, game/travel/Travel.h) and its party. Both are null when no game runs.
#include "game/travel/Travel.h"

class CParty;

CParty* GetTravelParty();
