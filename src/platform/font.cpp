#include "platform/font.h"

#include "platform/font_glyphs.h"

namespace orvane {

int GlyphHeight(int cellHeight) {
    if (cellHeight >= 16) return 16;
    if (cellHeight >= 14) return 14;
    return 8;
}

const std::uint8_t* GlyphRows(int cellHeight, std::uint8_t ch) {
    switch (GlyphHeight(cellHeight)) {
        case 16: return kGlyphs8x16[ch];
        case 14: return kGlyphs8x14[ch];
        default: return kGlyphs8x8[ch];
    }
}

}  // namespace orvane
