// Every message loop a test runs ends within a bound: a loop that nothing the test does ends
// (a dialog whose answer never comes) fails the test with a message and is ended, where it
// would otherwise run until the test runner's time limit and name no assertion.
#include <gtest/gtest.h>

#include "engine/framework/Appl.h"
#include "engine/framework/Stopwatch.h"
#include "tests/support/TestEnv.h"

namespace {

// Ticks a loop may run. The tests' loops end within a few hundred (a scripted answer comes a
// few ticks after the loop starts); 20000 ticks, about six minutes of the game's time, pass in
// about a second of a test's fake time.
constexpr uint32_t kMostTicks = 20000;

void Bound(const char* loop, uint32_t startTick)
{
    const uint32_t ran = GetTick() - startTick;
    if (ran < kMostTicks || IsQuitRequested())
        return;
    ADD_FAILURE() << loop << " ran " << ran << " ticks without ending: nothing the test did ended it";
    SetQuitRequested(true); // ends this loop and every loop around it
}

qmtest::ResetRegistrar g_loopBound([] { SetLoopWatch(Bound); });

} // namespace
