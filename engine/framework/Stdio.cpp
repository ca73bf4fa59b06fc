/*
 * A console window that stands in for standard input and output. Text from the printf, putchar and
 * puts family goes into a line buffer that is painted in a fixed-pitch font, with scroll bars over
 * the whole buffer. Typed characters are pushed into a type-ahead ring by the Char handler and
 * taken out by StdioGetchar and StdioGets, which pump window messages while they wait. All state
 * sits in one Console record beside the two buffers, and window messages are dispatched through a
 * table of handlers indexed by message number that callers may replace. Nothing is written or read
 * until StdioOpen succeeds; destroying the window frees the buffers and, unless turned off, ends
 * the program.
 */
#include "engine/framework/Stdio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/framework/StdioBuffer.h"
#include "platform/Platform.h"
#include "platform/drawing/DrawContext.h"
#include "platform/drawing/Font.h"
#include "platform/drawing/Region.h"
#include "platform/system/Clock.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/Metrics.h"

namespace {

// Only message numbers below this have a table entry; ConsoleProc sends every other one to the
// default window procedure.
constexpr uint32_t kHandlerCount = 1024;
constexpr size_t kTitleSize = 128;
constexpr size_t kPrintfSize = 1024;
constexpr size_t kAskSize = 512;
constexpr int32_t kLastFirstColumn = CStdioBuffer::kMaxColumns - 1;
constexpr const char* kClassName = "winio_class";
constexpr int32_t kCtrlZ = 26;

// One entry of a scroll table: move by a delta, go to the thumb's position, or nothing.
struct ScrollEntry {
    // Delta adds the delta to the first shown column or line, Thumb takes the position carried in
    // the request, and None ignores the request.
    enum Kind { Delta, Thumb, None } kind = None;
    int32_t delta = 0;
};
// Indexed by the request code in the low word of wParam; codes of 9 or more are ignored.
constexpr size_t kScrollCodes = 9; // line up/down, page up/down, thumb position/track, top, bottom, end

struct Console {
    bool open = false;
    plat::WindowHandle window = 0;
    bool hasCaret = false;
    int32_t firstLine = 0; // first line shown, and its offset in the buffer
    int32_t firstLineOffset = 1;
    int32_t firstColumn = 0;
    int32_t cellWidth = 8;
    int32_t cellHeight = 16;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    // StdioSetFont accepts only 16, 11 and 10; ConsoleFont maps 11 and 10 to their stock fonts and
    // anything else to the system fixed font.
    int32_t fontId = 16;
    bool paint = true;
    bool echo = true;
    bool exitOnClose = true;
    StdioCloseCallback onClose = nullptr;
    // Used both as the window caption and as the caption of StdioAskBox; StdioSetTitle keeps at
    // most 127 characters.
    char title[kTitleSize] = "Stdio Window";
    StdioHandler handlers[kHandlerCount] = {};
    ScrollEntry hscroll[kScrollCodes];
    ScrollEntry vscroll[kScrollCodes];
};

// The buffers live apart from the rest of the state, which a reset simply replaces.
Console g;
CStdioBuffer g_buffer;
CStdioTypeAhead g_ring;
bool g_classRegistered = false;
// When set, EndProgram calls this instead of std::exit.
std::function<void(int)> g_exitHook;

void EndProgram(int code)
{
    if (g_exitHook)
        g_exitHook(code);
    else
        std::exit(code);
}

plat::FontHandle ConsoleFont()
{
    switch (g.fontId) {
    case 11: return plat::GetStockFont(plat::StockFont::AnsiFixed);
    case 10: return plat::GetStockFont(plat::StockFont::OemFixed);
    default: return plat::GetStockFont(plat::StockFont::SystemFixed);
    }
}

// ---- Scroll state ----------------------------------------------------------------------------

void InitScrollTables()
{
    using E = ScrollEntry;
    // Line requests move by one column. The page entries are filled by RefreshPageEntries, and top
    // and bottom move by the full column count, which the clamp in ApplyScroll turns into the
    // first or the last column.
    const E h[kScrollCodes] = {{E::Delta, -1},
                               {E::Delta, 1},
                               {E::Delta, 0},
                               {E::Delta, 0},
                               {E::Thumb, 0},
                               {E::Thumb, 0},
                               {E::Delta, -CStdioBuffer::kMaxColumns},
                               {E::Delta, CStdioBuffer::kMaxColumns},
                               {E::None, 0}};
    // The page and end entries start at zero and are filled later by RefreshPageEntries and
    // RefreshEndEntries.
    const E v[kScrollCodes] = {{E::Delta, -1}, {E::Delta, 1}, {E::Delta, 0}, {E::Delta, 0}, {E::Thumb, 0},
                               {E::Thumb, 0},  {E::Delta, 0}, {E::Delta, 0}, {E::None, 0}};
    std::copy(std::begin(h), std::end(h), g.hscroll);
    std::copy(std::begin(v), std::end(v), g.vscroll);
}

// The page entries follow the window's size.
void RefreshPageEntries()
{
    // A horizontal page is half the window's width; a vertical page keeps one line in view, so 25
    // rows move by 24 lines.
    g.hscroll[plat::scroll::PageUp].delta = -(g.columns / 2);
    g.hscroll[plat::scroll::PageDown].delta = g.columns / 2;
    g.vscroll[plat::scroll::PageUp].delta = 1 - g.rows;
    g.vscroll[plat::scroll::PageDown].delta = g.rows - 1;
}

// Top and bottom reach the first and the last line.
void RefreshEndEntries()
{
    g.vscroll[plat::scroll::Top].delta = -g_buffer.GetLines();
    g.vscroll[plat::scroll::Bottom].delta = g_buffer.GetLines();
}

void SetFirstLine(int32_t line)
{
    g.firstLine = line;
    // The offset is cached so that painting can start at the first shown line without walking the
    // buffer from its beginning.
    g.firstLineOffset = g_buffer.LineOffset(line);
}

void MeasureCell()
{
    const auto font = ConsoleFont();
    if (!font)
        return; // keep the last cell: nothing can be drawn without a font anyway
    const auto& metrics = font->Metrics();
    // At least 1, so the divisions in ComputeWindowSize never divide by zero.
    g.cellWidth = std::max(1, metrics.averageCharWidth);
    g.cellHeight = std::max(1, metrics.height + metrics.externalLeading);
}

void ComputeWindowSize()
{
    const int32_t bar = plat::GetMetrics().scrollBarSize;
    // The scroll bar's size is taken from both dimensions: a client 660 wide with a 20-pixel bar
    // and 8-pixel cells gives 80 columns; a client smaller than the bar gives 0.
    g.columns = std::max(0, (g.clientWidth - bar) / g.cellWidth);
    g.rows = std::max(0, (g.clientHeight - bar) / g.cellHeight);
    RefreshPageEntries();
}

void SetScrollBars()
{
    plat::SetScrollRange(g.window, plat::scroll::Horizontal, 1, CStdioBuffer::kMaxColumns);
    plat::SetScrollRange(g.window, plat::scroll::Vertical, 1, g_buffer.GetLines() + 1);
    plat::SetScrollPos(g.window, plat::scroll::Horizontal, g.firstColumn + 1);
    plat::SetScrollPos(g.window, plat::scroll::Vertical, g.firstLine + 1);
}

// Where the next character goes, in client pixels; false when it lies outside the window.
bool WritePoint(plat::Point& at)
{
    // The write position is the buffer's current column on its last line, which has index
    // GetLines.
    const int32_t column = g_buffer.GetColumn() - g.firstColumn;
    const int32_t line = g_buffer.GetLines() - g.firstLine;
    if (column < 0 || column >= g.columns || line < 0 || line >= g.rows)
        return false;
    at = {column * g.cellWidth, line * g.cellHeight};
    return true;
}

void PlaceCaret()
{
    plat::Point at;
    if (g.hasCaret && WritePoint(at))
        plat::SetCaretPos(at);
}

// Applies a scroll request to a first position; answers the new one.
int32_t ApplyScroll(const ScrollEntry& entry, uintptr_t wParam, int32_t first, int32_t last)
{
    int32_t wanted = first;
    if (entry.kind == ScrollEntry::Delta)
        wanted = first + entry.delta;
    else if (entry.kind == ScrollEntry::Thumb)
        wanted = static_cast<int16_t>(plat::HighWord(wParam)) - 1;
    // A request past either end stops there: line down on the last first line leaves it unchanged,
    // and the caller then does nothing.
    return std::clamp(wanted, 0, last);
}

intptr_t OnHScroll(plat::WindowHandle window, uint32_t, uintptr_t wParam, intptr_t)
{
    const auto code = plat::LowWord(wParam);
    if (code >= kScrollCodes || g.hscroll[code].kind == ScrollEntry::None)
        return 0;
    const int32_t first = ApplyScroll(g.hscroll[code], wParam, g.firstColumn, kLastFirstColumn);
    if (first != g.firstColumn) {
        // The shown pixels are moved by the difference so only the uncovered strip is repainted:
        // going from column 5 to 7 with 8-pixel cells scrolls by -16.
        plat::ScrollClient(window, (g.firstColumn - first) * g.cellWidth, 0);
        g.firstColumn = first;
        plat::SetScrollPos(window, plat::scroll::Horizontal, first + 1);
        plat::UpdateWindow(window);
    }
    return 0;
}

intptr_t OnVScroll(plat::WindowHandle window, uint32_t, uintptr_t wParam, intptr_t)
{
    const auto code = plat::LowWord(wParam);
    if (code >= kScrollCodes || g.vscroll[code].kind == ScrollEntry::None)
        return 0;
    // The last first line is GetLines, so the last line can be scrolled up to the top of the
    // window.
    const int32_t first = ApplyScroll(g.vscroll[code], wParam, g.firstLine, g_buffer.GetLines());
    if (first != g.firstLine) {
        plat::ScrollClient(window, 0, (g.firstLine - first) * g.cellHeight);
        SetFirstLine(first);
        plat::SetScrollPos(window, plat::scroll::Vertical, first + 1);
        plat::UpdateWindow(window);
    }
    return 0;
}

// ---- Window messages -------------------------------------------------------------------------

intptr_t OnPaint(plat::WindowHandle window, uint32_t, uintptr_t, intptr_t)
{
    auto paint = plat::BeginPaint(window);
    if (paint.target.surface) {
        plat::DrawContext dc(*paint.target.surface);
        dc.SetViewportOrigin(paint.target.origin);
        const plat::Region clip(paint.target.client.Offset(paint.target.origin.x, paint.target.origin.y));
        dc.SetClipRegion(&clip);
        dc.SelectFont(ConsoleFont());
        dc.SetBkMode(plat::BkMode::Transparent);
        int32_t offset = g.firstLineOffset;
        // Walks the lines from the cached offset, stops at the first one below the area to paint,
        // and advances the offset even for lines skipped above it.
        for (int32_t line = g.firstLine; line <= g_buffer.GetLines(); ++line) {
            const int32_t top = (line - g.firstLine) * g.cellHeight;
            if (top >= paint.paintRect.bottom)
                break;
            if (top + g.cellHeight > paint.paintRect.top) {
                const auto text = g_buffer.LineAt(offset);
                // From the first shown column, columns + 1 characters are drawn so that a partly
                // visible last cell shows too; a line no longer than the first column draws
                // nothing.
                if (static_cast<int32_t>(text.size()) > g.firstColumn)
                    dc.TextOut({0, top}, text.substr(static_cast<size_t>(g.firstColumn),
                                                     static_cast<size_t>(g.columns + 1)));
            }
            offset = g_buffer.NextLineOffset(offset);
        }
    }
    plat::EndPaint(window, paint);
    PlaceCaret();
    return 0;
}

intptr_t OnSize(plat::WindowHandle window, uint32_t, uintptr_t, intptr_t lParam)
{
    g.window = window;
    // lParam carries the new client size, width in the low word and height in the high word; the
    // window handle is recorded here as well.
    g.clientWidth = plat::LowWord(static_cast<uintptr_t>(lParam));
    g.clientHeight = plat::HighWord(static_cast<uintptr_t>(lParam));
    ComputeWindowSize();
    SetScrollBars();
    return 0;
}

intptr_t OnDestroy(plat::WindowHandle, uint32_t, uintptr_t, intptr_t)
{
    // The callback runs while the buffers still exist; only then are they freed and the console
    // marked closed.
    if (g.onClose)
        g.onClose();
    g_buffer.Free();
    g_ring.Free();
    g.open = false;
    g.window = 0;
    if (g.exitOnClose)
        EndProgram(0);
    return 0;
}

intptr_t OnChar(plat::WindowHandle, uint32_t, uintptr_t wParam, intptr_t)
{
    // Push fails only when the ring is full.
    if (!g_ring.Push(static_cast<uint8_t>(wParam)))
        plat::Beep(); // the ring is full: the key is dropped
    return 0;
}

intptr_t OnSetFocus(plat::WindowHandle window, uint32_t, uintptr_t, intptr_t)
{
    // The caret is 2 pixels wide and one cell tall, and is shown only when the write position is
    // in view.
    g.hasCaret = plat::CreateCaret(window, 2, g.cellHeight);
    plat::Point at;
    if (WritePoint(at)) {
        plat::SetCaretPos(at);
        plat::ShowCaret(window);
    }
    return 0;
}

intptr_t OnKillFocus(plat::WindowHandle window, uint32_t, uintptr_t, intptr_t)
{
    plat::HideCaret(window);
    plat::DestroyCaret();
    g.hasCaret = false;
    return 0;
}

// The cursor keys scroll: the horizontal request first, then the vertical one.
intptr_t OnKeyDown(plat::WindowHandle window, uint32_t, uintptr_t wParam, intptr_t)
{
    // Marks an axis that a key does not scroll.
    constexpr uint32_t kNone = 0xFFFF;
    struct KeyScroll {
        uint8_t key;
        uint32_t h;
        uint32_t v;
    };
    using namespace plat::scroll;
    // Home sends Top on both axes; End goes to the first column and the last line.
    static const KeyScroll kKeys[] = {
        {plat::key::PageUp, kNone, PageUp},  {plat::key::PageDown, kNone, PageDown},
        {plat::key::End, Top, Bottom},       {plat::key::Home, Top, Top},
        {plat::key::Left, LineUp, kNone},    {plat::key::Up, kNone, LineUp},
        {plat::key::Right, LineDown, kNone}, {plat::key::Down, kNone, LineDown},
    };
    for (const auto& k : kKeys) {
        if (k.key != wParam)
            continue;
        if (k.h != kNone)
            plat::SendWindowMessage(window, plat::msg::HScroll, k.h);
        if (k.v != kNone)
            plat::SendWindowMessage(window, plat::msg::VScroll, k.v);
    }
    return 0;
}

intptr_t ConsoleProc(plat::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // A message past the table or with an empty entry goes to the default window procedure.
    if (message < kHandlerCount && g.handlers[message])
        return g.handlers[message](window, message, wParam, lParam);
    return plat::DefaultWindowProc(window, message, wParam, lParam);
}

void InstallHandlers()
{
    // Every entry starts as the default procedure, so a replaced entry can be handed back by
    // StdioSetHandler.
    std::fill(std::begin(g.handlers), std::end(g.handlers), &plat::DefaultWindowProc);
    g.handlers[plat::msg::Paint] = OnPaint;
    g.handlers[plat::msg::Size] = OnSize;
    g.handlers[plat::msg::Destroy] = OnDestroy;
    g.handlers[plat::msg::Char] = OnChar;
    g.handlers[plat::msg::HScroll] = OnHScroll;
    g.handlers[plat::msg::VScroll] = OnVScroll;
    g.handlers[plat::msg::SetFocus] = OnSetFocus;
    g.handlers[plat::msg::KillFocus] = OnKillFocus;
    g.handlers[plat::msg::KeyDown] = OnKeyDown;
}

bool RegisterClass()
{
    // The class is registered once; ResetStdio clears the flag.
    if (g_classRegistered)
        return true;
    plat::WindowClass cls;
    cls.name = kClassName;
    cls.proc = ConsoleProc;
    cls.cursor = plat::GetStandardCursor(plat::StandardCursor::Arrow);
    cls.background = plat::Rgb{255, 255, 255};
    g_classRegistered = plat::RegisterWindowClass(cls);
    return g_classRegistered;
}

plat::WindowHandle CreateConsoleWindow()
{
    const auto metrics = plat::GetMetrics();
    plat::WindowParams request;
    request.className = kClassName;
    request.title = g.title;
    request.style = plat::style::Caption | plat::style::SysMenu | plat::style::ThickFrame |
                    plat::style::MinimizeBox | plat::style::MaximizeBox | plat::style::HScroll |
                    plat::style::VScroll;
    // The window covers three quarters of the screen, an eighth in from the top and left: a
    // 1024x768 screen gives 768x576 at (128, 96).
    request.rect = plat::Rect::FromSize(metrics.screenWidth / 8, metrics.screenHeight / 8,
                                        metrics.screenWidth * 3 / 4, metrics.screenHeight * 3 / 4);
    return plat::CreateWindow(request);
}

// ---- Writing ---------------------------------------------------------------------------------

void Invalidate(const plat::Rect* rect)
{
    // Without a window (before creation or after destruction) nothing is invalidated.
    if (g.window)
        plat::InvalidateRect(g.window, rect, true);
}

// Scrolls so that the write position shows; answers whether anything moved.
bool BringWritePositionIntoView()
{
    bool moved = false;
    const int32_t lines = g_buffer.GetLines();
    if (lines >= g.firstLine + g.rows || lines < g.firstLine) {
        SetFirstLine(std::max(0, lines - (g.rows + 1) / 2));
        moved = true;
    }
    const int32_t column = g_buffer.GetColumn();
    if (column < g.firstColumn || column >= g.firstColumn + g.columns) {
        // The same horizontally, kept within the valid first columns.
        g.firstColumn = std::clamp(column - (g.columns + 1) / 2, 0, kLastFirstColumn);
        moved = true;
    }
    return moved;
}

void Write(std::string_view text)
{
    if (!g.open)
        return;
    const int32_t linesBefore = g_buffer.GetLines();
    const auto result = g_buffer.Write(text);
    for (int32_t i = 0; i < result.bells; ++i)
        plat::Beep();
    // When the buffer drops lines at its front, the first shown line moves up by as many, and its
    // cached offset is recomputed.
    if (result.trimmed)
        SetFirstLine(std::max(0, g.firstLine - result.droppedLines));
    // The vertical range changes only when the line count did or lines were dropped.
    if (g_buffer.GetLines() != linesBefore || result.trimmed)
        plat::SetScrollRange(g.window, plat::scroll::Vertical, 1, g_buffer.GetLines() + 1);
    // With painting off the state and the range still follow the text, but nothing is scrolled
    // into view or repainted.
    if (!g.paint)
        return;
    if (BringWritePositionIntoView() || result.trimmed) {
        Invalidate(nullptr);
    } else {
        const plat::Rect band{0, (result.firstLine - g.firstLine) * g.cellHeight, g.clientWidth,
                              (g_buffer.GetLines() - g.firstLine + 1) * g.cellHeight};
        Invalidate(&band);
    }
    RefreshEndEntries();
    plat::SetScrollPos(g.window, plat::scroll::Horizontal, g.firstColumn + 1);
    plat::SetScrollPos(g.window, plat::scroll::Vertical, g.firstLine + 1);
    // Pumping after each write lets the window paint and take keys while the program writes.
    StdioYield();
}

void FreeBuffers()
{
    g_buffer.Free();
    g_ring.Free();
}

} // namespace

