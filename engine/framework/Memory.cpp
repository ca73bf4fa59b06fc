/*
 * Implements the engine's memory block on top of a swappable allocator, and every allocation,
 * growth and free goes through g_allocator, which starts as a malloc/realloc/free wrapper.
 * Allocate and Resize are the only members that create or move block_, and both zero any bytes
 * they add. Lock and LockForReading hand out block_ through data_ and count nested locks, and
 * Resize refuses while that count is above 0. The cursor operations pass through At, which checks
 * the byte range, and then through Take or Give, which convert with LoadBytes and StoreBytes. Each
 * member that writes the block's bytes first drops the derived data.
 */
#include "engine/framework/Memory.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/framework/LowMemory.h"

namespace {

class RuntimeAllocator : public CMemoryAllocator {
public:
    void* Allocate(size_t size) override { return std::malloc(size); }
    void* Reallocate(void* block, size_t size) override { return std::realloc(block, size); }
    void Free(void* block) override { std::free(block); }
};

// g_allocator is never null, because SetMemoryAllocator falls back to this instance when given
// nullptr.
RuntimeAllocator g_runtimeAllocator;
CMemoryAllocator* g_allocator = &g_runtimeAllocator;

// Values are stored little-endian, or big-endian for kBigEndian, whatever the host.
void StoreBytes(uint8_t* at, uint64_t value, int n, int16_t order)
{
    for (int i = 0; i < n; ++i) {
        // Example with n = 4 and value 0x11223344: big-endian writes 11 22 33 44, with shift 24
        // first, and any other order writes 44 33 22 11.
        const int shift = 8 * (order == kBigEndian ? n - 1 - i : i);
        at[i] = static_cast<uint8_t>(value >> shift);
    }
}

uint64_t LoadBytes(const uint8_t* at, int n, int16_t order)
{
    // The inverse of StoreBytes: bytes 11 22 33 44 read big-endian give 0x11223344. When n is
    // below 8 the upper bytes stay 0, so callers narrow the result with a cast.
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        const int shift = 8 * (order == kBigEndian ? n - 1 - i : i);
        value |= static_cast<uint64_t>(at[i]) << shift;
    }
    return value;
}

} // namespace

void SetMemoryAllocator(CMemoryAllocator* allocator)
{
    g_allocator = allocator ? allocator : &g_runtimeAllocator;
}

CMemory::CMemory(int32_t size, uint16_t flags) : allocFlags_(flags)
{
    // A size of 0 leaves the block empty with no error. A negative size makes Allocate fail, so it
    // is reported as kMemAllocFailed.
    if (size != 0 && !Allocate(size))
        error_ = kMemAllocFailed;
}

// Copies the size and the bytes but not the derived data, the cursor or the lock count, so the
// copy starts unlocked at position 0.
CMemory::CMemory(const CMemory& other) : CBaseMemory(), allocFlags_(other.allocFlags_)
{
    if (other.size_ == 0)
        return;
    if (!Allocate(other.size_)) {
        error_ = kMemAllocFailed;
        return;
    }
    std::memcpy(block_, other.block_, static_cast<size_t>(size_));
}

CMemory& CMemory::operator=(const CMemory& other)
{
    if (lockCount_ > 0)
        error_ = kMemAllocFailed;
    if (&other == this)
        return *this;
    DropDerived();
    if (size_ != other.size_)
        Resize(other.size_); // refused while locked: a locked block keeps its contents
    // Bytes are copied only when the sizes now match, so when Resize was refused or failed the
    // target keeps its old bytes.
    if (other.size_ != 0 && size_ == other.size_)
        std::memcpy(block_, other.block_, static_cast<size_t>(size_));
    return *this;
}

CMemory::~CMemory()
{
    // A block destroyed while locked has its lock count cleared before its bytes are freed.
    if (block_ && lockCount_ > 0) {
        error_ = kMemNotLocked;
        lockCount_ = 0;
    }
    if (block_)
        g_allocator->Free(block_);
}

