#include "platform/scripted/named_adapters.h"

#include <array>

namespace orvane {

namespace {

// Video memory as the boards shipped: the MDA's 4 KB, the CGA's 16 KB, the
// EGA's base 64 KB and its full 256 KB, the MCGA's 64 KB.
constexpr std::array<NamedAdapter, 10> kAdapters = {{
    {"mda", "MDA, monochrome", {AdapterKind::MDA, true, 4}},
    {"cga", "CGA, colour", {AdapterKind::CGA, false, 16}},
    {"ega64", "EGA, colour display, 64 KB", {AdapterKind::EGA, false, 64}},
    {"ega", "EGA, colour display, 256 KB", {AdapterKind::EGA, false, 256}},
    {"egamono", "EGA, monochrome display", {AdapterKind::EGA, true, 256}},
    {"vga", "VGA, colour display", {AdapterKind::VGA, false, 256}},
    {"vgamono", "VGA, monochrome display", {AdapterKind::VGA, true, 256}},
    {"mcga", "MCGA, colour display", {AdapterKind::MCGA, false, 64}},
    {"hercules", "Hercules, monochrome", {AdapterKind::Hercules, true, 64}},
    {"other", "unidentified adapter", {AdapterKind::Other, false, 0}},
}};

}  // namespace

std::span<const NamedAdapter> NamedAdapters() { return kAdapters; }

std::optional<AdapterIdentity> AdapterByName(std::string_view name) {
    for (const NamedAdapter& a : kAdapters) {
        if (a.name == name) return a.identity;
    }
    return std::nullopt;
}

}  // namespace orvane