// ---- Opening and closing -----------------------------------------------------------------------

bool StdioOpen(plat::ShowCommand show, int32_t bufferSize)
{
    if (g.open)
        return false;
    // Each failure frees what was allocated before it, so a later StdioOpen starts afresh.
    if (!g_buffer.Allocate(bufferSize)) {
        StdioErrorBox("Could not allocate/nconsole I/O buffer");
        return false;
    }
    if (!g_ring.Allocate()) {
        FreeBuffers();
        StdioErrorBox("Could not allocate/type ahead buffer");
        return false;
    }
    SetFirstLine(0);
    g.firstColumn = 0;
    InstallHandlers();
    InitScrollTables();
    MeasureCell();
    if (!RegisterClass()) {
        FreeBuffers();
        StdioErrorBox("Could not create class");
        return false;
    }
    g.open = true; // the window's first messages already write to the console's state
    g.window = CreateConsoleWindow();
    if (!g.window) {
        g.open = false;
        FreeBuffers();
        StdioErrorBox("Could not create window");
        return false;
    }
    plat::ShowWindow(g.window, show);
    plat::UpdateWindow(g.window);
    StdioYield();
    return true;
}

void StdioFinish()
{
    if (!g.open)
        return;
    // Without a display no close can come, so the console is closed at once instead of waited on.
    if (plat::GetBackend() == plat::Backend::Null) {
        StdioClose();
        return;
    }
    // Waits until the window is closed; OnDestroy clears g.open.
    g.exitOnClose = false; // the program is ending already
    while (g.open) {
        plat::WaitWindowMessage(plat::GetClock().NowMs() + 1000);
        StdioYield();
    }
}

