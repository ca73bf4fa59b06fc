#pragma once
// Filling and moving rows of up to 64 pixels (a sprite's, a button's, the edge of a frame)
// with fixed-size moves, the last of a row overlapping the one before it: a library call a
// row costs more than the few bytes it sets.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plat {

constexpr size_t kNarrowRow = 64;

namespace narrow {

// 16 bytes, moved as one.
struct Block16 {
    uint8_t bytes[16];
};

// Sets n (1-64) bytes to the bytes of `pattern`, which repeats one value.
template <typename Word> inline void SetOverlapping(uint8_t* dest, Word pattern, size_t n)
{
    std::memcpy(dest, &pattern, sizeof pattern);
    std::memcpy(dest + n - sizeof pattern, &pattern, sizeof pattern);
}

// Sets n (16-64) bytes to the bytes of `block`, which repeats one value: a caller setting
// many rows makes the block once.
inline void SetWideRow(uint8_t* dest, const Block16& block, size_t n)
{
    // The moves one by one: a loop of them the compiler would turn back into a library call.
    std::memcpy(dest, &block, sizeof block);
    if (n > 32)
        std::memcpy(dest + 16, &block, sizeof block);
    if (n > 48)
        std::memcpy(dest + 32, &block, sizeof block);
    std::memcpy(dest + n - 16, &block, sizeof block);
}

inline Block16 BlockOf(uint8_t value)
{
    Block16 block;
    std::memset(&block, value, sizeof block);
    return block;
}

inline void SetRow(uint8_t* dest, uint8_t value, size_t n)
{
    if (n >= 16) {
        SetWideRow(dest, BlockOf(value), n);
    } else if (n >= 8) {
        SetOverlapping<uint64_t>(dest, 0x0101010101010101u * value, n);
    } else if (n >= 4) {
        SetOverlapping<uint32_t>(dest, 0x01010101u * value, n);
    } else if (n >= 2) {
        SetOverlapping<uint16_t>(dest, static_cast<uint16_t>(0x0101u * value), n);
    } else {
        *dest = value;
    }
}

// Moves n (1-64) bytes as memmove does: everything is read before anything is written.
template <typename Word> inline void MoveOverlapping(uint8_t* dest, const uint8_t* src, size_t n)
{
    Word head, tail;
    std::memcpy(&head, src, sizeof head);
    std::memcpy(&tail, src + n - sizeof tail, sizeof tail);
    std::memcpy(dest, &head, sizeof head);
    std::memcpy(dest + n - sizeof tail, &tail, sizeof tail);
}

// Moves 33 to 64 bytes: the blocks before the last are named one by one (a loop of moves
// the compiler would turn back into a library call).
inline void MoveWideRow(uint8_t* dest, const uint8_t* src, size_t n)
{
    Block16 a, b, c, last;
    std::memcpy(&a, src, 16);
    std::memcpy(&b, src + 16, 16);
    std::memcpy(&last, src + n - 16, 16);
    if (n > 48) {
        std::memcpy(&c, src + 32, 16);
        std::memcpy(dest + 32, &c, 16);
    }
    std::memcpy(dest, &a, 16);
    std::memcpy(dest + 16, &b, 16);
    std::memcpy(dest + n - 16, &last, 16);
}

inline void MoveRow(uint8_t* dest, const uint8_t* src, size_t n)
{
    if (n > 32) {
        MoveWideRow(dest, src, n);
    } else if (n >= 16) {
        MoveOverlapping<Block16>(dest, src, n);
    } else if (n >= 8) {
        MoveOverlapping<uint64_t>(dest, src, n);
    } else if (n >= 4) {
        MoveOverlapping<uint32_t>(dest, src, n);
    } else if (n >= 2) {
        MoveOverlapping<uint16_t>(dest, src, n);
    } else {
        *dest = *src;
    }
}

} // namespace narrow

// Sets `width` (1-64) bytes of each of `rows` rows to `value`, each row `step` bytes on from
// the one before.
inline void FillNarrowRows(uint8_t* first, ptrdiff_t step, size_t width, int32_t rows, uint8_t value)
{
    if (width >= 16) {
        const narrow::Block16 block = narrow::BlockOf(value); // made once for every row
        for (int32_t r = 0; r < rows; ++r, first += step)
            narrow::SetWideRow(first, block, width);
        return;
    }
    for (int32_t r = 0; r < rows; ++r, first += step)
        narrow::SetRow(first, value, width);
}

// Moves `width` (1-64) bytes of each of `rows` rows, row by row as memmove would.
inline void MoveNarrowRows(uint8_t* dest, ptrdiff_t destStep, const uint8_t* src, ptrdiff_t srcStep,
                           size_t width, int32_t rows)
{
    for (int32_t r = 0; r < rows; ++r, dest += destStep, src += srcStep)
        narrow::MoveRow(dest, src, width);
}

} // namespace plat
