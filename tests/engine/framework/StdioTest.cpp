/*
 * Tests the Stdio console, a single text window driven through global functions, under the
 * scripted headless window system. Each test opens the console and closes it at the end, because
 * the window, the type-ahead ring, the title and the on-close callback live in module state shared
 * across tests. Output is checked through the window's scroll ranges and by counting
 * non-background pixels in a text row of the composed desktop. Typed input takes effect once
 * StdioYield or a reading call pumps the messages, and message boxes and beeps are read back from
 * the platform's scripted logs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/framework/Appl.h"
#include "engine/framework/Memory.h"
#include "engine/framework/Stdio.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/Metrics.h"

namespace {

// Counts the pixels of one text row of the console's client area that are not the
// background's, leaving out the caret's column.
int InkInRow(int row)
{
    const auto window = StdioGetHwnd();
    const auto& desktop = plat::ComposeDesktop();
    const plat::Point corner = plat::ClientToScreen(window, {0, 0});
    const int cellHeight = 16; // at least the fixed font's cell; rows are checked apart
    // The background is sampled well below the text rows, at client (1, 400), so that spot must be
    // blank in the window for the count to mean anything.
    const uint8_t background = plat::DesktopPixel(corner.x + 1, corner.y + 400);
    int ink = 0;
    // Row r spans client y from 16*r to 16*r + 15; for row 1, y runs from 16 to 31 below the
    // corner.
    for (int y = corner.y + row * cellHeight; y < corner.y + (row + 1) * cellHeight; ++y)
        for (int x = corner.x + 2; x < corner.x + 200; ++x) // the caret stays left of x = 2
            ink += desktop.At(x, y) != background ? 1 : 0;
    return ink;
}

std::vector<std::string> BoxTexts()
{
    std::vector<std::string> texts;
    for (const auto& request : plat::GetScriptedMessageBoxes().Log())
        texts.push_back(request.caption + ": " + request.text);
    return texts;
}

TEST(Stdio, EveryCallIsHarmlessWhileClosed)
{
    // While the console is closed, output and input calls report 0, null or false, and no window
    // is created.
    EXPECT_EQ(StdioPrintf("RAFTING has been suspended! %d\n", 1), 0);
    EXPECT_EQ(StdioPutchar('x'), 0);
    EXPECT_EQ(StdioPuts("line"), 0);
    EXPECT_EQ(StdioGetchar(), 0);
    char line[8];
    EXPECT_EQ(StdioGets(line, sizeof line), nullptr);
    EXPECT_FALSE(StdioKbhit());
    EXPECT_EQ(StdioYield(), 0);
    EXPECT_FALSE(StdioSetPaint(true));
    EXPECT_EQ(StdioGetHwnd(), 0u);
    StdioClear();
    StdioClose();
    EXPECT_TRUE(plat::GetTopLevelWindows().empty());
}

int g_closeCalls = 0;

TEST(Stdio, AnOpenConsoleClosesInOrderWhenTheApplicationEnds)
{
    // Headless nobody can close the console, so the application's end closes it, its
    // on-close callback called while the window system still stands, and the program goes on.
    g_closeCalls = 0;
    {
        CAppl appl(nullptr);
        ASSERT_TRUE(StdioOpen());
        StdioOnClose([] { ++g_closeCalls; });
        EXPECT_EQ(g_closeCalls, 0);
    }
    EXPECT_EQ(g_closeCalls, 1);
    EXPECT_EQ(StdioGetHwnd(), 0u);
    EXPECT_TRUE(plat::GetTopLevelWindows().empty());
    EXPECT_EQ(StdioPuts("after"), 0); // closed: output goes nowhere
}

TEST(Stdio, OpensItsWindowOnce)
{
    ASSERT_TRUE(StdioOpen());
    // A second open while the window exists fails and keeps the first window.
    EXPECT_FALSE(StdioOpen());
    const auto window = StdioGetHwnd();
    ASSERT_TRUE(plat::IsWindow(window));
    EXPECT_EQ(plat::GetTitle(window), "Stdio Window");
    EXPECT_EQ(plat::GetClassName(window), "winio_class");
    EXPECT_TRUE(plat::GetStyle(window) & plat::style::HScroll);
    EXPECT_TRUE(plat::GetStyle(window) & plat::style::VScroll);
    const auto metrics = plat::GetMetrics();
    // The window takes three quarters of the screen, offset by an eighth on each side: on a 1024
    // by 768 screen that is 768 by 576 at (128, 96).
    EXPECT_EQ(plat::GetWindowRect(window),
              plat::Rect::FromSize(metrics.screenWidth / 8, metrics.screenHeight / 8,
                                   metrics.screenWidth * 3 / 4, metrics.screenHeight * 3 / 4));
    // Horizontal scrolling covers 127 columns; the vertical range runs from 1 to the number of
    // text lines, which is one while the console is empty.
    EXPECT_EQ(plat::GetScrollRange(window, plat::scroll::Horizontal), std::make_pair(1, 127));
    EXPECT_EQ(plat::GetScrollRange(window, plat::scroll::Vertical), std::make_pair(1, 1));

    StdioSetTitle(std::string(200, 't').c_str());
    // Titles are cut to 127 characters.
    EXPECT_EQ(plat::GetTitle(window), std::string(127, 't'));

    // Closing from the program does not end it; the next open starts afresh.
    StdioClose();
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_EQ(StdioGetHwnd(), 0u);
    EXPECT_EQ(StdioPrintf("x"), 0);
    ASSERT_TRUE(StdioOpen());
    // The title set before the close carries over to the new window.
    EXPECT_EQ(plat::GetTitle(StdioGetHwnd()), std::string(127, 't'));
    StdioClose();
}

TEST(Stdio, WritesAreDrawnInTheWindow)
{
    ASSERT_TRUE(StdioOpen());
    EXPECT_EQ(InkInRow(0), 0);
    // hello 42 plus the newline is 9 characters.
    EXPECT_EQ(StdioPrintf("%s %d\n", "hello", 42), 9);
    EXPECT_EQ(StdioPutchar('#'), '#');
    EXPECT_GT(InkInRow(0), 0);
    EXPECT_GT(InkInRow(1), 0);
    // Row 0 holds hello 42 and row 1 holds the hash after the newline, while row 2 stays empty;
    // two lines give a vertical range of 1 to 2.
    EXPECT_EQ(InkInRow(2), 0);
    EXPECT_EQ(plat::GetScrollRange(StdioGetHwnd(), plat::scroll::Vertical), std::make_pair(1, 2));

    // Formatted output stops at 1023 characters.
    const std::string wide(3000, 'w');
    EXPECT_EQ(StdioPrintf("%s", wide.c_str()), 1023);
    StdioClear();
    // Clearing drops all lines, and the repaint is forced before the pixels are checked.
    EXPECT_EQ(plat::GetScrollRange(StdioGetHwnd(), plat::scroll::Vertical), std::make_pair(1, 1));
    plat::UpdateWindow(StdioGetHwnd());
    EXPECT_EQ(InkInRow(0), 0);
    StdioClose();
}

TEST(Stdio, ScrollsToFollowTheTextAndWithTheKeys)
{
    ASSERT_TRUE(StdioOpen());
    const auto window = StdioGetHwnd();
    for (int i = 0; i < 40; ++i)
        StdioPrintf("line %d\n", i);
    // The write position is on line 40, brought into view half a window up.
    EXPECT_EQ(plat::GetScrollRange(window, plat::scroll::Vertical), std::make_pair(1, 41));
    EXPECT_GT(plat::GetScrollPos(window, plat::scroll::Vertical), 10);
    EXPECT_GT(InkInRow(0), 0);

    plat::SetFocus(window);
    plat::PressKey(plat::key::Home);
    // Keys only act once StdioYield has pumped the queued messages.
    StdioYield();
    EXPECT_EQ(plat::GetScrollPos(window, plat::scroll::Vertical), 1);
    plat::PressKey(plat::key::Down);
    plat::PressKey(plat::key::PageDown);
    StdioYield();
    EXPECT_GT(plat::GetScrollPos(window, plat::scroll::Vertical), 2);
    plat::PressKey(plat::key::End);
    StdioYield();
    // End scrolls to the last line, 41.
    EXPECT_EQ(plat::GetScrollPos(window, plat::scroll::Vertical), 41);
    plat::PressKey(plat::key::Right);
    StdioYield();
    // Right moves one column, from 1 to 2.
    EXPECT_EQ(plat::GetScrollPos(window, plat::scroll::Horizontal), 2);
    plat::SendWindowMessage(window, plat::msg::HScroll, plat::scroll::Bottom);
    EXPECT_EQ(plat::GetScrollPos(window, plat::scroll::Horizontal), 127);
    // A thumb-position request jumps straight to the position it carries.
    plat::SendWindowMessage(window, plat::msg::VScroll, plat::PackWords(plat::scroll::ThumbPosition, 10));
    EXPECT_EQ(plat::GetScrollPos(window, plat::scroll::Vertical), 10);
    StdioClose();
}

TEST(Stdio, GetcharReadsTypedKeys)
{
    ASSERT_TRUE(StdioOpen());
    plat::SetFocus(StdioGetHwnd());
    // The literal is split so that b is not read as one more hex digit of the \x1a escape.
    plat::TypeText("a\r\x1a"
                   "b");
    StdioYield();
    EXPECT_TRUE(StdioKbhit());
    EXPECT_EQ(StdioGetchar(), 'a');
    // Enter arrives as a newline.
    EXPECT_EQ(StdioGetchar(), '\n');
    // The \x1a key reads as -1, like end of input.
    EXPECT_EQ(StdioGetchar(), -1);
    EXPECT_TRUE(StdioSetEcho(false));
    EXPECT_EQ(StdioGetchar(), 'b');
    EXPECT_FALSE(StdioKbhit());
    // Without a display no key can come any more.
    EXPECT_EQ(StdioGetchar(), -1);
    StdioClose();
}

TEST(Stdio, GetsIsBoundedByItsBuffer)
{
    struct Case {
        std::string typed;
        int32_t size;
        const char* result; // null: none
        int beeps;
    };
    // hello world with room for 6 keeps hello and its NUL, and beeps once for each of the 6
    // refused characters, the space included. A backspace on an empty line does nothing, and
    // escape throws away what was typed before it. A \x1a key or running out of keys gives null.
    const Case cases[] = {
        {"hello\r", 16, "hello", 0},
        {"hello world\r", 6, "hello", 6},
        {"ab\bc\r", 16, "ac", 0},
        {"\b\bx\r", 16, "x", 0},
        {"abc\x1bxy\r", 16, "xy", 0},
        {"abc\x1a", 16, nullptr, 0},
        {"\r", 1, "", 0},
        {"abc", 16, nullptr, 0}, // no Enter ever comes
    };
    for (const auto& c : cases) {
        // Each case reopens the console, so its keys start in an empty ring.
        ASSERT_TRUE(StdioOpen());
        plat::SetFocus(StdioGetHwnd());
        plat::TypeText(c.typed);
        const int beepsBefore = plat::GetBeepCount();
        // Four spare Z bytes after the size show whether anything is written at buffer[size].
        std::vector<char> buffer(static_cast<size_t>(c.size) + 4, 'Z');
        char* result = StdioGets(buffer.data(), c.size);
        if (c.result) {
            ASSERT_EQ(result, buffer.data()) << c.typed;
            EXPECT_STREQ(result, c.result) << c.typed;
        } else {
            EXPECT_EQ(result, nullptr) << c.typed;
        }
        EXPECT_EQ(buffer[static_cast<size_t>(c.size)], 'Z') << c.typed;
        EXPECT_EQ(plat::GetBeepCount() - beepsBefore, c.beeps) << c.typed;
        StdioClose();
    }
}

TEST(Stdio, AFullTypeAheadRingBeepsAndDropsTheKey)
{
    ASSERT_TRUE(StdioOpen());
    plat::SetFocus(StdioGetHwnd());
    const int beepsBefore = plat::GetBeepCount();
    // 300 keys go into a ring that keeps 255, so the other 45 are refused, each with a beep.
    plat::TypeText(std::string(300, 'k'));
    StdioYield();
    EXPECT_EQ(plat::GetBeepCount() - beepsBefore, 45);
    int read = 0;
    StdioSetEcho(false);
    // Echo is off so that reading prints nothing, and the loop stops when the ring is empty.
    while (StdioKbhit() && StdioGetchar() == 'k')
        ++read;
    EXPECT_EQ(read, 255);
    // A bell in the text beeps too.
    StdioPrintf("\a\a");
    EXPECT_EQ(plat::GetBeepCount() - beepsBefore, 47);
    StdioClose();
}

TEST(Stdio, ClosingTheWindowEndsTheProgram)
{
    // Static so that the capture-free callback passed to StdioOnClose can reach it.
    static int closed = 0;
    closed = 0;
    std::vector<int> exits;
    SetStdioExitHook([&](int code) { exits.push_back(code); });
    ASSERT_TRUE(StdioOpen());
    StdioOnClose([] { ++closed; });
    plat::PostWindowMessage(StdioGetHwnd(), plat::msg::Close);
    // The close request takes effect when StdioYield pumps it: the window is gone, the callback
    // runs once and the exit hook gets code 0.
    StdioYield();
    EXPECT_EQ(StdioGetHwnd(), 0u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(exits, std::vector<int>{0});

    // StdioClose does not end the program, and a key wait ends when the console goes.
    ASSERT_TRUE(StdioOpen());
    StdioClose();
    // The callback was registered only before the first close, yet it runs on this close too, so
    // it survives a reopen; the exit hook is not called.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(exits, std::vector<int>{0});
}

intptr_t Swallow(plat::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 7; }

TEST(Stdio, HandlersCanBeReplacedBelow1024)
{
    ASSERT_TRUE(StdioOpen());
    const auto window = StdioGetHwnd();
    // Each message below 1024 starts out handled by the platform's default procedure.
    EXPECT_EQ(StdioGetHandler(plat::msg::Command), &plat::DefaultWindowProc);
    // Setting a handler returns the one it replaces.
    EXPECT_EQ(StdioSetHandler(plat::msg::Command, Swallow), &plat::DefaultWindowProc);
    EXPECT_EQ(StdioGetHandler(plat::msg::Command), &Swallow);
    EXPECT_EQ(plat::SendWindowMessage(window, plat::msg::Command), 7);
    // Setting null puts the default back and returns the handler removed.
    EXPECT_EQ(StdioSetHandler(plat::msg::Command, nullptr), &Swallow);
    EXPECT_EQ(StdioGetHandler(plat::msg::Command), &plat::DefaultWindowProc);
    // Message numbers from 1024 up are out of range: nothing is set and both calls give null.
    EXPECT_EQ(StdioSetHandler(1024, Swallow), nullptr);
    EXPECT_EQ(StdioGetHandler(1024), nullptr);
    StdioClose();
}

TEST(Stdio, FontsAndPaint)
{
    // Fonts cannot be set while the console is closed.
    EXPECT_FALSE(StdioSetFont(12));
    ASSERT_TRUE(StdioOpen());
    for (int32_t id : {11, 10, 16})
        EXPECT_TRUE(StdioSetFont(id)) << id;
    // The results of StdioSetPaint match the previous setting: true here, and false when painting
    // is turned back on.
    EXPECT_TRUE(StdioSetPaint(false));
    StdioPrintf("hidden");
    // Validating discards the pending repaint of the hidden text, so the ink seen after
    // UpdateWindow shows that turning painting back on marks the window for repainting by itself.
    plat::ValidateRect(StdioGetHwnd(), nullptr);
    EXPECT_FALSE(StdioSetPaint(true));
    plat::UpdateWindow(StdioGetHwnd());
    EXPECT_GT(InkInRow(0), 0);
    StdioClose();
}

TEST(Stdio, BoxesAndFailures)
{
    auto& boxes = plat::GetScriptedMessageBoxes();
    EXPECT_EQ(StdioErrorBox("Bad thing"), 0);
    boxes.QueueAnswer(plat::MbResult::Cancel);
    // The queued Cancel answers this box, so the question reports false.
    EXPECT_FALSE(StdioAskBox(true, "Go on with %s?", "rafting"));
    EXPECT_EQ(boxes.Log().back().buttons, plat::MbButtons::OkCancel);
    EXPECT_TRUE(StdioAskBox(false, "%s", std::string(2000, 'q').c_str()));
    EXPECT_EQ(boxes.Log().back().buttons, plat::MbButtons::Ok);
    // Message text is cut to 511 characters.
    EXPECT_EQ(boxes.Log().back().text.size(), 511u);
    EXPECT_EQ(BoxTexts()[0], "ERROR: Bad thing");
    EXPECT_EQ(BoxTexts()[1], "Stdio Window: Go on with rafting?");

    // A buffer that cannot be had.
    struct Failing : CMemoryAllocator {
        void* Allocate(size_t) override { return nullptr; }
        void* Reallocate(void*, size_t) override { return nullptr; }
        void Free(void* block) override { std::free(block); }
    } failing;
    SetMemoryAllocator(&failing);
    boxes.Clear();
    // With every allocation failing, the console buffer cannot be had: opening fails, an error box
    // is shown and no window remains.
    EXPECT_FALSE(StdioOpen());
    SetMemoryAllocator(nullptr);
    EXPECT_EQ(BoxTexts().back(), "ERROR: Could not allocate/nconsole I/O buffer");
    EXPECT_EQ(StdioGetHwnd(), 0u);
    // Once the allocator is cleared, the next open succeeds.
    EXPECT_TRUE(StdioOpen());
    StdioClose();
}

} // namespace
