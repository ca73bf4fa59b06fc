/*
 * Checks the cursor registry: standard cursors are shared handles that cannot be destroyed,
 * cursors built from an AND plane and an XOR plane give four kinds of pixel, and creation refuses
 * sizes the planes cannot cover. Setting a cursor returns the one shown before, and destroying the
 * shown cursor leaves none showing.
 */
#include <gtest/gtest.h>

#include "platform/windows/Cursor.h"
#include "platform/windows/Metrics.h"

namespace {

using plat::CursorPixel;

TEST(Cursor, StandardKindsAreSharedAndNeverDestroyed)
{
    const plat::CursorHandle arrow = plat::GetStandardCursor(plat::StandardCursor::Arrow);
    EXPECT_EQ(plat::GetCursor(), arrow); // the arrow shows at start
    EXPECT_NE(plat::GetStandardCursor(plat::StandardCursor::Wait), arrow);
    EXPECT_EQ(plat::GetCursorImage(plat::GetStandardCursor(plat::StandardCursor::SizeNs))->standard,
              plat::StandardCursor::SizeNs);
    EXPECT_FALSE(plat::DestroyCursor(arrow));
    EXPECT_EQ(plat::SetCursor(plat::GetStandardCursor(plat::StandardCursor::Cross)), arrow);
    // 12345 is no cursor handle: SetCursor still returns the one shown before, the cross, and
    // afterwards GetCursor reports 0, so no cursor shows.
    EXPECT_EQ(plat::SetCursor(12345), plat::GetStandardCursor(plat::StandardCursor::Cross));
    EXPECT_EQ(plat::GetCursor(), 0u); // not a cursor: none shows
}

TEST(Cursor, PlanesGiveTransparentBlackWhiteAndInvertedPixels)
{
    const plat::Metrics m = plat::GetMetrics();
    ASSERT_EQ(m.cursorWidth, 32);
    // Each plane holds one bit a pixel, so a 32-pixel row takes 4 bytes and 32 rows take 128.
    const size_t bytes = 4 * 32;
    std::vector<uint8_t> andPlane(bytes, 0xFF), xorPlane(bytes, 0x00);
    // Row 0: pixels 0-3 are AND 0 XOR 0, AND 0 XOR 1, AND 1 XOR 1, AND 1 XOR 0.
    andPlane[0] = 0x3F;
    // Read from the highest bit down, 0x3F clears the AND bits of pixels 0 and 1 and 0x60 sets the
    // XOR bits of pixels 1 and 2, which gives the four combinations listed above.
    xorPlane[0] = 0x60;
    const plat::CursorHandle c = plat::CreateCursor({3, 5}, 32, 32, andPlane, xorPlane);
    ASSERT_NE(c, 0u);
    const plat::CursorImage& img = *plat::GetCursorImage(c);
    EXPECT_EQ(img.hotSpot, (plat::Point{3, 5}));
    EXPECT_EQ(plat::GetCursorPixel(img, 0, 0), CursorPixel::Black);
    EXPECT_EQ(plat::GetCursorPixel(img, 1, 0), CursorPixel::White);
    EXPECT_EQ(plat::GetCursorPixel(img, 2, 0), CursorPixel::Inverted);
    EXPECT_EQ(plat::GetCursorPixel(img, 3, 0), CursorPixel::Transparent);
    // Every other byte keeps AND all ones and XOR zero, so the far corner is transparent too.
    EXPECT_EQ(plat::GetCursorPixel(img, 31, 31), CursorPixel::Transparent);
    EXPECT_EQ(plat::GetCursorPixel(img, 32, 0), CursorPixel::Transparent); // outside

    plat::SetCursor(c);
    // The cursor being shown is destroyed, which leaves none shown, and a second destroy of the
    // same handle fails.
    EXPECT_TRUE(plat::DestroyCursor(c));
    EXPECT_EQ(plat::GetCursor(), 0u);
    EXPECT_FALSE(plat::DestroyCursor(c));
}

TEST(Cursor, BadSizesAndShortPlanesAreRefused)
{
    const std::vector<uint8_t> plane(4 * 32, 0);
    EXPECT_EQ(plat::CreateCursor({}, 30, 32, plane, plane), 0u); // not a multiple of 8
    EXPECT_EQ(plat::CreateCursor({}, 32, 0, plane, plane), 0u);
    // 33 rows of 4 bytes need 132 bytes, and the planes hold 128.
    EXPECT_EQ(plat::CreateCursor({}, 32, 33, plane, plane), 0u); // planes one row short
    // A 512-pixel row needs 64 bytes, far more than the planes hold for 32 rows.
    EXPECT_EQ(plat::CreateCursor({}, 512, 32, plane, plane), 0u);
    // 16 by 16 needs 2 bytes a row, 32 bytes in all, so planes longer than needed are accepted.
    EXPECT_NE(plat::CreateCursor({}, 16, 16, plane, plane), 0u);
    // ShowCursor returns a display count that starts at 0: hiding takes it to -1 and showing
    // brings it back to 0.
    EXPECT_EQ(plat::ShowCursor(false), -1);
    EXPECT_EQ(plat::ShowCursor(true), 0);
}

} // namespace
