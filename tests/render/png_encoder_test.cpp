#include "platform/render/png_encoder.h"

#include <png.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>

namespace orvane {
namespace {

struct DecodedPng {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;  // one byte a pixel
};

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->pos + length > r->bytes->size()) png_error(png, "read past the end");
    std::memcpy(out, r->bytes->data() + r->pos, length);
    r->pos += length;
}

bool DecodeInto(png_structp png, png_infop info, Reader* reader, DecodedPng* d) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, reader, ReadFromMemory);
    png_read_info(png, info);
    png_get_IHDR(png, info, &d->width, &d->height, &d->bitDepth, &d->colourType, nullptr, nullptr,
                 nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) d->palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    png_set_packing(png);  // 4-bit indices to one byte each
    png_read_update_info(png, info);
    d->indices.resize(static_cast<std::size_t>(d->width) * d->height);
    for (png_uint_32 y = 0; y < d->height; ++y) png_read_row(png, &d->indices[y * d->width], nullptr);
    png_read_end(png, nullptr);
    return true;
}

DecodedPng Decode(const std::vector<std::uint8_t>& bytes) {
    DecodedPng d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&bytes};
    d.ok = DecodeInto(png, info, &reader, &d);
    png_destroy_read_struct(&png, &info, nullptr);
    return d;
}

Palette16 DistinctPalette() {
    Palette16 p{};
    for (int i = 0; i < 16; ++i) {
        p[i] = Rgb{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                   static_cast<std::uint8_t>(i * 3 + 1)};
    }
    return p;
}

// An odd width puts the last pixel of each row in a high nibble alone, where
// packing faults show.
TEST(PngEncoder, StoresEveryPixelAsAFourBitIndexIntoTheGivenPalette) {
    for (const auto& [w, h] : {std::pair{5, 3}, std::pair{16, 2}, std::pair{1, 1}}) {
        Framebuffer fb(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) fb.Set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
        }
        const Palette16 palette = DistinctPalette();
        const DecodedPng png = Decode(EncodePng(fb, palette));
        ASSERT_TRUE(png.ok) << w << "x" << h;
        EXPECT_EQ(png.width, static_cast<png_uint_32>(w));
        EXPECT_EQ(png.height, static_cast<png_uint_32>(h));
        EXPECT_EQ(png.bitDepth, 4);
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.palette, std::vector<Rgb>(palette.begin(), palette.end()));
        EXPECT_EQ(png.indices, fb.Pixels()) << w << "x" << h;
    }
}

TEST(PngEncoder, AGraphSizedScreenEncodesSmall) {
    Framebuffer fb(640, 480);
    for (int x = 0; x < 640; ++x) fb.Set(x, 240 + (x % 50) - 25, 14);
    for (int y = 0; y < 480; y += 40) {
        for (int x = 0; x < 640; ++x) fb.Set(x, y, 7);
    }
    const std::vector<std::uint8_t> bytes = EncodePng(fb, DistinctPalette());
    EXPECT_TRUE(Decode(bytes).ok);
    EXPECT_LT(bytes.size(), 40u * 1024);
}

TEST(PngEncoder, AnEmptyScreenHasNoPicture) {
    EXPECT_TRUE(EncodePng(Framebuffer{}, DistinctPalette()).empty());
}

}  // namespace
}  // namespace orvane
