/*
 * Tests that PixelBytes holds the same bytes as a std::vector after the same sequence of calls,
 * keeps its storage at an address divisible by 64 whenever it holds bytes, gives each copy its own
 * storage, and on a move hands its storage over and leaves the source empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/PixelBytes.h"

namespace {

using plat::PixelBytes;
using Bytes = std::vector<uint8_t>;

// True when the address of the first byte is a multiple of 64.
bool OnCacheLine(const PixelBytes& pixels) { return reinterpret_cast<uintptr_t>(pixels.data()) % 64 == 0; }

// Each case does the same steps to the pixel bytes and to a std::vector, which must then hold
// the same bytes: the array behaves as the vector it replaced.
struct Steps {
    // Labels the case in failure messages; the two functions run the same calls on each type.
    std::string name;
    std::function<void(PixelBytes&)> onPixels;
    std::function<void(Bytes&)> onVector;
};

TEST(PixelBytes, HoldsWhatAVectorHoldsAfterTheSameSteps)
{
    const Bytes abc{1, 2, 3};
    const Steps cases[] = {
        {"filled", [](PixelBytes& p) { p = PixelBytes(300, 7); }, [](Bytes& v) { v = Bytes(300, 7); }},
        {"grown, shrunk and grown again: the regrown bytes take the new value",
         [](PixelBytes& p) {
             p.resize(100, 5);
             p.resize(10);
             // Regrown bytes 10 to 49 are zero, not 5: shrinking dropped the 5s and resize without
             // a value fills with zero.
             p.resize(50);
         },
         [](Bytes& v) {
             v.resize(100, 5);
             v.resize(10);
             v.resize(50);
         }},
        {"pushed past its room",
         [](PixelBytes& p) {
             // The cast wraps, so i = 256 is stored as 0; a thousand pushes go past the starting
             // room and force growth.
             for (int i = 0; i < 1000; ++i)
                 p.push_back(static_cast<uint8_t>(i));
         },
         [](Bytes& v) {
             for (int i = 0; i < 1000; ++i)
                 v.push_back(static_cast<uint8_t>(i));
         }},
        {"inserted at the end, the front and the middle",
         [&](PixelBytes& p) {
             p.insert(p.end(), abc.begin(), abc.end());
             p.insert(p.begin(), abc.begin(), abc.end());
             // Worked: {1,2,3}, then {1,2,3,1,2,3}, then inserting at index 2 gives
             // {1,2,1,2,3,3,1,2,3}.
             p.insert(p.begin() + 2, abc.begin(), abc.end());
         },
         [&](Bytes& v) {
             v.insert(v.end(), abc.begin(), abc.end());
             v.insert(v.begin(), abc.begin(), abc.end());
             v.insert(v.begin() + 2, abc.begin(), abc.end());
         }},
        {"assigned a count, then a range",
         [&](PixelBytes& p) {
             p.assign(64, 9);
             p.assign(abc.begin(), abc.end());
         },
         [&](Bytes& v) {
             v.assign(64, 9);
             v.assign(abc.begin(), abc.end());
         }},
        {"reserved, then cleared",
         [](PixelBytes& p) {
             p.assign(5, 1);
             p.reserve(4096);
             p.clear();
         },
         [](Bytes& v) {
             v.assign(5, 1);
             v.reserve(4096);
             v.clear();
         }},
    };
    for (const Steps& c : cases) {
        PixelBytes pixels;
        Bytes bytes;
        c.onPixels(pixels);
        c.onVector(bytes);
        EXPECT_TRUE(pixels == bytes) << c.name;
        EXPECT_EQ(pixels.empty(), bytes.empty()) << c.name;
        // Alignment is checked only for arrays that hold bytes.
        EXPECT_TRUE(pixels.empty() || OnCacheLine(pixels)) << c.name;
    }
}

TEST(PixelBytes, CopiesAreEqualAndOwnTheirBytesAndAMoveLeavesTheSourceEmpty)
{
    PixelBytes original(200, 3);
    PixelBytes copy(original);
    EXPECT_TRUE(copy == original);
    // A different address shows the copy has its own block, which must also be aligned.
    EXPECT_NE(copy.data(), original.data());
    EXPECT_TRUE(OnCacheLine(copy));
    copy[0] = 4;
    EXPECT_EQ(original[0], 3);
    EXPECT_FALSE(copy == original);

    PixelBytes assigned;
    assigned = original;
    EXPECT_TRUE(assigned == original);
    const PixelBytes& same = assigned;
    assigned = same; // assigning an array to itself keeps its bytes
    EXPECT_TRUE(assigned == original);

    const uint8_t* block = original.data();
    PixelBytes moved(std::move(original));
    // The moved-to array keeps the source's block address, so the bytes were taken over, not
    // copied.
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(original.empty()); // NOLINT(bugprone-use-after-move): a moved-from array is empty
    PixelBytes target(10, 1);
    // Move assignment likewise takes the block and drops the target's own 10 bytes, leaving size
    // 200.
    target = std::move(moved);
    EXPECT_EQ(target.data(), block);
    EXPECT_EQ(target.size(), 200u);
}

} // namespace
