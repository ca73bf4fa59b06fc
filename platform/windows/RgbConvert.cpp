// Converting 8-bit pixels through the colour table into 32-bit ones: the last step of every
// frame the display shows.
#include <array>
#include <cstring>
#include <immintrin.h>

#include "platform/windows/Desktop.h"

namespace plat {

namespace {

using Rgb32Table = std::array<uint32_t, 256>;

Rgb32Table Rgb32Of(const ColorTable& colors)
{
    Rgb32Table table;
    for (size_t i = 0; i < table.size(); ++i) {
        const Rgb& c = colors[i];
        table[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    return table;
}

void ConvertRow(const uint8_t* in, uint32_t* out, int width, const Rgb32Table& table)
{
    // Eight pixels looked up into a block, then stored with one move: the compiler keeps the
    // block in registers and writes it with wide stores instead of one per pixel.
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        uint32_t block[8];
        for (int k = 0; k < 8; ++k)
            block[k] = table[in[x + k]];
        std::memcpy(out + x, block, sizeof block);
    }
    for (; x < width; ++x)
        out[x] = table[in[x]];
}

void ConvertPlain(const Surface& src, uint32_t* dst, size_t dstPitch)
{
    const Rgb32Table table = Rgb32Of(src.colors);
    for (int y = 0; y < src.height; ++y)
        ConvertRow(src.Row(y), dst + static_cast<size_t>(y) * dstPitch, src.width, table);
}

// With byte permutes over 64-byte registers (AVX-512 VBMI), 64 pixels are looked up at once,
// each colour channel from a table of 256 bytes held in four registers: a permute of two of
// them looks up the indices' low seven bits, and the top bit picks between the two halves.
// The channels are then interleaved into 32-bit pixels. Unpacking works inside each 16-byte
// lane, so pixel p of the result would come from index 16 (p / 4 % 4) + 4 (p / 16) + p % 4;
// the indices are put in the inverse order first, so that the pixels come out in place.
#define QM_BYTE_PERMUTES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

QM_BYTE_PERMUTES inline __m512i LookUp(const __m512i (&table)[4], __m512i indices, __mmask64 upper)
{
    const __m512i lower = _mm512_permutex2var_epi8(table[0], indices, table[1]);
    const __m512i higher = _mm512_permutex2var_epi8(table[2], indices, table[3]);
    return _mm512_mask_blend_epi8(upper, lower, higher);
}

QM_BYTE_PERMUTES void ConvertWide(const Surface& src, uint32_t* dst, size_t dstPitch)
{
    const Rgb32Table rgb = Rgb32Of(src.colors);
    alignas(64) uint8_t bytes[3][256]; // blue, green, red
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 3; ++c)
            bytes[c][i] = static_cast<uint8_t>(rgb[i] >> (8 * c));
    __m512i tables[3][4];
    for (size_t c = 0; c < 3; ++c)
        for (size_t q = 0; q < 4; ++q)
            tables[c][q] = _mm512_load_si512(bytes[c] + 64 * q);
    alignas(64) uint8_t order[64];
    for (int lane = 0; lane < 4; ++lane)
        for (int quarter = 0; quarter < 4; ++quarter)
            for (int k = 0; k < 4; ++k)
                order[16 * lane + 4 * quarter + k] = static_cast<uint8_t>(16 * quarter + 4 * lane + k);
    const __m512i reorder = _mm512_load_si512(order);
    const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* in = src.Row(y);
        uint32_t* out = dst + static_cast<size_t>(y) * dstPitch;
        int x = 0;
        for (; x + 64 <= src.width; x += 64) {
            // (The zero-masking permute: GCC warns of the plain one's undefined pass-through.)
            const __m512i indices =
                _mm512_maskz_permutexvar_epi8(~__mmask64{0}, reorder, _mm512_loadu_si512(in + x));
            const __mmask64 upper = _mm512_movepi8_mask(indices);
            const __m512i blue = LookUp(tables[0], indices, upper);
            const __m512i green = LookUp(tables[1], indices, upper);
            const __m512i red = LookUp(tables[2], indices, upper);
            const __m512i gbLow = _mm512_unpacklo_epi8(blue, green);
            const __m512i gbHigh = _mm512_unpackhi_epi8(blue, green);
            const __m512i arLow = _mm512_unpacklo_epi8(red, opaque);
            const __m512i arHigh = _mm512_unpackhi_epi8(red, opaque);
            _mm512_storeu_si512(out + x, _mm512_unpacklo_epi16(gbLow, arLow));
            _mm512_storeu_si512(out + x + 16, _mm512_unpackhi_epi16(gbLow, arLow));
            _mm512_storeu_si512(out + x + 32, _mm512_unpacklo_epi16(gbHigh, arHigh));
            _mm512_storeu_si512(out + x + 48, _mm512_unpackhi_epi16(gbHigh, arHigh));
        }
        ConvertRow(in + x, out + x, src.width - x, rgb);
    }
}

bool& WideConversion()
{
    static bool wide = detail::WideConversionAvailable();
    return wide;
}

} // namespace

namespace detail {

bool WideConversionAvailable()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

void UseWideConversion(bool wide) { WideConversion() = wide && WideConversionAvailable(); }

} // namespace detail

void ConvertToRgb32(const Surface& src, uint32_t* dst, size_t dstPitch)
{
    if (WideConversion())
        ConvertWide(src, dst, dstPitch);
    else
        ConvertPlain(src, dst, dstPitch);
}

} // namespace plat
