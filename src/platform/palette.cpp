#include "platform/palette.h"

#include "platform/adapter.h"

namespace orvane {

const Palette16& VgaPalette() {
    static constexpr Palette16 kVga = {{
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    }};
    return kVga;
}

// A two-colour mode has one bit per pixel: every colour but black lights it.
// Every other mode shows the VGA colours.
Palette16 PaletteOfMode(int mode) {
    switch (mode) {
        case kModeCga:
        case kModeHercules:
        case kModeEgaMono:
        case kModeVgaMono: {
            Palette16 mono;
            mono.fill(Rgb{0xFF, 0xFF, 0xFF});
            mono[0] = Rgb{0, 0, 0};
            return mono;
        }
        default: return VgaPalette();
    }
}

}  // namespace orvane
