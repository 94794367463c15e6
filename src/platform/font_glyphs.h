#pragma once

#include <cstdint>

namespace orvane {

// The glyph tables, generated at build time from the console fonts (see
// tools/psf_to_cpp.cpp); indexed by code-page-437 byte, then by row.
extern const std::uint8_t kGlyphs8x8[256][8];
extern const std::uint8_t kGlyphs8x14[256][14];
extern const std::uint8_t kGlyphs8x16[256][16];

}  // namespace orvane