void StdioClose()
{
    if (!g.open)
        return;
    // exitOnClose is off during DestroyWindow so that OnDestroy does not end the program, then it
    // is restored.
    const bool exitOnClose = g.exitOnClose;
    g.exitOnClose = false;
    plat::DestroyWindow(g.window);
    g.exitOnClose = exitOnClose;
}

// ---- Output --------------------------------------------------------------------------------------

int32_t StdioVPrintf(const char* format, va_list args)
{
    if (!g.open || !format)
        return 0;
    char text[kPrintfSize];
    // vsnprintf answers the length of the whole text; the count is capped to what fitted, so
    // longer output is cut to 1023 characters and that count is returned.
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n <= 0)
        return 0;
    const auto count = std::min(static_cast<size_t>(n), sizeof text - 1);
    Write(std::string_view(text, count));
    return static_cast<int32_t>(count);
}

int32_t StdioPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t count = StdioVPrintf(format, args);
    va_end(args);
    return count;
}

int32_t StdioPutchar(int32_t c)
{
    if (!g.open)
        return 0;
    const char byte = static_cast<char>(c);
    // Only the low byte is written; c is returned as given.
    Write(std::string_view(&byte, 1));
    return c;
}

int32_t StdioPuts(const char* text)
{
    if (text)
        Write(text);
    // The newline is written even without text.
    Write("\n");
    return 0;
}

