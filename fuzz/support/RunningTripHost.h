#pragma once
// A running game as the saved-game harnesses need it: a trip that a saved game's record 2, or
// the travel module's entry of its record 0, is read into and that a save writes, the party's
// food checked after a load, a start over when a load fails, and the modules standing by,
// none of which but the travel module keeps a state of its own: those of the game a load
// meets (the opening screen and the travel module), or others set.
#include <cstdint>
#include <initializer_list>
#include <set>

#include "game/base/save/QM3Doc.h"
#include "game/base/save/SaveGameHost.h"
#include "game/travel/Party.h"
#include "game/travel/PartyTrip.h"
#include "game/travel/Trip.h"

namespace fuzz {

class RunningTripHost : public CSaveGameHost {
public:
    RunningTripHost()
    {
        SetPartyTrip(&trip_);
        trip_.SetUpTrip();
    }
    bool HasTravel() const override { return true; }
    void SaveTravel(CQM3Doc& doc) override { trip_.Save(doc); }
    void LoadTravel(CQM3Doc& doc) override { trip_.Load(doc); }
    void UpdatePartyAfterLoad() override
    {
        if (CParty* party = trip_.GetParty())
            party->CheckFood();
    }
    void ResetTrip() override { trip_.ResetTripState(); }
    bool HasModule(int16_t i) const override { return modules_.count(i) != 0; }
    void SetModules(std::initializer_list<int16_t> modules) { modules_ = modules; }
    void LoadModule(int16_t i, CQM3Doc& doc) override
    {
        if (i == CQM3Doc::kTravelModule)
            LoadTravel(doc);
    }

private:
    CTrip trip_;
    std::set<int16_t> modules_{CQM3Doc::kOpeningModule, CQM3Doc::kTravelModule};
};

} // namespace fuzz
