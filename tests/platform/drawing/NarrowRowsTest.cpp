#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/drawing/NarrowRows.h"

// Every width from 1 to 64, rows stored downwards and upwards: the fill sets exactly the
// row's bytes, the move copies as memmove would, also from a place in the same rows shifted
// a few bytes either way.
TEST(NarrowRows, FillAndMoveMatchTheLibraryCallsForEveryWidth)
{
    constexpr ptrdiff_t kPitch = 100;
    constexpr int32_t kRows = 3;
    const auto pattern = [](size_t i) { return static_cast<uint8_t>(i * 7 + 1); };
    for (size_t width = 1; width <= plat::kNarrowRow; ++width)
        for (const ptrdiff_t step : {kPitch, -kPitch}) {
            const ptrdiff_t firstRow = step > 0 ? 0 : kPitch * (kRows - 1);
            std::vector<uint8_t> filled(kPitch * kRows, 0xEE), expected(filled);
            plat::FillNarrowRows(filled.data() + firstRow + 5, step, width, kRows, 0x42);
            for (int32_t r = 0; r < kRows; ++r)
                std::memset(expected.data() + firstRow + step * r + 5, 0x42, width);
            ASSERT_EQ(filled, expected) << "fill " << width << " step " << step;

            for (const ptrdiff_t shift : {-3, 0, 1, 9}) {
                std::vector<uint8_t> moved(kPitch * kRows);
                for (size_t i = 0; i < moved.size(); ++i)
                    moved[i] = pattern(i);
                std::vector<uint8_t> reference = moved;
                plat::MoveNarrowRows(moved.data() + firstRow + 10, step, moved.data() + firstRow + 10 + shift,
                                     step, width, kRows);
                for (int32_t r = 0; r < kRows; ++r)
                    std::memmove(reference.data() + firstRow + step * r + 10,
                                 reference.data() + firstRow + step * r + 10 + shift, width);
                ASSERT_EQ(moved, reference) << "move " << width << " step " << step << " shift " << shift;
            }
        }
}
