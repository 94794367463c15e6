#include "platform/render/png_encoder.h"

#include <png.h>

#include <csetjmp>

namespace orvane {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp; this function holds no object with a
// destructor, so the jump skips nothing. Rows are packed two pixels a byte,
// the left pixel in the high nibble, as PNG stores bit depth 4.
bool WritePng(png_structp png, png_infop info, const Framebuffer& pixels,
              const Palette16& palette, std::vector<std::uint8_t>* out,
              std::vector<std::uint8_t>* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendToVector, NoFlush);
    const auto width = static_cast<png_uint_32>(pixels.Width());
    const auto height = static_cast<png_uint_32>(pixels.Height());
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i].red = palette[i].r;
        colours[i].green = palette[i].g;
        colours[i].blue = palette[i].b;
    }
    png_set_PLTE(png, info, colours, 16);
    // Graphs are long runs of one colour: unfiltered rows at a fast zlib
    // level compress them well at a fraction of the default level's time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const std::uint8_t* src = pixels.Pixels().data();
    for (png_uint_32 y = 0; y < height; ++y, src += width) {
        for (png_uint_32 x = 0; x < width; x += 2) {
            const std::uint8_t left = src[x] & 0x0F;
            const std::uint8_t right = x + 1 < width ? (src[x + 1] & 0x0F) : 0;
            (*row)[x / 2] = static_cast<std::uint8_t>((left << 4) | right);
        }
        png_write_row(png, row->data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

// An empty framebuffer has no PNG form (a PNG is at least 1x1): the result
// is then empty, as it is if libpng fails.
std::vector<std::uint8_t> EncodePng(const Framebuffer& pixels, const Palette16& palette) {
    std::vector<std::uint8_t> out;
    if (pixels.Width() <= 0 || pixels.Height() <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return out;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<std::uint8_t> row((static_cast<std::size_t>(pixels.Width()) + 1) / 2);
    out.reserve(16 * 1024);
    const bool ok = WritePng(png, info, pixels, palette, &out, &row);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

}  // namespace orvane
