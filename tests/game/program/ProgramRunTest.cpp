// The program runs' environment (tests/support/ProgramRun): a variable a test adds is the one the
// program reads, whether the support sets one of that name too or the test's own process has it.
// A program reads the first of two entries of one name, so a test's folder of saved games or
// PATH would go unread and the test would pass or fail on what the machine happens to hold.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnv.h"

namespace {

TEST(ProgramRun, AVariableATestAddsIsTheOneTheProgramReads)
{
    // Inherited from the test's process, and then given by the test.
    const qmtest::ScopedEnv inherited("QM_RUN_PROBE", "inherited");
    for (const char* name : {"PATH", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "QM_RUN_PROBE"}) {
        SCOPED_TRACE(name);
        // printenv prints every entry of the name, one a line.
        const qmtest::ProgramRun run =
            qmtest::RunProgram("/usr/bin/printenv", {name}, {std::string(name) + "=/qm/added"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "/qm/added\n");
    }
}

} // namespace
