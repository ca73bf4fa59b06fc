#include "platform/drawing/PixelBytes.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace plat {

namespace {

constexpr std::align_val_t kCacheLine{64};

// The block is taken out of line: seeing a small block's size, the optimiser warned about the
// unrolled part of a copy into it, which never runs for so few bytes.
uint8_t* AllocateCacheLines(size_t bytes) { return static_cast<uint8_t*>(::operator new(bytes, kCacheLine)); }

void FreeCacheLines(uint8_t* block)
{
    if (block)
        ::operator delete(block, kCacheLine);
}

} // namespace

PixelBytes::PixelBytes(PixelBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

PixelBytes& PixelBytes::operator=(const PixelBytes& other)
{
    if (this != &other)
        assign(other.begin(), other.end());
    return *this;
}

PixelBytes& PixelBytes::operator=(PixelBytes&& other) noexcept
{
    if (this != &other) {
        FreeCacheLines(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

PixelBytes::~PixelBytes() { FreeCacheLines(data_); }

void PixelBytes::reserve(size_t count)
{
    if (count <= capacity_)
        return;
    uint8_t* block = AllocateCacheLines(count);
    if (size_ > 0)
        std::memcpy(block, data_, size_);
    FreeCacheLines(data_);
    data_ = block;
    capacity_ = count;
}

void PixelBytes::resize(size_t count, uint8_t value)
{
    if (count > size_)
        std::memset(OpenGap(size_, count - size_), value, count - size_);
    else
        size_ = count;
}

void PixelBytes::push_back(uint8_t value) { *OpenGap(size_, 1) = value; }

void PixelBytes::assign(size_t count, uint8_t value)
{
    clear();
    resize(count, value);
}

uint8_t* PixelBytes::OpenGap(size_t at, size_t count)
{
    if (count == 0)
        return data_ + at;
    // A size no array can hold fails as std::vector's does, before any allocation.
    if (count > static_cast<size_t>(PTRDIFF_MAX) - size_)
        throw std::length_error("PixelBytes: too many bytes");
    // Growing by at least half of what is held keeps a run of push_back calls linear.
    if (size_ + count > capacity_)
        reserve(std::max(size_ + count, capacity_ + capacity_ / 2));
    if (at < size_)
        std::memmove(data_ + at + count, data_ + at, size_ - at);
    size_ += count;
    return data_ + at;
}

} // namespace plat
