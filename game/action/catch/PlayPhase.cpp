/*
 * Gives a frame's module draw phase, or 0 for non-module frames.
 */
#include "game/action/catch/PlayPhase.h"

int16_t ModulePhaseOf(const CFrame* animator)
{
    const auto* module = dynamic_cast<const CFigurePhase*>(animator);
    return module ? module->GetDrawPhase() : 0;
}
