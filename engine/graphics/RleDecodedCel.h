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

class RleDecodedCel {
public:
    // Decodes cel `index` of the table for the transparent colour (-1: none), mirrored or not.
    // False, keeping nothing, for a cel the table refuses.
    bool Decode(const RleCelTable& table, int32_t index, int32_t transparent, bool mirror);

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
    // Stores the decoded rows bottom first (see the .cpp).
    void TurnRowsOver();
    const uint8_t* Row(int32_t r) const;
    // Whether row r is written whole (one span over the width).
    bool IsWhole(int32_t r) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t transparent_ = -1;
    bool mirror_ = false;
    std::vector<uint8_t> pixels_;   // width_ bytes a row; only spans are meaningful
    std::vector<uint32_t> rowEnds_; // row r's spans end at spans_[rowEnds_[r]]; one per row with data
    std::vector<Span> spans_;
};
