#include "platform/files/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace {

// 0, or the error number of the write that failed.
int WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return 0;
}

std::atomic<uint64_t> g_folderSyncs{0};

// 0, or the error number of the open or the fsync that failed.
int Sync(const std::filesystem::path& path, int flags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Renames the new file over the file; durable: then syncs the folder. 0, or the error number of
// the rename.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool durable)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return errno;
    // The rename has happened and cannot be taken back: a folder that cannot be synced leaves
    // the new name as durable as the file system makes it by itself.
    if (durable && Sync(to.parent_path(), O_DIRECTORY) == 0)
        ++g_folderSyncs;
    return 0;
}

// The hidden name of a new file beside the file: ".NAME." and six letters or digits drawn anew
// for each try.
std::filesystem::path HiddenName(const std::filesystem::path& file)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    // Built by appending: GCC 12 at -O3 warns (-Wrestrict) on "." + a temporary string.
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(random)];
    return file.parent_path() / name;
}

constexpr int kNameTries = 100;
// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

} // namespace

int WriteAndClose(int fd, std::span<const uint8_t> bytes, bool durable)
{
    int error = WriteAll(fd, bytes);
    if (error == 0 && durable && ::fsync(fd) != 0)
        error = errno;
    // Closing reports what a network file system kept back.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int CommitFile(const std::filesystem::path& temp, const std::filesystem::path& file)
{
    if (const int error = Sync(temp, 0))
        return error;
    return Rename(temp, file, true);
}

std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path)
{
    std::filesystem::path file = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        if (ec)
            return file; // no link, or nothing there
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return std::nullopt;
}

FileReplacement::FileReplacement(std::filesystem::path file) : file_(std::move(file)) {}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty() && !placed_)
        ::unlink(temp_.c_str());
}

int FileReplacement::Make(mode_t mode)
{
    for (int i = 0; i < kNameTries; ++i) {
        const std::filesystem::path name = HiddenName(file_);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temp_ = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

bool FileReplacement::Keep(const struct stat& was)
{
    // The group first: a change of group takes away the set-user and set-group bits.
    const bool group = ::fchown(fd_, static_cast<uid_t>(-1), was.st_gid) == 0;
    return ::fchmod(fd_, was.st_mode & 07777) == 0 && group;
}

int FileReplacement::Write(std::span<const uint8_t> bytes, bool durable)
{
    const int fd = fd_;
    fd_ = -1;
    return WriteAndClose(fd, bytes, durable);
}

int FileReplacement::Place(bool durable)
{
    const int error = Rename(temp_, file_, durable);
    placed_ = error == 0;
    return error;
}

uint64_t GetFolderSyncCount() { return g_folderSyncs; }

bool Flock(int fd, int operation)
{
    while (::flock(fd, operation) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

std::unique_ptr<FolderWriteLock> FolderWriteLock::Take(const std::filesystem::path& folder,
                                                       const std::function<void()>& tidy)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (Flock(fd, LOCK_EX | LOCK_NB) && tidy)
        tidy();
    // From exclusive to shared, or shared beside other writers: only a tidying program, which
    // is quick, is waited for.
    if (!Flock(fd, LOCK_SH)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderWriteLock>(new FolderWriteLock(fd));
}

FolderWriteLock::~FolderWriteLock() { ::close(fd_); }

int ReplaceFileContents(const std::filesystem::path& file, std::span<const uint8_t> bytes, bool durable)
{
    const std::optional<std::filesystem::path> target = FollowLinks(file);
    if (!target)
        return ELOOP;
    FileReplacement replacement(*target);
    if (const int error = replacement.Make(0644))
        return error;
    // A group the user is not in cannot be given: the file then takes the new file's, as a
    // file the user writes anew does, and keeps its permissions.
    struct stat was {};
    if (::stat(target->c_str(), &was) == 0 && S_ISREG(was.st_mode))
        replacement.Keep(was);
    if (const int error = replacement.Write(bytes, durable))
        return error;
    return replacement.Place(durable);
}

} // namespace plat
