#pragma once

#include <array>
#include <cstdint>

namespace orvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

using Palette16 = std::array<Rgb, 16>;

// The VGA's 16 standard colours in PC order (0 black, 1 blue, ... 15 white).
const Palette16& VgaPalette();

// The colours a framebuffer of the given graphics mode is shown in, indexed
// by the stored palette index.
Palette16 PaletteOfMode(int mode);

}  // namespace orvane
