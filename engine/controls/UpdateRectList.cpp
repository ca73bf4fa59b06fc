#include "engine/controls/UpdateRectList.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rounds through unsigned 16-bit arithmetic, so an edge near the top of the range wraps
// instead of overflowing.
int16_t RoundDown4(int16_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v) & 0xFFFCu); }

int16_t RoundUp4(int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    return (u & 3u) ? static_cast<int16_t>((u & 0xFFFCu) + 4u) : v;
}

// The overlap test of one axis: `a` is the span ending first (the added one on a tie).
// Merging pays when the overlap is more than half of the joint extent.
bool AxisMerges(int32_t aLow, int32_t aHigh, int32_t bLow, int32_t bHigh)
{
    return aHigh - bLow > (bHigh - aLow) >> 1;
}

bool SpanMerges(int16_t addedLow, int16_t addedHigh, int16_t existingLow, int16_t existingHigh)
{
    if (addedHigh <= existingHigh)
        return AxisMerges(addedLow, addedHigh, existingLow, existingHigh);
    return AxisMerges(existingLow, existingHigh, addedLow, addedHigh);
}

// Eight edges of a block of entries, compared at once.
using EdgeBlock = int16_t __attribute__((vector_size(16)));

EdgeBlock LoadBlock(const int16_t* edges)
{
    EdgeBlock block;
    std::memcpy(&block, edges, sizeof block);
    return block;
}

// One bit a lane, from the lanes' all-ones or zero: the lanes packed to bytes and their top
// bits taken in one step where the processor has it (lane by lane, the extraction cost more
// than the comparisons).
uint32_t LaneBits(EdgeBlock lanes)
{
#if defined(__SSE2__)
    const __m128i packed = _mm_packs_epi16(reinterpret_cast<__m128i>(lanes), _mm_setzero_si128());
    return static_cast<uint32_t>(_mm_movemask_epi8(packed));
#else
    const EdgeBlock bits = lanes & EdgeBlock{1, 2, 4, 8, 16, 32, 64, 128};
    uint32_t mask = 0;
    for (int k = 0; k < 8; ++k)
        mask |= static_cast<uint32_t>(bits[k]);
    return mask;
#endif
}

} // namespace

CUpdateRectList::CUpdateRectList() { Clear(); }

void CUpdateRectList::Clear()
{
    count_ = 0;
    waitingCount_ = 0;
}

CRect CUpdateRectList::Align(const CRect& rect)
{
    return CRect(rect.GetTop(), RoundDown4(rect.GetLeft()), rect.GetBottom(), RoundUp4(rect.GetRight()));
}

bool CUpdateRectList::ShouldMerge(const CRect& added, const CRect& existing)
{
    return SpanMerges(added.GetLeft(), added.GetRight(), existing.GetLeft(), existing.GetRight()) ||
           SpanMerges(added.GetTop(), added.GetBottom(), existing.GetTop(), existing.GetBottom());
}

void CUpdateRectList::SetEntry(int16_t i, const CRect& rect) const
{
    tops_[i] = rect.GetTop();
    lefts_[i] = rect.GetLeft();
    bottoms_[i] = rect.GetBottom();
    rights_[i] = rect.GetRight();
}

uint32_t CUpdateRectList::TouchingInBlock(int16_t b, const CRect& r) const
{
    const size_t at = static_cast<size_t>(b) * kBlock;
    const EdgeBlock touching =
        (LoadBlock(bottoms_ + at) >= r.GetTop()) & (r.GetBottom() >= LoadBlock(tops_ + at)) &
        (LoadBlock(rights_ + at) >= r.GetLeft()) & (r.GetRight() >= LoadBlock(lefts_ + at));
    return LaneBits(touching);
}

template <typename Test> int16_t CUpdateRectList::FindNewest(const CRect& rect, Test test) const
{
    if (count_ == 0)
        return -1;
    const auto lastBlock = static_cast<int16_t>((count_ - 1) / kBlock);
    for (int16_t b = lastBlock; b >= 0; --b) {
        uint32_t lanes = TouchingInBlock(b, rect);
        if (b == lastBlock)
            lanes &= (2u << ((count_ - 1) % kBlock)) - 1; // the entries in use
        while (lanes != 0) {
            const int lane = 31 - __builtin_clz(lanes);
            const auto i = static_cast<int16_t>(b * kBlock + lane);
            if (test(i))
                return i;
            lanes &= ~(1u << lane);
        }
    }
    return -1;
}

void CUpdateRectList::Add(const CRect& rect)
{
    if (waitingCount_ == kWaiting)
        Settle();
    waiting_[waitingCount_++] = rect;
}

void CUpdateRectList::Settle() const
{
    for (int16_t i = 0; i < waitingCount_; ++i)
        Merge(waiting_[i]);
    waitingCount_ = 0;
}

void CUpdateRectList::Merge(const CRect& rect) const
{
    const CRect r = Align(rect);
    const int16_t merged = FindNewest(r, [this, &r](int16_t i) { return ShouldMerge(r, Entry(i)); });
    if (merged >= 0) {
        work_ = Entry(merged);
        SetEntry(merged, r | work_);
        return;
    }
    if (count_ == kCapacity) {
        // No room for another entry: the last one grows to cover the new area, so nothing
        // dirty is ever dropped.
        SetEntry(static_cast<int16_t>(count_ - 1), Entry(static_cast<int16_t>(count_ - 1)) | r);
        return;
    }
    SetEntry(count_++, r);
}

bool CUpdateRectList::Intersects(const CRect& rect) const
{
    Settle();
    return FindNewest(rect, [](int16_t) { return true; }) >= 0;
}

bool CUpdateRectList::GetAt(CRect& out, int16_t i) const
{
    Settle();
    if (i < 0 || i >= count_)
        return false;
    out = Entry(i);
    return true;
}
