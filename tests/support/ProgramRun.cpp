#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

extern char** environ;

namespace fs = std::filesystem;

namespace qmtest {
namespace {

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the environment entry NAME=VALUE is one of the variable `name`.
bool IsEntryOf(const std::string& entry, std::string_view name)
{
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
           entry[name.size()] == '=';
}

// Whether one of the entries (NAME=VALUE) sets the variable that `entry` is of.
bool NamesVariableOf(const std::vector<std::string>& entries, const std::string& entry)
{
    return std::any_of(entries.begin(), entries.end(), [&entry](const std::string& e) {
        return IsEntryOf(entry, std::string_view(e).substr(0, e.find('=')));
    });
}

// The environment with no display, and the additions: the settings and the saved games in the
// test's folder unless the test names folders of its own, then the test's. An addition replaces
// an inherited variable of its name, as the first of two is the one read (a second PATH or
// XDG_DATA_HOME would go unread).
std::vector<std::string> Environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> additions;
    for (std::string own : {"XDG_CONFIG_HOME=" + ProgramConfigHome().string(),
                            "XDG_DATA_HOME=" + (TempDir() / "share").string()})
        if (!NamesVariableOf(extra, own))
            additions.push_back(std::move(own));
    additions.insert(additions.end(), extra.begin(), extra.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool display =
            IsEntryOf(entry, "DISPLAY") || IsEntryOf(entry, "WAYLAND_DISPLAY") || entry.rfind("SDL_", 0) == 0;
        if (!display && !NamesVariableOf(additions, entry))
            env.push_back(entry);
    }
    env.insert(env.end(), additions.begin(), additions.end());
    return env;
}

fs::path OutFile(const std::string& name) { return TempDir() / (name + ".out"); }
fs::path ErrFile(const std::string& name) { return TempDir() / (name + ".err"); }

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

fs::path ProgramConfigHome() { return TempDir() / "config"; }

pid_t StartProgram(const fs::path& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv, const std::string& name)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, OutFile(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, ErrFile(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<std::string> envStrings = Environment(extraEnv);
    std::vector<char*> envp = Pointers(envStrings);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : 0;
}

ProgramRun FinishProgram(pid_t pid, const std::string& name, const RunLimit& limit)
{
    ProgramRun run;
    if (pid <= 0)
        return run;
    int status = 0;
    int endedAt = -1; // when the end marker was first seen
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
        if (endedAt < 0 && !limit.endMarker.empty() && fs::exists(limit.endMarker))
            endedAt = waited;
        if (waited >= limit.ms || (endedAt >= 0 && waited - endedAt >= limit.afterEndMs)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.killed = true;
            break;
        }
        usleep(10000);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(OutFile(name));
    run.err = Slurp(ErrFile(name));
    return run;
}

ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv, int killAfterMs)
{
    const pid_t pid = StartProgram(program, args, extraEnv, "run");
    if (pid > 0 && killAfterMs > 0) {
        // The program has made its settings once it runs (its display is up by then).
        const fs::path settings = ProgramConfigHome() / "kvl" / "user.settings";
        for (int waited = 0; !fs::exists(settings) && waited < 30000; waited += 10)
            usleep(10000);
        usleep(static_cast<useconds_t>(killAfterMs) * 1000);
        kill(pid, SIGTERM);
    }
    return FinishProgram(pid, "run");
}

fs::path WriteScript(const std::string& text, const std::string& name)
{
    const fs::path path = TempDir() / name;
    std::ofstream(path) << text;
    return path;
}

namespace {

const std::string kGoldenScripts = "tests/game/program/golden/";

// The golden script's text, the pictures it takes written to the test's folder.
std::string GoldenScriptText(const std::string& script)
{
    std::string text = ReadWholeFile(SourceDir() / kGoldenScripts / script);
    for (size_t at = text.find(kGoldenScripts); at != std::string::npos; at = text.find(kGoldenScripts, at))
        text.replace(at, kGoldenScripts.size(), TempDir().string() + "/");
    return text;
}

} // namespace

std::string GoldenScriptTo(const std::string& script, const std::string& last)
{
    const std::string text = GoldenScriptText(script);
    const size_t at = text.find("\n" + last + "\n");
    return at == std::string::npos ? "" : text.substr(0, at + last.size() + 2);
}

ProgramRun RunGoldenScript(const fs::path& program, const std::string& script,
                           const std::vector<std::string>& args, const std::vector<std::string>& pictures)
{
    const fs::path golden = SourceDir() / kGoldenScripts;
    const std::string text = GoldenScriptText(script);
    std::vector<std::string> all = args;
    all.push_back("--script");
    all.push_back(WriteScript(text).string());
    ProgramRun run = RunProgram(program, all);
    for (const std::string& picture : pictures)
        ExpectGoldenPicture(TempDir() / picture, golden / picture);
    return run;
}

std::string SdlLeakSuppressions()
{
    return "LSAN_OPTIONS=print_suppressions=0:suppressions=" +
           (SourceDir() / "tests" / "game" / "program" / "sdl-leaks.supp").string();
}

std::vector<std::string> SdlDummyDrivers()
{
    return {"DISPLAY=:qm-test", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", SdlLeakSuppressions()};
}

void ExpectEndWithoutDisplayOrScript(const fs::path& program, const std::string& name)
{
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string why;
    } cases[] = {
        {{}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        // SDL's x11 driver finds no server there: its offscreen driver must not stand in.
        {{}, {"DISPLAY=:qm-none"}, "the X display \":qm-none\" cannot be opened: x11 not available"},
        // Set but empty, as `export SDL_VIDEODRIVER=` leaves it: SDL reads it before its hints.
        {{},
         {"DISPLAY=:qm-none", "SDL_VIDEODRIVER="},
         "the X display \":qm-none\" cannot be opened: x11 not available"},
        {{"--headless"}, {"DISPLAY=:qm-none"}, "--headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One that runs on unseen is ended after 20 s. SDL's failed start leaves the D-Bus
        // client's memory, as SDL's runs do.
        std::vector<std::string> env = c.env;
        env.push_back(SdlLeakSuppressions());
        const ProgramRun run =
            FinishProgram(StartProgram(program, c.args, env, "run"), "run", RunLimit{20000, {}});
        EXPECT_FALSE(run.killed) << "it ran on unseen";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, name + ": no display to show its window on (" + c.why +
                               ") and no script to run it without one (--script FILE); it ends\n");
    }
}

} // namespace qmtest
