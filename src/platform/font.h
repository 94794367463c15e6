#pragma once

#include <cstdint>

namespace orvane {

// The bitmap fonts of graphics text: 256 code-page-437 glyphs, 8 pixels wide,
// in heights of 8, 14 and 16 rows. One byte per row, the most significant bit
// the leftmost pixel. The glyphs are converted at build time from the
// system's console fonts.

inline constexpr int kGlyphWidth = 8;

// The height of the font used for text cells of the given height: the
// tallest font not taller than the cell (8 for cells under 8 rows).
int GlyphHeight(int cellHeight);

// The rows of a character's glyph in the font for the given cell height;
// GlyphHeight(cellHeight) rows.
const std::uint8_t* GlyphRows(int cellHeight, std::uint8_t ch);

}  // namespace orvane
