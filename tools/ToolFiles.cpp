#include "tools/ToolFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/files/FileReplace.h"

namespace fs = std::filesystem;

namespace {

// One output on its way to its file.
struct Pending {
    const ToolOutput* output = nullptr;
    int fd = -1;        // the output open for writing, which shows that it may be written
    bool made = false;  // this write made the file
    struct stat was {}; // the file as it was opened
    // The new file beside it (beside a link's target), put in its place at the end; null: in place.
    std::unique_ptr<plat::FileReplacement> beside;
};

// Opens the output for writing without changing it: a new file is made, one that was there is
// opened as it is (a folder or a read-only file refuses). A pipe is opened without waiting for a
// reader, which it must already have.
bool Open(Pending& p)
{
    const char* path = p.output->path.c_str();
    p.fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    p.made = p.fd >= 0;
    if (p.fd < 0 && errno == EEXIST)
        p.fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (p.fd < 0)
        return false;
    const int flags = ::fcntl(p.fd, F_GETFL);
    return flags >= 0 && ::fcntl(p.fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && ::fstat(p.fd, &p.was) == 0;
}

// The file a new one can replace, where the new one is the same file to its users: a plain
// file under this one name, the user's own, which the output names itself or through links
// (the links stay). None: the output is written in place.
std::optional<fs::path> ReplacedFile(const Pending& p)
{
    if (p.made || !S_ISREG(p.was.st_mode) || p.was.st_nlink != 1 || p.was.st_uid != ::geteuid())
        return std::nullopt;
    std::optional<fs::path> file = plat::FollowLinks(p.output->path);
    struct stat named {};
    if (!file || ::lstat(file->c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_dev != p.was.st_dev || named.st_ino != p.was.st_ino)
        return std::nullopt;
    return file;
}

// Writes the new contents of a file that was there into a new file beside it, with the old
// one's group and permissions. False when that failed; where the folder takes no new file or
// the group cannot be kept, the output is left to be written in place. A full disk that takes
// no new file refuses the output: written in place, it would be emptied first and cut short.
bool WriteBeside(Pending& p)
{
    const std::optional<fs::path> file = ReplacedFile(p);
    if (!file)
        return true;
    auto beside = std::make_unique<plat::FileReplacement>(*file);
    if (const int error = beside->Make(0600))
        return error != ENOSPC && error != EDQUOT;
    if (!beside->Keep(p.was))
        return true;
    p.beside = std::move(beside);
    return p.beside->Write(p.output->bytes, false) == 0;
}

bool WriteInPlace(Pending& p)
{
    // A file that was there loses its old contents first; a pipe or a device is only written to.
    if (!p.made && S_ISREG(p.was.st_mode) && ::ftruncate(p.fd, 0) != 0)
        return false;
    return plat::WriteAndClose(std::exchange(p.fd, -1), p.output->bytes, false) == 0;
}

// The outputs of one command on their way; what has not been done when it goes is taken back.
class OutputsWrite {
public:
    explicit OutputsWrite(const std::vector<ToolOutput>& outputs) : pending_(outputs.size())
    {
        for (size_t i = 0; i < outputs.size(); ++i)
            pending_[i].output = &outputs[i];
    }
    ~OutputsWrite()
    {
        for (Pending& p : pending_) {
            if (p.fd >= 0)
                ::close(p.fd);
            p.beside.reset(); // removes a new file not put in place
            if (p.made && !done_)
                ::unlink(p.output->path.c_str());
        }
    }
    OutputsWrite(const OutputsWrite&) = delete;
    OutputsWrite& operator=(const OutputsWrite&) = delete;

    // Opens every output, writes the replacements beside their files (which can fail without
    // harm), then the new files, then the files written in place, and renames the replacements
    // last.
    void Run()
    {
        Each([](Pending& p) { return Open(p); });
        Each([](Pending& p) { return WriteBeside(p); });
        Each([](Pending& p) { return !p.made || WriteInPlace(p); });
        Each([](Pending& p) { return p.made || p.beside || WriteInPlace(p); });
        Each([](Pending& p) { return !p.beside || p.beside->Place(false) == 0; });
        done_ = true;
    }

private:
    template <typename Step> void Each(Step step)
    {
        for (Pending& p : pending_)
            if (!step(p))
                throw std::runtime_error(p.output->path.string() + ": cannot write");
    }

    std::vector<Pending> pending_;
    bool done_ = false;
};

} // namespace

void WriteToolFiles(const std::vector<ToolOutput>& outputs) { OutputsWrite(outputs).Run(); }

void WriteWholeFile(const fs::path& path, std::span<const uint8_t> bytes) { WriteToolFiles({{path, bytes}}); }

std::string ReadWholeFile(const fs::path& path)
{
    std::error_code ec;
    std::ifstream in;
    if (!fs::is_directory(path, ec))
        in.open(path, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
        throw std::runtime_error(path.string() + ": cannot read");
    return bytes;
}
