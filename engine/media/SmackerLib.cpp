/*
 * Puts the platform's clip layer behind the CSmackerLib interface. Each clip and buffer it opens
 * is wrapped in a holder deriving from CSmackMovie or CSmackBuf, and the Clip and Buf helpers cast
 * back to reach the platform object for every later call. GetSmackerLib returns the installed
 * library when one is set, else a single platform instance made on first use. The sound device
 * source given to SoundUseDevice is kept and handed to each later Open.
 */
#include "engine/media/SmackerLib.h"

#include <utility>

#include "engine/graphics/WndEnv.h"
#include "platform/drawing/DrawContext.h"
#include "platform/video/VideoBuffer.h"
#include "platform/video/VideoClip.h"

namespace {

class ClipMovie : public CSmackMovie {
public:
    explicit ClipMovie(std::unique_ptr<plat::VideoClip> c) : clip(std::move(c)) {}
    std::unique_ptr<plat::VideoClip> clip;
};

class ClipBuf : public CSmackBuf {
public:
    explicit ClipBuf(std::unique_ptr<plat::ClipBuffer> b) : buffer(std::move(b)) {}
    std::unique_ptr<plat::ClipBuffer> buffer;
};

// The casts are unchecked, so only movies and buffers made by this library's Open and BufferOpen
// may be passed in.
plat::VideoClip& Clip(CSmackMovie& movie) { return *static_cast<ClipMovie&>(movie).clip; }
plat::ClipBuffer& Buf(CSmackBuf& buffer) { return *static_cast<ClipBuf&>(buffer).buffer; }

// The platform's clip layer behind the library's operations.
class PlatformSmackerLib : public CSmackerLib {
public:
    void SoundUseDevice(plat::SoundDeviceSource device) override { device_ = std::move(device); }
    // The extra-buffer argument is not used; the source's path, offset and size go to the clip
    // layer as they stand, together with the device kept from SoundUseDevice.
    std::unique_ptr<CSmackMovie> Open(const CSmackSource& source, uint32_t flags, uint32_t) override
    {
        auto clip = plat::VideoClip::OpenRange(source.hostPath, source.offset, source.size, flags, device_);
        if (!clip)
            return nullptr;
        return std::make_unique<ClipMovie>(std::move(clip));
    }
    void SoundOnOff(CSmackMovie& movie, bool on) override { Clip(movie).SoundOnOff(on); }
    void VolumePan(CSmackMovie& movie, uint32_t mask, int32_t volume, int32_t pan) override
    {
        Clip(movie).VolumePan(mask, volume, pan);
    }
    // Nothing to do for all clips at once: DoFrame services each clip's sound just before decoding
    // its frame.
    void SoundCheck() override {}
    bool Wait(CSmackMovie& movie) override { return Clip(movie).Wait(); }
    void DoFrame(CSmackMovie& movie) override
    {
        Clip(movie).SoundCheck();
        Clip(movie).DoFrame();
    }
    void NextFrame(CSmackMovie& movie) override { Clip(movie).NextFrame(); }
    void Goto(CSmackMovie& movie, int32_t frame) override { Clip(movie).GoTo(frame); }
    // A null buffer clears the clip's target, so later decodes write no pixels.
    void ToBuffer(CSmackMovie& movie, CSmackBuf* buffer) override
    {
        if (!buffer) {
            Clip(movie).SetTarget(nullptr);
            return;
        }
        const plat::ClipTarget target = Buf(*buffer).Target();
        Clip(movie).SetTarget(&target);
    }
    // The clip's own NextRect yields the changed rectangles one at a time; false ends the walk.
    bool ToBufferRect(CSmackMovie& movie, plat::Rect& rect) override { return Clip(movie).NextRect(rect); }
    int32_t Width(CSmackMovie& movie) override { return Clip(movie).Width(); }
    int32_t Height(CSmackMovie& movie) override { return Clip(movie).Height(); }
    int32_t Frames(CSmackMovie& movie) override { return Clip(movie).FrameCount(); }
    int32_t FrameNum(CSmackMovie& movie) override { return Clip(movie).CurrentFrame(); }
    bool NewPalette(CSmackMovie& movie) override { return Clip(movie).NewPalette(); }
    void SetNewPalette(CSmackMovie& movie, bool changed) override { Clip(movie).SetNewPalette(changed); }
    uint8_t* Palette(CSmackMovie& movie) override { return Clip(movie).Palette().data(); }

    // The window and blit type are not used; the buffer is sized from the clip's size and its
    // shown size.
    std::unique_ptr<CSmackBuf> BufferOpen(plat::WindowHandle, int, int width, int height, int shownWidth,
                                          int shownHeight) override
    {
        auto buffer = plat::ClipBuffer::Open(width, height, shownWidth, shownHeight);
        if (!buffer)
            return nullptr;
        return std::make_unique<ClipBuf>(std::move(buffer));
    }
    int BufferBlit(CSmackBuf& buffer, plat::DrawContext& dc, int x, int y, const plat::Rect& src) override
    {
        return Buf(buffer).Blit(dc, x, y, src);
    }
    void BufferNewPalette(CSmackBuf& buffer, const uint8_t* palette) override
    {
        Buf(buffer).NewPalette(palette);
    }
    uint8_t* BufferPalette(CSmackBuf& buffer) override { return Buf(buffer).Palette().data(); }
    // Reads the first byte of the buffer's pixels, which the transparent mode uses as its colour
    // index.
    uint8_t BufferFirstPixel(CSmackBuf& buffer) override { return Buf(buffer).Pixels()[0]; }
    void ColorRemap(CSmackMovie& movie, const uint8_t* palette, int count) override
    {
        Clip(movie).ColorRemap(palette, count);
    }
    void BufferFromScreen(CSmackBuf& buffer, plat::WindowHandle window, int x, int y) override
    {
        // No copy is made when no device context can be had for the window. The viewport origin is
        // added, so with origin (10, 20) a request at (5, 7) reads the surface from (15, 27).
        if (auto dc = CreateWindowDC(window)) {
            const plat::Point origin = dc->ViewportOrigin();
            Buf(buffer).FromSurface(dc->Target(), origin.x + x, origin.y + y);
        }
    }
    void BufferToBuffer(CSmackBuf& dst, int x, int y, CSmackBuf& src, int sx, int sy, int w, int h) override
    {
        plat::ClipBuffer::Copy(Buf(dst), x, y, Buf(src), sx, sy, w, h);
    }
    void BufferToBufferTrans(CSmackBuf& dst, int x, int y, CSmackBuf& src, int sx, int sy, int w, int h,
                             int key) override
    {
        // The same copy as BufferToBuffer, with the key index passed on to the clip layer.
        plat::ClipBuffer::Copy(Buf(dst), x, y, Buf(src), sx, sy, w, h, key);
    }

private:
    plat::SoundDeviceSource device_;
};

// A function-local static, so the platform library is built on first use.
PlatformSmackerLib& PlatformLib()
{
    static PlatformSmackerLib lib;
    return lib;
}

CSmackerLib* installed = nullptr;

} // namespace

// The installed library is not owned; SetSmackerLib(nullptr) returns to the platform one.
CSmackerLib& GetSmackerLib() { return installed ? *installed : PlatformLib(); }
void SetSmackerLib(CSmackerLib* lib) { installed = lib; }