bool CMemory::Allocate(int32_t size)
{
    // A size of 0 succeeds with no block, and a negative size fails.
    if (size <= 0)
        return size == 0;
    const auto bytes = static_cast<size_t>(size);
    void* p = g_allocator->Allocate(bytes);
    if (!p) {
        // Give the application a chance to free memory, then try exactly once more.
        NotifyLowMemory(size);
        p = g_allocator->Allocate(bytes);
    }
    if (!p)
        return false;
    // Blocks are always handed out zero-filled, so no caller ever reads stale bytes.
    std::memset(p, 0, bytes);
    block_ = static_cast<uint8_t*>(p);
    size_ = size;
    allocFlags_ = static_cast<uint16_t>((allocFlags_ | 2) & ~1);
    return true;
}

bool CMemory::Resize(int32_t size)
{
    // The error is reset first, so a success reports kMemOk.
    error_ = kMemOk;
    if (lockCount_ > 0 || size < 0) {
        error_ = kMemAllocFailed;
        return false;
    }
    // Derived data go before any size change, even when the reallocation then fails.
    DropDerived();
    // Resizing to 0 frees the block and clears data_, which leaves IsValid false. No lock is out
    // here, so data_ is not in use.
    if (size == 0) {
        if (block_)
            g_allocator->Free(block_);
        block_ = nullptr;
        data_ = nullptr;
        size_ = 0;
        return true;
    }
    // With no block yet, Allocate makes a zero-filled one of the new size.
    if (!block_) {
        if (!Allocate(size)) {
            error_ = kMemAllocFailed;
            return false;
        }
        return true;
    }
    // With the runtime allocator, a failed realloc leaves the old block in place, and block_ and
    // size_ are left as they were.
    void* p = g_allocator->Reallocate(block_, static_cast<size_t>(size));
    if (!p) {
        error_ = kMemAllocFailed;
        return false;
    }
    block_ = static_cast<uint8_t*>(p);
    // Growth zero-fills only the new tail: 10 bytes grown to 16 clears bytes 10 to 15, and the
    // first 10 keep their values.
    if (size > size_)
        std::memset(block_ + size_, 0, static_cast<size_t>(size - size_));
    size_ = size;
    return true;
}

void* CMemory::Lock()
{
    // A writable lock is a reading lock with writing_ set. writing_ hides the derived data from
    // GetDerived and makes AddDerived ignore new data until the count returns to 0.
    void* data = const_cast<void*>(LockForReading());
    if (data) {
        writing_ = true;
        DropDerived();
    }
    return data;
}

const void* CMemory::LockForReading()
{
    error_ = kMemOk;
    // Only the outermost lock fetches block_; nested locks return the same data_ and only raise
    // the count.
    if (lockCount_ == 0) {
        if (!block_) {
            error_ = kMemNoBlock;
            return nullptr;
        }
        data_ = block_;
    }
    ++lockCount_;
    return data_;
}

void CMemory::Unlock()
{
    error_ = kMemOk;
    if (lockCount_ == 0) {
        error_ = kMemNotLocked;
        return;
    }
    // Only the last unlock clears writing_ and data_.
    if (--lockCount_ == 0) {
        writing_ = false;
        if (!block_)
            error_ = kMemNoBlock;
        data_ = nullptr;
    }
}

uint8_t* CMemory::At(int32_t n)
{
    // The check is written as n > size_ - cursor_ so that cursor_ + n cannot overflow. With size
    // 10 and cursor 8, n = 2 passes and n = 3 fails.
    if (!block_ || cursor_ < 0 || n < 0 || n > size_ - cursor_) {
        error_ = kMemOutOfRange;
        return nullptr;
    }
    return block_ + cursor_;
}

uint64_t CMemory::Take(int n, int16_t order)
{
    const uint8_t* p = At(n);
    if (!p)
        return 0;
    // The cursor moves only after a successful check, so a failed read leaves it in place.
    cursor_ += n;
    return LoadBytes(p, n, order);
}

bool CMemory::Give(uint64_t value, int n, int16_t order)
{
    uint8_t* p = At(n);
    if (!p)
        return false;
    DropDerived();
    StoreBytes(p, value, n, order);
    cursor_ += n;
    return true;
}

// A single byte passes order 0, since with n = 1 the order makes no difference.
uint8_t CMemory::GetByte() { return static_cast<uint8_t>(Take(1, 0)); }

int16_t CMemory::GetShort(int16_t order) { return static_cast<int16_t>(Take(2, order)); }

