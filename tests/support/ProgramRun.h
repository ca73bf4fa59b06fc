#pragma once
// Runs one of the built programs as a person's session would, headless: its settings and saved
// games in the test's folder ($XDG_CONFIG_HOME, $XDG_DATA_HOME), no display (neither DISPLAY nor
// WAYLAND_DISPLAY, nor SDL's variables), standard input from /dev/null, and its output and exit
// status collected.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qmtest {

struct ProgramRun {
    int status = -1; // the exit status; -1 when it did not start or did not exit
    std::string out;
    std::string err;
    bool killed = false; // it ran past its time and was killed
};

// How long a program may run before it is killed, and how long it may go on once its script has
// written its last file (a program whose script has ended quits at once; one that does not hangs).
struct RunLimit {
    int ms = 60000;
    std::filesystem::path endMarker; // none when empty
    int afterEndMs = 5000;
};

// The settings folder the programs are given: "config" in the test's folder.
std::filesystem::path ProgramConfigHome();

// Starts the program with the arguments and the environment additions, its output going to
// NAME.out and NAME.err in the test's folder, and answers its process id (0 when it did not
// start); FinishProgram waits for it (within the limit, by default a minute, then kills it) and
// collects the output.
pid_t StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv, const std::string& name);
ProgramRun FinishProgram(pid_t pid, const std::string& name, const RunLimit& limit = {});

// Runs the program with the arguments and the environment additions; with killAfterMs the
// program is asked to end (as the session ends) once it has run that long after it made its
// settings. A program that does not end within a minute is killed.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv = {}, int killAfterMs = 0);

// Writes a script into the test's folder and answers its path.
std::filesystem::path WriteScript(const std::string& text, const std::string& name = "script.txt");

// The golden script of tests/game/program/golden up to and including its first line `last`,
// the pictures it takes written to the test's folder; empty when it has no such line.
std::string GoldenScriptTo(const std::string& script, const std::string& last);

// Runs the program with the arguments and "--script" on a golden script of
// tests/game/program/golden (the one that remakes its pictures), its screenshots written to the
// test's folder instead; then expects each picture named to equal its golden
// (qmtest::ExpectGoldenPicture).
ProgramRun RunGoldenScript(const std::filesystem::path& program, const std::string& script,
                           const std::vector<std::string>& args, const std::vector<std::string>& pictures);

// The environment addition that has LeakSanitizer pass over the leaks of the system libraries
// SDL loads (the D-Bus client: tests/game/program/sdl-leaks.supp), silently.
std::string SdlLeakSuppressions();
// The environment additions of a run on SDL's dummy video and audio drivers, a window-less
// display that the program runs on until it is ended.
std::vector<std::string> SdlDummyDrivers();

// Expects the program (whose messages start with `name`) run with neither a display nor a script
// to say why in one line and end with status 1, at once: with no display named, with an X display
// that cannot be opened (SDL_VIDEODRIVER unset, and set but empty), and with --headless.
void ExpectEndWithoutDisplayOrScript(const std::filesystem::path& program, const std::string& name);

} // namespace qmtest
