/*
 * Tests image containers built from coded blocks. CBitmapSet decodes each strip frame into its own
 * bitmap, and CCelList reads run-length cels without keeping bitmaps. CRsrcList and CRleImgSet
 * choose a current image and draw it through a callback record. DrawMissingImage paints its
 * placeholder and restores the environment's colours. Frame and TwoFrames code pixel text with the
 * image encoder, and TwoCels builds a run-length sprite. Several tests change the block after the
 * set is built to check that the count and the index follow the bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Memory.h"
#include "engine/graphics/BitmapSet.h"
#include "engine/graphics/CelList.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/RleDraw.h"
#include "engine/graphics/RleImgSet.h"
#include "engine/graphics/RsrcList.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/support/RleFixtures.h"
#include "tools/ImageEncoder.h"

namespace image_set_test {

using qmtest::BlockOf;
using qmtest::MakeEnv;
using qmtest::Pixels;
using Rows = std::vector<std::string>;

namespace {

// A frame coded from rows of pixel text ('0'-'9', 'a'-'z', '.' for 255).
StripFrame Frame(const Rows& rows)
{
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(qmtest::PixelValue(c));
    // The width comes from the first row, so all rows must be the same length.
    const auto w = static_cast<int16_t>(rows[0].size()), h = static_cast<int16_t>(rows.size());
    return {w, h, EncodeBlockImage({pixels.data(), w, h, w})};
}

// A picture strip of two frames of different sizes.
std::unique_ptr<CBitmapSet> TwoFrames()
{
    // Frame 0 is 4 x 2 and frame 1 is 2 x 3, so a test can tell which one was used.
    return std::make_unique<CBitmapSet>(
        BlockOf(BuildFrameStrip({Frame({"0123", "4567"}), Frame({"ab", "cd", "e0"})})));
}

// A sprite of two cels: 3x2 with a transparent corner, and 2x1.
std::vector<uint8_t> TwoCels()
{
    return qmtest::MakeRls({{2, 3, {0x00, 0, 0x81, 1, 2, 0x02, 3}}, {1, 2, {0x01, 5}}});
}

} // namespace

TEST(BitmapSet, DecodesEveryFrameIntoItsOwnBitmap)
{
    auto set = TwoFrames();
    ASSERT_EQ(set->GetCount(), 2);
    EXPECT_TRUE(set->IsComplete());
    EXPECT_EQ(Pixels(*set->GetEntry(0)), (Rows{"0123", "4567"}));
    EXPECT_EQ(Pixels(*set->GetEntry(1)), (Rows{"ab", "cd", "e0"}));
    CPoint size;
    set->GetEntrySize(size, 1);
    EXPECT_EQ(size, CPoint(2, 3));
    EXPECT_EQ(set->GetEntry(2), nullptr);
    EXPECT_EQ(set->GetEntry(-1), nullptr);
    // A 4-pixel row rounds to 8 bytes over 2 rows (16), and a 2-pixel row rounds to 8 bytes over 3
    // rows (24).
    EXPECT_EQ(set->GetByteSize(), 8 * 2 + 8 * 3); // rows rounded up to 8 pixels
}

TEST(BitmapSet, ADamagedFrameMakesTheSetIncomplete)
{
    std::vector<uint8_t> bytes = BuildFrameStrip({Frame({"01"}), Frame({"23"})});
    bytes[2 + 12 + 1] = 0x80; // frame 1's width becomes negative
    CBitmapSet set(BlockOf(bytes));
    // One damaged frame makes the set incomplete, but frames before it stay decoded and the
    // damaged one's entry is null.
    EXPECT_FALSE(set.IsComplete());
    EXPECT_EQ(Pixels(*set.GetEntry(0)), (Rows{"01"}));
    EXPECT_EQ(set.GetEntry(1), nullptr);
    EXPECT_EQ(CBitmapSet(nullptr).GetCount(), 0);
}

TEST(CelList, SizesRectanglesAndBitmapsOfCels)
{
    CCelList cels(BlockOf(TwoCels()));
    ASSERT_EQ(cels.GetCount(), 2);
    // The size is preset to (9, 9) so that a call which writes nothing can be seen.
    CPoint size(9, 9);
    cels.GetEntrySize(size, 0);
    EXPECT_EQ(size, CPoint(3, 2));
    CRect rect(9, 9, 9, 9);
    // The rectangle sits at the origin with the cel's size: cel 1 is 2 wide and 1 tall, which
    // gives top 0, left 0, bottom 1, right 2.
    cels.GetCelRect(rect, 1);
    EXPECT_EQ(rect, CRect(0, 0, 1, 2));
    // Out of range: nothing is written.
    size.Set(9, 9);
    cels.GetEntrySize(size, 2);
    EXPECT_EQ(size, CPoint(9, 9));
    // A cel list keeps no bitmaps, so GetEntry is null and MakeBitmap builds one on demand.
    EXPECT_EQ(cels.GetEntry(0), nullptr);
    // The byte size is the size of the whole block.
    EXPECT_EQ(cels.GetByteSize(), static_cast<int32_t>(TwoCels().size()));

    // A cel's own bitmap: filled with 255, index 0 left transparent.
    std::unique_ptr<CDibSect> bitmap = cels.MakeBitmap(0);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Pixels(*bitmap), (Rows{".12", "333"}));
    EXPECT_EQ(cels.MakeBitmap(2), nullptr);

    // Row offsets: one table per cel.
    ASSERT_NE(cels.GetRowOffsets(), nullptr);
    // The first row's data begins after the bytes the expression counts: 2 plus two 12-byte
    // entries.
    const uint32_t start = 2 + 2 * 12;
    // Each table holds one offset per row and one end offset. Cel 1's first row begins where cel
    // 0's table ends.
    EXPECT_EQ((*cels.GetRowOffsets())[0], (std::vector<uint32_t>{start, start + 5, start + 7}));
    EXPECT_EQ((*cels.GetRowOffsets())[1], (std::vector<uint32_t>{start + 7, start + 9}));
}

TEST(CelList, ABlockWithoutDataGivesEmptySizes)
{
    // An empty block gives no cels, just as a null one does.
    CCelList cels(BlockOf({}));
    EXPECT_EQ(cels.GetCount(), 0);
    CCelList none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetByteSize(), 0);
    // A cel whose entry is damaged has the size (0, 0).
    std::vector<uint8_t> bytes = TwoCels();
    // Writes 5000 as a big-endian 32-bit value at byte 6, inside cel 0's entry, which makes that
    // entry invalid.
    qmtest::PutBe32(bytes, 6, 5000);
    CCelList damaged(BlockOf(bytes));
    CPoint size(9, 9);
    damaged.GetEntrySize(size, 0);
    EXPECT_EQ(size, CPoint(0, 0));
    EXPECT_EQ(damaged.MakeBitmap(0), nullptr);
}

TEST(ImgSet, IndexRulesAndContainment)
{
    // release hands the raw pointer to the list, so the unique_ptr no longer deletes the set.
    CRsrcList list(TwoFrames().release(), 0);
    EXPECT_EQ(list.GetDrawProc(), DrawOpaque) << "a new set draws opaque";
    list.SetIndex(1);
    EXPECT_EQ(list.GetIndex(), 1);
    // An index equal to the count is refused, as is -1, and the index stays 1.
    list.SetIndex(2); // the count: unchanged
    EXPECT_EQ(list.GetIndex(), 1);
    list.SetIndex(-1);
    EXPECT_EQ(list.GetIndex(), 1);

    CRect rect;
    // Image 0 is 4 wide and 2 tall, placed at the origin.
    list.GetImageRect(rect, 0);
    EXPECT_EQ(rect, CRect(0, 0, 2, 4));
    // Edges included; -1 is the current image (2 x 3).
    EXPECT_TRUE(list.ContainsPoint(CPoint(2, 3), -1));
    EXPECT_FALSE(list.ContainsPoint(CPoint(3, 3), -1));
    EXPECT_FALSE(list.ContainsPoint(CPoint(-1, 0), -1));
    // CPoint is (x, y), and the right and bottom edges count as inside: (4, 2) lies on image 0's
    // corner.
    EXPECT_TRUE(list.ContainsPoint(CPoint(4, 2), 0));

    CRsrcList empty(nullptr, 0);
    empty.SetIndex(77);
    // An empty list has nothing to check against, so any index, here 77, is stored.
    EXPECT_EQ(empty.GetIndex(), 77) << "without a source any index is stored";
}

TEST(ImgSet, TransparentCallbacksLeaveColourZeroOutside)
{
    CRsrcList list(TwoFrames().release(), 0);
    const CPoint zero(0, 0), one(1, 0); // pixel (0, 0) has colour 0, (1, 0) colour 1
    EXPECT_TRUE(list.ContainsPoint(zero, -1));
    // Both callbacks treat colour 0 as outside the image.
    for (DrawProc proc : {DrawTransparent, DrawDepthTested}) {
        list.SetDrawProc(proc);
        EXPECT_FALSE(list.ContainsPoint(zero, -1));
        EXPECT_TRUE(list.ContainsPoint(one, -1));
        // Image 1's row 2 is "e0", so x 1, y 2 is colour 0 and counts as outside.
        EXPECT_FALSE(list.ContainsPoint(CPoint(1, 2), 1)) << "image 1's pixel (1, 2) has colour 0";
    }
    list.SetDrawProc(DrawOpaque);
    EXPECT_TRUE(list.ContainsPoint(zero, -1));
}

TEST(ImgSet, ResourceListDrawsThroughTheEnvironmentAndItsCallback)
{
    CRsrcList list(TwoFrames().release(), 0);
    auto env = MakeEnv(6, 3);
    // Opaque by default, so image 0 is copied with its corner at (1, 1), zeros included.
    list.DrawAtPoint(env.get(), CPoint(1, 1));
    EXPECT_EQ(Pixels(*env->GetBitmap()), (Rows{"......", ".0123.", ".4567."}));

    env = MakeEnv(6, 3);
    list.SetDrawProc(DrawTransparent);
    // The transparent callback at the origin leaves the colour-0 pixel as 255.
    list.DrawAtOrigin(env.get());
    EXPECT_EQ(Pixels(*env->GetBitmap()), (Rows{".123..", "4567..", "......"}));

    auto dest = qmtest::MakeBitmap(5, 2);
    list.SetIndex(1);
    // The empty rectangle only places image 1 at column 2. The destination is 2 rows tall, so
    // image 1's third row "e0" falls off.
    list.Draw(dest.get(), CRect(0, 2, 0, 2));
    EXPECT_EQ(Pixels(*dest), (Rows{"..ab.", "..cd."}));
}

TEST(RleImgSet, DrawsTheCurrentCelIntoAnOffScreenEnvironment)
{
    // The set gets a new cel list and draws with DrawRleCel by default.
    CRleImgSet set(new CCelList(BlockOf(TwoCels())), 0);
    EXPECT_EQ(set.GetDrawProc(), DrawRleCel);
    auto env = MakeEnv(5, 3);
    set.DrawAtPoint(env.get(), CPoint(1, 1));
    EXPECT_EQ(Pixels(*env->GetBitmap()), (Rows{".....", "..12.", ".333."}));
    // The record's parameter 6 holds the set's address, which the callback can use to reach the
    // set.
    EXPECT_EQ(set.GetRecord().params[6], reinterpret_cast<intptr_t>(&set));

    set.SetIndex(1);
    // Cel 1, "55", lands in row 0 at columns 3-4.
    set.DrawInRect(env.get(), CRect(0, 3, 1, 5));
    EXPECT_EQ(Pixels(*env->GetBitmap())[0], "...55");

    // Mirrored through the record's parameter 2.
    env = MakeEnv(3, 2);
    set.SetIndex(0);
    // The last argument sets parameter 2 to 1, so cel 0's row ".12" comes out as "21.".
    set.SetDrawProc(DrawRleCel, 0, 0, 1);
    set.DrawAtOrigin(env.get());
    EXPECT_EQ(Pixels(*env->GetBitmap()), (Rows{"21.", "333"}));

    // Another kind of environment draws nothing.
    CDrawEnv plain;
    // The call must return for a plain environment, which has no bitmap to draw into.
    set.DrawAtOrigin(&plain);
}

TEST(RleImgSet, TheCelCountFollowsTheBlocksBytesWhenTheyChange)
{
    const std::vector<uint8_t> two = TwoCels();
    const std::vector<uint8_t> one = qmtest::MakeRls({{2, 3, {0x00, 0, 0x81, 1, 2, 0x02, 3}}});
    const std::vector<uint8_t> countOne = {0x00, 0x01};
    struct Case {
        const char* how;
        const std::vector<uint8_t>& before;
        std::function<void(CMemory&)> change;
        int16_t count;
    };
    const Case cases[] = {
        {"grown and put", one,
         [&two](CMemory& block) {
             // The one-cel block is resized to the two-cel size and overwritten with the two-cel
             // bytes.
             block.Resize(static_cast<int32_t>(two.size()));
             block.PutBytes(two.data(), static_cast<int32_t>(two.size()), 0);
         },
         2},
        {"count put", two, [&countOne](CMemory& block) { block.PutBytes(countOne.data(), 2, 0); }, 1},
        {"count written through a writable lock", two,
         [](CMemory& block) {
             // The count is changed through a writable lock. The list must see it once the block
             // is unlocked.
             static_cast<uint8_t*>(block.Lock())[1] = 1;
             block.Unlock();
         },
         1},
        {"cut to the first entry", two, [](CMemory& block) { block.Resize(2 + 12); }, 1},
        {"filled", two, [](CMemory& block) { block.Fill(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* cels = new CCelList(BlockOf(c.before));
        CRleImgSet set(cels, 0);
        // Index 1 is chosen before the block changes, so the later draw shows how a stale index is
        // handled.
        set.SetIndex(1);
        c.change(*cels->GetBlock());
        EXPECT_EQ(cels->GetCount(), c.count);
        CPoint size(9, 9);
        cels->GetEntrySize(size, 1);
        if (c.count == 2) {
            EXPECT_EQ(size, CPoint(2, 1));
            set.SetIndex(1);
            EXPECT_EQ(set.GetIndex(), 1);
            ASSERT_NE(cels->MakeBitmap(1), nullptr);
            EXPECT_EQ(Pixels(*cels->MakeBitmap(1)), (Rows{"55"}));
            continue;
        }
        // Cel 1 is gone: refused everywhere, and a set left on it draws nothing.
        EXPECT_EQ(size, CPoint(9, 9));
        EXPECT_EQ(cels->MakeBitmap(1), nullptr);
        auto env = MakeEnv(3, 2);
        set.DrawAtOrigin(env.get());
        EXPECT_EQ(Pixels(*env->GetBitmap()), (Rows{"...", "..."}));
        set.SetIndex(0);
        set.SetIndex(1);
        // After a shrink, SetIndex(1) is refused when one cel is left, so the index stays 0. With
        // no cels any index is stored, as with an empty list, so it becomes 1.
        EXPECT_EQ(set.GetIndex(), c.count > 0 ? 0 : 1) << "an index beyond the count is kept out";
    }
}

TEST(MissingImage, RedCrossedByBlueAndTheEnvironmentKept)
{
    COffScEnv env;
    env.Init(CRect(0, 0, 12, 12), nullptr, false);
    // The indices the environment gives red and blue (program colour values, red in the low
    // byte), found by filling a probe pixel with each.
    const auto indexOf = [&env](int32_t color) {
        env.SetTextColor(color);
        env.FillRect(CRect(11, 11, 12, 12));
        return env.GetBitmap()->GetPixel(11, 11);
    };
    // Both values have 0x10 in the top byte, marking them as RGB: 0x100000FF is pure red and
    // 0x10FF0000 pure blue.
    const uint8_t red = indexOf(0x100000FF), blue = indexOf(0x10FF0000);
    ASSERT_NE(red, blue);
    // The text colour and pen width are set so the checks after the draw can show they were
    // restored.
    env.SetTextColor(7);
    env.SetPenWidth(1);
    const CRect rect(1, 1, 11, 11);
    DrawMissingImage(&env, &rect, false);
    CDibSect& bitmap = *env.GetBitmap();
    EXPECT_EQ(bitmap.GetPixel(6, 2), red) << "red fill";
    EXPECT_EQ(bitmap.GetPixel(5, 5), blue) << "blue diagonal";
    EXPECT_EQ(bitmap.GetPixel(5, 6), blue) << "3 pixels wide";
    EXPECT_EQ(bitmap.GetPixel(6, 9), red) << "only 3 pixels wide";
    EXPECT_EQ(bitmap.GetPixel(0, 0), 255) << "outside the rectangle";
    EXPECT_EQ(env.GetForeColor(), 7);
    EXPECT_EQ(env.GetPenWidth(), 1);

    // Passing true swaps the two colours: a blue fill with a red diagonal.
    DrawMissingImage(&env, &rect, true);
    EXPECT_EQ(bitmap.GetPixel(6, 2), blue) << "swapped: blue fill";
    EXPECT_EQ(bitmap.GetPixel(5, 5), red);
    // Either argument may be null.
    DrawMissingImage(nullptr, &rect, false);
    DrawMissingImage(&env, nullptr, false);
}

} // namespace image_set_test
