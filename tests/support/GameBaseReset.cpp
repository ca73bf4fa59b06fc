// Every test of the game starts without the game's globals, sounds in its sound slots, sound
// maker, disc switch or option settings.
#include "engine/framework/Options.h"
#include "game/base/GameGlobals.h"
#include "game/base/LibraryDiscovery.h"
#include "game/base/SoundSlots.h"
#include "tests/support/TestEnv.h"

namespace {

qmtest::ResetRegistrar g_gameBaseReset(qmtest::ResetLayer::Game, [] {
    DeleteAllSounds();
    SetSoundFactory(nullptr);
    ResetGameGlobals();
    SetDiscSwitch(nullptr);
    SetOptionSettings(nullptr);
});

} // namespace
