/*
 * Exercises CMemory, a sized byte block with a read/write cursor, lock counting and attached
 * derived objects. The byte-order test writes values and then reads them back from position 0
 * through the same cursor. The bounds tests check that out-of-range single values and byte runs
 * fail without moving the cursor and set GetError. Lock tests pair every Lock with an Unlock. The
 * allocation test installs a FailingAllocator through SetMemoryAllocator and clears it at the end,
 * so later tests see no leftover allocator.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/framework/Memory.h"

namespace memory_test {
namespace {

// Copies the whole block through a writable lock and unlocks again, so the lock count is unchanged
// afterwards. A writable lock also discards derived data, so this helper cannot be used where that
// data must survive.
std::vector<uint8_t> Bytes(CMemory& m)
{
    auto* p = static_cast<uint8_t*>(m.Lock());
    std::vector<uint8_t> out(p, p + m.GetSize());
    m.Unlock();
    return out;
}

TEST(MemoryTest, ValuesInBothByteOrders)
{
    CMemory m(32);
    EXPECT_TRUE(m.PutLong(0x01020304, kBigEndian));
    EXPECT_TRUE(m.PutLong(0x01020304, 0));
    EXPECT_TRUE(m.PutShort(static_cast<int16_t>(0xA1B2), kBigEndian));
    EXPECT_TRUE(m.PutShort(static_cast<int16_t>(0xA1B2), 1));
    EXPECT_TRUE(m.PutByte(0x7F));
    EXPECT_TRUE(m.PutDouble(1.5, kBigEndian));
    // The expected layout is 21 bytes: the long big-endian and then reversed under byte order 0,
    // the short big-endian and then reversed under 1, the single byte, and 1.5 as a big-endian
    // IEEE 754 double, whose first two bytes are 3F F8 and whose rest is zero.
    const std::vector<uint8_t> want = {1,    2,    3,    4,    4, 3, 2, 1, 0xA1, 0xB2, 0xB2,
                                       0xA1, 0x7F, 0x3F, 0xF8, 0, 0, 0, 0, 0,    0};
    std::vector<uint8_t> got = Bytes(m);
    // The block holds 32 bytes, and only the 21 that were written are compared.
    got.resize(want.size());
    EXPECT_EQ(got, want);

    m.SetPos(0);
    EXPECT_EQ(m.GetLong(kBigEndian), 0x01020304);
    EXPECT_EQ(m.GetLong(0), 0x01020304);
    EXPECT_EQ(m.GetShort(kBigEndian), static_cast<int16_t>(0xA1B2));
    EXPECT_EQ(m.GetShort(0), static_cast<int16_t>(0xA1B2));
    EXPECT_EQ(m.GetByte(), 0x7F);
    EXPECT_EQ(m.GetDouble(kBigEndian), 1.5);
    // 4 + 4 + 2 + 2 + 1 + 8 = 21, so every read advanced the cursor by its own width.
    EXPECT_EQ(m.GetPos(), 21);
}

TEST(MemoryTest, CursorIsCheckedAgainstTheSize)
{
    CMemory m(6);
    EXPECT_EQ(m.GetPos(), 0);
    m.SetPos(-2);
    EXPECT_EQ(m.GetPos(), -2); // at the end

    // Single values beyond the end: 0 / nothing written, cursor kept, error set.
    m.SetPos(4);
    // A long needs 4 bytes but only 2 remain after offset 4 of 6, so the read returns 0 and leaves
    // the cursor where it was.
    EXPECT_EQ(m.GetLong(0), 0);
    EXPECT_EQ(m.GetError(), kMemOutOfRange);
    EXPECT_EQ(m.GetPos(), 4);
    EXPECT_FALSE(m.PutDouble(2.0, 0));
    EXPECT_EQ(m.GetPos(), 4);
    // A short fits exactly at offset 4, and filling the block to its end turns the cursor into -2,
    // the at-end value.
    EXPECT_TRUE(m.PutShort(0x0102, kBigEndian));
    EXPECT_EQ(m.GetPos(), -2);
    EXPECT_EQ(m.GetByte(), 0);
    m.SetPos(-7);
    EXPECT_FALSE(m.PutByte(1));
    m.SetPos(1000);
    EXPECT_EQ(m.GetShort(0), 0);
    // Only the short at offset 4 landed; the failed long, double and byte writes left the zeroed
    // block alone.
    EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{0, 0, 0, 0, 1, 2}));

    // Byte runs: all or nothing.
    uint8_t buf[4] = {9, 9, 9, 9};
    m.SetPos(3);
    // From offset 3 only 3 of the 6 bytes remain, so asking for 4 copies nothing and keeps the
    // cursor.
    EXPECT_FALSE(m.GetBytes(buf, 4));
    EXPECT_EQ(m.GetPos(), 3);
    EXPECT_TRUE(m.GetBytes(buf, 3));
    EXPECT_EQ(m.GetPos(), -2);
    // With a third argument of 0 the bytes go to offset 0 even though the cursor was at the end,
    // and the cursor stops just past them at 2.
    EXPECT_TRUE(m.PutBytes("ab", 2, 0));
    EXPECT_EQ(m.GetPos(), 2);
    EXPECT_FALSE(m.PutBytes("ab", -1, 0));
    EXPECT_FALSE(m.GetBytes(buf, 1, 7));
    EXPECT_TRUE(m.Skip(-2));
    EXPECT_EQ(m.GetPos(), 5);

    // A default CMemory has no block: single reads give 0 and writes fail, but an empty run still
    // succeeds even with a null buffer.
    CMemory empty;
    EXPECT_EQ(empty.GetByte(), 0);
    EXPECT_FALSE(empty.PutLong(1, 0));
    EXPECT_TRUE(empty.GetBytes(nullptr, 0));
}

TEST(MemoryTest, LockCountsAndResizeWhileLocked)
{
    CMemory m(8);
    void* a = m.Lock();
    EXPECT_NE(a, nullptr);
    // A nested Lock hands back the same pointer and raises the count to 2; the first Unlock leaves
    // 1.
    EXPECT_EQ(m.Lock(), a);
    m.Unlock();
    EXPECT_EQ(m.GetLockCount(), 1);
    // Resizing is refused while any lock is out, is reported as kMemAllocFailed, and leaves the
    // size at 8.
    EXPECT_FALSE(m.Resize(16));
    EXPECT_EQ(m.GetError(), kMemAllocFailed);
    EXPECT_EQ(m.GetSize(), 8);
    m.Unlock();
    EXPECT_EQ(m.GetError(), kMemOk);
    m.Unlock();
    EXPECT_EQ(m.GetError(), kMemNotLocked);
    EXPECT_TRUE(m.Resize(16));
    EXPECT_EQ(m.GetSize(), 16);
    EXPECT_EQ(Bytes(m), std::vector<uint8_t>(16, 0));
    // Resizing to 0 drops the block, so Lock then returns null with kMemNoBlock and does not count
    // a lock.
    EXPECT_TRUE(m.Resize(0));
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.Lock(), nullptr);
    EXPECT_EQ(m.GetError(), kMemNoBlock);
    EXPECT_EQ(m.GetLockCount(), 0);
    EXPECT_FALSE(m.Resize(-1));
}

struct DerivedA : CMemoryDerived {};
struct DerivedB : CMemoryDerived {};

TEST(MemoryTest, DerivedDataOfEveryKindGoWhenTheBytesMayChange)
{
    struct Case {
        const char* how;
        void (*change)(CMemory&);
    };
    const Case cases[] = {
        {"put", [](CMemory& m) { m.PutByte(1); }},
        {"resize", [](CMemory& m) { m.Resize(4); }},
        {"fill", [](CMemory& m) { m.Fill(7); }},
        {"assignment", [](CMemory& m) { m = CMemory(8); }},
        {"writable lock",
         [](CMemory& m) {
             m.Lock();
             m.Unlock();
         }},
    };
    for (const Case& c : cases) {
        CMemory m(8);
        m.AddDerived(std::make_unique<DerivedA>());
        m.AddDerived(std::make_unique<DerivedB>());
        // A read-only lock and unlock keeps both derived objects, which the checks below rely on
        // before each change.
        m.LockForReading();
        m.Unlock();
        EXPECT_NE(m.GetDerived<DerivedA>(), nullptr) << c.how;
        EXPECT_NE(m.GetDerived<DerivedB>(), nullptr) << c.how;
        m.SetPos(0);
        // Each change can alter the bytes, so every derived object of every type is dropped.
        c.change(m);
        EXPECT_EQ(m.GetDerived<DerivedA>(), nullptr) << c.how;
        EXPECT_EQ(m.GetDerived<DerivedB>(), nullptr) << c.how;
    }
    // While a writable lock is out none are given or kept.
    CMemory m(8);
    m.AddDerived(std::make_unique<DerivedA>());
    m.Lock();
    EXPECT_EQ(m.GetDerived<DerivedA>(), nullptr);
    m.AddDerived(std::make_unique<DerivedB>());
    m.Unlock();
    EXPECT_EQ(m.GetDerived<DerivedB>(), nullptr);
}

TEST(MemoryTest, CopyAssignAppendAndFill)
{
    CMemory a(3);
    a.Fill(7);
    CMemory b(a);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{7, 7, 7}));
    CMemory c(5);
    c = a;
    EXPECT_EQ(c.GetSize(), 3);
    c.Append(a);
    EXPECT_EQ(Bytes(c), std::vector<uint8_t>(6, 7));
    c.Append(c); // itself: nothing
    EXPECT_EQ(c.GetSize(), 6);

    // A locked block of another size keeps its contents.
    CMemory d(2);
    d.Lock();
    // Assigning a 3-byte block into a locked 2-byte one would need a resize, so it fails with
    // kMemAllocFailed and d keeps its size.
    d = a;
    EXPECT_EQ(d.GetError(), kMemAllocFailed);
    EXPECT_EQ(d.GetSize(), 2);
    d.Unlock();
}

// Fails the first `failures` allocations.
class FailingAllocator : public CMemoryAllocator {
public:
    explicit FailingAllocator(int failures) : failures_(failures) {}
    void* Allocate(size_t size) override
    {
        ++calls;
        // Allocate and Reallocate share one countdown, so the first `failures` calls of either
        // kind return null.
        return failures_-- > 0 ? nullptr : std::malloc(size);
    }
    void* Reallocate(void* block, size_t size) override
    {
        return failures_-- > 0 ? nullptr : std::realloc(block, size);
    }
    void Free(void* block) override { std::free(block); }
    // Counts Allocate calls only.
    int calls = 0;

private:
    int failures_;
};

TEST(MemoryTest, FailedAllocationRetriesOnce)
{
    FailingAllocator once(1);
    SetMemoryAllocator(&once);
    CMemory ok(10);
    EXPECT_TRUE(ok.IsValid());
    // The first allocation fails and the single retry succeeds, which gives 2 calls.
    EXPECT_EQ(once.calls, 2);

    FailingAllocator twice(2);
    SetMemoryAllocator(&twice);
    CMemory bad(10);
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(bad.GetError(), kMemAllocFailed);
    EXPECT_EQ(bad.GetSize(), 0);
    // Two failures use up the one retry: there are still only 2 calls, with no third attempt.
    EXPECT_EQ(twice.calls, 2);
    // Clears the installed allocator before the local allocators go out of scope.
    SetMemoryAllocator(nullptr);
}

TEST(MemoryTest, ByteSwapHelpers)
{
    int16_t s = 0x0102;
    SwapShort(s);
    EXPECT_EQ(s, 0x0201);
    const uint8_t src[4] = {1, 2, 3, 4};
    uint8_t dst[4];
    // SwapLong writes the four source bytes reversed into dst; SwapShortTo does the same for the
    // first two.
    SwapLong(src, dst);
    EXPECT_EQ(dst[0], 4);
    EXPECT_EQ(dst[3], 1);
    SwapShortTo(src, dst);
    EXPECT_EQ(dst[0], 2);
    EXPECT_EQ(dst[1], 1);
    // Swapping twice must give back the exact value.
    EXPECT_EQ(CMemory::SwapDouble(CMemory::SwapDouble(3.25)), 3.25);
}

} // namespace

} // namespace memory_test
