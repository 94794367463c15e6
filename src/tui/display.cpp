#include "tui/display.h"

#include <utility>

namespace orvane {

namespace {

// One row of the adapter table. `colour` -1 keeps what the display reports.
struct AdapterRow {
    bool graphicsPossible;
    int colour;  // -1 as found, 0 forced monochrome, 1 colour
    std::uint16_t graphicsMode;
    std::uint16_t colours;
    std::uint16_t textMode;
    std::uint16_t cellHeight;
    std::uint16_t textRows;
};

constexpr AdapterRow kMda{false, 0, kNoGraphicsMode, 0, 7, 0, 0};
constexpr AdapterRow kCga{true, -1, kModeCga, 2, 3, 8, 25};
constexpr AdapterRow kEga64{true, 1, kModeEga, 4, 3, 14, 24};
constexpr AdapterRow kEga{true, 1, kModeEga, 16, 3, 14, 24};
constexpr AdapterRow kEgaMono{true, 0, kModeEgaMono, 2, 3, 14, 24};
constexpr AdapterRow kVga{true, 1, kModeVga, 16, 3, 16, 30};
constexpr AdapterRow kVgaMono{true, 0, kModeVgaMono, 2, 3, 16, 30};
constexpr AdapterRow kMcga{true, -1, kModeVgaMono, 2, 3, 16, 30};
constexpr AdapterRow kHercules{true, 0, kModeHercules, 2, 7, 14, 24};
constexpr AdapterRow kUnknown{false, 0, kNoGraphicsMode, 2, 3, 8, 0};

const AdapterRow& RowFor(const AdapterIdentity& a) {
    switch (a.kind) {
        case AdapterKind::MDA: return kMda;
        case AdapterKind::CGA: return kCga;
        case AdapterKind::EGA:
            if (a.monochrome) return kEgaMono;
            return a.videoMemoryKb > 64 ? kEga : kEga64;
        case AdapterKind::VGA: return a.monochrome ? kVgaMono : kVga;
        case AdapterKind::MCGA: return kMcga;
        case AdapterKind::Hercules: return kHercules;
        case AdapterKind::Other: break;
    }
    return kUnknown;
}

}  // namespace

DisplayInfo IdentifyDisplay(Machine& machine) {
    const AdapterIdentity& adapter = machine.Adapter();
    const AdapterRow& row = RowFor(adapter);
    DisplayInfo d;
    d.graphicsPossible = row.graphicsPossible;
    d.colour = row.colour < 0 ? !adapter.monochrome : row.colour == 1;
    d.colours = row.colours;
    d.textMode = row.textMode;
    d.graphicsMode = row.graphicsMode;
    d.cellHeight = row.cellHeight;
    d.textRows = row.textRows;
    return d;
}

GraphicsInfo QueryGraphicsInfo(const DisplayInfo& d) {
    return GraphicsInfo{d.textMode, d.graphicsMode, d.colours, d.textRows, d.cellHeight};
}

WindowHandle OpenWindowColours(Machine& machine, const DisplayInfo& display, WindowDesc desc) {
    if (!display.colour) {
        desc.textColour = 7;
        desc.backColour = 0;
        desc.frameTextColour = 7;
        desc.frameBackColour = 0;
    }
    return machine.Windows().Open(desc);
}

namespace {

void SwapColours(WindowLayer& w) {
    const WindowDesc d = w.Description(w.UsedWindow());
    w.SetTextColour(d.backColour);
    w.SetBackColour(d.textColour);
}

}  // namespace

void ReverseOn(Machine& machine, const DisplayInfo& display) {
    WindowLayer& w = machine.Windows();
    if (display.colour) {
        SwapColours(w);
    } else {
        w.SetTextColour(0);
        w.SetBackColour(7);
    }
}

void ReverseOff(Machine& machine) { SwapColours(machine.Windows()); }

// Both ways of the PC (the video BIOS, or bit 5 of the CRT mode-control
// register) come down to the machine's one blink switch.
void SetBlink(Machine& machine, const DisplayInfo&, bool on) { machine.SetBlink(on); }

void SaveTextScreen(Machine& machine, DisplayInfo& display) {
    machine.Windows().CopyScreenOut(display.savedScreen);
}

void RestoreTextScreen(Machine& machine, const DisplayInfo& display) {
    machine.Windows().CopyScreenIn(display.savedScreen);
}

}  // namespace orvane
