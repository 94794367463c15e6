#include "platform/terminal/picture_cache.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "tests_terminal_fixture.h"

namespace orvane {
namespace {

// A cache whose encoder counts its calls and names them in the bytes.
struct CountingCache {
    int encoded = 0;
    PictureCache cache{[this](const Framebuffer&, int, ImageForm, const ImageGeometry& g, const SymbolTarget&) {
        ++encoded;
        return "picture " + std::to_string(encoded) + " at " + std::to_string(g.columns);
    }};
};

TEST(PictureCache, AGraphShownAgainAtTheSameSizeIsNotEncodedAgain) {
    CountingCache c;
    const Framebuffer drivers = SampleGraph(640, 480);
    Framebuffer phase = drivers;
    phase.Set(320, 240, static_cast<std::uint8_t>(drivers.At(320, 240) ^ 1));  // one pixel apart
    const ImageGeometry wide{0, 0, 157, 59, 10, 20};
    const ImageGeometry narrow{0, 0, 77, 29, 10, 20};
    const SymbolTarget target;

    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Sixel, wide, target), "picture 1 at 157");
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Sixel, wide, target), "picture 1 at 157");
    EXPECT_EQ(c.encoded, 1);

    // Anything that changes the bytes is a picture of its own.
    EXPECT_EQ(c.cache.Encode(phase, kModeVga, ImageForm::Sixel, wide, target), "picture 2 at 157");
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Sixel, narrow, target), "picture 3 at 77");
    EXPECT_EQ(c.cache.Encode(drivers, kModeEga, ImageForm::Sixel, wide, target), "picture 4 at 157");
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Kitty, wide, target), "picture 5 at 157");
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Symbols, wide, SymbolTarget{DotGlyphs::Ascii}),
              "picture 6 at 157");

    // Resized and back: both sizes are kept.
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Sixel, narrow, target), "picture 3 at 77");
    EXPECT_EQ(c.cache.Encode(drivers, kModeVga, ImageForm::Sixel, wide, target), "picture 1 at 157");
    EXPECT_EQ(c.encoded, 6);
}

TEST(PictureCache, TheLeastRecentlyShownPictureGoesFirst) {
    CountingCache c;
    const SymbolTarget target;
    auto show = [&](int columns) {
        return c.cache.Encode(SampleGraph(640, 480), kModeVga, ImageForm::Sixel,
                              ImageGeometry{0, 0, columns, 30, 10, 20}, target);
    };
    for (std::size_t k = 0; k < PictureCache::kPictures; ++k) show(100 + static_cast<int>(k));
    show(100);  // the first is shown again, so the second is now the oldest
    show(200);  // one more than fits
    EXPECT_EQ(c.encoded, static_cast<int>(PictureCache::kPictures) + 1);
    show(100);
    EXPECT_EQ(c.encoded, static_cast<int>(PictureCache::kPictures) + 1);
    show(101);
    EXPECT_EQ(c.encoded, static_cast<int>(PictureCache::kPictures) + 2);
}

}  // namespace
}  // namespace orvane
