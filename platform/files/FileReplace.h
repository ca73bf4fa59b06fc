#pragma once
// Replacing a file's contents so that a reader never sees it half-written: the new contents go
// to a temporary file beside it, which is renamed over the old file only when every byte is
// written. On any failure the temporary file is removed and the old file stays as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace plat {

// 0 on success, else the error number of the step that failed. With durable set, the file and
// its folder are synced to the disk before the answer.
int ReplaceFileContents(const std::filesystem::path& file, std::span<const uint8_t> bytes, bool durable);

// Puts a finished temporary file in the place of the file, durably: its bytes reach the disk
// before the rename, and the folder's entries after it, so that through a power loss the file
// holds its old or its new contents, never a part. 0 on success, else the error number of the
// step that failed; the temporary file is then left for the caller to remove.
int CommitFile(const std::filesystem::path& temp, const std::filesystem::path& file);
// How many folders a durable write has synced in this process: tests see a durable write by it.
uint64_t GetFolderSyncCount();

// flock on an open file, tried again when a signal interrupts it; false when the lock is not
// taken (LOCK_NB and held elsewhere, or an error).
bool Flock(int fd, int operation);

// Programs that write temporary files into one folder and remove those that writes cut short
// (a kill, a crash) left there take turns through a lock on the folder (flock): every writer
// holds it shared while its temporary file exists, and the removal runs only under the
// exclusive lock, which it gets only while nobody else writes there. A program that dies drops
// its lock with its file descriptors.
class FolderWriteLock {
public:
    // Runs `tidy` when nobody else writes in the folder (never waiting for a writer), then
    // takes the shared lock; null when the folder cannot be opened or locked.
    static std::unique_ptr<FolderWriteLock> Take(const std::filesystem::path& folder,
                                                 const std::function<void()>& tidy);
    ~FolderWriteLock();
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

private:
    explicit FolderWriteLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace plat
