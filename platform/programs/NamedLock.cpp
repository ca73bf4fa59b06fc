#include "platform/programs/NamedLock.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileReplace.h"
#include "platform/programs/Settings.h"

namespace plat {
namespace {

bool KeepsItsByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Every name gets its own file name: "Software/KVL/A" becomes "Software%2FKVL%2FA".
std::string EncodeName(std::string_view name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (KeepsItsByte(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A look that never waits (TryAcquire, IsHeld) at a lock file fought over without end gives up
// after this many tries rather than spin: each try that fails to keep the file means another
// holder let go or took it in between.
constexpr int kTries = 100;

// Whether the open file is still the one the path names: a holder that lets go of a kWhileHeld
// lock removes its file, so a file opened before that and locked after it is no longer the
// lock's.
bool StillLinked(int fd, const std::filesystem::path& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::filesystem::path NamedLock::FileFor(std::string_view name)
{
    return GetSettingsFolder() / (EncodeName(name) + ".lock");
}

std::unique_ptr<NamedLock> NamedLock::Create(std::string_view name, File file)
{
    auto path = FileFor(name);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (file == File::kWhileHeld) {
        if (!std::filesystem::is_directory(path.parent_path(), ec))
            return nullptr;
        return std::unique_ptr<NamedLock>(new NamedLock(std::move(path), file, -1));
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<NamedLock>(new NamedLock(std::move(path), file, fd));
}

bool NamedLock::IsHeld(std::string_view name)
{
    const auto path = FileFor(name);
    for (int i = 0; i < kTries; ++i) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        if (!Flock(fd, LOCK_EX | LOCK_NB)) {
            ::close(fd);
            return true;
        }
        // Locked here, so nobody holds it: a file still linked was left by a holder that died.
        const bool left = StillLinked(fd, path);
        if (left)
            ::unlink(path.c_str());
        ::close(fd);
        if (left)
            return false;
        // Its holder let go meanwhile; another may have made the file again.
    }
    return false;
}

NamedLock::~NamedLock()
{
    Release();
    if (fd_ >= 0)
        ::close(fd_);
}

bool NamedLock::Lock(int operation)
{
    if (held_)
        return true;
    if (file_ == File::kKept) {
        held_ = Flock(fd_, operation);
        return held_;
    }
    // A waiter goes round until it holds the lock, counting no tries: woken on a file its holder
    // removed, it lost the lock to whoever made the next one, which under many waiters happens
    // again and again, each time with the lock handed to another.
    const bool wait = (operation & LOCK_NB) == 0;
    for (int i = 0; i < kTries; i += wait ? 0 : 1) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return false;
        const bool locked = Flock(fd_, operation);
        if (locked && StillLinked(fd_, path_)) {
            held_ = true;
            return true;
        }
        ::close(fd_);
        fd_ = -1;
        if (!locked)
            return false;
    }
    return false;
}

bool NamedLock::Acquire() { return Lock(LOCK_EX); }

bool NamedLock::TryAcquire() { return Lock(LOCK_EX | LOCK_NB); }

void NamedLock::Release()
{
    if (!held_)
        return;
    held_ = false;
    if (file_ == File::kKept) {
        ::flock(fd_, LOCK_UN);
        return;
    }
    // Removed while still locked: whoever opened the file meanwhile finds, once it has locked
    // it, that the name no longer links to it, and makes a new one.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace plat
