/*
 * Checks how a block of colour-table bytes becomes a 256-entry colour table, and how CPalette
 * reads it back and searches it. The block holds a two-byte header whose first byte is the colour
 * count minus one, then four bytes a colour. Create brightens each colour it reads and writes it
 * back into the caller's bytes. It places tables of up to 236 colours from index 10, and it keeps
 * the system colours at the ends. CPalette finds the nearest colour through a 4096-entry table
 * keyed by the high nibbles of red, green and blue, and its copies share that table. A palette can
 * also be loaded by id from the registered libraries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/framework/Memory.h"
#include "engine/graphics/Palette.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "platform/Fatal.h"
#include "platform/drawing/Color.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace palette_test {

namespace {

// A colour table of `count` colours, colour i being (i, 255 - i, i / 2).
std::vector<uint8_t> ColorTableBytes(int count)
{
    // Two header bytes, then four bytes a colour, of which only the first three are set. For count
    // 3 the block is 2 + 12 = 14 bytes, and colour 1 sits at bytes 6 to 8 as (1, 254, 0).
    std::vector<uint8_t> bytes(2 + 4 * static_cast<size_t>(count), 0);
    // The count is stored minus one so that 256 colours fit in a byte: 256 is stored as 255 and a
    // single colour as 0.
    bytes[0] = static_cast<uint8_t>(count - 1);
    for (int i = 0; i < count; ++i) {
        bytes[2 + 4 * i] = static_cast<uint8_t>(i);
        bytes[3 + 4 * i] = static_cast<uint8_t>(255 - i);
        bytes[4 + 4 * i] = static_cast<uint8_t>(i / 2);
    }
    return bytes;
}

// The entry Create is expected to make from colour i: each component brightened, and the fourth
// field kPcNoCollapse.
plat::Rgb Brightened(int i)
{
    return {CPalette::Brighten(static_cast<uint8_t>(i)), CPalette::Brighten(static_cast<uint8_t>(255 - i)),
            CPalette::Brighten(static_cast<uint8_t>(i / 2)), kPcNoCollapse};
}

// Lock gives writable storage for the copy, and Unlock is called once the bytes are in.
CMemory* Block(const std::vector<uint8_t>& bytes)
{
    auto* block = new CMemory(static_cast<int32_t>(bytes.size()));
    std::memcpy(block->Lock(), bytes.data(), bytes.size());
    block->Unlock();
    return block;
}

TEST(Palette, BrighteningFollowsTheFiveSeventhsPower)
{
    const struct {
        uint8_t in, out;
    } cases[] = {{0, 0}, {1, 4}, {16, 35}, {64, 95}, {128, 156}, {192, 208}, {254, 254}, {255, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(CPalette::Brighten(c.in), c.out) << int(c.in);
}

TEST(Palette, TablesOfUpTo236ColoursStartAtTenAndTheFixedColoursKeepTheEnds)
{
    // 1 and 236 colours fit between the ten fixed colours at each end, so they start at 10. 237
    // and 256 colours start at 0, and the fixed colours cover their ends.
    for (const int count : {1, 236, 237, 256}) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> bytes = ColorTableBytes(count);
        std::unique_ptr<plat::ColorTable> table(
            CPalette::Create(bytes.data(), static_cast<int32_t>(bytes.size())));
        const int offset = count <= 236 ? 10 : 0;
        for (int i = 0; i < 256; ++i) {
            const plat::Rgb& e = (*table)[static_cast<size_t>(i)];
            // System-colour indices show the system entry whatever the table holds. Indices that
            // no colour reaches stay a zeroed Rgb.
            if (plat::IsSystemColorIndex(i))
                EXPECT_EQ(e, plat::SystemPaletteEntry(i)) << i;
            else if (i >= offset && i < offset + count)
                EXPECT_EQ(e, Brightened(i - offset)) << i;
            else
                EXPECT_EQ(e, plat::Rgb{}) << i;
        }
    }
}

TEST(Palette, WithoutAPaletteDisplayTheEndsAreBlackAndWhite)
{
    // On a display without a palette, the ten entries at each end become plain black and white
    // (fourth field 0) instead of the system entries.
    plat::DisplayCaps caps = plat::GetDisplayCaps();
    caps.paletteBased = false;
    caps.bitsPerPixel = 24;
    plat::SetDisplayCaps(caps);
    std::vector<uint8_t> bytes = ColorTableBytes(256);
    std::unique_ptr<plat::ColorTable> table(
        CPalette::Create(bytes.data(), static_cast<int32_t>(bytes.size())));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ((*table)[static_cast<size_t>(i)], (plat::Rgb{0, 0, 0, 0}));
        EXPECT_EQ((*table)[static_cast<size_t>(246 + i)], (plat::Rgb{255, 255, 255, 0}));
    }
    // With 256 colours the offset is 0, so index 10 holds colour 10.
    EXPECT_EQ((*table)[10], Brightened(10));
}

TEST(Palette, OnlyTheColoursTheBlockHoldsAreRead)
{
    // The count byte claims 256 colours; the block holds three and a half.
    std::vector<uint8_t> bytes = ColorTableBytes(3);
    // The block is 16 bytes: after the two header bytes, (16 - 2) / 4 = 3 whole colours and 2
    // bytes left over.
    bytes[0] = 255;
    bytes.push_back(77);
    bytes.push_back(78);
    std::unique_ptr<plat::ColorTable> table(
        CPalette::Create(bytes.data(), static_cast<int32_t>(bytes.size())));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*table)[static_cast<size_t>(10 + i)], Brightened(i));
    EXPECT_EQ((*table)[13], plat::Rgb{});
    // Create writes brightened values back into the block, so an unchanged byte 14 shows the
    // partial colour was never read.
    EXPECT_EQ(bytes[14], 77) << "bytes past the last whole colour stay untouched";

    // Blocks too small for any colour, and no block, give the fixed colours only.
    for (int32_t size : {0, 1, 5}) {
        std::unique_ptr<plat::ColorTable> t(CPalette::Create(bytes.data(), size));
        EXPECT_EQ((*t)[10], plat::Rgb{}) << size;
        EXPECT_EQ((*t)[255], plat::SystemPaletteEntry(255));
    }
    std::unique_ptr<plat::ColorTable> none(CPalette::Create(nullptr, 100));
    EXPECT_EQ((*none)[0], plat::SystemPaletteEntry(0));
}

TEST(Palette, BuildingTwiceFromTheSameBytesBrightensTwice)
{
    std::vector<uint8_t> bytes = ColorTableBytes(2);
    // Create overwrote the bytes, so building again from them brightens an already brightened red.
    // Colour 1's red goes 1 to 4 on the first build and to Brighten(4) on the second.
    delete CPalette::Create(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(bytes[3], CPalette::Brighten(255 - 0));
    std::unique_ptr<plat::ColorTable> second(
        CPalette::Create(bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ((*second)[11].r, CPalette::Brighten(CPalette::Brighten(1)));
}

TEST(Palette, FromABlockOwnsItsEntriesAndReadsThemBack)
{
    CPalette palette(Block(ColorTableBytes(236)));
    EXPECT_TRUE(palette.IsValid());
    EXPECT_TRUE(palette.OwnsHandle());
    uint8_t r = 0, g = 0, b = 0;
    // 236 colours start at 10, so colour 64 is at index 74. The index 330 is 74 modulo 256.
    palette.GetEntry(10 + 64 + 256, &r, &g, &b); // the index is taken modulo 256
    EXPECT_EQ((plat::Rgb{r, g, b, kPcNoCollapse}), Brightened(64));

    // A default-made palette has no entries, and GetEntry then reports black.
    CPalette empty;
    EXPECT_FALSE(empty.IsValid());
    empty.GetEntry(5, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}

TEST(Palette, NearestIndexReadsTheTableEntryOfTheHighNibbles)
{
    CPalette palette(Block(ColorTableBytes(236)));
    const plat::ColorTable& entries = *palette.GetHandle();
    // The key joins the high nibbles of red, green and blue: 0x12, 0x34, 0x56 give 1, 3, 5, so the
    // key is 0x135.
    EXPECT_EQ(CPalette::NearestTableIndex(0x12, 0x34, 0x56), 0x135);
    EXPECT_EQ(CPalette::NearestTableIndex(255, 255, 255), 0xFFF);
    // Each nibble is spread back over 0 to 255 by multiplying by 17, since 15 * 17 = 255. So 1, 3,
    // 5 become 17, 51, 85.
    EXPECT_EQ(palette.NearestIndex(0x12, 0x34, 0x56),
              plat::NearestColorIndex(entries, 1 * 17, 3 * 17, 5 * 17));
    // White and black land on the system colours at the two ends, 255 and 0.
    EXPECT_EQ(palette.NearestIndex(255, 255, 255), 255);
    EXPECT_EQ(palette.NearestIndex(0, 0, 0), 0);

    // Each LockNearestTable is paired with UnlockNearestTable. The keys run from 0x000 to 0xFFF.
    const uint8_t* table = palette.LockNearestTable();
    ASSERT_NE(table, nullptr);
    for (int key : {0x000, 0x135, 0x7A2, 0xFFF}) {
        // Takes the nibble at `shift` and scales it by 17. For 0x7A2 this gives 119, 170, 34.
        const auto c = [&](int shift) { return static_cast<uint8_t>(((key >> shift) & 15) * 17); };
        EXPECT_EQ(table[key], plat::NearestColorIndex(entries, c(8), c(4), c(0))) << key;
    }
    palette.UnlockNearestTable();
}

TEST(Palette, CopiesShareTheNearestTableAndOwnTheirEntries)
{
    auto original = std::make_unique<CPalette>(Block(ColorTableBytes(236)));
    // Locking once builds the nearest table. Its address is kept to show the last copy still uses
    // it after the others are gone.
    const uint8_t* table = original->LockNearestTable();
    original->UnlockNearestTable();

    // Each copy gets its own entry table with equal contents, while the nearest table is shared
    // and outlives the palettes that made it.
    auto copy = std::make_unique<CPalette>(*original);
    auto copyOfCopy = std::make_unique<CPalette>(*copy);
    EXPECT_NE(copy->GetHandle(), original->GetHandle());
    EXPECT_EQ(*copy->GetHandle(), *original->GetHandle());
    EXPECT_TRUE(copyOfCopy->IsValid());
    original.reset();
    copy.reset();
    EXPECT_EQ(copyOfCopy->LockNearestTable(), table);
    copyOfCopy->UnlockNearestTable();

    // A copy of a palette that wraps entries it does not own still frees the entries it made
    // (the leak checker watches this).
    plat::ColorTable outside = plat::SystemPalette();
    // A palette built from an outside table does not own it, but its copy makes and owns its own
    // entries.
    CPalette wrapped(&outside);
    EXPECT_FALSE(wrapped.OwnsHandle());
    CPalette wrappedCopy(wrapped);
    EXPECT_TRUE(wrappedCopy.OwnsHandle());
    EXPECT_EQ(wrappedCopy.NearestIndex(255, 0, 0), plat::NearestColorIndex(outside, 255, 0, 0));
}

TEST(Palette, LoadsItsColourTableFromTheLibraries)
{
    // A folder library in the temporary drive holds a "CLT" resource with id 5 and 20 colours, and
    // it is registered so that CPalette can find it by id.
    qmtest::UseTempDirAsDriveC();
    qmtest::FolderLibraryWriter writer(qmtest::TempDir() / "Lib");
    writer.Add("CLT", 5, ColorTableBytes(20));
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\Lib"));

    CPalette palette(5, 0xFFFFFFFFu);
    EXPECT_TRUE(palette.IsValid());
    // 20 colours start at 10, so index 29 holds colour 19.
    EXPECT_EQ((*palette.GetHandle())[29], Brightened(19));
    // An id with no resource is fatal rather than giving an empty palette.
    EXPECT_THROW(CPalette(6, 0xFFFFFFFFu), plat::FatalError);
}

} // namespace

} // namespace palette_test
