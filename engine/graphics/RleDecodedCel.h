#pragma once
// A run-length cel decoded once to be drawn many times: its pixels laid out as a plane of
// width x height bytes and, for each row, the spans of columns that its runs write. Drawing it
// copies each span of the plane instead of reading the runs again: reading them is a chain
// (each run's length says where the next one starts), which no drawer of the runs themselves
// gets near the speed of a copy.
//
// The spans depend on the transparent colour (a repeat run of it, or a literal run starting
// with it, writes nothing), and a cel drawn mirrored is decoded mirrored (its rows end for
// end), so that it too is drawn by plain copies: a decoded cel is made for one transparent
// colour and one direction and draws only with those. It draws exactly what DrawRleCelPixels
// draws with the same options: the same clipping and priority mask, a row whose runs claim
// more than the width drawn only to the width, and nothing from where the cel's data end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/RleSprite.h"

// Where a draw puts a cel: the address its row 0's column 0 lands on (it may lie outside the
// destination; only its place within a 64-byte line counts) and the step in memory from one
// destination row to the next.
struct RleCelPlacement {
    uintptr_t row0 = 0;
    ptrdiff_t rowStep = 0;
};

class RleDecodedCel {
public:
    // Decodes cel `index` of the table for the transparent colour (-1: none), mirrored or not,
    // laid out for drawing at the placement. False, keeping nothing, for a cel the table refuses.
    bool Decode(const RleCelTable& table, int32_t index, int32_t transparent, bool mirror,
                const RleCelPlacement& placement = {});

    // Draws as DrawRleCelPixels draws the cel it was decoded from; options.transparent and
    // options.mirror must be what it was decoded for.
    void Draw(const PixelRows& dest, int32_t top, int32_t left, const RleDrawOptions& options) const;

    int32_t GetTransparent() const { return transparent_; }
    bool IsMirrored() const { return mirror_; }
    // The memory it holds.
    size_t GetByteSize() const;

private:
    // Columns from <= c < to of a row, as drawn (mirrored: counted from the right).
    struct Span {
        int16_t from;
        int16_t to;
    };

    // Appends the span of n columns from column c of the cel's row as drawn, joining it to the
    // row's last span when they meet.
    void AddSpan(int c, int n, size_t rowStart);
    // Lays the decoded rows (top first, width_ bytes apart) out for drawing at the placement
    // (see the .cpp).
    void LayOut(const std::vector<uint8_t>& rows, const RleCelPlacement& placement);
    const uint8_t* Row(int32_t r) const
    {
        return pixels_.data() + start_ + (rowEnds_.size() - 1 - static_cast<size_t>(r)) * stride_;
    }
    // Whether row r is written whole (one span over the width).
    bool IsWhole(int32_t r) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t transparent_ = -1;
    bool mirror_ = false;
    std::vector<uint8_t> pixels_;   // the rows, bottom first; only spans are meaningful
    size_t start_ = 0;              // where the bottom row starts in pixels_
    size_t stride_ = 0;             // from one row to the next
    std::vector<uint32_t> rowEnds_; // row r's spans end at spans_[rowEnds_[r]]; one per row with data
    std::vector<Span> spans_;
};
