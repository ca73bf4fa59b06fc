#include "platform/files/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

// 0, or the error number of the rename that failed.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

int CommitFile(const std::filesystem::path& temp, const std::filesystem::path& file)
{
    if (const int error = Sync(temp, 0))
        return error;
    if (const int error = Rename(temp, file))
        return error;
    // The rename has happened and cannot be taken back: a folder that cannot be synced leaves
    // the new name as durable as the file system makes it by itself.
    if (Sync(file.parent_path(), O_DIRECTORY) == 0)
        ++g_folderSyncs;
    return 0;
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
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = durable ? CommitFile(temp, file) : Rename(temp, file);
    if (error != 0)
        ::unlink(temp.c_str());
    return error;
}

} // namespace plat
