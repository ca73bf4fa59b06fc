/*
 * Finds program files by name, starts them as detached children through posix_spawn and reaps them
 * when they end. FindProgram turns a name into a host path, either through the engine's path
 * mapping or by searching the program folder, the current folder and then $PATH. SpawnProgram
 * starts the file and stores the child's pid in a fixed table of atomic slots. ReapChildren, which
 * runs from a SIGCHLD handler installed on the first spawn, empties those slots as children end.
 * While recording is on, SpawnProgram stores each request instead of starting anything, and
 * OpenUrl checks a link before handing it to xdg-open through SpawnProgram.
 */
#include "platform/programs/Programs.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/system/SystemInfo.h"

namespace plat {
namespace fs = std::filesystem;
namespace {

bool IsRegularFile(const fs::path& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasExtension(std::string_view name)
{
    // The extension must lie in the last path component. For "tools.d\prog" the last dot is
    // followed by a backslash, so the name has none, while "prog.exe" and ".rc" each have one.
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && name.find_first_of("\\/", dot) == std::string_view::npos;
}

// The entry of a folder with that name, matched without regard to case (an exact match first).
std::optional<fs::path> EntryNoCase(const fs::path& folder, std::string_view name)
{
    // The exact name is tried first with a single stat. Among the case-insensitive matches, the
    // NameLess-smallest wins, so the answer does not depend on the order in which the folder lists
    // its entries. A folder that cannot be listed yields no entries and so nullopt.
    if (IsRegularFile(folder / name))
        return folder / name;
    std::optional<fs::path> best;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string found = entry.path().filename().string();
        if (NamesEqualNoCase(found, name) && IsRegularFile(entry.path()) &&
            (!best || NameLess(found, best->filename().string())))
            best = entry.path();
    }
    return best;
}

// The name as given, then with the default extension when it has none.
std::vector<std::string> Candidates(std::string_view name, std::string_view defaultExt)
{
    // For "prog" with ".exe" this gives {"prog", "prog.exe"}, and for "prog.bin" only
    // {"prog.bin"}. An empty defaultExt never adds a second candidate.
    std::vector<std::string> out{std::string(name)};
    if (!defaultExt.empty() && !HasExtension(name))
        out.push_back(std::string(name) + std::string(defaultExt));
    return out;
}

// An engine path (relative ones start at the engine's current folder); a slash counts as a
// backslash.
std::optional<fs::path> FindEnginePath(std::string_view name, std::string_view defaultExt)
{
    std::string path(name);
    // Slashes become backslashes before the candidates are made, so HasExtension and ToHostPath
    // see only one kind of separator.
    for (char& c : path)
        if (c == '/')
            c = '\\';
    for (const std::string& candidate : Candidates(path, defaultExt))
        if (std::optional<fs::path> host = ToHostPath(candidate); host && IsRegularFile(*host))
            return host;
    return std::nullopt;
}

std::vector<fs::path> SearchFolders()
{
    // The program folder is searched before the current folder. A current folder that has no host
    // path is left out.
    std::vector<fs::path> folders{GetProgramFolder()};
    if (std::optional<fs::path> current = ToHostPath(GetCurrentFolder()))
        folders.push_back(*current);
    return folders;
}

// ---- Children ----

struct Recording {
    // While on is set, requests are stored instead of spawned, and each one answers error. The
    // stored requests accumulate until ResetPrograms.
    bool on = false;
    int error = 0;
    std::vector<SpawnRequest> requests;
};
Recording g_recording;

constexpr size_t kMaxChildren = 256;
// A slot holds the pid of a child not yet reaped, or 0 when free. The slots are atomic because the
// SIGCHLD handler reads and clears them while KeepChild may be filling one.
std::array<std::atomic<pid_t>, kMaxChildren> g_children{};
std::atomic<bool> g_handlerInstalled{false};

void OnChildSignal(int)
{
    // errno is saved and restored because waitpid inside the handler may change it under the code
    // the signal interrupted.
    const int saved = errno;
    ReapChildren();
    errno = saved;
}

void InstallChildHandler()
{
    // The exchange makes only the first call install the handler. SA_NOCLDSTOP keeps stopped or
    // continued children from raising SIGCHLD, and SA_RESTART restarts system calls the signal
    // interrupts.
    if (g_handlerInstalled.exchange(true))
        return;
    struct sigaction action {};
    action.sa_handler = OnChildSignal;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
}

void KeepChild(pid_t pid)
{
    for (std::atomic<pid_t>& slot : g_children) {
        // A compare-exchange from 0 claims the first free slot, so two threads spawning at once
        // never take the same slot.
        pid_t expected = 0;
        if (slot.compare_exchange_strong(expected, pid))
            return;
    }
    // Every slot taken: the oldest children are long gone or still running; this one is
    // reaped at once if it has already ended, like the others.
    int status;
    waitpid(pid, &status, WNOHANG);
}

// Runs posix_spawn with the settings every child gets.
int Spawn(pid_t* pid, const fs::path& program, const std::vector<std::string>& args, const fs::path& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // Descriptor 0 is opened on /dev/null in the child; descriptors 1 and 2 stay as inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // No descriptor of ours (a lock file above all) outlives us in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    // Every signal returns to its default action and none is blocked in the child, so the SIGCHLD
    // block that SpawnProgram sets around this call is not passed on. POSIX_SPAWN_SETSID also puts
    // the child in a session of its own.
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // The pointers in argv point into argvText's strings, which must live until posix_spawn
    // returns. argv[0] is the program path, and the list ends with a null pointer.
    std::vector<std::string> argvText{program.string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argvText.size() + 1);
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int error = posix_spawn(pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

std::optional<fs::path> FindProgram(std::string_view name, std::string_view defaultExt)
{
    if (name.empty())
        return std::nullopt;
    // A ':' as the second character counts as a drive, so "C:prog" takes the engine-path route
    // even without a separator.
    const bool hasDrive = name.size() > 1 && name[1] == ':';
    if (hasDrive || name.find_first_of("\\/") != std::string_view::npos)
        return FindEnginePath(name, defaultExt);
    const std::vector<std::string> candidates = Candidates(name, defaultExt);
    for (const fs::path& folder : SearchFolders())
        for (const std::string& candidate : candidates)
            if (std::optional<fs::path> found = EntryNoCase(folder, candidate))
                return found;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // $PATH is split on ':'. An empty entry, as in "a::b" or after a trailing colon, makes an
    // empty relative path and is skipped. Unlike the first two folders, $PATH folders match the
    // name case-sensitively.
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const fs::path folder(std::string(rest.substr(0, colon)));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!folder.is_absolute())
            continue; // a relative entry would depend on whatever folder we run in
        for (const std::string& candidate : candidates)
            if (IsRegularFile(folder / candidate))
                return folder / candidate;
    }
    return std::nullopt;
}

SpawnResult SpawnProgram(const fs::path& program, const std::vector<std::string>& args,
                         const fs::path& folder)
{
    if (g_recording.on) {
        g_recording.requests.push_back({program, args, folder});
        // A recorded request answers pid 0, whatever error was set.
        return {g_recording.error, 0};
    }
    InstallChildHandler();
    // The child's end must not be signalled before its id is kept, or nobody would reap it.
    sigset_t childSignal, before;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &childSignal, &before);
    SpawnResult result;
    result.error = Spawn(&result.pid, program, args, folder);
    if (result.error == 0)
        KeepChild(result.pid);
    else
        result.pid = 0;
    // Restoring the old mask lets a SIGCHLD that arrived meanwhile be delivered now, when the pid
    // is already in its slot.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

void RecordSpawns(bool on, int error)
{
    g_recording.on = on;
    g_recording.error = error;
}

const std::vector<SpawnRequest>& GetRecordedSpawns() { return g_recording.requests; }
void ResetPrograms() { g_recording = Recording{}; }

void ReapChildren()
{
    for (std::atomic<pid_t>& slot : g_children) {
        const pid_t pid = slot.load();
        int status;
        // waitpid with WNOHANG returns the pid only when that child has ended and has now been
        // reaped. The slot is cleared only if it still holds that pid, so a slot that was emptied
        // and refilled meanwhile keeps its new child.
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
            pid_t expected = pid;
            slot.compare_exchange_strong(expected, 0);
        }
    }
}

bool IsOpenableUrl(std::string_view url)
{
    auto startsNoCase = [&](std::string_view prefix) {
        // The URL must be longer than its scheme, so a bare "http:" is refused, and the scheme is
        // matched without regard to case. Bytes from 0x80 up are not treated as control
        // characters.
        return url.size() > prefix.size() && NamesEqualNoCase(url.substr(0, prefix.size()), prefix);
    };
    if (!startsNoCase("http:") && !startsNoCase("https:"))
        return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
        return false;
    // An empty defaultExt means only the exact name "xdg-open" is looked for: first in the program
    // folder, then the current folder, then $PATH.
    const std::optional<fs::path> opener = FindProgram("xdg-open", "");
    return opener && SpawnProgram(*opener, {std::string(url)}).error == 0;
}

} // namespace plat
