/*
 * Owns one mouse cursor. The constructors start from the shared arrow handle and then either pick
 * a shared standard cursor or load a "CRS" resource. LoadResource reads the resource's 68 bytes,
 * has BuildPlanes lay the 16 x 16 picture into AND and XOR planes at the system's cursor size, and
 * asks the platform to create the cursor. If any step fails, the arrow handle stays and built_
 * stays clear, so the destructor destroys only a handle made here.
 */
#include "engine/graphics/Cursor.h"

#include <algorithm>

#include "engine/resources/BigEndian.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RsrcBlock.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/Metrics.h"

namespace {

constexpr int kPictureSize = 16; // rows and columns of a stored cursor
constexpr int kPlaneBytes = 32;  // 16 rows of two bytes

plat::CursorHandle ArrowHandle() { return plat::GetStandardCursor(plat::StandardCursor::Arrow); }

} // namespace

CCursor::CCursor() : handle_(ArrowHandle()), id_(0), loaded_(1) {}

CCursor::CCursor(int32_t kind) : handle_(ArrowHandle()), id_(kind)
{
    // An out-of-range kind keeps the arrow but still records the kind as the id, with loaded_ left
    // at 0.
    if (kind < 0 || kind >= kStandardKinds)
        return;
    handle_ = plat::GetStandardCursor(static_cast<plat::StandardCursor>(kind));
    loaded_ = 1;
}

CCursor::CCursor(int32_t id, uint32_t libraryMask) : handle_(ArrowHandle()), id_(0)
{
    LoadResource(id, libraryMask);
}

CCursor::~CCursor()
{
    // The arrow is made current first, so a built cursor is no longer on screen when its handle is
    // destroyed.
    SetArrow();
    if (built_)
        plat::DestroyCursor(handle_);
}

void CCursor::Apply() { plat::SetCursor(handle_); }

void CCursor::SetArrow() { plat::SetCursor(ArrowHandle()); }

void CCursor::BuildPlanes(const uint8_t* image, const uint8_t* mask, int width, int height,
                          std::vector<uint8_t>& andPlane, std::vector<uint8_t>& xorPlane)
{
    // Width 32 gives 4 bytes per row; a negative size counts as 0 and gives empty planes.
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0) / 8);
    const size_t rows = static_cast<size_t>(std::max(height, 0));
    // AND 0xFF with XOR 0x00 leaves the screen pixel unchanged, so everything outside the copied
    // picture is transparent.
    andPlane.assign(rowBytes * rows, 0xFF);
    xorPlane.assign(rowBytes * rows, 0x00);
    const size_t copyRows = std::min<size_t>(rows, kPictureSize);
    // At most 16 rows of 2 bytes are copied, and a system cursor smaller than 16 pixels crops the
    // picture.
    const size_t copyBytes = std::min<size_t>(rowBytes, kPictureSize / 8);
    for (size_t r = 0; r < copyRows; ++r) {
        for (size_t b = 0; b < copyBytes; ++b) {
            // Source rows are always 2 bytes apart, while destination rows are rowBytes apart.
            const uint8_t m = mask[r * 2 + b];
            const uint8_t i = image[r * 2 + b];
            // With mask 1 the AND bit is 0, so the pixel is replaced: image 1 gives XOR 0 (black)
            // and image 0 gives XOR 1 (white). With mask 0 the AND bit is 1 and XOR is the image
            // bit, so image 1 inverts the screen.
            andPlane[r * rowBytes + b] = static_cast<uint8_t>(~m);
            xorPlane[r * rowBytes + b] = static_cast<uint8_t>(i ^ m);
        }
    }
}

void CCursor::LoadResource(int32_t id, uint32_t libraryMask)
{
    std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource("CRS", id, libraryMask, false);
    // A short resource holds no whole picture and hot spot: it counts as missing.
    if (!block || block->GetSize() < kResourceSize)
        return;
    uint8_t bytes[kResourceSize];
    if (!block->GetBytes(bytes, kResourceSize, 0))
        return;

    // The hot spot starts at byte 64, after both 32-byte planes; it is read vertical first and
    // passed to the platform as {h, v}.
    BigEndianReader hotSpot(bytes + 2 * kPlaneBytes, 4);
    int16_t v = 0;
    int16_t h = 0;
    hotSpot.ReadI16(v);
    hotSpot.ReadI16(h);

    const plat::Metrics metrics = plat::GetMetrics();
    std::vector<uint8_t> andPlane;
    std::vector<uint8_t> xorPlane;
    BuildPlanes(bytes, bytes + kPlaneBytes, metrics.cursorWidth, metrics.cursorHeight, andPlane, xorPlane);
    const plat::CursorHandle made =
        plat::CreateCursor({h, v}, metrics.cursorWidth, metrics.cursorHeight, andPlane, xorPlane);
    // A failed creation keeps the arrow with id_ and loaded_ unchanged.
    if (made == 0)
        return;
    handle_ = made;
    built_ = 1;
    id_ = id;
    loaded_ = 1;
}
