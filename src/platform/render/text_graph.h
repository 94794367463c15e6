#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace orvane {

// The characters a graph's lines are drawn with in terminal cells, finest
// first: Unicode braille (2x4 dots a cell), the code page 437 half blocks
// (1x2, as the Linux console's font has them), plain ASCII.
enum class DotGlyphs { Braille, HalfBlocks, Ascii };

// One terminal cell of a graph shown as text: a character and its colour
// (0-15, on black). A label cell holds a character of a text the graph
// wrote; any other non-blank cell holds dots of its lines.
struct TextGraphCell {
    char32_t glyph = U' ';
    std::uint8_t colour = 0;
    bool label = false;
    bool operator==(const TextGraphCell&) const = default;
};

struct TextGraph {
    int columns = 0;
    int rows = 0;
    std::vector<TextGraphCell> cells;  // row-major

    const TextGraphCell& At(int column, int row) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)];
    }
};

// The graphics screen in `columns` x `rows` cells, made from what its
// primitives drew rather than from its pixels alone:
// - every text written (trimmed of blanks at its ends, only the characters
//   its clip rectangle let show) is a run of label cells in its colour,
//   centred on the cell nearest the middle of where it was drawn; a text that
//   would cover another moves to the nearest row where it covers none, so
//   none is lost, and lines never draw over a label;
// - every other lit pixel lights the dot (or half or ASCII stroke) over it,
//   each dot being a block of pixels, so a one-pixel line keeps its colour;
// - a cell takes the colour of its lines drawn last (a curve over the grid;
//   the later of two curves);
// - where markers of different kinds share a colour (every curve of a
//   two-colour graph, as a monochrome terminal shows), each marker is its
//   character (+, a square, a triangle; * # ^ in ASCII) in the cell of its
//   centre, so that the curves are told apart there as on the screen.
TextGraph RenderTextGraph(const Framebuffer& pixels, int columns, int rows, DotGlyphs glyphs);

// The bytes that select each PC colour as text on black: the terminal's own
// colour sequences, or ANSI ones.
using TextPens = std::array<std::string, 16>;

// ANSI SGR pens in 16 colours (bright colours as 90-97), as the ANSI screen
// dumps write them.
TextPens AnsiPens();

// The graph as terminal output with its top left cell at the 0-based
// (column, row): each row starts with a cursor move, blank runs are skipped
// by moving the cursor, a pen is written only when the colour changes, and
// `reset` ends it. UTF-8 unless `utf8` is false (then every glyph must be
// ASCII).
std::string TextGraphBytes(const TextGraph& graph, int column, int row, const TextPens& pens,
                           const std::string& reset, bool utf8);

// The graph as lines of plain text (trailing blanks trimmed) and as lines of
// ANSI colour text, for files.
std::string TextGraphText(const TextGraph& graph);
std::string TextGraphAnsi(const TextGraph& graph);

}  // namespace orvane
