// Every test of the game's modules starts with the module constructors the program installs and
// without a replaced attract movie or landmark character video.
#include "game/landmarks/LmCharVideo.h"
#include "game/shell/ModuleFactory.h"
#include "game/shell/SmackerModule.h"
#include "tests/support/TestEnv.h"

namespace {

qmtest::ResetRegistrar g_gameReset(qmtest::ResetLayer::Game, [] {
    ResetModuleConstructors();
    InstallGameModules();
    SetAttractMovieMaker(nullptr);
    SetLmCharVideoMaker(nullptr);
});

} // namespace
