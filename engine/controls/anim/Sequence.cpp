/*
 * Checks and reads the animation resources "SEQ" and "CEL". SeqBlockFault walks the raw big-endian
 * bytes and names the first entry a count claims but the block lacks. CSwappedView holds the
 * block, swaps 16-bit values to host order in place and copies them out under a lock. CSequence
 * and CCelTable each swap once in their constructor: first the count, which must be in host order
 * before it can be read, then only the entries the block really holds. Their getters copy one
 * entry, and FieldOf turns a missing entry into 0.
 */
#include "engine/controls/anim/Sequence.h"

#include <cstring>
#include <vector>

#include "engine/resources/BigEndian.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RsrcBlock.h"

namespace {

// The entries of `entrySize` bytes that the block holds from byte `at`, at most `stored`
// (a negative count holds none).
int16_t HeldCount(int16_t stored, int32_t size, int32_t at, int32_t entrySize)
{
    // Nothing is held for a count of zero or less, or when the table starts at or past the block's
    // end.
    if (stored <= 0 || at >= size)
        return 0;
    // The division drops a partial entry at the end. For example, 10 stored animations of 8 bytes
    // from byte 2 of a 50-byte block give min(10, 48 / 8) = 6.
    return static_cast<int16_t>(std::min<int32_t>(stored, (size - at) / entrySize));
}

// A field of an entry copy; 0 when there is no entry.
template <typename Entry> int16_t FieldOf(const std::unique_ptr<Entry>& entry, int16_t Entry::*field)
{
    // Uses a pointer to member, so one helper serves every field of both entry types.
    return entry ? (*entry).*field : 0;
}

// Reads a table of `width` values a row after its count, keeping each row's last value in
// `lasts`; why the block does not hold the table, empty when it does.
std::string TableFault(BigEndianReader& in, int32_t width, const std::string& what,
                       std::vector<int16_t>& lasts)
{
    // The row loop keeps only the last of the `width` values, because it overwrites `value` on
    // each read.
    int16_t count = 0;
    if (!in.ReadI16(count))
        return "the block ends before the " + what + " count";
    if (count < 0)
        return "negative " + what + " count " + std::to_string(count);
    for (int32_t row = 0; row < count; ++row) {
        int16_t value = 0;
        for (int32_t i = 0; i < width; ++i)
            if (!in.ReadI16(value))
                return "the block is shorter than its " + what + " count " + std::to_string(count);
        lasts.push_back(value);
    }
    return "";
}

} // namespace

std::string SeqBlockFault(const uint8_t* data, size_t size, bool cel)
{
    BigEndianReader in(data, size);
    std::vector<int16_t> lasts;
    // A "CEL" holds one table of (h, v) pairs and nothing after it.
    if (cel)
        return TableFault(in, 2, "anchor", lasts);
    // An animation's last value is its frame count.
    if (std::string fault = TableFault(in, 4, "anim", lasts); !fault.empty())
        return fault;
    // Each anim's frame count is checked only after the whole anim table has been read, so a short
    // block is reported before a negative count.
    for (const int16_t frames : lasts)
        if (frames < 0)
            return "negative frame count " + std::to_string(frames) + " in an anim";
    // The frame count is read straight after the last anim entry, at 2 + 8 A as the layout puts
    // it.
    return TableFault(in, 6, "frame", lasts);
}

// The loaded block is released into `block_`, and `owned_` makes the destructor delete it.
CSwappedView::CSwappedView(const char* type, int32_t id, uint32_t libraryMask)
    : block_(GetLibMgr()->LoadResource(type, id, libraryMask, true).release()), owned_(true)
{
}

CSwappedView::~CSwappedView()
{
    // A block passed in by the caller is never deleted here.
    if (owned_)
        delete block_;
}

bool CSwappedView::SwapShorts(int32_t at, int32_t count)
{
    // GetSize is 0 for a null block or a negative size, so an empty view fails every range.
    if (at < 0 || count < 0 || at + 2 * count > GetSize())
        return false;
    auto* data = static_cast<uint8_t*>(block_->Lock());
    if (!data)
        return false;
    for (int32_t i = 0; i < count; ++i)
        SwapShortTo(data + at + 2 * i, data + at + 2 * i);
    block_->Unlock();
    return true;
}

bool CSwappedView::ReadShorts(int32_t at, int16_t* out, int32_t count) const
{
    // The block is movable: every read locks it and takes the address afresh.
    CMemoryLock lock(block_);
    // The range is checked against the size seen under the lock.
    if (at < 0 || count < 0 || at + 2 * count > static_cast<int32_t>(lock.Size()))
        return false;
    std::memcpy(out, lock.Data() + at, static_cast<size_t>(2 * count));
    return true;
}

