#pragma once
// The game program: qm3 [--headless] [--script FILE] [--seed N] [SAVED-GAME...].
//
// With a display the game opens its window through SDL on the real clock; with a script
// (FILE, or "-" for standard input) the desktop stays in memory on a fake clock, message boxes
// are printed on standard output as "msgbox" lines, and the script drives the program; see
// HeadlessScript.h. With neither (no display named, one that cannot be opened, or --headless
// without a script) it says so and ends. Exit status: 0 after quitting; 1 for a bad command
// line or script, with neither a display nor a script, when the game finds no data or language
// library, after a fatal report, or when its X display goes away (LostDisplay.h).
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

struct Qm3Options {
    bool headless = false;
    std::optional<std::string> script;
    std::optional<uint32_t> seed;
    std::vector<std::string> savedGames;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options of the arguments after the program's name; throws UsageError.
Qm3Options ParseQm3Options(const std::vector<std::string>& args);

// Runs the game; args[0] is the program's path.
int RunQm3(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
