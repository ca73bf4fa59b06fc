/*
 * Holds every cursor in one global state. Handles 1 to 8 name the standard kinds, whose images are
 * built once on first use and have no planes. Made cursors are stored in a map under handles that
 * count up from 0x100. GetCursorPixel maps a pixel's AND and XOR bits to its look, while SetCursor
 * and ShowCursor keep the current handle and a show counter.
 */
#include "platform/windows/Cursor.h"

#include <map>

#include "platform/windows/WindowInternal.h"

namespace plat {
namespace {

// Standard cursors have the handles 1 to 8; made cursors count up from here.
constexpr CursorHandle kFirstMadeCursor = 0x100;
constexpr int kStandardCount = 8;

struct CursorState {
    std::map<CursorHandle, CursorImage> made;
    // The counter only grows, so a destroyed cursor's handle is never handed out again.
    CursorHandle next = kFirstMadeCursor;
    CursorHandle current = 1; // the arrow
    // Starts at 0, so the cursor shows until a hide.
    int showCount = 0;
};

CursorState g_cursors;

const CursorImage& StandardImage(int index)
{
    static const std::vector<CursorImage> images = [] {
        std::vector<CursorImage> v;
        for (int i = 0; i < kStandardCount; ++i) {
            CursorImage img;
            img.standard = static_cast<StandardCursor>(i);
            v.push_back(img);
        }
        return v;
    }();
    return images[static_cast<size_t>(index)];
}

} // namespace

namespace detail {
void ResetCursors() { g_cursors = CursorState{}; }
} // namespace detail

// Arrow is index 0 and becomes handle 1, matching the cursor - 1 lookup in GetCursorImage.
CursorHandle GetStandardCursor(StandardCursor kind) { return static_cast<CursorHandle>(kind) + 1; }

CursorHandle CreateCursor(Point hotSpot, int width, int height, const std::vector<uint8_t>& andPlane,
                          const std::vector<uint8_t>& xorPlane)
{
    if (width < 8 || width > 256 || width % 8 != 0 || height < 1 || height > 256)
        return 0;
    // Example: a 32×32 cursor needs 4 bytes per row × 32 rows = 128 bytes per plane.
    const size_t bytes = static_cast<size_t>(width / 8) * static_cast<size_t>(height);
    if (andPlane.size() < bytes || xorPlane.size() < bytes)
        return 0;
    CursorImage img;
    img.width = width;
    img.height = height;
    img.hotSpot = hotSpot;
    // Planes longer than needed are cut to exactly the bytes the size uses.
    img.andPlane.assign(andPlane.begin(), andPlane.begin() + static_cast<ptrdiff_t>(bytes));
    img.xorPlane.assign(xorPlane.begin(), xorPlane.begin() + static_cast<ptrdiff_t>(bytes));
    const CursorHandle h = g_cursors.next++;
    g_cursors.made.emplace(h, std::move(img));
    return h;
}

bool DestroyCursor(CursorHandle cursor)
{
    // Standard handles are never in the map, so destroying one answers false and leaves it in
    // place.
    if (g_cursors.made.erase(cursor) == 0)
        return false;
    if (g_cursors.current == cursor)
        g_cursors.current = 0;
    return true;
}

const CursorImage* GetCursorImage(CursorHandle cursor)
{
    if (cursor >= 1 && cursor <= kStandardCount)
        return &StandardImage(static_cast<int>(cursor - 1));
    auto it = g_cursors.made.find(cursor);
    return it == g_cursors.made.end() ? nullptr : &it->second;
}

CursorPixel GetCursorPixel(const CursorImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return CursorPixel::Transparent;
    // Example: on a 32-wide image, pixel (13, 2) is byte 2 × 4 + 1 = 9, and its mask is 0x80 >> 5
    // = 0x04.
    const size_t at =
        static_cast<size_t>(y) * static_cast<size_t>(image.width / 8) + static_cast<size_t>(x / 8);
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    const bool a = (image.andPlane[at] & bit) != 0;
    const bool b = (image.xorPlane[at] & bit) != 0;
    if (a)
        return b ? CursorPixel::Inverted : CursorPixel::Transparent;
    return b ? CursorPixel::White : CursorPixel::Black;
}

CursorHandle SetCursor(CursorHandle cursor)
{
    const CursorHandle old = g_cursors.current;
    // An unknown handle leaves no cursor current, but the previous handle is still returned.
    g_cursors.current = GetCursorImage(cursor) ? cursor : 0;
    return old;
}

CursorHandle GetCursor() { return g_cursors.current; }

int ShowCursor(bool show)
{
    // The count may go below 0; after two hides, two shows are needed before the cursor shows
    // again.
    g_cursors.showCount += show ? 1 : -1;
    return g_cursors.showCount;
}

bool IsCursorShown() { return g_cursors.showCount >= 0; }

} // namespace plat