// Swapping in the constructor keeps every later read in host order.
CSequence::CSequence(CMemory* block) : CSwappedView(block) { Swap(); }

CSequence::CSequence(int32_t id, uint32_t libraryMask) : CSwappedView("SEQ", id, libraryMask) { Swap(); }

void CSequence::Swap()
{
    int16_t stored = 0;
    if (!SwapShorts(0, 1) || !ReadShorts(0, &stored, 1))
        return;
    // The frame table follows the animations as stored, even when the block is shorter.
    frameTable_ = 2 + kAnimationSize * std::max<int16_t>(stored, 0);
    animationCount_ = HeldCount(stored, GetSize(), 2, kAnimationSize);
    SwapShorts(2, 4 * animationCount_);
    // When the frame count lies outside the block, `frameCount_` stays 0 and no frames are
    // swapped.
    if (!SwapShorts(frameTable_, 1) || !ReadShorts(frameTable_, &stored, 1))
        return;
    frameCount_ = HeldCount(stored, GetSize(), frameTable_ + 2, kFrameSize);
    // Six 16-bit values per 12-byte frame.
    SwapShorts(frameTable_ + 2, 6 * frameCount_);
}

std::unique_ptr<SeqAnimation> CSequence::GetAnimation(int16_t n) const
{
    int16_t v[4];
    // Animation n starts at byte 2 + 8 n; the count check has already limited n to entries that
    // lie in the block.
    if (n < 0 || n >= animationCount_ || !ReadShorts(2 + kAnimationSize * n, v, 4))
        return nullptr;
    return std::make_unique<SeqAnimation>(SeqAnimation{v[0], v[1], v[2], v[3]});
}

std::unique_ptr<SeqFrame> CSequence::GetFrame(int16_t n) const
{
    int16_t v[6];
    // Frame n starts after the frame count, at `frameTable_` + 2 + 12 n.
    if (n < 0 || n >= frameCount_ || !ReadShorts(frameTable_ + 2 + kFrameSize * n, v, 6))
        return nullptr;
    return std::make_unique<SeqFrame>(SeqFrame{v[0], v[1], v[2], v[3], v[4], v[5]});
}

int16_t CSequence::GetFirstFrame(int16_t n) const
{
    return FieldOf(GetAnimation(n), &SeqAnimation::firstFrame);
}

int16_t CSequence::GetNextAnimation(int16_t n) const
{
    return FieldOf(GetAnimation(n), &SeqAnimation::nextAnimation);
}

int16_t CSequence::GetTicksPerFrame(int16_t n) const
{
    return FieldOf(GetAnimation(n), &SeqAnimation::ticksPerFrame);
}

int16_t CSequence::GetAnimFrameCount(int16_t n) const
{
    return FieldOf(GetAnimation(n), &SeqAnimation::frameCount);
}

int16_t CSequence::GetCel(int16_t n) const { return FieldOf(GetFrame(n), &SeqFrame::cel); }

int16_t CSequence::GetDh(int16_t n) const { return FieldOf(GetFrame(n), &SeqFrame::dh); }

int16_t CSequence::GetDv(int16_t n) const { return FieldOf(GetFrame(n), &SeqFrame::dv); }

int16_t CSequence::GetSound(int16_t n) const { return FieldOf(GetFrame(n), &SeqFrame::sound); }

int16_t CSequence::GetFrameTicks(int16_t n) const { return FieldOf(GetFrame(n), &SeqFrame::ticks); }

CCelTable::CCelTable(CMemory* block) : CSwappedView(block) { Swap(); }

CCelTable::CCelTable(int32_t id, uint32_t libraryMask) : CSwappedView("CEL", id, libraryMask) { Swap(); }

void CCelTable::Swap()
{
    int16_t stored = 0;
    if (!SwapShorts(0, 1) || !ReadShorts(0, &stored, 1))
        return;
    // Anchors are believed only as far as the block holds them, 4 bytes each.
    count_ = HeldCount(stored, GetSize(), 2, kEntrySize);
    SwapShorts(2, 2 * count_);
}

std::unique_ptr<CelAnchor> CCelTable::GetEntry(int16_t n) const
{
    int16_t v[2];
    if (n < 0 || n >= count_ || !ReadShorts(2 + kEntrySize * n, v, 2))
        return nullptr;
    return std::make_unique<CelAnchor>(CelAnchor{v[0], v[1]});
}
