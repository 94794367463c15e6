#include "platform/adapter.h"

namespace orvane {

std::optional<ModeGeometry> GeometryOfMode(int mode) {
    switch (mode) {
        case kModeColourText:
        case kModeMonoText: return ModeGeometry{false, 80, 25, 0};
        case kModeCga: return ModeGeometry{true, 640, 200, 8};
        case kModeHercules: return ModeGeometry{true, 720, 348, 14};
        case kModeEgaMono:
        case kModeEga: return ModeGeometry{true, 640, 350, 14};
        case kModeVgaMono:
        case kModeVga: return ModeGeometry{true, 640, 480, 16};
        default: return std::nullopt;
    }
}

// Which modes each adapter has. A colour text mode needs a colour adapter; the
// monochrome text mode belongs to the MDA and the Hercules card (and to an
// EGA or VGA driving a monochrome display).
bool AdapterSupportsMode(const AdapterIdentity& a, int mode) {
    switch (a.kind) {
        case AdapterKind::MDA: return mode == kModeMonoText;
        case AdapterKind::Hercules: return mode == kModeMonoText || mode == kModeHercules;
        case AdapterKind::CGA: return mode == kModeColourText || mode == kModeCga;
        case AdapterKind::EGA:
            return mode == kModeColourText || mode == kModeMonoText || mode == kModeCga ||
                   mode == kModeEgaMono || mode == kModeEga;
        case AdapterKind::MCGA:
            return mode == kModeColourText || mode == kModeCga || mode == kModeVgaMono;
        case AdapterKind::VGA:
            return mode == kModeColourText || mode == kModeMonoText || mode == kModeCga ||
                   mode == kModeEgaMono || mode == kModeEga || mode == kModeVgaMono ||
                   mode == kModeVga;
        case AdapterKind::Other: return mode == kModeColourText;
    }
    return false;
}

}  // namespace orvane
