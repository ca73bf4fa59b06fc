/*
 * Runs test work in a forked child, switching to the user nobody when the test runs as root, and
 * passes each work's answer back over a pipe as NUL-terminated text. The parent splits the answers
 * and pads missing ones. The other helpers prepare files for that user: their permissions, their
 * owner, and read access below a folder.
 */
#include "tests/support/AsPerson.h"

#include <grp.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace qmtest {
namespace {

void SendAll(int fd, const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        // A failed write ends the sending, and the parent then fills the missing answers with "(no
        // answer)".
        if (n <= 0)
            return;
        at += static_cast<size_t>(n);
    }
}

// In the child: becomes nobody when root and runs each work, sending what it answered.
void RunAsPerson(const std::vector<std::function<std::string()>>& works, int fd)
{
    // The order is groups, then group, then user, because once the user is nobody the process can
    // no longer change its groups. If any step fails, nothing is sent.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return;
    // The process stays readable in /proc to itself, where the sanitizers look.
    prctl(PR_SET_DUMPABLE, 1);
    umask(022);
    for (const auto& work : works) {
        std::string answer;
        try {
            answer = work();
        } catch (const std::exception& e) {
            answer = std::string("threw: ") + e.what();
        }
        // The terminating '\0' marks where each answer ends in the one stream.
        SendAll(fd, answer + '\0');
    }
}

} // namespace

std::vector<std::string> AsPerson(const std::vector<std::function<std::string()>>& works)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunAsPerson(works, fds[1]);
        _exit(0);
    }
    // The parent has to close its write end, or its read loop would never see end of file.
    close(fds[1]);
    std::string answers;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        answers.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Fails the test when fork failed or the child did not exit with 0.
    EXPECT_TRUE(pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> split;
    std::istringstream in(answers);
    // Stops at works.size() answers, and any missing ones are padded just below.
    for (std::string answer; split.size() < works.size() && std::getline(in, answer, '\0');)
        split.push_back(answer);
    split.resize(works.size(), "(no answer)");
    return split;
}

void SetMode(const std::filesystem::path& path, unsigned mode) { chmod(path.c_str(), mode); }

bool GiveToPerson(const std::filesystem::path& path)
{
    // When the test is not root there is nothing to give, so the result is true. lchown changes a
    // symbolic link itself, not its target.
    return geteuid() != 0 || lchown(path.c_str(), kNobody, kNobody) == 0;
}

void OpenToOthers(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    // 0755 lets nobody pass through the test's folder to reach the one below it.
    SetMode(TempDir(), 0755);
    // perm_options::add keeps the existing bits; folders get read and search for others, files get
    // read.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        fs::permissions(e.path(),
                        e.is_directory() ? fs::perms::others_read | fs::perms::others_exec
                                         : fs::perms::others_read,
                        fs::perm_options::add);
}

} // namespace qmtest
