/*
 * Tests the file-range stream CFilStrm and the memory stream CMemStrm through the shared CStream
 * calls: GetBuf lends a pointer and a byte count at the current position, SeekAhead consumes bytes
 * from it, and Seek, Pos and Status move and report the position. The FileStream fixture maps a
 * temporary folder as drive C, writes a file of patterned bytes and opens a stream over part of
 * it, so every byte read can be checked against its file offset. The file cases cover windowing
 * with overlap, capacity limits, seeking, wrap-around, short files, missing files and moves. The
 * memory cases cover offsets, bounds and moves.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/framework/FileSpecs.h"
#include "engine/framework/Stream.h"
#include "platform/files/Files.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Both stream types must be move-only, and their move constructors must be noexcept.
static_assert(!std::is_copy_constructible_v<CFilStrm> && !std::is_copy_assignable_v<CFilStrm>);
static_assert(!std::is_copy_constructible_v<CMemStrm> && !std::is_copy_assignable_v<CMemStrm>);
static_assert(std::is_nothrow_move_constructible_v<CFilStrm> &&
              std::is_nothrow_move_constructible_v<CMemStrm>);

// The pattern gives each index i the byte (i * 31 + 7) mod 256; for example, i = 9 gives 286,
// which is stored as 30. Because 31 is odd, any 256 consecutive indices get distinct bytes, so a
// byte read from the wrong offset is caught.
uint8_t ByteAt(size_t i) { return static_cast<uint8_t>(i * 31 + 7); }

class FileStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mapping this folder as drive C lets OpenData name the file as "C:\\data.bin".
        root_ = qmtest::TempDir() / "c";
        fs::create_directories(root_);
        plat::SetDrives({{'C', root_, plat::DriveKind::Fixed}});
    }
    // A file of `size` patterned bytes.
    void WriteData(size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(ByteAt(i));
        qmtest::WriteFile(root_ / "data.bin", bytes);
    }
    std::unique_ptr<CFile> OpenData()
    {
        const CFileSpec spec("C:\\data.bin");
        return std::make_unique<CFile>(&spec, CFile::kRead, 0);
    }
    // A stream over [start, start + length) of a file that has 40 more bytes on each side.
    std::unique_ptr<CFilStrm> Range(int32_t start, int32_t length, int32_t bufferSize, int16_t overlap)
    {
        // The file gets `start` bytes before the range and 40 after it. For example, Range(13, 50,
        // ...) writes 103 bytes, so any read past the range's end returns bytes that Expected does
        // not list.
        WriteData(static_cast<size_t>(start + length + 40));
        return std::make_unique<CFilStrm>(OpenData(), start, length, bufferSize, overlap);
    }
    static std::vector<uint8_t> Expected(int32_t start, int32_t length)
    {
        std::vector<uint8_t> v;
        // Stream position i maps to file offset start + i.
        for (int32_t i = 0; i < length; ++i)
            v.push_back(ByteAt(static_cast<size_t>(start + i)));
        return v;
    }
    fs::path root_;
};

// Reads the stream to its end, using at most `bite` bytes of each buffer.
std::vector<uint8_t> ReadAll(CStream& s, int32_t bite, int16_t* last = nullptr)
{
    std::vector<uint8_t> out;
    const uint8_t* p = nullptr;
    int32_t n = 0;
    int16_t status;
    // Buffers are read until GetBuf returns anything but kOk. That final status is handed back
    // through `last`.
    while ((status = s.GetBuf(p, n)) == CStream::kOk) {
        // An empty kOk buffer would make the loop spin without moving forward.
        EXPECT_GT(n, 0);
        // Consuming only `bite` bytes leaves the position partway through a buffer, so the next
        // GetBuf has to serve the rest of the same window.
        const int32_t used = std::min(n, bite);
        out.insert(out.end(), p, p + used);
        s.SeekAhead(used);
        // This cap ends a stream that never reports its end.
        if (out.size() > 1000000)
            break;
    }
    if (last)
        *last = status;
    return out;
}

TEST_F(FileStream, ReadsEveryByteOnceAcrossBufferSizesAndOverlaps)
{
    struct Case {
        int32_t length, bufferSize;
        int16_t overlap;
    };
    // The cases cover an empty range, ranges shorter than, equal to and longer than one window,
    // zero overlap, a buffer size beyond the cap, and an overlap larger than the capacity.
    const Case cases[] = {
        {0, 200, 10},      {1, 200, 10},   {50, 200, 10},   {95, 200, 10},   {150, 200, 10},
        {1000, 200, 10},   {1000, 200, 0}, {1000, 200, 70}, {1000, 201, 99}, {997, 64, 31},
        {5000, 32768, 70}, {300, 20, 50}, // overlap above the capacity: kept below it
    };
    for (const Case& c : cases)
        for (int32_t bite : {3, 64, 1 << 30}) {
            auto s = Range(13, c.length, c.bufferSize, c.overlap);
            int16_t last = 0;
            EXPECT_EQ(ReadAll(*s, bite, &last), Expected(13, c.length))
                << c.length << " " << c.bufferSize << " " << c.overlap << " bite " << bite;
            EXPECT_EQ(last, CStream::kEnd);
            // After the last byte the position equals the range length and the stream reports
            // kEnd.
            EXPECT_EQ(s->Pos(), c.length);
            EXPECT_EQ(s->Status(), CStream::kEnd);
        }
}

TEST_F(FileStream, BufferSizeIsCappedAndOverlapKeptBelowTheCapacity)
{
    auto big = Range(0, 10, 100000, 70);
    // In these cases the capacity is half the buffer size: 200 gives 100 and 20 gives 10. A
    // request of 100000 is cut to 32767.
    EXPECT_EQ(big->GetCapacity(), 32767);
    auto small = Range(0, 10, 20, 50);
    EXPECT_EQ(small->GetCapacity(), 10);
    // The overlap of 50 is lowered to 9, one below the capacity of 10.
    EXPECT_EQ(small->GetOverlap(), 9);
}

TEST_F(FileStream, SeekIntoTheOverlapMovesToTheNextWindow)
{
    // Capacity 100, overlap 10: the first window serves 0..89, the second starts at 90.
    auto s = Range(0, 1000, 200, 10);
    const uint8_t* p;
    int32_t n;
    ASSERT_EQ(s->Seek(85), CStream::kOk);
    ASSERT_EQ(s->GetBuf(p, n), CStream::kOk);
    // 100 - 85 = 15 bytes remain in the first window.
    EXPECT_EQ(n, 15); // the first buffer holds bytes up to 99
    // Position 95 lies in the overlap 90..99, so the stream serves it from the window that starts
    // at 90.
    ASSERT_EQ(s->Seek(95), CStream::kOk);
    EXPECT_EQ(s->Pos(), 95);
    ASSERT_EQ(s->GetBuf(p, n), CStream::kOk);
    // That window ends before 190, which leaves 190 - 95 = 95 bytes.
    EXPECT_EQ(n, 95); // the second buffer: 90..189
    EXPECT_EQ(p[0], ByteAt(95));
    EXPECT_EQ(p[94], ByteAt(189));
    // Backwards out of both windows reads again from the file.
    ASSERT_EQ(s->Seek(3), CStream::kOk);
    ASSERT_EQ(s->GetBuf(p, n), CStream::kOk);
    EXPECT_EQ(p[0], ByteAt(3));
}

TEST_F(FileStream, ReadsSeekFirstSoOthersMayMoveTheFile)
{
    WriteData(1000);
    auto file = OpenData();
    // Moving the unique_ptr leaves the CFile object where it is, so this raw pointer still reaches
    // the file the stream reads.
    CFile* shared = file.get();
    CFilStrm s(std::move(file), 0, 1000, 200, 10);
    const uint8_t* p;
    int32_t n;
    // The file position is moved away from where the stream left it. The read of byte 500 can only
    // succeed if the stream seeks before reading.
    shared->Seek(777);
    ASSERT_EQ(s.Seek(500), CStream::kOk);
    ASSERT_EQ(s.GetBuf(p, n), CStream::kOk);
    EXPECT_EQ(p[0], ByteAt(500));
}

TEST_F(FileStream, ReadAheadPastTheEndWrapsToTheStart)
{
    // Capacity 100, overlap 10, length 150: moving into the second window refills the first
    // from 180, past the end, so it holds the start again and a loop back needs no read.
    auto s = Range(0, 150, 200, 10);
    ReadAll(*s, 1 << 30);
    // The file is now empty, so the byte checked below can only come from a buffer that was
    // already filled.
    fs::resize_file(root_ / "data.bin", 0); // anything read from now on would be empty
    const uint8_t* p;
    int32_t n;
    ASSERT_EQ(s->Seek(0), CStream::kOk);
    ASSERT_EQ(s->GetBuf(p, n), CStream::kOk);
    // The whole first window of 100 bytes is served from the buffer.
    EXPECT_EQ(n, 100);
    EXPECT_EQ(p[0], ByteAt(0));
}

TEST_F(FileStream, SeekPastTheLengthLandsAtTheStart)
{
    auto s = Range(0, 1000, 200, 10);
    const uint8_t* p;
    int32_t n;
    // Unlike CMemStrm, which refuses such a seek, this stream reports kOk and goes to position 0.
    EXPECT_EQ(s->Seek(5000), CStream::kOk);
    EXPECT_EQ(s->Pos(), 0);
    ASSERT_EQ(s->GetBuf(p, n), CStream::kOk);
    EXPECT_EQ(p[0], ByteAt(0));
}

TEST_F(FileStream, AFileShorterThanItsRangeEndsWhereTheDataEnds)
{
    // The range claims 1000 bytes but the file holds 300: no window hands out a negative
    // count, and reading ends with the bytes that exist.
    WriteData(300);
    CFilStrm s(OpenData(), 0, 1000, 200, 10);
    int16_t last = 0;
    // Reading in bites of 33 yields exactly the 300 bytes on disk and then kEnd.
    EXPECT_EQ(ReadAll(s, 33, &last), Expected(0, 300));
    EXPECT_EQ(last, CStream::kEnd);
    const uint8_t* p = nullptr;
    int32_t n = -1;
    // Positions inside the claimed range but past the data give kEnd with a count of 0.
    for (int32_t at : {305, 450, 999}) {
        s.Seek(at);
        EXPECT_EQ(s.GetBuf(p, n), CStream::kEnd) << at;
        EXPECT_EQ(n, 0) << at;
    }
}

TEST_F(FileStream, NoFileOrNoBuffersMeansNothingToRead)
{
    const uint8_t* p;
    int32_t n;
    // A CFile that was never opened reads like no file at all: GetBuf reports kEnd.
    CFilStrm closed(std::make_unique<CFile>(), 0, 100, 200, 10);
    EXPECT_EQ(closed.GetBuf(p, n), CStream::kEnd);
    CFilStrm none(nullptr, 0, 100, 200, 10);
    EXPECT_EQ(none.GetBuf(p, n), CStream::kEnd);

    WriteData(100);
    // With a buffer size of 1 the stream has no room for a buffer. GetBuf, SeekAhead and Status
    // then all report kNoData rather than kEnd.
    CFilStrm tiny(OpenData(), 0, 100, 1, 0); // no room for a buffer
    EXPECT_EQ(tiny.GetBuf(p, n), CStream::kNoData);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(tiny.SeekAhead(1), CStream::kNoData);
    EXPECT_EQ(tiny.Status(), CStream::kNoData);
}

TEST_F(FileStream, MovingHandsTheBuffersOver)
{
    auto s = Range(0, 500, 200, 10);
    s->Seek(120);
    CFilStrm moved(std::move(*s));
    const uint8_t* p;
    int32_t n;
    ASSERT_EQ(moved.GetBuf(p, n), CStream::kOk);
    EXPECT_EQ(p[0], ByteAt(120));
    // The moved-from stream acts like one with no buffers: kNoData with a count of 0.
    EXPECT_EQ(s->GetBuf(p, n), CStream::kNoData);
    EXPECT_EQ(n, 0);

    CFilStrm other(nullptr, 0, 0, 200, 0);
    other = std::move(moved);
    EXPECT_EQ(other.Pos(), 120);
    // Move assignment carries over position 120, so 500 - 120 = 380 bytes remain.
    EXPECT_EQ(ReadAll(other, 50).size(), 380u);
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<CMemory> Block(int32_t size)
{
    // The byte at index i of the block is ByteAt(i), just as in the file tests.
    auto block = std::make_unique<CMemory>(size);
    for (int32_t i = 0; i < size; ++i)
        block->PutByte(ByteAt(static_cast<size_t>(i)));
    return block;
}

TEST(MemStream, OffsetLengthAndSeeks)
{
    // Offset 4 into a 10-byte block leaves a length of 6. The third argument does not change that
    // length here.
    CMemStrm s(Block(10), 4, 70);
    EXPECT_EQ(s.GetLength(), 6);
    const uint8_t* p;
    int32_t n;
    ASSERT_EQ(s.Seek(2), CStream::kOk);
    ASSERT_EQ(s.GetBuf(p, n), CStream::kOk);
    EXPECT_EQ(n, 4);
    // Positions count from the offset, so position 2 reads block byte 6, and 6 - 2 = 4 bytes
    // remain.
    EXPECT_EQ(p[0], ByteAt(6));
    // Seeking exactly to the length succeeds but puts the stream at its end.
    EXPECT_EQ(s.Seek(6), CStream::kOk);
    EXPECT_EQ(s.Status(), CStream::kEnd);
    EXPECT_EQ(s.GetBuf(p, n), CStream::kEnd);
    EXPECT_EQ(n, 0);
    // A seek past the length fails with kEnd and leaves the position at 6.
    EXPECT_EQ(s.Seek(7), CStream::kEnd);
    EXPECT_EQ(s.Pos(), 6);
    EXPECT_EQ(s.Seek(-1), CStream::kEnd);
    // 6 - 7 would give -1, so the move is refused and the position stays at 6.
    EXPECT_EQ(s.SeekAhead(-7), CStream::kEnd);
    EXPECT_EQ(s.Pos(), 6);
    s.Seek(0);
    EXPECT_EQ(ReadAll(s, 4),
              (std::vector<uint8_t>{ByteAt(4), ByteAt(5), ByteAt(6), ByteAt(7), ByteAt(8), ByteAt(9)}));
}

TEST(MemStream, BadOffsetsAndMissingBlocksGiveAnEmptyStream)
{
    const uint8_t* p;
    int32_t n;
    // An offset at or beyond the block size leaves nothing to read.
    for (int32_t offset : {10, 11, 1 << 30}) {
        CMemStrm s(Block(10), offset, 0);
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_EQ(s.GetBuf(p, n), CStream::kEnd);
    }
    CMemStrm negative(Block(10), -3, 0);
    // A negative offset reads the whole block, as an offset of 0 would.
    EXPECT_EQ(negative.GetLength(), 10);
    CMemStrm none(nullptr, 0, 0);
    EXPECT_EQ(none.GetBuf(p, n), CStream::kEnd);
}

TEST(MemStream, MovingHandsTheBlockOver)
{
    CMemStrm s(Block(10), 0, 0);
    s.Seek(3);
    CMemStrm moved(std::move(s));
    EXPECT_EQ(moved.Pos(), 3);
    // From position 3 in a 10-byte block, 7 bytes remain.
    EXPECT_EQ(ReadAll(moved, 100).size(), 7u);
    const uint8_t* p;
    int32_t n;
    EXPECT_EQ(s.GetBuf(p, n), CStream::kEnd);
    // The moved-from stream keeps no block and has length 0.
    EXPECT_EQ(s.GetLength(), 0);
}

} // namespace
