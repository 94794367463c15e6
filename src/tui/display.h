#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/window_layer.h"

namespace orvane {

inline constexpr std::uint16_t kNoGraphicsMode = 0xFFFF;

// The display-dependent settings of the run, chosen once before the main
// program starts from the adapter the platform identified. Only the saved
// screen changes afterwards (around each graph).
struct DisplayInfo {
    bool graphicsPossible = true;
    bool colour = true;
    std::uint16_t colours = 16;          // colours of the graphics mode
    std::uint16_t textMode = 3;          // video mode to return to after a graph
    std::uint16_t graphicsMode = kNoGraphicsMode;
    std::uint16_t cellHeight = 16;       // pixel height of a graphics text cell
    std::uint16_t textRows = 30;         // character rows of the graphics mode
    TextCells savedScreen{};             // the text screen while a graph is shown
};

// What plotting needs to know of the graphics mode.
struct GraphicsInfo {
    std::uint16_t textMode = 3;
    std::uint16_t graphicsMode = kNoGraphicsMode;
    std::uint16_t colours = 0;
    std::uint16_t textRows = 0;
    std::uint16_t cellHeight = 0;
};

// Fills the record from the machine's adapter.
DisplayInfo IdentifyDisplay(Machine& machine);

// The graphics information query.
GraphicsInfo QueryGraphicsInfo(const DisplayInfo& display);

// Opens a text window; on a monochrome display the text and the frame are
// forced to light grey on black first.
WindowHandle OpenWindowColours(Machine& machine, const DisplayInfo& display, WindowDesc desc);

// Highlight of the current output window: exchanges its text and background
// colours (colour), or sets black on light grey (monochrome).
void ReverseOn(Machine& machine, const DisplayInfo& display);
// Exchanges the current output window's text and background colours.
void ReverseOff(Machine& machine);

// on: attribute bit 7 blinks; off: it selects a bright background.
void SetBlink(Machine& machine, const DisplayInfo& display, bool on);

// The 2000 cells of the text screen, to and from the saved screen.
void SaveTextScreen(Machine& machine, DisplayInfo& display);
void RestoreTextScreen(Machine& machine, const DisplayInfo& display);

}  // namespace orvane
