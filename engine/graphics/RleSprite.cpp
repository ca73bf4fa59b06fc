#include "engine/graphics/RleSprite.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/RleDrawParts.h"
#include "engine/graphics/RleSpanCopy.h"

namespace {

int16_t Be16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1])); }

uint32_t Be32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

using rle::ReadRun;
using rle::Run;

// Steps over one row of `width` pixels without drawing it; false when the data end.
bool SkipRow(const uint8_t*& src, const uint8_t* end, int width)
{
    Run run;
    for (int covered = 0; covered < width; covered += run.count)
        if (!ReadRun(src, end, run))
            return false;
    return true;
}

using rle::Block16;
using rle::CopyReversed;
using rle::CopySpan;
using rle::FillSpan;
using rle::kSplats;
using rle::Load16;
using rle::Move16Reversed;
using rle::Store16;

// What a row routine needs besides the run data.
struct RowJob {
    uint8_t* dest;       // destination pixel of cel column lo (the first column written)
    const uint8_t* mask; // the mask byte under it, when masked
    int width;
    int lo, hi; // the cel columns that may be written: lo <= c < hi
    int transparent;
    int priority;
    uint8_t* rowBuffer; // whole transparent rows: a row's width of bytes to draw the row in
};

// One routine per combination of transparency, column clipping, mirroring and masking, so
// that each inner loop tests only what it must. Returns false when the data end in the row.
template <bool kTransparent, bool kClipped, bool kMirrored, bool kMasked>
bool DrawRow(const uint8_t*& src, const uint8_t* end, const RowJob& job)
{
    Run run;
    for (int c = 0; c < job.width; c += run.count) {
        if (!ReadRun(src, end, run))
            return false;
        run.count = std::min(run.count, job.width - c); // what passes the row's end is not drawn
        if (kTransparent && run.colours[0] == job.transparent)
            continue;
        int from = c;
        int to = c + run.count;
        if constexpr (kClipped) {
            from = std::max(from, job.lo);
            to = std::min(to, job.hi);
        }
        if (from >= to)
            continue;
        if constexpr (!kMirrored && !kMasked) {
            if (run.repeat)
                FillSpan(job.dest + (from - job.lo), run.colours[0], to - from);
            else
                CopySpan(job.dest + (from - job.lo), run.colours + (from - c), to - from);
        } else if (!kMasked) {
            // Mirrored, columns to-1 .. from make one span, left to right: a repeat fills it, a
            // literal's colours go into it end for end.
            uint8_t* const span = job.dest + (job.lo - (to - 1));
            if (run.repeat)
                FillSpan(span, run.colours[0], to - from);
            else
                CopyReversed(span, run.colours + (from - c), to - from);
        } else {
            for (int k = from; k < to; ++k) {
                const ptrdiff_t at = kMirrored ? job.lo - k : k - job.lo;
                if (kMasked && job.mask[at] <= job.priority)
                    continue;
                job.dest[at] = run.repeat ? run.colours[0] : run.colours[k - c];
            }
        }
    }
    return true;
}

// Whole rows (every pixel written or kept, nothing clipped or masked) are the ones a
// full-screen picture takes, so they have a faster way: runs are written straight into the row
// with whole 16-byte moves, which may pass a run's end by up to 15 pixels. The runs after it
// overwrite what passed, so this is done only where they surely will: on rows whose data
// cannot end early, and for runs with room for their moves before the row's end (the row's
// last runs are written exactly). Reading the runs is a chain (each control byte says where
// the next one lies), so the loop keeps the rest light: no library call, one move and no
// length test for a run of up to 16 pixels, nothing read again after a store.
//
// Mirrored, the moves go the other way: a run's pixels run leftwards from its first column,
// a literal's colours are turned end for end in the move, and its moves pass its end on the
// left. A transparent run keeps what lies under it, which moves passing into it would not: so a
// transparent row is written into a row buffer, and each stretch between its transparent runs
// is copied out exactly once the run after it is reached (no later move writes before that
// run's column). Mirrored rows cost what plain ones do, transparent ones a copy of what they
// show more, and a transparent run costs no more than reading it.
constexpr int kMaxRun = 128;
constexpr int kWholeSlack = 15; // the most a run's whole moves pass its end
// The most bytes a row of `width` pixels may read: every run but the last covers at least one
// pixel with at most two bytes, and the last reads its control byte and up to kMaxRun bytes
// (a literal run's whole moves read no further than that).
inline ptrdiff_t RowReadBound(int width) { return 2 * static_cast<ptrdiff_t>(width) + 1 + kMaxRun; }

