/*
 * Implements the saved game's host over the running game. Each call looks up the travel module or
 * the module manager afresh through the global getters and forwards to it. When that object is
 * absent the call does nothing, or answers false or no date. InstallGameSaveHost hands a single
 * static host to SetSaveGameHost, or null to remove it.
 */
#include "game/shell/GameSaveHost.h"

#include "game/base/GameGlobals.h"
#include "game/base/LibraryDiscovery.h"
#include "game/base/Module.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Travel.h"

namespace {

CTravel* Travel() { return GetTravelModule(); }

// Null when there is no module manager, so callers check only the module pointer.
CModule* Module(int16_t i)
{
    CModuleMgr* manager = GetModuleMgr();
    return manager ? manager->GetModule(i) : nullptr;
}

} // namespace

bool CGameSaveHost::HasTravel() const { return Travel() != nullptr; }

void CGameSaveHost::SaveTravel(CQM3Doc& doc)
{
    // Through the module interface: the trip's own Save writes the record itself.
    if (CModule* travel = Travel())
        travel->Save(&doc);
}

void CGameSaveHost::LoadTravel(CQM3Doc& doc)
{
    if (CModule* travel = Travel())
        travel->Load(&doc);
}

void CGameSaveHost::UpdatePartyAfterLoad()
{
    if (CTravel* travel = Travel())
        travel->UpdatePartyAfterLoad();
}

void CGameSaveHost::ResetTrip()
{
    if (CTravel* travel = Travel())
        travel->ResetTrip();
}

// No date when there is no trip or the trip has no current date; otherwise the trip's date is
// returned by value.
std::optional<CDate> CGameSaveHost::GetCurDate() const
{
    if (const CTravel* travel = Travel())
        if (const CDate* date = travel->GetCurDate())
            return *date;
    return std::nullopt;
}

// The qualified call reaches the global SwitchDisc rather than this override, always with false as
// its second argument.
bool CGameSaveHost::SwitchDisc(int32_t disc) { return ::SwitchDisc(disc, false); }

bool CGameSaveHost::HasModule(int16_t i) const { return Module(i) != nullptr; }

void CGameSaveHost::LoadModule(int16_t i, CQM3Doc& doc)
{
    if (CModule* module = Module(i))
        module->Load(&doc);
}

void CGameSaveHost::SwitchClose()
{
    if (CModuleMgr* manager = GetModuleMgr())
        manager->SwitchClose();
}

void CGameSaveHost::Activate()
{
    if (CModuleMgr* manager = GetModuleMgr())
        manager->Activate();
}

void CGameSaveHost::SwitchSuspend()
{
    if (CModuleMgr* manager = GetModuleMgr())
        manager->SwitchSuspend();
}

void CGameSaveHost::EnsureCurrentModule()
{
    // The module a suspend left with nothing to run is on top of the stack: Activate resumes it.
    if (CModuleMgr* manager = GetModuleMgr(); manager && manager->GetCurModule() == -1)
        manager->Activate();
}

void InstallGameSaveHost(bool on)
{
    // One function-local instance lives for the whole program, so the pointer handed over stays
    // valid across any number of off and on calls.
    static CGameSaveHost host;
    SetSaveGameHost(on ? &host : nullptr);
}
