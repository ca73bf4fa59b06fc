#include "engine/graphics/RleDecodedCel.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/RleDrawParts.h"
#include "engine/graphics/RleSpanCopy.h"

namespace {

// Columns from .. to - 1 of a plane row to the destination row, where column c lands on
// dest[left + c], each pixel only where the mask byte under it is greater than the priority.
void CopyMasked(uint8_t* dest, const uint8_t* mask, int32_t left, const uint8_t* src, int from, int to,
                int32_t priority)
{
    for (int c = from; c < to; ++c)
        if (mask[left + c] > priority)
            dest[left + c] = src[c];
}

// Spans this long go through memcpy: the C library's copy, chosen for the processor, moves
// whole rows faster than 16-byte moves do (measured on 640-pixel rows: 1.6 times as fast as a
// loop of 16-byte moves, 2 times a loop of 64-byte ones); shorter spans are moved inline,
// where a call would cost more than the bytes.
constexpr int kLongSpan = 64;

void CopyRow(uint8_t* dest, const uint8_t* src, int n)
{
    if (n >= kLongSpan)
        std::memcpy(dest, src, static_cast<size_t>(n));
    else
        rle::CopySpan(dest, src, n);
}

// The most rows of `width` pixels that `length` bytes of runs can reach: a whole row takes at
// least two bytes for each 128 pixels (repeat runs), and the last one reached may be cut short.
size_t RowsReachable(int32_t width, uint32_t length)
{
    const uint32_t bytesPerRow = 2 * ((static_cast<uint32_t>(width) + 127) / 128);
    return length / bytesPerRow + 1;
}

} // namespace

bool RleDecodedCel::Decode(const RleCelTable& table, int32_t index, int32_t transparent, bool mirror,
                           const RleCelPlacement& placement)
{
    *this = RleDecodedCel();
    RleCel cel;
    if (!table.GetCel(index, cel))
        return false;
    width_ = cel.width;
    height_ = cel.height;
    transparent_ = transparent;
    mirror_ = mirror;
    if (cel.length == 0 || cel.width == 0)
        return true; // nothing to draw: no rows
    // Only rows the data can reach get room, so a damaged height costs nothing.
    const size_t rows = std::min(static_cast<size_t>(height_), RowsReachable(width_, cel.length));
    std::vector<uint8_t> decoded(rows * static_cast<size_t>(width_)); // top first, width_ apart
    rowEnds_.reserve(rows);
    const uint8_t* src = table.Data() + cel.offset;
    const uint8_t* const end = src + cel.length;
    bool dataLeft = true;
    for (size_t r = 0; r < rows && dataLeft; ++r) {
        uint8_t* const row = decoded.data() + r * static_cast<size_t>(width_);
        const size_t rowStart = spans_.size();
        rle::Run run;
        for (int c = 0; c < width_; c += run.count) {
            if (!rle::ReadRun(src, end, run)) {
                dataLeft = false; // this row keeps the runs before; no row after it has any
                break;
            }
            run.count = std::min(run.count, width_ - c); // what passes the row's end is not drawn
            if (transparent >= 0 && run.colours[0] == transparent)
                continue;
            uint8_t* const at = row + (mirror ? width_ - c - run.count : c);
            if (run.repeat)
                rle::FillSpan(at, run.colours[0], run.count);
            else if (mirror)
                rle::CopyReversed(at, run.colours, run.count);
            else
                rle::CopySpan(at, run.colours, run.count);
            AddSpan(c, run.count, rowStart);
        }
        if (mirror) // found right to left
            std::reverse(spans_.begin() + static_cast<ptrdiff_t>(rowStart), spans_.end());
        rowEnds_.push_back(static_cast<uint32_t>(spans_.size()));
    }
    spans_.shrink_to_fit();
    LayOut(decoded, placement);
    return true;
}

void RleDecodedCel::AddSpan(int c, int n, size_t rowStart)
{
    const auto from = static_cast<int16_t>(mirror_ ? width_ - c - n : c);
    const auto to = static_cast<int16_t>(from + n);
    if (spans_.size() > rowStart) {
        Span& last = spans_.back();
        if (!mirror_ && last.to == from) {
            last.to = to;
            return;
        }
        if (mirror_ && last.from == to) {
            last.from = from;
            return;
        }
    }
    spans_.push_back({from, to});
}

