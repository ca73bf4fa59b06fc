#include "engine/graphics/RleCelCache.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/graphics/RleDecodedCel.h"

namespace {

class CelsOfBlock;

struct CachedCel {
    CelsOfBlock* owner;
    int32_t index;
    RleDecodedCel decoded;
};

using CachedCels = std::list<CachedCel>;

// What all blocks keep, most recently drawn first, and the bytes it holds.
struct Cache {
    std::mutex mutex;
    CachedCels recent;
    size_t bytes = 0;
    size_t limit = kRleCelCacheDefaultLimit;
};

// Never destroyed, so that a block freed during the program's exit can still give its cels back.
Cache& TheCache()
{
    static Cache& cache = *new Cache;
    return cache;
}

// The decoded cels kept with one block.
class CelsOfBlock : public CMemoryDerived {
public:
    ~CelsOfBlock() override;

    // The kept cel for (index, transparent colour, direction); null when there is none.
    CachedCels::iterator* Find(int32_t index, int32_t transparent, bool mirror)
    {
        for (CachedCels::iterator& cel : cels_)
            if (cel->index == index && cel->decoded.GetTransparent() == transparent &&
                cel->decoded.IsMirrored() == mirror)
                return &cel;
        return nullptr;
    }

    std::vector<CachedCels::iterator> cels_;
};

// Takes one kept cel out of its block and the cache. The cache's mutex is held.
void Forget(Cache& cache, CachedCels::iterator cel)
{
    std::vector<CachedCels::iterator>& ofBlock = cel->owner->cels_;
    ofBlock.erase(std::find(ofBlock.begin(), ofBlock.end(), cel));
    cache.bytes -= cel->decoded.GetByteSize();
    cache.recent.erase(cel);
}

// Forgets the least recently drawn cels until the cache holds at most `limit` bytes, keeping
// the `keep` most recent ones whatever they hold. The cache's mutex is held.
void Trim(Cache& cache, size_t limit, size_t keep)
{
    while (cache.bytes > limit && cache.recent.size() > keep)
        Forget(cache, std::prev(cache.recent.end()));
}

CelsOfBlock::~CelsOfBlock()
{
    if (cels_.empty())
        return; // nothing to give back (one a block refused goes while the cache's mutex is held)
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    while (!cels_.empty())
        Forget(cache, cels_.back());
}

// The most a decoded cel can hold: its pixels with up to a line's padding, and per row an end
// and a span for every other column (transparent and drawn runs alternating).
size_t MostDecodedBytes(const RleCel& cel)
{
    const auto width = static_cast<size_t>(cel.width);
    return static_cast<size_t>(cel.height) * (width + 63 + 4 + 4 * ((width + 1) / 2)) + 64;
}

// Where the draw puts cel row 0's column 0, for laying the decoded rows out to match.
RleCelPlacement PlacementOf(const PixelRows& dest, int32_t top, int32_t left)
{
    const ptrdiff_t stored = dest.bottomUp ? ptrdiff_t{dest.rows} - 1 - top : top;
    return {reinterpret_cast<uintptr_t>(dest.pixels) +
                static_cast<uintptr_t>(stored * dest.bytesPerRow + left),
            dest.RowStep()};
}

// The blocks's kept cels, made when it has none; null when the block refuses any now (a
// writable lock is out).
CelsOfBlock* CelsOf(CMemory& block)
{
    if (auto* cels = block.GetDerived<CelsOfBlock>())
        return cels;
    block.AddDerived(std::make_unique<CelsOfBlock>());
    return block.GetDerived<CelsOfBlock>();
}

// The decoded cel to draw, found or made and counted as the most recently drawn; null when the
// cel is not to be kept. The cache's mutex is held.
const RleDecodedCel* Kept(Cache& cache, CMemory& block, const RleCelTable& table, int32_t index,
                          const RleDrawOptions& options, const RleCelPlacement& placement)
{
    RleCel cel;
    if (!table.GetCel(index, cel) || MostDecodedBytes(cel) > cache.limit / 4)
        return nullptr;
    CelsOfBlock* cels = CelsOf(block);
    if (!cels)
        return nullptr;
    if (CachedCels::iterator* found = cels->Find(index, options.transparent, options.mirror)) {
        cache.recent.splice(cache.recent.begin(), cache.recent, *found);
        return &(*found)->decoded;
    }
    cache.recent.push_front({cels, index, RleDecodedCel()});
    CachedCel& made = cache.recent.front();
    made.decoded.Decode(table, index, options.transparent, options.mirror, placement);
    cels->cels_.push_back(cache.recent.begin());
    cache.bytes += made.decoded.GetByteSize();
    Trim(cache, cache.limit, 1);
    return &made.decoded;
}

} // namespace

void DrawRleCelCached(CMemory& block, const RleCelTable& table, int32_t index, const PixelRows& dest,
                      int32_t top, int32_t left, const RleDrawOptions& options)
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    if (const RleDecodedCel* decoded =
            Kept(cache, block, table, index, options, PlacementOf(dest, top, left)))
        decoded->Draw(dest, top, left, options);
    else
        DrawRleCelPixels(table, index, dest, top, left, options);
}

size_t GetRleCelCacheBytes()
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.bytes;
}

size_t GetRleCelCacheLimit()
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.limit;
}

void SetRleCelCacheLimit(size_t bytes)
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.limit = bytes;
    Trim(cache, bytes, 0);
}

void ResetRleCelCache()
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    Trim(cache, 0, 0);
    cache.limit = kRleCelCacheDefaultLimit;
}
