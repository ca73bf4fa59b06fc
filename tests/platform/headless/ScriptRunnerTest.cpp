/*
 * Drives ScriptRunner through a MessageQueue whose event source is the runner's Pump. Each Wait
 * therefore stands for the program idling until a deadline while the runner plays script lines.
 * The fixture records commands, screenshots and seeds through ScriptTarget callbacks, and it
 * installs the runner's ScriptClock as the platform clock until TearDown puts the test clock back.
 * When the script ends or a line fails, the runner sends command 252, which the tests expect as
 * its quit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessScript.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowMessages.h"
#include "tests/support/TestEnv.h"

namespace {

// A runner over recording stand-ins of the program.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Object 5 is the only one found, at (50, 60), and the only screenshot that fails is
    // "/nowhere/x.png". The seed callback is copied from the fixture member at this call, so a
    // test must set `seed` before calling Runner.
    std::unique_ptr<ScriptRunner> Runner(const std::string& text)
    {
        std::istringstream in(text);
        ScriptTarget target;
        target.gameWindow = [] { return plat::WindowHandle{0}; };
        target.command = [this](int32_t n) { commands.push_back(n); };
        target.findObject = [](int32_t id) -> std::optional<plat::Point> {
            if (id == 5)
                return plat::Point{50, 60};
            return std::nullopt;
        };
        target.screenshot = [this](const std::string& file) {
            shots.push_back(file);
            return file != "/nowhere/x.png";
        };
        target.seed = seed;
        auto runner = std::make_unique<ScriptRunner>(ParseScript(in, "s.txt"), "s.txt", clock, target, out);
        plat::SetClock(&clock);
        // The event source holds a raw pointer to the runner, so each test keeps the returned
        // runner alive for as long as it waits on the queue.
        queue.SetEventSource(
            [r = runner.get()](plat::MessageQueue& q, uint64_t deadline) { r->Pump(q, deadline); });
        return runner;
    }
    // What the pump does when it has nothing to do until the deadline.
    void Wait(uint64_t deadline) { queue.WaitUntil(deadline); }
    void TearDown() override { plat::SetClock(&qmtest::Clock()); }

    // The script clock starts at 1000 ms, and every deadline below is measured against that start.
    ScriptClock clock{1000};
    std::vector<int32_t> commands;
    std::vector<std::string> shots;
    std::function<void(uint32_t)> seed;
    std::ostringstream out;
    plat::MessageQueue queue;
};

TEST_F(ScriptRunnerTest, TicksMoveTheClockNoFurtherThanEachWaitAndWaitsHoldStill)
{
    // "tick 3" asks for 51 ms, 17 for each tick, which takes the clock from 1000 to 1051.
    auto runner = Runner("tick 3\ncommand 9\n");
    // The tick may move the clock no further than the wait's deadline, so only 10 of the 51 ms
    // pass.
    Wait(1010); // 51 ms asked, 10 allowed
    EXPECT_EQ(clock.NowMs(), 1010u);
    // The remaining 41 ms pass, and the clock stops at 1051 even though the deadline is 1100.
    Wait(1100);
    EXPECT_EQ(clock.NowMs(), 1051u); // the rest of the tick, and no further
    EXPECT_TRUE(commands.empty());
    // The command runs on the next pump, which is why the command list was still empty.
    Wait(1100);
    EXPECT_EQ(commands, (std::vector<int32_t>{9}));
    EXPECT_EQ(clock.NowMs(), 1051u);
    Wait(1100); // the end of the script quits, once
    Wait(1100);
    // Two waits after the script's end, 252 appears only once.
    EXPECT_EQ(commands, (std::vector<int32_t>{9, 252}));
    EXPECT_EQ(clock.NowMs(), 1100u); // after that, time runs on as the program waits
}

TEST_F(ScriptRunnerTest, AnswersScreenshotsAndAMissingObject)
{
    auto runner = Runner("answer yes\nscreenshot a.png\npress 5\npress 6\ntick\n");
    // The answer is stored for the next message box. The screenshot runs at once, and the press of
    // object 5 queues messages, so the pump stops before "press 6".
    Wait(2000); // answer and screenshot run on; the press gives the program work
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    EXPECT_FALSE(runner->GetError());
    plat::MessageBoxRequest box;
    box.caption = "C";
    box.text = "T";
    box.buttons = plat::MbButtons::YesNo;
    EXPECT_EQ(runner->Show(box), plat::MbResult::Yes);
    // There is no Yes button on an OkCancel box, so the stored answer gives way to default button
    // 1, which is Cancel. Each Show writes one msgbox line to out.
    box.buttons = plat::MbButtons::OkCancel; // no "yes" there: the default button
    box.defaultButton = 1;
    EXPECT_EQ(runner->Show(box), plat::MbResult::Cancel);
    EXPECT_EQ(out.str(), "msgbox \"C\" \"T\" yes\nmsgbox \"C\" \"T\" cancel\n");

    queue.Clear();
    Wait(2000);
    EXPECT_EQ(runner->GetError(), "s.txt:4: no object 6");
    EXPECT_EQ(commands, (std::vector<int32_t>{252}));
    EXPECT_TRUE(runner->Finished());
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenStopsTheScript)
{
    // The screenshot callback returns false for this file, so the line fails and "command 4" never
    // runs.
    auto runner = Runner("screenshot /nowhere/x.png\ncommand 4\n");
    Wait(2000);
    EXPECT_EQ(runner->GetError(), "s.txt:1: cannot write the screenshot /nowhere/x.png");
    EXPECT_EQ(commands, (std::vector<int32_t>{252}));
}

TEST_F(ScriptRunnerTest, ASeedGoesToTheProgramOrStopsAProgramThatDrawsNone)
{
    std::vector<uint32_t> seeds;
    seed = [&seeds](uint32_t n) { seeds.push_back(n); };
    auto runner = Runner("seed 7\ncommand 4\n");
    Wait(2000);
    EXPECT_EQ(seeds, (std::vector<uint32_t>{7}));
    EXPECT_EQ(commands, (std::vector<int32_t>{4}));
    EXPECT_FALSE(runner->GetError());

    // With no seed callback, the seed line is itself the error, and the runner quits before
    // "command 4".
    seed = nullptr;
    commands.clear();
    auto without = Runner("seed 7\ncommand 4\n");
    Wait(3000);
    EXPECT_EQ(without->GetError(), "s.txt:1: this program draws no random numbers to seed");
    EXPECT_EQ(commands, (std::vector<int32_t>{252}));
}

TEST_F(ScriptRunnerTest, AKeysModifiersStayDownUntilItsMessagesHaveBeenHandled)
{
    // The program handles the key's messages between the lines: Ctrl+End must still find Ctrl
    // down then, as a person's press would.
    auto runner = Runner("key Ctrl+End\ncommand 7\n");
    // After this wait, End has already been let go, but Ctrl is still held until the queued key
    // messages are handled.
    Wait(2000);
    EXPECT_TRUE(plat::IsKeyDown(plat::key::Control));
    EXPECT_FALSE(plat::IsKeyDown(plat::key::End));
    EXPECT_TRUE(commands.empty());
    // Clearing the queue lets the runner release Ctrl before it moves on to "command 7".
    queue.Clear();
    Wait(2000);
    EXPECT_FALSE(plat::IsKeyDown(plat::key::Control)) << "let go before the next line";
    EXPECT_EQ(commands, (std::vector<int32_t>{7}));
}

} // namespace
