#pragma once
// Replacing a file's contents so that a reader never sees it half-written: the new contents go
// to a new file beside it, which is renamed over the old file only when every byte is written.
// On any failure the new file is removed and the old file, and every other, stays as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sys/stat.h>

namespace plat {

// Replaces the file's contents through a FileReplacement. A file that was there keeps its
// permissions and, where the user may give it, its group; a new one is made 0644 (less the
// umask). A symbolic link stays a link and its target is replaced (made, when it names
// nothing). 0 on success, else the error number of the step that failed. With durable set, the
// file and its folder are synced to the disk before the answer.
int ReplaceFileContents(const std::filesystem::path& file, std::span<const uint8_t> bytes, bool durable);

// The path of the file a path names once the symbolic links it ends in are followed (a relative
// link read from the link's folder); the path itself when it is no link, and a link's target
// whether or not it exists. None when more links follow one another than the system follows
// (a loop).
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path);

// A file's new contents on their way to it: a new file in the file's folder, under a hidden name
// ".NAME.XXXXXX" that no file or link held (made anew, O_CREAT | O_EXCL, following no link;
// another name is tried where one is taken), renamed over the file once complete. Until then the
// file and every other file stay as they were; the replacement removes only its own new file,
// when it goes without having been put in place. The file is named without links (FollowLinks):
// the rename replaces what the path names.
class FileReplacement {
public:
    explicit FileReplacement(std::filesystem::path file);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the new file with these permissions (less the umask). 0, or the error number.
    int Make(mode_t mode);
    // Gives the new file the group and the permissions of the file as it was; false when either
    // cannot be given (a group the user is not in).
    bool Keep(const struct stat& was);
    // Writes the whole contents and closes the new file; durable: synced to the disk first.
    // 0, or the error number of the step that failed.
    int Write(std::span<const uint8_t> bytes, bool durable);
    // Renames the new file over the file; durable: the folder's entries synced after. 0, or the
    // error number of the rename.
    int Place(bool durable);

private:
    std::filesystem::path file_;
    std::filesystem::path temp_; // the new file; empty until made
    int fd_ = -1;
    bool placed_ = false;
};

// Writes the whole of the bytes to the open file and closes it; durable: synced to the disk
// before it is closed. 0, or the error number of the step that failed; closed either way.
int WriteAndClose(int fd, std::span<const uint8_t> bytes, bool durable);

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
