/*
 * Allocates 64-byte-aligned blocks; free each only with FreeCacheLines, which passes the same
 * alignment.
 */
#include "platform/Surface.h"

#include <new>

namespace plat {

namespace {
constexpr std::align_val_t kCacheLine{64};
}

void* AllocateCacheLines(size_t bytes) { return ::operator new(bytes, kCacheLine); }

void FreeCacheLines(void* block) { ::operator delete(block, kCacheLine); }

} // namespace plat
