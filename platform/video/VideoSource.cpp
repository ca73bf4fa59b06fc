/*
 * Provides two readers of clip bytes: one over a vector held in memory, and one over a window of a
 * file. Both treat a position outside the data, or a count of zero or less, as an empty read. Both
 * cut a read that runs past the end down to the bytes left. OpenFileSource measures the file once,
 * checks the requested window against that length, and hands the open FILE to a FileRange, which
 * owns and closes it. FileRange seeks before every read, so reads need not come in order.
 */
#include "platform/video/VideoSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat {

int MemorySource::Read(int64_t pos, uint8_t* buffer, int n)
{
    if (pos < 0 || pos >= Size() || n <= 0)
        return 0;
    // With Size 100, pos 90 and n 32, this copies 10 bytes.
    const auto count = static_cast<int>(std::min<int64_t>(n, Size() - pos));
    std::memcpy(buffer, bytes_.data() + pos, static_cast<size_t>(count));
    return count;
}

namespace {

class FileRange : public ClipBytes {
public:
    // Takes ownership of the FILE, which the destructor closes.
    FileRange(std::FILE* file, int64_t offset, int64_t size) : file_(file), offset_(offset), size_(size) {}
    ~FileRange() override { std::fclose(file_); }
    // Copying is deleted so that two objects never close the same FILE.
    FileRange(const FileRange&) = delete;
    FileRange& operator=(const FileRange&) = delete;
    int64_t Size() const override { return size_; }
    int Read(int64_t pos, uint8_t* buffer, int n) override
    {
        if (pos < 0 || pos >= size_ || n <= 0)
            return 0;
        const auto count = static_cast<size_t>(std::min<int64_t>(n, size_ - pos));
        // The clip position is shifted by the window's start in the file. With offset 4096 and pos
        // 10, the read starts at file byte 4106.
        if (fseeko(file_, static_cast<off_t>(offset_ + pos), SEEK_SET) != 0)
            return 0;
        // fread can return fewer bytes than asked, and that shorter count is what the caller gets.
        return static_cast<int>(std::fread(buffer, 1, count, file_));
    }

private:
    std::FILE* file_;
    int64_t offset_;
    int64_t size_;
};

} // namespace

std::unique_ptr<ClipBytes> OpenFileSource(const std::filesystem::path& path, int64_t offset, int64_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    int64_t length = -1;
    // The length is found by seeking to the end. The window's start and size are then checked
    // against it.
    if (fseeko(file, 0, SEEK_END) == 0)
        length = ftello(file);
    // With length 1000 and offset 900, a size of 200 is refused because only 100 bytes remain; a
    // size of -1 becomes 100.
    if (length < 0 || offset < 0 || offset > length || (size >= 0 && size > length - offset)) {
        std::fclose(file);
        return nullptr;
    }
    return std::make_unique<FileRange>(file, offset, size < 0 ? length - offset : size);
}

} // namespace plat