// ---- Input -----------------------------------------------------------------------------------------

int32_t StdioGetchar()
{
    if (!g.open)
        return 0;
    uint8_t key = 0;
    // Waits by pumping messages and answers -1 when the window closes meanwhile.
    while (!g_ring.Pop(key)) {
        StdioYield();
        if (!g.open)
            return -1;
        // A key pushed while pumping is taken on the next pass without waiting.
        if (!g_ring.IsEmpty())
            continue;
        // Without a display no key can come any more: that is the end of the input.
        if (plat::GetBackend() == plat::Backend::Null)
            return -1;
        plat::WaitWindowMessage(plat::GetClock().NowMs() + 100);
    }
    int32_t c = key;
    // Ctrl+Z reads as end of input and Enter as a newline; the echo writes the converted
    // character.
    if (c == kCtrlZ)
        return -1;
    if (c == '\r')
        c = '\n';
    if (g.echo)
        StdioPutchar(c);
    return c;
}

char* StdioGets(char* buffer, int32_t size)
{
    if (!g.open || !buffer || size <= 0)
        return nullptr;
    int32_t pos = 0;
    for (;;) {
        const int32_t c = StdioGetchar();
        if (c < 0 || !g.open)
            return nullptr;
        if (c == '\n') {
            buffer[pos] = '\0';
            return buffer;
        }
        // Backspace drops the last stored character (none at the start) and Escape (27) drops the
        // whole line; only the stored text changes here.
        if (c == '\b') {
            pos = std::max(0, pos - 1);
        } else if (c == 27) {
            pos = 0;
        } else if (pos < size - 1) {
            // One byte is kept for the terminating zero.
            buffer[pos++] = static_cast<char>(c);
        } else {
            // The buffer is full: the key is dropped, and so is its echo.
            plat::Beep();
            if (g.echo)
                Write("\b");
        }
    }
}

