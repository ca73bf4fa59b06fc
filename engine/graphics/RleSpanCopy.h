#pragma once
// Moving spans of pixels, as the run-length sprite drawers do: copies, fills and copies end for
// end (mirrored), inline rather than by memcpy and memset.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rle {

// 16 pixels, moved as one.
struct Block16 {
    uint8_t bytes[16];
};

inline Block16 Load16(const uint8_t* src)
{
    Block16 block;
    std::memcpy(&block, src, sizeof block);
    return block;
}

inline void Store16(uint8_t* dest, const Block16& block) { std::memcpy(dest, &block, sizeof block); }

// Every colour repeated 16 times, so that a repeat run loads its pattern in one move.
struct Splats {
    Block16 of[256];
};

constexpr Splats MakeSplats()
{
    Splats splats{};
    for (int colour = 0; colour < 256; ++colour)
        for (uint8_t& byte : splats.of[colour].bytes)
            byte = static_cast<uint8_t>(colour);
    return splats;
}

inline constexpr Splats kSplats = MakeSplats();

// Spans are moved inline rather than by memcpy and memset: most runs of a sprite are a few
// to a hundred pixels, and a library call costs more than the bytes it moves. Each size class
// takes fixed-size moves, which the compiler turns into plain (vector) loads and stores; the
// last move of a span overlaps the one before it instead of looping byte by byte.
template <typename Word> inline void CopyOverlapping(uint8_t* dest, const uint8_t* src, int n)
{
    Word head, tail;
    std::memcpy(&head, src, sizeof head);
    std::memcpy(&tail, src + n - static_cast<int>(sizeof tail), sizeof tail);
    std::memcpy(dest, &head, sizeof head);
    std::memcpy(dest + n - static_cast<int>(sizeof tail), &tail, sizeof tail);
}

inline void CopySpan(uint8_t* dest, const uint8_t* src, int n)
{
    if (n > 16) {
        for (int i = 0; i < n - 16; i += 16)
            std::memcpy(dest + i, src + i, 16);
        std::memcpy(dest + n - 16, src + n - 16, 16);
    } else if (n >= 8) {
        CopyOverlapping<uint64_t>(dest, src, n);
    } else if (n >= 4) {
        CopyOverlapping<uint32_t>(dest, src, n);
    } else if (n >= 2) {
        CopyOverlapping<uint16_t>(dest, src, n);
    } else {
        *dest = *src;
    }
}

inline void FillSpan(uint8_t* dest, uint8_t colour, int n)
{
    const uint8_t* pattern = kSplats.of[colour].bytes;
    if (n > 16) {
        for (int i = 0; i < n - 16; i += 16)
            std::memcpy(dest + i, pattern, 16);
        std::memcpy(dest + n - 16, pattern, 16);
    } else {
        CopySpan(dest, pattern, n);
    }
}

// Copies n bytes in reverse order: dest[j] = src[n - 1 - j]. Eight bytes at a time swapped
// end for end (one instruction), the last move overlapping the one before it as CopySpan's do.
template <typename Word> inline Word Reversed(Word w)
{
    if constexpr (sizeof(Word) == 8)
        return __builtin_bswap64(w);
    else if constexpr (sizeof(Word) == 4)
        return __builtin_bswap32(w);
    else
        return __builtin_bswap16(w);
}

template <typename Word> inline void MoveReversed(uint8_t* dest, const uint8_t* src)
{
    Word w;
    std::memcpy(&w, src, sizeof w);
    w = Reversed(w);
    std::memcpy(dest, &w, sizeof w);
}

template <typename Word> inline void CopyReversedOverlapping(uint8_t* dest, const uint8_t* src, int n)
{
    constexpr int kSize = static_cast<int>(sizeof(Word));
    MoveReversed<Word>(dest, src + n - kSize);
    MoveReversed<Word>(dest + n - kSize, src);
}

inline void CopyReversed(uint8_t* dest, const uint8_t* src, int n)
{
    if (n > 8) {
        for (int j = 0; j < n - 8; j += 8)
            MoveReversed<uint64_t>(dest + j, src + n - 8 - j);
        MoveReversed<uint64_t>(dest + n - 8, src);
    } else if (n >= 4) {
        CopyReversedOverlapping<uint32_t>(dest, src, n);
    } else if (n >= 2) {
        CopyReversedOverlapping<uint16_t>(dest, src, n);
    } else {
        *dest = *src;
    }
}

// Copies 16 bytes end for end: in one vector register where there are SSE2 shuffles (dwords,
// then words, then bytes swapped), else as two 8-byte moves.
inline void Move16Reversed(uint8_t* dest, const uint8_t* src)
{
#if defined(__SSE2__)
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), v);
#else
    MoveReversed<uint64_t>(dest, src + 8);
    MoveReversed<uint64_t>(dest + 8, src);
#endif
}

} // namespace rle
