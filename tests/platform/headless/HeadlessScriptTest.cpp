/*
 * Tests the line parser for headless scripts. Each line becomes one ScriptLine holding its kind,
 * its numbers x and y, and its text, key or answer. A bad line throws a ScriptError whose message
 * starts with the file name and line number. ParseScript reads a whole stream, skipping comments
 * and blank lines while keeping each line's number. MessageBoxLine writes a message box and the
 * answer it got as one escaped output line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessScript.h"
#include "platform/windows/WindowMessages.h"

namespace {

using Kind = ScriptLine::Kind;

std::string ErrorOf(const std::string& text)
{
    try {
        ParseScriptLine(text, "s.txt", 4);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(parsed)";
}

TEST(HeadlessScript, LinesParseIntoTheirSteps)
{
    struct Case {
        const char* text;
        Kind kind;
        int32_t x;
        int32_t y;
        std::string textValue;
    };
    // A bare "tick" counts 1, and a tab separates fields just as a space does. "type" drops only
    // the one blank after its word and keeps the rest, trailing blank included, and "screenshot"
    // keeps the spaces inside its file name. In the second "type" row, multi-byte input comes out
    // as single Windows-1252 bytes.
    for (const Case& c : std::vector<Case>{
             {"tick", Kind::Tick, 1, 0, ""},
             {"tick 25", Kind::Tick, 25, 0, ""},
             {"move 0 0", Kind::Move, 0, 0, ""},
             {"down 639 479", Kind::Down, 639, 479, ""},
             {"up 10\t20", Kind::Up, 10, 20, ""},
             {"click 5 6", Kind::Click, 5, 6, ""},
             {"press -420", Kind::Press, -420, 0, ""},
             {"command -26", Kind::Command, -26, 0, ""},
             {"seed 2147483647", Kind::Seed, 2147483647, 0, ""},
             {"type  two  blanks ", Kind::Type, 0, 0, " two  blanks "},
             {"type caf\xc3\xa9 \xe2\x80\x94", Kind::Type, 0, 0, "caf\xe9 \x97"},
             {"screenshot out dir/a b.png", Kind::Screenshot, 0, 0, "out dir/a b.png"},
             {"window 320 240", Kind::Window, 320, 240, ""},
             {"window 0 0", Kind::Window, 0, 0, ""},
             {"quit", Kind::Quit, 0, 0, ""},
         }) {
        // Only kind, x, y and text are compared, so the line number given here does not matter.
        const ScriptLine line = ParseScriptLine(c.text, "s.txt", 1);
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.x, c.x) << c.text;
        EXPECT_EQ(line.y, c.y) << c.text;
        EXPECT_EQ(line.text, c.textValue) << c.text;
    }
}

TEST(HeadlessScript, KeysAndAnswers)
{
    struct Case {
        const char* text;
        uint8_t key;
        uint8_t ch;
        bool shift, ctrl, alt;
    };
    // A letter gives its uppercase key code plus the typed character, and "?" gives only a
    // character with key code 0. Named keys give no character, except Space. Modifiers joined by
    // "+" set their flags, and with Ctrl+s the key still carries 's'.
    for (const Case& c : std::vector<Case>{
             {"key a", 'A', 'a', false, false, false},
             {"key 7", '7', '7', false, false, false},
             {"key ?", 0, '?', false, false, false},
             {"key Enter", plat::key::Enter, 0, false, false, false},
             {"key Space", plat::key::Space, ' ', false, false, false},
             {"key F12", plat::key::F12, 0, false, false, false},
             {"key Shift+Ctrl+Left", plat::key::Left, 0, true, true, false},
             {"key Alt+F4", plat::key::F4, 0, false, false, true},
             {"key Ctrl+s", 'S', 's', false, true, false},
         }) {
        const ScriptLine line = ParseScriptLine(c.text, "s.txt", 1);
        EXPECT_EQ(line.kind, Kind::Key) << c.text;
        EXPECT_EQ(line.key.key, c.key) << c.text;
        EXPECT_EQ(line.key.ch, c.ch) << c.text;
        EXPECT_EQ(line.key.shift, c.shift) << c.text;
        EXPECT_EQ(line.key.ctrl, c.ctrl) << c.text;
        EXPECT_EQ(line.key.alt, c.alt) << c.text;
    }
    // Answers are lowercase words that map onto MbResult values.
    EXPECT_EQ(ParseScriptLine("answer no", "s", 1).answer, plat::MbResult::No);
    EXPECT_EQ(ParseScriptLine("answer cancel", "s", 1).answer, plat::MbResult::Cancel);
}

TEST(HeadlessScript, BadLinesNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // "down 639 479" parses but "click 640 0" does not, so x must stay below 640. A missing value
    // is reported without a quoted token, while an extra token is reported as "unexpected". "seed
    // -1" fails although 2147483647 parses, and "window" takes two non-zero sides or 0 0.
    for (const Case& c : std::vector<Case>{
             {"jump 3", "s.txt:4: unknown command \"jump\""},
             {"tick -1", "s.txt:4: bad tick count \"-1\""},
             {"tick 2 3", "s.txt:4: unexpected \"3\""},
             {"click 640 0", "s.txt:4: bad x \"640\""},
             {"click 1", "s.txt:4: bad y"},
             {"move 1 2x", "s.txt:4: bad y \"2x\""},
             {"press", "s.txt:4: bad object id"},
             {"key", "s.txt:4: key needs a key"},
             {"key F13", "s.txt:4: bad key \"F13\""},
             {"key Shift+", "s.txt:4: bad key \"Shift+\""},
             {"key ab", "s.txt:4: bad key \"ab\""},
             {"type \xe4\xb8\xad", "s.txt:4: text that Windows-1252 cannot hold"},
             {"type bad\xff", "s.txt:4: text that Windows-1252 cannot hold"},
             {"answer maybe", "s.txt:4: bad answer \"maybe\" (ok, cancel, yes or no)"},
             {"answer abort", "s.txt:4: bad answer \"abort\" (ok, cancel, yes or no)"},
             {"seed", "s.txt:4: bad seed"},
             {"seed -1", "s.txt:4: bad seed \"-1\""},
             {"screenshot", "s.txt:4: screenshot needs a file"},
             {"window 320 0", "s.txt:4: window needs both sides, or 0 0"},
             {"window 4097 10", "s.txt:4: bad width \"4097\""},
             {"quit now", "s.txt:4: unexpected \"now\""},
         })
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(HeadlessScript, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers)
{
    std::istringstream in("# a comment\n\n   \ttick 2\r\n  # another\nquit\n");
    const std::vector<ScriptLine> lines = ParseScript(in, "s.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[0].x, 2);
    EXPECT_EQ(lines[1].line, 5);

    std::istringstream bad("tick\n\nwiggle\n");
    EXPECT_THROW(ParseScript(bad, "s.txt"), ScriptError);
}

TEST(HeadlessScript, MessageBoxLinesEscapeTheirTexts)
{
    // Quotes in the caption become \", a backslash is doubled, and CR, LF and tab become \r, \n
    // and \t. Any other control byte, and any byte from 0x7F up, becomes \x with two uppercase hex
    // digits. The answer ends the line as a lowercase word.
    plat::MessageBoxRequest box;
    box.caption = "Say \"hi\"";
    box.text = "a\\b\r\nc\td\x01\x7f\xe9";
    EXPECT_EQ(MessageBoxLine(box, plat::MbResult::Retry),
              "msgbox \"Say \\\"hi\\\"\" \"a\\\\b\\r\\nc\\td\\x01\\x7F\\xE9\" retry");
}

} // namespace
