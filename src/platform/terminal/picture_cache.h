#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/terminal/image_encoder.h"

namespace orvane {

// Encoded pictures kept for showing again: the same graph at the same
// terminal size (after Ctrl-Z and fg, a resize and back, the same graph
// chosen twice) gives the bytes kept from the first time instead of being
// encoded anew. A picture is known by its pixels, mode, image form, geometry
// and symbol target; the least recently shown one is dropped beyond
// kPictures.
class PictureCache {
public:
    using Encoder = std::function<std::string(const Framebuffer&, int mode, ImageForm,
                                              const ImageGeometry&, const SymbolTarget&)>;

    static constexpr std::size_t kPictures = 8;

    explicit PictureCache(Encoder encode = EncodeImage);

    // The bytes of the picture, encoded on its first showing. The reference
    // holds until the next call.
    const std::string& Encode(const Framebuffer& pixels, int mode, ImageForm form,
                              const ImageGeometry& geometry, const SymbolTarget& symbols);

private:
    struct Picture {
        Framebuffer pixels;
        int mode = 0;
        ImageForm form = ImageForm::Symbols;
        ImageGeometry geometry;
        SymbolTarget symbols;
        std::string bytes;
        std::uint64_t shown = 0;  // when last shown, in calls
    };

    Encoder encode_;
    std::vector<Picture> pictures_;
    std::uint64_t calls_ = 0;
};

}  // namespace orvane
