// A prompt over the river's action screens stays whole until it is answered: the game closed
// with Alt+F4 while rafting (raft.txt to a few steps down the river) and while fishing (fish.txt
// to the bank) offers to save the journey, and the river scene, which draws straight into the
// window's picture, waits under the offer instead of drawing over it; Don't Save then ends the
// game. The pictures' goldens are remade by
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='ActionPromptRun*'
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/GoldenPicture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(ActionPromptRun, TheSaveOfferedOverTheRiverStaysWholeUntilAnswered)
{
    struct Case {
        const char* script;
        const char* seed;
        const char* last;  // the script's line after which the river is on screen
        const char* river; // what the script does on the river before the game is closed
        const char* picture;
    };
    const Case cases[] = {
        {"raft.txt", "2", "press 20207", "move 320 50\ntick 24\n", "prompt-rafting.png"},
        {"fish.txt", "12", "press 9105", "tick 30\n", "prompt-fishing.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string toRiver = qmtest::GoldenScriptTo(c.script, c.last);
        ASSERT_NE(toRiver, "");
        const std::filesystem::path picture = qmtest::TempDir() / c.picture;
        // Twelve ticks under the offer: two of the river's steps and more.
        const std::string script = toRiver + c.river + "key Alt+F4\ntick 12\nscreenshot " + picture.string() +
                                   "\npress 14001\ntick 2\n";
        const qmtest::ProgramRun run = qmtest::RunProgram(
            QM3_PROGRAM, {"--headless", "--seed", c.seed, "--script", qmtest::WriteScript(script).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        qmtest::ExpectGoldenPicture(picture, qmtest::SourceDir() / "tests/game/program/golden" / c.picture);
    }
}

} // namespace
