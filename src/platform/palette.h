#pragma once

#include <array>
#include <cstdint>

namespace orvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

using Palette16 = std::array<Rgb, 16>;

// The ANSI colour number (black, red, green, yellow, blue, magenta, cyan,
// white) of each of the PC's eight base colours in PC order (black, blue,
// green, cyan, red, magenta, brown, light grey); bright colours add 8.
inline constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA's 16 standard colours in PC order (0 black, 1 blue, ... 15 white).
const Palette16& VgaPalette();

// The colours a framebuffer of the given graphics mode is shown in, indexed
// by the stored palette index.
Palette16 PaletteOfMode(int mode);

}  // namespace orvane