// Copies between addresses at the same place within their 64-byte lines are about twice as fast
// as between addresses at different places (measured on 632-pixel rows). So the plane's rows
// are laid out to share the alignment of where the draw that decodes the cel puts them: a cel
// drawn again where it was, as most are, copies at the faster speed. Rows are stored bottom
// first, as the bitmaps drawn into keep theirs, so that a draw's reads and writes go the same
// way through memory (measured: rows copied against each other, one going up and the other
// down, took 2.4 times as long on whole screens).
void RleDecodedCel::LayOut(const std::vector<uint8_t>& rows, const RleCelPlacement& placement)
{
    constexpr size_t kLine = 64;
    const size_t count = rowEnds_.size();
    const auto width = static_cast<size_t>(width_);
    if (count == 0)
        return;
    // The least stride from the width up that keeps the rows as far apart, within a line, as
    // the destination's are (the plane goes down through memory where the draw goes up).
    const auto step = static_cast<size_t>(-placement.rowStep);
    stride_ = width + (step - width) % kLine;
    pixels_.assign(count * stride_ + kLine, 0);
    // Row 0 starts at start_ + (count - 1) * stride_, at row0's place within its line.
    const uintptr_t row0 = reinterpret_cast<uintptr_t>(pixels_.data()) + (count - 1) * stride_;
    start_ = (placement.row0 - row0) % kLine;
    for (size_t r = 0; r < count; ++r)
        std::copy_n(rows.data() + r * width, width, pixels_.data() + start_ + (count - 1 - r) * stride_);
}

bool RleDecodedCel::IsWhole(int32_t r) const
{
    const uint32_t first = r > 0 ? rowEnds_[static_cast<size_t>(r) - 1] : 0;
    return rowEnds_[static_cast<size_t>(r)] == first + 1 && spans_[first].from == 0 &&
           spans_[first].to == width_;
}

void RleDecodedCel::Draw(const PixelRows& dest, int32_t top, int32_t left,
                         const RleDrawOptions& options) const
{
    if (!dest.Valid() || (options.mask && !options.mask->Valid()))
        return;
    const rle::Area area = rle::WritableArea(dest, options, {top, left, top + height_, left + width_});
    if (area.Empty())
        return;
    // The columns of the plane that may be written, lo <= c < hi; column c lands on left + c
    // (mirrored too: the plane's rows are already end for end).
    const int lo = area.left - left;
    const int hi = area.right - left;
    const int32_t endRow = std::min(area.bottom, top + static_cast<int32_t>(rowEnds_.size()));
    // A cel as wide as the bitmap it is drawn into, unclipped and unmasked (a backdrop, say),
    // has its rows back to back in both the plane and the bitmap: whole rows in a stretch are
    // one copy then, which the C library makes with moves that fill the destination's lines
    // without reading them first (measured: a screen's rows in one copy took half the time of
    // a copy per row).
    const bool rowsAdjoin = !options.mask && lo <= 0 && hi >= width_ &&
                            stride_ == static_cast<size_t>(width_) &&
                            dest.RowStep() == -static_cast<ptrdiff_t>(stride_);
    for (int32_t y = std::max(area.top, top); y < endRow; ++y) {
        const int32_t r = y - top;
        if (rowsAdjoin && IsWhole(r)) {
            int32_t last = y; // the stretch's last row, the first in memory in both
            while (last + 1 < endRow && IsWhole(last + 1 - top))
                ++last;
            std::memcpy(dest.Row(last) + left, Row(last - top),
                        static_cast<size_t>(last - y + 1) * static_cast<size_t>(width_));
            y = last;
            continue;
        }
        const uint8_t* const src = Row(r);
        uint8_t* const destRow = dest.Row(y);
        const uint8_t* const maskRow = options.mask ? options.mask->Row(y) : nullptr;
        const Span* span = spans_.data() + (r > 0 ? rowEnds_[static_cast<size_t>(r) - 1] : 0);
        const Span* const spansEnd = spans_.data() + rowEnds_[static_cast<size_t>(r)];
        for (; span != spansEnd; ++span) {
            const int from = std::max<int>(span->from, lo);
            const int to = std::min<int>(span->to, hi);
            if (from >= to)
                continue;
            if (maskRow)
                CopyMasked(destRow, maskRow, left, src, from, to, options.priority);
            else
                CopyRow(destRow + (left + from), src + from, to - from);
        }
    }
}

size_t RleDecodedCel::GetByteSize() const
{
    return sizeof *this + pixels_.capacity() + rowEnds_.capacity() * sizeof(uint32_t) +
           spans_.capacity() * sizeof(Span);
}
