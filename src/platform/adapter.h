#pragma once

#include <optional>

namespace orvane {

// The display adapters a PC could have, as the graphics layer identifies them.
enum class AdapterKind { MDA, CGA, EGA, VGA, MCGA, Hercules, Other };

struct AdapterIdentity {
    AdapterKind kind = AdapterKind::VGA;
    bool monochrome = false;   // the attached display
    int videoMemoryKb = 256;
};

// BIOS video mode numbers the program uses.
inline constexpr int kModeColourText = 3;     // 80x25 colour text
inline constexpr int kModeMonoText = 7;       // 80x25 monochrome text
inline constexpr int kModeCga = 6;            // 640x200, 2 colours
inline constexpr int kModeHercules = 8;       // 720x348, 2 colours
inline constexpr int kModeEgaMono = 0x0F;     // 640x350, 2 colours
inline constexpr int kModeEga = 0x10;         // 640x350, 4 or 16 colours
inline constexpr int kModeVgaMono = 0x11;     // 640x480, 2 colours
inline constexpr int kModeVga = 0x12;         // 640x480, 16 colours

struct ModeGeometry {
    bool graphics = false;
    int width = 0;       // pixels (graphics) or columns (text)
    int height = 0;      // pixels (graphics) or rows (text)
    int cellHeight = 0;  // pixel height of a graphics text cell
};

// The geometry of a mode the program knows; nothing for any other number.
std::optional<ModeGeometry> GeometryOfMode(int mode);

// Whether the adapter can be switched into the mode.
bool AdapterSupportsMode(const AdapterIdentity& adapter, int mode);

}  // namespace orvane
