#pragma once
// CUpdateRectList: the dirty rectangles of an animated frame, the areas to redraw and copy
// to the screen at its next update step. Every rectangle is widened to 4-pixel columns (so
// that copies start and end on 4-byte boundaries of 8-bit rows) and merged into an entry it
// largely overlaps, which keeps the list short. The entries live in fixed arrays; nothing
// is allocated per rectangle. Every rectangle drawn is compared with the entries, so they are
// kept edge by edge and compared a block at a time.
#include <cstdint>

#include "engine/framework/Rect.h"

class CUpdateRectList {
public:
    static constexpr int16_t kCapacity = 500;

    CUpdateRectList();
    CUpdateRectList(const CUpdateRectList&) = delete;
    CUpdateRectList& operator=(const CUpdateRectList&) = delete;
    virtual ~CUpdateRectList() = default;

    void Clear();
    // Aligns the rectangle to 4-pixel columns and merges it into the newest entry it
    // overlaps by more than half of their joint extent along either axis; otherwise appends
    // it. When the list is full, it is merged into the last entry instead.
    //
    // The merge waits until the entries are next looked at (or a few dozen rectangles wait):
    // an update step adds every changed area and then empties the list without reading it.
    void Add(const CRect& rect);
    // True when the rectangle overlaps or touches an entry.
    bool Intersects(const CRect& rect) const;

    int16_t GetCount() const
    {
        Settle();
        return count_;
    }
    // Entry i (0 = the oldest); false and `out` unchanged for an index out of range.
    bool GetAt(CRect& out, int16_t i) const;

    // The left edge rounded down and the right edge rounded up to multiples of 4.
    static CRect Align(const CRect& rect);

private:
    // Entries are compared eight at a time, so the edge arrays are padded to whole blocks.
    static constexpr int16_t kBlock = 8;
    static constexpr int16_t kStored = (kCapacity + kBlock - 1) / kBlock * kBlock;

    static constexpr int16_t kWaiting = 64;

    // Merges the waiting rectangles, in the order they were added.
    void Settle() const;
    void Merge(const CRect& rect) const;
    static bool ShouldMerge(const CRect& added, const CRect& existing);
    CRect Entry(int16_t i) const { return CRect(tops_[i], lefts_[i], bottoms_[i], rights_[i]); }
    void SetEntry(int16_t i, const CRect& rect) const;
    // Bit k set when entry b * kBlock + k, in use or not, touches the rectangle (edges
    // included, as CRect::Intersects).
    uint32_t TouchingInBlock(int16_t b, const CRect& rect) const;
    // The newest entry that touches the rectangle and passes `test`; -1 for none.
    template <typename Test> int16_t FindNewest(const CRect& rect, Test test) const;

    // Everything below changes when a reader settles the waiting rectangles.
    mutable CRect waiting_[kWaiting];
    mutable int16_t waitingCount_ = 0;
    mutable CRect work_; // the entry being compared
    mutable int16_t count_ = 0;
    // The entries' edges, one array per edge (entry i at index i, 0 the oldest).
    mutable int16_t tops_[kStored] = {};
    mutable int16_t lefts_[kStored] = {};
    mutable int16_t bottoms_[kStored] = {};
    mutable int16_t rights_[kStored] = {};
};
