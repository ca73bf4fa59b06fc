/*
 * Encodes the part of a surface inside an area as an 8-bit palette PNG using libpng, writing into
 * a vector through a write callback that appends each block libpng hands over. libpng reports
 * errors by jumping back to the setjmp point, where the write state is destroyed and an empty
 * vector is returned.
 */
#include "platform/drawing/PngEncode.h"

#include <png.h>

namespace plat {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

} // namespace

std::vector<uint8_t> EncodeIndexedPng(const Surface& surface, const Rect& area, const ColorTable& colors)
{
    const Rect r = Intersect(area, Rect{0, 0, surface.width, surface.height});
    if (r.Empty())
        return {};
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng's error handler longjmps back here; out may already hold some bytes, so an empty
    // vector is returned instead of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.Width()), static_cast<png_uint_32>(r.Height()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // All 256 slots are filled, so every byte value a row can hold has a palette entry.
    png_color table[256];
    for (size_t i = 0; i < 256; ++i)
        table[i] = {colors[i].r, colors[i].g, colors[i].b};
    png_set_PLTE(png, info, table, 256);
    png_write_info(png, info);
    // With bit depth 8 and a palette, libpng reads Width() bytes from each pointer, one colour
    // index per pixel, starting at the area's left column.
    for (int32_t y = r.top; y < r.bottom; ++y)
        png_write_row(png, surface.Row(y) + r.left);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace plat
