#pragma once
// Locks that programs find by name, so that two copies of a program (or two programs) can
// take turns at a shared task. A lock is an flock on a lock file in the settings folder
// whose name is the lock's name with every byte outside [A-Za-z0-9._-] written as %XX. A
// program that dies while holding a lock drops it with its file descriptors.
//
// A lock's file either stays for good (a lock of a fixed name, taken again and again) or is
// there only while the lock is held (a lock of a name that comes and goes, such as a window's
// title, which would otherwise leave a file behind for every name ever used). The holder of
// such a lock removes the file while it still holds it; whoever locks the file checks that
// it is still the one the name links to, and starts again when it is not, so two holders
// never hold two files of the same name.
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace plat {

class NamedLock {
public:
    enum class File {
        kKept,      // made once and left in place
        kWhileHeld, // made by each holder and removed as it lets go
    };

    // Opens the lock of that name, making the settings folder (and a kept lock's file) when
    // needed; null when the kept lock's file or the folder cannot be made.
    static std::unique_ptr<NamedLock> Create(std::string_view name, File file = File::kKept);
    // The lock file of a name.
    static std::filesystem::path FileFor(std::string_view name);
    // Whether anyone (another program, or another lock object of this one) holds the kWhileHeld
    // lock of that name. Makes no file; a file that nobody holds, left by a holder that died,
    // is removed.
    static bool IsHeld(std::string_view name);

    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Waits, without a time limit, until this holder has the lock. False only when waiting failed
    // (the lock file cannot be opened or locked), never because others took the lock first: a
    // kWhileHeld waiter whose file is removed under it goes round until it holds the lock.
    bool Acquire();
    // Takes the lock only when nobody else holds it; never waits. On a kWhileHeld lock that
    // others take and let go between its opening and its locking of the file 100 times in a row
    // it answers false too.
    bool TryAcquire();
    // Lets the lock go (a kWhileHeld lock's file is removed first); nothing when not held.
    void Release();

private:
    NamedLock(std::filesystem::path path, File file, int fd) : path_(std::move(path)), file_(file), fd_(fd) {}
    bool Lock(int operation);

    std::filesystem::path path_;
    File file_;
    int fd_; // the open lock file; a kWhileHeld lock has one only while held
    bool held_ = false;
};

} // namespace plat