int32_t CMemory::GetLong(int16_t order) { return static_cast<int32_t>(Take(4, order)); }

double CMemory::GetDouble(int16_t order)
{
    // The 8 bytes are read as an integer, and memcpy carries the bit pattern into the double
    // unchanged.
    const uint64_t bits = Take(8, order);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool CMemory::PutByte(uint8_t b) { return Give(b, 1, 0); }

// The cast to unsigned zero-extends a negative value instead of sign-extending it; StoreBytes
// writes only the low 2 or 4 bytes either way.
bool CMemory::PutShort(int16_t value, int16_t order) { return Give(static_cast<uint16_t>(value), 2, order); }

bool CMemory::PutLong(int32_t value, int16_t order) { return Give(static_cast<uint32_t>(value), 4, order); }

bool CMemory::PutDouble(double value, int16_t order)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Give(bits, 8, order);
}

bool CMemory::GetBytes(void* dest, int32_t count, int32_t at)
{
    // An at of -1 keeps the cursor. Any other value, -2 for the end included, moves it first, and
    // the move stays even when the read is then refused.
    if (at != -1)
        SetPos(at);
    // A refusal does not touch error_. A count of 0 succeeds with a null dest and leaves the
    // cursor where it is.
    if (count < 0 || cursor_ < 0 || count > size_ - cursor_ || (count > 0 && !dest))
        return false;
    if (count > 0)
        std::memcpy(dest, block_ + cursor_, static_cast<size_t>(count));
    cursor_ += count;
    return true;
}

bool CMemory::PutBytes(const void* src, int32_t count, int32_t at)
{
    if (at != -1)
        SetPos(at);
    if (count < 0 || cursor_ < 0 || count > size_ - cursor_ || (count > 0 && !src))
        return false;
    DropDerived();
    if (count > 0)
        std::memcpy(block_ + cursor_, src, static_cast<size_t>(count));
    cursor_ += count;
    return true;
}

bool CMemory::Skip(int32_t n)
{
    // Moves the cursor with no range check, using unsigned arithmetic so the sum wraps instead of
    // overflowing. A cursor out of range is caught by the next At, GetBytes or PutBytes.
    cursor_ = static_cast<int32_t>(static_cast<uint32_t>(cursor_) + static_cast<uint32_t>(n));
    return true;
}

bool CMemory::SetPos(int32_t pos)
{
    // -2 maps to size_, so GetPos answers -2 again. Other values are stored unchecked.
    cursor_ = pos == -2 ? size_ : pos;
    return true;
}

void CMemory::Append(const CMemory& other)
{
    // Appending a block to itself, or appending an empty block, does nothing.
    if (&other == this || other.size_ == 0)
        return;
    const int32_t oldSize = size_;
    // Checks for overflow before Resize: with oldSize 2147483600 and 100 more bytes the sum would
    // pass INT32_MAX, so nothing happens. Resize also fails while the block is locked.
    if (other.size_ > std::numeric_limits<int32_t>::max() - oldSize || !Resize(oldSize + other.size_))
        return;
    std::memcpy(block_ + oldSize, other.block_, static_cast<size_t>(other.size_));
}

void CMemory::Fill(uint8_t b)
{
    DropDerived();
    if (block_)
        std::memset(block_, b, static_cast<size_t>(size_));
}

void CMemory::AddDerived(std::unique_ptr<CMemoryDerived> derived)
{
    // Ignored while a writable lock is out, since the bytes may change before the unlock.
    if (derived && !writing_)
        derived_.push_back(std::move(derived));
}

void CMemory::CopyBytes(const void* from, void* to, int32_t n)
{
    // memmove is used so that the source and destination ranges may overlap.
    if (from && to && n > 0)
        std::memmove(to, from, static_cast<size_t>(n));
}

double CMemory::SwapDouble(double value)
{
    uint8_t b[8];
    std::memcpy(b, &value, 8);
    // Reverses all 8 bytes by swapping the pairs 0-7, 1-6, 2-5 and 3-4.
    for (int i = 0; i < 4; ++i) {
        const uint8_t t = b[i];
        b[i] = b[7 - i];
        b[7 - i] = t;
    }
    std::memcpy(&value, b, 8);
    return value;
}