// Where a whole row goes: the pixel of its cel column 0 (mirrored, the row runs leftwards from
// it). A transparent row is written into a row buffer, and each stretch of it between
// transparent runs is shown (copied to the destination) once it is complete.
struct WholeRow {
    uint8_t* origin; // in the destination, or for a transparent row in the row buffer
    uint8_t* shown;  // transparent rows: cel column 0 in the destination
    int width;
    int transparent;
};

// The leftmost pixel of the n pixels from cel column c on.
template <bool kMirrored, typename Byte> inline Byte* SpanAt(Byte* origin, ptrdiff_t c, int n)
{
    return kMirrored ? origin - c - (n - 1) : origin + c;
}

// Writes n (1-128) pixels of colour from cel column c on, and up to 15 pixels past them.
template <bool kMirrored> inline void FillWhole(uint8_t* origin, ptrdiff_t c, uint8_t colour, int n)
{
    const Block16 block = kSplats.of[colour];
    Store16(SpanAt<kMirrored>(origin, c, 16), block);
    for (int i = 16; i < n; i += 16)
        Store16(SpanAt<kMirrored>(origin, c + i, 16), block);
}

// Copies n (1-128) pixels to cel column c on, and up to 15 bytes past them.
template <bool kMirrored> inline void CopyWhole(uint8_t* origin, ptrdiff_t c, const uint8_t* src, int n)
{
    for (int i = 0; i < n; i += 16) {
        uint8_t* const dest = SpanAt<kMirrored>(origin, c + i, 16);
        if (kMirrored)
            Move16Reversed(dest, src + i);
        else
            Store16(dest, Load16(src + i));
    }
}

// Near the row's end: n pixels of colour from cel column c on, with whole moves where they fit
// before the row's end and else exactly, no further than the row's end.
template <bool kMirrored> inline void FillNearEnd(const WholeRow& row, ptrdiff_t c, uint8_t colour, int n)
{
    if (row.width - c >= n + kWholeSlack) {
        FillWhole<kMirrored>(row.origin, c, colour, n);
        return;
    }
    const int m = static_cast<int>(std::min<ptrdiff_t>(n, row.width - c));
    FillSpan(SpanAt<kMirrored>(row.origin, c, m), colour, m);
}

// Near the row's end: n pixels copied to cel column c on, in the same way.
template <bool kMirrored> inline void CopyNearEnd(const WholeRow& row, ptrdiff_t c, const uint8_t* src, int n)
{
    if (row.width - c >= n + kWholeSlack) {
        CopyWhole<kMirrored>(row.origin, c, src, n);
        return;
    }
    const int m = static_cast<int>(std::min<ptrdiff_t>(n, row.width - c));
    if (kMirrored)
        CopyReversed(SpanAt<kMirrored>(row.origin, c, m), src, m);
    else
        CopySpan(SpanAt<kMirrored>(row.origin, c, m), src, m);
}

// Transparent rows: copies cel columns from .. to - 1 of the row buffer to the destination.
template <bool kMirrored> inline void Show(const WholeRow& row, ptrdiff_t from, ptrdiff_t to)
{
    if (from < to) {
        const int n = static_cast<int>(to - from);
        CopySpan(SpanAt<kMirrored>(row.shown, from, n), SpanAt<kMirrored>(row.origin, from, n), n);
    }
}

// Transparent rows: whether the run at `in`, n pixels from cel column c on, is transparent;
// when it is, the stretch before it is shown.
template <bool kTransparent, bool kMirrored>
inline bool Kept(const uint8_t* in, const WholeRow& row, ptrdiff_t c, int n, ptrdiff_t& unshown)
{
    if (!kTransparent || in[1] != row.transparent)
        return false;
    Show<kMirrored>(row, unshown, c);
    unshown = c + n;
    return true;
}