bool StdioKbhit() { return g.open && !g_ring.IsEmpty(); }

int32_t StdioYield()
{
    if (!g.open)
        return 0;
    plat::PlatMessage message;
    // Drains every pending message without waiting for more.
    while (plat::PeekWindowMessage(message))
        plat::DispatchWindowMessage(message);
    return 1;
}

// ---- Settings ----------------------------------------------------------------------------------------

bool StdioSetFont(int32_t id)
{
    if (id != 16 && id != 11 && id != 10)
        return false;
    g.fontId = id;
    if (g.open) {
        MeasureCell();
        // A new cell size changes the columns, the rows and the page entries.
        ComputeWindowSize();
        if (g.paint)
            Invalidate(nullptr);
    }
    return true;
}

void StdioSetTitle(const char* text)
{
    std::snprintf(g.title, sizeof g.title, "%s", text ? text : "");
    if (g.open)
        plat::SetTitle(g.window, g.title);
}

bool StdioSetPaint(bool on)
{
    if (!g.open)
        return false;
    const bool previous = g.paint;
    g.paint = on;
    // Writes made with painting off invalidated nothing, so the whole window is repainted.
    if (on)
        Invalidate(nullptr);
    return previous;
}

bool StdioSetEcho(bool on)
{
    const bool previous = g.echo;
    g.echo = on;
    return previous;
}

