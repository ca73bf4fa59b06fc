#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Memory.h"
#include "engine/graphics/RleCelCache.h"
#include "engine/graphics/RleDraw.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/support/RleFixtures.h"

using qmtest::BlockOf;
using qmtest::MakeBitmap;
using qmtest::Pixels;
using Rows = std::vector<std::string>;

namespace {

// Two sprites of the same size and layout: one cel of 2 rows of 4 pixels, one literal run each.
std::vector<uint8_t> SpriteOf(uint8_t first)
{
    std::vector<uint8_t> runs;
    for (int row = 0; row < 2; ++row) {
        runs.push_back(0x83);
        for (int x = 0; x < 4; ++x)
            runs.push_back(static_cast<uint8_t>(first + 4 * row + x));
    }
    return qmtest::MakeRls({{2, 4, runs}});
}

const std::vector<uint8_t> kOld = SpriteOf(0); // "0123", "4567"
const std::vector<uint8_t> kNew = SpriteOf(8); // "89ab", "cdef"
const Rows kOldPixels{"0123", "4567"};
const Rows kNewPixels{"89ab", "cdef"};

// The cel drawn as the game draws it (nothing transparent), into a new bitmap.
Rows Drawn(CMemory& block)
{
    auto dest = MakeBitmap(4, 2);
    DrawRecord record{DrawRleCel, {0, 0, 0, 0x80}, 0};
    DrawRleCel(&block, dest.get(), CRect(0, 0, 2, 4), &record);
    return Pixels(*dest);
}

void WriteThroughLock(CMemory& block, const std::vector<uint8_t>& bytes)
{
    std::memcpy(block.Lock(), bytes.data(), bytes.size());
    block.Unlock();
}

} // namespace

// The decoded cel kept with a block goes whenever the block's bytes may change, so the next
// draw shows what the block holds now.
TEST(RleCelCache, ADrawAfterTheBlockChangesShowsItsNewPixels)
{
    struct Case {
        const char* name;
        std::function<void(CMemory&)> change;
    };
    const auto size = static_cast<int32_t>(kNew.size());
    const Case cases[] = {
        {"bytes put", [&](CMemory& b) { b.PutBytes(kNew.data(), size, 0); }},
        {"written through a lock", [&](CMemory& b) { WriteThroughLock(b, kNew); }},
        {"emptied, then reloaded",
         [&](CMemory& b) {
             b.Resize(0);
             b.Resize(size);
             b.PutBytes(kNew.data(), size, 0);
         }},
        {"assigned", [&](CMemory& b) { b = *BlockOf(kNew); }},
        {"values put one by one",
         [&](CMemory& b) {
             b.SetPos(0);
             for (uint8_t byte : kNew)
                 b.PutByte(byte);
         }},
    };
    for (const Case& k : cases) {
        const std::unique_ptr<CMemory> block = BlockOf(kOld);
        EXPECT_EQ(Drawn(*block), kOldPixels) << k.name;
        EXPECT_EQ(Drawn(*block), kOldPixels) << k.name << ", again";
        EXPECT_GT(GetRleCelCacheBytes(), 0u) << k.name;
        k.change(*block);
        EXPECT_EQ(GetRleCelCacheBytes(), 0u) << k.name;
        EXPECT_EQ(Drawn(*block), kNewPixels) << k.name;
    }
    // Filled: no cel left to draw.
    const std::unique_ptr<CMemory> block = BlockOf(kOld);
    Drawn(*block);
    block->Fill(0);
    EXPECT_EQ(Drawn(*block), (Rows{"....", "...."}));
}

TEST(RleCelCache, NothingIsKeptWhileTheBlockIsLockedForWriting)
{
    const std::unique_ptr<CMemory> block = BlockOf(kOld);
    auto* bytes = static_cast<uint8_t*>(block->Lock());
    EXPECT_EQ(Drawn(*block), kOldPixels);
    EXPECT_EQ(GetRleCelCacheBytes(), 0u);
    std::memcpy(bytes, kNew.data(), kNew.size()); // still locked: the draw above kept nothing
    EXPECT_EQ(Drawn(*block), kNewPixels);
    block->Unlock();
    EXPECT_EQ(Drawn(*block), kNewPixels);
    EXPECT_GT(GetRleCelCacheBytes(), 0u);
}

TEST(RleCelCache, AFreedBlockTakesItsDecodedCelsWithIt)
{
    auto block = BlockOf(kOld);
    Drawn(*block);
    EXPECT_GT(GetRleCelCacheBytes(), 0u);
    block.reset();
    EXPECT_EQ(GetRleCelCacheBytes(), 0u);
    // A new block, likely where the old one was, draws its own pixels.
    block = BlockOf(kNew);
    EXPECT_EQ(Drawn(*block), kNewPixels);
}

TEST(RleCelCache, TheLimitDropsTheLeastRecentlyDrawnCels)
{
    // Room for five of these cels (each well under a quarter of the limit, as a kept cel must be).
    constexpr size_t kRoom = 5;
    std::vector<std::unique_ptr<CMemory>> blocks;
    for (size_t i = 0; i <= kRoom; ++i)
        blocks.push_back(BlockOf(kOld));
    Drawn(*blocks[0]);
    const size_t one = GetRleCelCacheBytes();
    SetRleCelCacheLimit(kRoom * one + one / 2);
    for (size_t i = 1; i < kRoom; ++i)
        Drawn(*blocks[i]);
    Drawn(*blocks[0]); // now drawn more recently than block 1
    EXPECT_EQ(Drawn(*blocks[kRoom]), kOldPixels);
    EXPECT_EQ(GetRleCelCacheBytes(), kRoom * one);
    blocks[1].reset(); // its cel was the one dropped
    EXPECT_EQ(GetRleCelCacheBytes(), kRoom * one);
    blocks[0].reset();
    EXPECT_EQ(GetRleCelCacheBytes(), (kRoom - 1) * one);

    // Lowering the limit drops cels at once; a cel that would take more than a quarter of the
    // limit is drawn from its runs.
    SetRleCelCacheLimit(one);
    EXPECT_EQ(GetRleCelCacheBytes(), one);
    SetRleCelCacheLimit(16);
    EXPECT_EQ(GetRleCelCacheBytes(), 0u);
    EXPECT_EQ(Drawn(*blocks[kRoom]), kOldPixels);
    EXPECT_EQ(GetRleCelCacheBytes(), 0u);
}

// Each transparent colour keeps a decoded cel of its own; drawing with one never shows the
// other's spans.
TEST(RleCelCache, EachTransparentColourDrawsItsOwnSpans)
{
    const std::unique_ptr<CMemory> block = BlockOf(kOld);
    for (int pass = 0; pass < 2; ++pass)
        for (intptr_t key : {intptr_t{0}, intptr_t{0x80}, intptr_t{4}}) {
            auto dest = MakeBitmap(4, 2);
            DrawRecord record{DrawRleCel, {0, 0, 0, key}, 0};
            DrawRleCel(block.get(), dest.get(), CRect(0, 0, 2, 4), &record);
            const Rows expected = key == 0   ? Rows{"....", "4567"}
                                  : key == 4 ? Rows{"0123", "...."}
                                             : kOldPixels;
            EXPECT_EQ(Pixels(*dest), expected) << "key " << key << ", pass " << pass;
        }
}
