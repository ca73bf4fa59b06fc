#include "game/shell/SavedGameCheck.h"

#include "engine/framework/Util.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/base/save/SaveGameHost.h"
#include "game/travel/Trip.h"

namespace {

// The host a check reads through: the travel record goes into a trip of its own; the disc is
// not switched, no module is switched, reset or resumed. A module-state record names the
// modules the load will meet in the game window made anew for it, not those of the journey
// that runs now (a hunt, a fishing, a landmark), which go before the load.
class CCheckingHost : public CSaveGameHost {
public:
    bool HasTravel() const override { return true; }
    void LoadTravel(CQM3Doc& doc) override
    {
        CTrip trip;
        trip.ReadRecord(doc);
    }
    bool HasModule(int16_t i) const override { return CQM3Doc::IsModuleAtLoad(i); }
    // Of the modules only the travel module keeps a state of its own in a saved game.
    void LoadModule(int16_t i, CQM3Doc& doc) override
    {
        if (i == CModuleMgr::kTravel)
            LoadTravel(doc);
    }
};

// Installs the checking host, and a draw source that answers without drawing (the trip of
// the check makes its weather as a loaded trip does, and the values are read over), for its
// lifetime; then the game's host and its draws again.
class CheckScope {
public:
    CheckScope() : game_(GetSaveGameHost()), draws_(CUtil::GetDrawSource())
    {
        SetSaveGameHost(&checking_);
        CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; });
    }
    ~CheckScope()
    {
        CUtil::SetDrawSource(draws_);
        SetSaveGameHost(&game_);
    }
    CheckScope(const CheckScope&) = delete;
    CheckScope& operator=(const CheckScope&) = delete;

private:
    CSaveGameHost& game_;
    CCheckingHost checking_;
    CUtil::DrawSource draws_;
};

} // namespace

int16_t CheckSavedGame(CQM3Doc& doc)
{
    const CheckScope scope;
    return doc.Load();
}
