#include "platform/terminal/picture_cache.h"

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

bool SamePixels(const Framebuffer& a, const Framebuffer& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

bool SameTarget(const SymbolTarget& a, const SymbolTarget& b) {
    return a.glyphs == b.glyphs && a.pens == b.pens && a.reset == b.reset;
}

}  // namespace

PictureCache::PictureCache(Encoder encode) : encode_(std::move(encode)) {}

const std::string& PictureCache::Encode(const Framebuffer& pixels, int mode, ImageForm form,
                                        const ImageGeometry& geometry,
                                        const SymbolTarget& symbols) {
    ++calls_;
    for (Picture& p : pictures_) {
        // The cheap parts of the key first; the pixels only where they agree.
        if (p.mode == mode && p.form == form && p.geometry == geometry &&
            SameTarget(p.symbols, symbols) && SamePixels(p.pixels, pixels)) {
            p.shown = calls_;
            return p.bytes;
        }
    }
    if (pictures_.size() >= kPictures) {
        const auto oldest = std::min_element(
            pictures_.begin(), pictures_.end(),
            [](const Picture& a, const Picture& b) { return a.shown < b.shown; });
        pictures_.erase(oldest);
    }
    pictures_.push_back(
        Picture{pixels, mode, form, geometry, symbols, encode_(pixels, mode, form, geometry, symbols), calls_});
    return pictures_.back().bytes;
}

}  // namespace orvane