void StdioOnClose(StdioCloseCallback callback) { g.onClose = callback; }
plat::WindowHandle StdioGetHwnd() { return g.window; }

StdioHandler StdioSetHandler(uint32_t message, StdioHandler handler)
{
    if (message >= kHandlerCount)
        return nullptr;
    // The previous handler is returned so a caller can chain to it; an empty entry and a null new
    // handler both mean the default procedure.
    StdioHandler previous = g.handlers[message] ? g.handlers[message] : &plat::DefaultWindowProc;
    g.handlers[message] = handler ? handler : &plat::DefaultWindowProc;
    return previous;
}

StdioHandler StdioGetHandler(uint32_t message)
{
    if (message >= kHandlerCount)
        return nullptr;
    return g.handlers[message] ? g.handlers[message] : &plat::DefaultWindowProc;
}

void StdioClear()
{
    // The buffer is cleared even when the console is closed; the scroll range shrinks to one
    // position.
    g_buffer.Clear();
    SetFirstLine(0);
    g.firstColumn = 0;
    if (g.open) {
        plat::SetScrollRange(g.window, plat::scroll::Vertical, 1, 1);
        Invalidate(nullptr);
    }
}

// ---- Boxes ----------------------------------------------------------------------------------------

int32_t StdioErrorBox(const char* text)
{
    plat::MessageBoxRequest request;
    request.text = text ? text : "";
    request.caption = "ERROR";
    request.buttons = plat::MbButtons::Ok;
    plat::GetMessageBoxService().Show(request);
    return 0;
}

bool StdioAskBox(bool cancel, const char* format, ...)
{
    char text[kAskSize] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    plat::MessageBoxRequest request;
    request.text = text;
    request.caption = g.title;
    request.buttons = cancel ? plat::MbButtons::OkCancel : plat::MbButtons::Ok;
    // True only for OK; with no cancel button OK is the only choice.
    return plat::GetMessageBoxService().Show(request) == plat::MbResult::Ok;
}

// ---- Tests ----------------------------------------------------------------------------------------

void SetStdioExitHook(std::function<void(int)> hook) { g_exitHook = std::move(hook); }

void ResetStdio()
{
    FreeBuffers();
    // The record is replaced with its defaults; the buffers are not part of it and are freed
    // above.
    g = Console{};
    g_classRegistered = false;
    g_exitHook = {};
}