// Writes the run at `in`, near the row's end, at cel column c and steps past it.
template <bool kTransparent, bool kMirrored>
inline void WriteRunNearEnd(const uint8_t*& in, ptrdiff_t& c, const WholeRow& row, ptrdiff_t& unshown)
{
    const uint8_t control = in[0];
    if (control < 128) {
        if (!Kept<kTransparent, kMirrored>(in, row, c, control + 1, unshown))
            FillNearEnd<kMirrored>(row, c, in[1], control + 1);
        c += control + 1;
        in += 2;
    } else {
        if (!Kept<kTransparent, kMirrored>(in, row, c, control - 127, unshown))
            CopyNearEnd<kMirrored>(row, c, in + 1, control - 127);
        c += control - 127;
        in += control - 126;
    }
}

// Writes a row's pixels, no more and no fewer, reading its runs unchecked: the caller makes
// sure RowReadBound bytes lie at `src`. The read position is kept in a local, since a store to
// the pixels might otherwise be taken to change it. A repeat run steps over its two bytes in a
// branch of its own, so that reading the next run need not wait for this one's control byte
// (measured: written as one computed step, the plain draw took a fifth longer).
template <bool kTransparent, bool kMirrored> void WriteWholeRow(const uint8_t*& src, const WholeRow& row)
{
    const uint8_t* in = src;
    ptrdiff_t c = 0;
    ptrdiff_t unshown = 0; // transparent rows: the first column neither shown nor kept
    // Any run starting here or before has room for its whole moves.
    const ptrdiff_t roomy = row.width - kMaxRun;
    while (c <= roomy) {
        const uint8_t control = in[0];
        if (Kept<kTransparent, kMirrored>(in, row, c, (control & 127) + 1, unshown)) {
            c += (control & 127) + 1;
            in += control < 128 ? 2 : control - 126;
        } else if (control < 128) {
            FillWhole<kMirrored>(row.origin, c, in[1], control + 1);
            c += control + 1;
            in += 2;
        } else {
            CopyWhole<kMirrored>(row.origin, c, in + 1, control - 127);
            c += control - 127;
            in += control - 126;
        }
    }
    while (c < row.width)
        WriteRunNearEnd<kTransparent, kMirrored>(in, c, row, unshown);
    if (kTransparent)
        Show<kMirrored>(row, unshown, row.width);
    src = in;
}

// A whole row, unclipped and unmasked.
template <bool kTransparent, bool kMirrored>
bool DrawRowWhole(const uint8_t*& src, const uint8_t* end, const RowJob& job)
{
    const int width = job.width;
    if (end - src < RowReadBound(width))
        return DrawRow<kTransparent, false, kMirrored, false>(src, end, job);
    uint8_t* const buffer = kMirrored ? job.rowBuffer + (width - 1) : job.rowBuffer;
    WriteWholeRow<kTransparent, kMirrored>(
        src, {kTransparent ? buffer : job.dest, job.dest, width, job.transparent});
    return true;
}

using RowRoutine = bool (*)(const uint8_t*&, const uint8_t*, const RowJob&);

template <bool kTransparent, bool kClipped, bool kMirrored> RowRoutine PickMasked(bool masked)
{
    return masked ? &DrawRow<kTransparent, kClipped, kMirrored, true>
                  : &DrawRow<kTransparent, kClipped, kMirrored, false>;
}

template <bool kTransparent, bool kClipped> RowRoutine PickMirrored(bool mirrored, bool masked)
{
    return mirrored ? PickMasked<kTransparent, kClipped, true>(masked)
                    : PickMasked<kTransparent, kClipped, false>(masked);
}

RowRoutine PickRoutine(bool transparent, bool clipped, bool mirrored, bool masked)
{
    if (transparent)
        return clipped ? PickMirrored<true, true>(mirrored, masked)
                       : PickMirrored<true, false>(mirrored, masked);
    return clipped ? PickMirrored<false, true>(mirrored, masked)
                   : PickMirrored<false, false>(mirrored, masked);
}

} // namespace

