// The main of every test executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Fatal.h"
#include "platform/Platform.h"
#include "platform/windows/Metrics.h"
#include "tests/support/TestEnv.h"

namespace qmtest {
namespace {

plat::FakeClock g_clock;
std::filesystem::path g_tempDir;

struct Reset {
    std::function<void()> run;
    ResetLayer layer;
};

// A function-local static is made on first use, so registrars in other files' static initializers
// can add to it before main, whatever order those files are initialised in.
std::vector<Reset>& Resets()
{
    static std::vector<Reset> resets;
    return resets;
}

class FreshStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        plat::ResetPlatform();
        // Each test's clock starts at the same time, so tick-based results repeat from run to run.
        g_clock.Reset(1000000);
        plat::SetClock(&g_clock);
        plat::SetFatalHook(plat::ThrowingFatalHook());
        plat::SetBackend(plat::Backend::Null);
        // The counter lives across tests and is joined with the process id, so each test gets its
        // own folder, even when several test processes share the temporary directory.
        static std::atomic<int> counter{0};
        // A parameterised test's name ends in "/N": as a path that would make a folder inside the
        // one removed at the test's end, and leave that one behind.
        std::string name = info.name();
        std::replace(name.begin(), name.end(), '/', '-');
        g_tempDir = std::filesystem::temp_directory_path() /
                    ("qmtest-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::create_directories(g_tempDir);
        // Game resets run before engine ones, and within a layer they run in the order they were
        // added, so what the game holds is let go before the engine under it is reset.
        for (ResetLayer layer : {ResetLayer::Game, ResetLayer::Engine}) {
            for (Reset& reset : Resets()) {
                if (reset.layer == layer)
                    reset.run();
            }
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::error_code ec;
        // This overload reports failure through the error code instead of throwing from the
        // listener.
        std::filesystem::remove_all(g_tempDir, ec);
        // The clock is uninstalled once the test ends, and the next test's start installs it
        // again.
        plat::SetClock(nullptr);
    }
};

} // namespace

plat::FakeClock& Clock() { return g_clock; }
void WaitPastDoubleClick() { g_clock.Advance(plat::GetMetrics().doubleClickMs + 1); }
const std::filesystem::path& TempDir() { return g_tempDir; }

// QM_SOURCE_DIR is set at build time, so the path does not depend on the working folder.
std::filesystem::path SourceDir() { return QM_SOURCE_DIR; }

void AddReset(std::function<void()> reset, ResetLayer layer)
{
    Resets().push_back({std::move(reset), layer});
}

} // namespace qmtest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new qmtest::FreshStateListener);
    return RUN_ALL_TESTS();
}
