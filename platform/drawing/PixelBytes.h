#pragma once
// The bytes of a surface's pixels: a growable array like std::vector<uint8_t>, in storage that
// starts on a 64-byte boundary. Two surfaces then lie a multiple of 64 bytes apart, and a copy
// between them never writes 1 to 63 bytes past where it reads within a page: there the
// processor's string move, which memcpy takes for a screen, runs 1.3 times as long, so that the
// same blit was fast or slow by where the heap put the two surfaces.
// It fills, copies and moves its bytes with memset and memcpy. A std::vector with an allocator of
// its own constructs and destroys each byte through that allocator, one call at a time in the
// unoptimised test build, where that took about 6% of a whole-program test's time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace plat {

class PixelBytes {
public:
    using value_type = uint8_t;
    using size_type = size_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    PixelBytes() = default;
    PixelBytes(size_t count, uint8_t value) { assign(count, value); }
    PixelBytes(std::initializer_list<uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
    template <std::forward_iterator It> PixelBytes(It first, It last) { assign(first, last); }
    PixelBytes(const PixelBytes& other) { assign(other.begin(), other.end()); }
    PixelBytes(PixelBytes&& other) noexcept;
    PixelBytes& operator=(const PixelBytes& other);
    PixelBytes& operator=(PixelBytes&& other) noexcept;
    ~PixelBytes();

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }

    void reserve(size_t count);
    // New bytes take the value; bytes past the new size are dropped.
    void resize(size_t count, uint8_t value = 0);
    void clear() { size_ = 0; }
    void push_back(uint8_t value);
    void assign(size_t count, uint8_t value);
    template <std::forward_iterator It> void assign(It first, It last)
    {
        clear();
        insert(end(), first, last);
    }
    // Inserts the bytes of [first, last), which must not lie in this array, before pos.
    template <std::forward_iterator It> iterator insert(const_iterator pos, It first, It last)
    {
        const size_t at = static_cast<size_t>(pos - data_);
        const size_t count = static_cast<size_t>(std::distance(first, last));
        uint8_t* gap = OpenGap(at, count);
        std::copy(first, last, gap);
        return gap;
    }

    bool operator==(const PixelBytes& other) const
    {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

private:
    // Makes room for count bytes at offset at, moving the bytes after it, and returns the room.
    uint8_t* OpenGap(size_t at, size_t count);

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// Pixels compare with bytes held anywhere else by value.
inline bool operator==(const PixelBytes& pixels, const std::vector<uint8_t>& bytes)
{
    return pixels.size() == bytes.size() && std::equal(pixels.begin(), pixels.end(), bytes.begin());
}

} // namespace plat