RleCelTable::RleCelTable(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0)
{
    if (size_ < kHeaderSize)
        return;
    const int32_t stored = std::max<int32_t>(Be16(data_), 0);
    const size_t fit = (size_ - kHeaderSize) / kEntrySize;
    count_ = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(stored), fit));
}

bool RleCelTable::GetCel(int32_t i, RleCel& cel) const
{
    if (i < 0 || i >= count_)
        return false;
    const uint8_t* entry = data_ + kHeaderSize + static_cast<size_t>(i) * kEntrySize;
    cel.height = Be16(entry);
    cel.width = Be16(entry + 2);
    cel.offset = Be32(entry + 4);
    cel.length = Be32(entry + 8);
    if (cel.height < 0 || cel.width < 0)
        return false;
    return cel.offset <= size_ && cel.length <= size_ - cel.offset;
}

bool BuildRleRowOffsets(const RleCelTable& table, int32_t index, std::vector<uint32_t>& offsets)
{
    offsets.clear();
    RleCel cel;
    if (!table.GetCel(index, cel))
        return false;
    offsets.reserve(static_cast<size_t>(cel.height) + 1);
    const uint8_t* start = table.Data();
    const uint8_t* src = start + cel.offset;
    const uint8_t* end = src + cel.length;
    offsets.push_back(cel.offset);
    for (int r = 0; r < cel.height; ++r) {
        if (!SkipRow(src, end, cel.width))
            src = end; // the rows left are empty, at the end of the data
        offsets.push_back(static_cast<uint32_t>(src - start));
    }
    return true;
}

void DrawRleCelPixels(const RleCelTable& table, int32_t index, const PixelRows& dest, int32_t top,
                      int32_t left, const RleDrawOptions& options)
{
    RleCel cel;
    if (!table.GetCel(index, cel) || !dest.Valid() || cel.length == 0)
        return;
    if (options.mask && !options.mask->Valid())
        return;
    const rle::Area area = rle::WritableArea(dest, options, {top, left, top + cel.height, left + cel.width});
    if (area.Empty())
        return;

    // The writable columns in cel column terms; mirrored, cel column c lands on
    // left + width - 1 - c.
    RowJob job{};
    job.width = cel.width;
    job.lo = options.mirror ? left + cel.width - area.right : area.left - left;
    job.hi = options.mirror ? left + cel.width - area.left : area.right - left;
    job.transparent = options.transparent;
    job.priority = options.priority;
    const bool clipped = job.lo > 0 || job.hi < cel.width;
    RowRoutine drawRow =
        PickRoutine(options.transparent >= 0, clipped, options.mirror, options.mask != nullptr);
    if (drawRow == &DrawRow<false, false, false, false>)
        drawRow = &DrawRowWhole<false, false>;
    else if (drawRow == &DrawRow<true, false, false, false>)
        drawRow = &DrawRowWhole<true, false>;
    else if (drawRow == &DrawRow<false, false, true, false>)
        drawRow = &DrawRowWhole<false, true>;
    else if (drawRow == &DrawRow<true, false, true, false>)
        drawRow = &DrawRowWhole<true, true>;
    // Where whole transparent rows are drawn: on the stack for a cel up to a screen wide.
    constexpr int kStackRow = 1024;
    uint8_t stackRow[kStackRow];
    std::vector<uint8_t> heapRow(cel.width > kStackRow ? static_cast<size_t>(cel.width) : 0);
    job.rowBuffer = heapRow.empty() ? stackRow : heapRow.data();
    // Where cel column lo lands: the first column written, inside the destination.
    const int32_t firstColumn = options.mirror ? left + cel.width - 1 - job.lo : left + job.lo;

    const uint8_t* src = table.Data() + cel.offset;
    const uint8_t* end = src + cel.length;
    for (int32_t r = 0; r < cel.height; ++r) {
        const int32_t y = top + r;
        if (y >= area.bottom)
            break;
        if (y < area.top) { // above the clip: only the control bytes are read
            if (!SkipRow(src, end, cel.width))
                break;
            continue;
        }
        job.dest = dest.Row(y) + firstColumn;
        job.mask = options.mask ? options.mask->Row(y) + firstColumn : nullptr;
        if (!drawRow(src, end, job))
            break;
    }
}
