#pragma once
// What every test starts from: the platform reset, a fake clock at a fixed start, the
// throwing fatal hook, the null backend and a fresh temporary folder.
#include <filesystem>
#include <functional>

#include "platform/system/Clock.h"

namespace qmtest {

// The fake clock installed for the running test.
plat::FakeClock& Clock();
// Moves the fake clock past the double-click time, as a person does between two deliberate
// clicks on one spot: without it the next press would be a later one of a click burst, which
// only the frame or window that took the burst's first press takes.
void WaitPastDoubleClick();
// A temporary folder made for the running test and removed after it.
const std::filesystem::path& TempDir();
// The source tree the test was built from (committed fixtures and goldens), compiled in, so
// that a test finds it from any folder.
std::filesystem::path SourceDir();

// Resets of process-wide objects run before every test: those of the game first, so that what
// the game holds is let go before the engine under it is reset, and within a layer in the order
// added. Subsystems add theirs with a static ResetRegistrar in their test support file.
enum class ResetLayer { Engine, Game };
void AddReset(std::function<void()> reset, ResetLayer layer);
struct ResetRegistrar {
    explicit ResetRegistrar(std::function<void()> reset) { AddReset(std::move(reset), ResetLayer::Engine); }
    ResetRegistrar(ResetLayer layer, std::function<void()> reset) { AddReset(std::move(reset), layer); }
};

} // namespace qmtest
