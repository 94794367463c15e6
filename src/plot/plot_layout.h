#pragma once

#include <array>
#include <cstdint>

#include "model/curve_store.h"
#include "tui/display.h"

namespace orvane {

// Where every graph goes on the graphics screen and in which colours, derived
// once from the display settings. The per-curve arrays are indexed by curve
// number 1 to 4; index 0 is unused.
struct PlotLayout {
    double aspect = 1.0;                      // squashes vertical distances of the polar graph
    std::uint16_t polarCentreRow = 0;         // set each time the polar grid is drawn
    std::array<std::uint16_t, 5> curveColour{};
    std::uint16_t textRows = 0;
    std::uint16_t charHeight = 0;
    std::uint16_t textMode = 3;
    std::uint16_t graphicsMode = kNoGraphicsMode;
    std::array<std::uint16_t, kGridPoints> xPos{};  // x pixel of each grid frequency
    std::array<std::uint16_t, 9> gridRows{};  // horizontal grid lines, top to bottom
    std::array<std::uint16_t, 9> labelRows{}; // text rows of the value labels, bottom first
    std::uint16_t gridPattern = 0xAAAA;
    std::uint16_t xLabelRow = 0;
    std::uint16_t legendY = 0;
    std::array<std::uint16_t, 5> legendTextColour{};
    std::uint16_t graphTop = 0;
    std::uint16_t graphBottom = 0;
    std::uint16_t frameColour = 7;
};

// The graph area spans these x pixels on every layout.
inline constexpr int kGraphLeft = 59;
inline constexpr int kGraphRight = 629;

// Fills the layout from the graphics information of the display settings:
// the 480-, 350- or 200-line grid by the number of text rows, the colours by
// the number of colours. Runs once at program start.
void InitPlotLayout(PlotLayout& layout, const DisplayInfo& display);

}  // namespace orvane
