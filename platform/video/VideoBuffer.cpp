/*
 * Keeps each buffer's stored pixels in a row-major vector whose pitch equals its width. Shown maps
 * shown coordinates to stored ones and is the one place zoom is applied. Open checks sizes and
 * zoom before the constructor runs. Blit, Copy and FromSurface clip their areas and then work
 * pixel by pixel through that mapping.
 */
#include "platform/video/VideoBuffer.h"

#include <algorithm>

#include "platform/drawing/DrawContext.h"
#include "platform/drawing/Surface.h"

namespace plat {

namespace {

constexpr int kMaxSide = 4096;

// The shown size must equal the stored size, its half rounded down, or its double: for 7 pixels,
// 7, 3 and 14 pass.
bool ZoomFits(int size, int shown) { return shown == size || shown == size / 2 || shown == size * 2; }

} // namespace

ClipBuffer::ClipBuffer(int width, int height, int shownWidth, int shownHeight)
    : width_(width), height_(height), shownWidth_(shownWidth), shownHeight_(shownHeight),
      pixels_(static_cast<size_t>(width) * height, 0)
{
}

std::unique_ptr<ClipBuffer> ClipBuffer::Open(int width, int height, int shownWidth, int shownHeight)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || shownWidth <= 0 ||
        shownHeight <= 0 || !ZoomFits(width, shownWidth) || !ZoomFits(height, shownHeight))
        return nullptr;
    return std::make_unique<ClipBuffer>(width, height, shownWidth, shownHeight);
}

ClipTarget ClipBuffer::Target() { return {width_, width_, height_, pixels_.data(), false}; }

uint8_t ClipBuffer::Shown(int x, int y) const
{
    // Nearest neighbour by integer scaling: with 640 stored shown at 320, shown x 50 reads stored
    // 50*640/320 = 100; shown at 1280, x 101 reads 50. The 64-bit product keeps x*width from
    // overflowing.
    const int sx = static_cast<int>(int64_t{x} * width_ / shownWidth_);
    const int sy = static_cast<int>(int64_t{y} * height_ / shownHeight_);
    return pixels_[static_cast<size_t>(sy) * width_ + sx];
}

int ClipBuffer::Blit(DrawContext& dc, int x, int y, const Rect& src) const
{
    // Clipping to the shown size first keeps every Shown call inside the pixels. The piece takes
    // the target's colours so that its indices keep their meaning.
    const Rect area = Intersect(src, Rect{0, 0, shownWidth_, shownHeight_});
    if (area.Empty())
        return 0;
    Surface piece(area.Width(), area.Height());
    piece.colors = dc.Target().colors;
    for (int row = 0; row < area.Height(); ++row)
        for (int col = 0; col < area.Width(); ++col)
            piece.Row(row)[col] = Shown(area.left + col, area.top + row);
    // The destination is offset by the clipped corner, so a src starting at (-5, 0) draws its
    // visible part at x + 0.
    dc.BitBlt(Rect::FromSize(x + area.left, y + area.top, area.Width(), area.Height()), piece, {0, 0});
    return 0;
}

void ClipBuffer::FromSurface(const Surface& surface, int x, int y)
{
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            if (surface.Contains(x + col, y + row))
                pixels_[static_cast<size_t>(row) * width_ + col] = surface.At(x + col, y + row);
}

void ClipBuffer::Copy(ClipBuffer& dst, int x, int y, const ClipBuffer& src, int sx, int sy, int w, int h,
                      int key)
{
    // Clip the source area to the source, moving the destination with it, then to the
    // destination.
    Rect from = Intersect(Rect::FromSize(sx, sy, w, h), Rect{0, 0, src.shownWidth_, src.shownHeight_});
    // When clipping moves the source corner, the destination moves by the same amount: sx = -3
    // clipped to 0 shifts x on by 3.
    Rect to = Rect::FromSize(x + (from.left - sx), y + (from.top - sy), from.Width(), from.Height());
    const Rect clipped = Intersect(to, Rect{0, 0, dst.width_, dst.height_});
    if (clipped.Empty() || from.Empty())
        return;
    // The destination clip is carried back to the source: a destination starting at x = -2 skips
    // the first two source columns.
    from = from.Offset(clipped.left - to.left, clipped.top - to.top);
    for (int row = 0; row < clipped.Height(); ++row)
        for (int col = 0; col < clipped.Width(); ++col) {
            const uint8_t p = src.Shown(from.left + col, from.top + row);
            // key is an int, so -1 or any value outside 0..255 never equals a pixel, and every
            // pixel is copied.
            if (p != key)
                dst.pixels_[static_cast<size_t>(clipped.top + row) * dst.width_ + clipped.left + col] = p;
        }
}

} // namespace plat
