#pragma once
// Run-length cels kept decoded with the block they come from, so that a sprite drawn again
// (the game draws the same sprites every frame) is a copy of its decoded pixels rather than a
// second reading of its runs (RleDecodedCel.h).
//
// The decoded cels of a block are kept as the block's derived data (CMemoryDerived): they go
// with the block when it is freed, and whenever its bytes may change (a writable lock, a put,
// a resize, a reload into it), so a draw never shows pixels the block no longer holds. One is
// kept for each cel, transparent colour and direction (plain or mirrored) drawn. They are only a cache: all
// blocks together keep at most GetRleCelCacheLimit() bytes of them, the least recently drawn going first when
// a new one would pass it, and a cel that would take more than a quarter of it alone is drawn from its runs
// every time.
//
// Blocks are drawn by one thread at a time (as their lock counts require); the accounting
// shared by all blocks is guarded, so different blocks may be drawn on different threads.
#include <cstddef>
#include <cstdint>

#include "engine/framework/Memory.h"
#include "engine/graphics/RleSprite.h"

// Draws cel `index` of the block, whose locked bytes the table reads, as DrawRleCelPixels
// does: from the decoded cel kept with the block, decoding it first when there is none.
void DrawRleCelCached(CMemory& block, const RleCelTable& table, int32_t index, const PixelRows& dest,
                      int32_t top, int32_t left, const RleDrawOptions& options);

// 32 MiB: every sprite of about a hundred full 640 x 480 screens.
constexpr size_t kRleCelCacheDefaultLimit = size_t{32} << 20;

// The bytes all decoded cels hold now, and the most they may hold.
size_t GetRleCelCacheBytes();
size_t GetRleCelCacheLimit();
// Sets the limit; decoded cels past it go at once, least recently drawn first.
void SetRleCelCacheLimit(size_t bytes);
// Drops every decoded cel (the blocks keep their bytes) and restores the default limit.
void ResetRleCelCache();
