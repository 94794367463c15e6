#pragma once

#include <string>

#include "platform/graphics.h"
#include "platform/render/text_graph.h"

namespace orvane {

// The ways a terminal can show a picture, best first; Symbols is the graph
// in text (labels as text, lines as dots), for any terminal.
enum class ImageForm { Kitty, Iterm2, Sixel, Symbols };

const char* NameOfImageForm(ImageForm form);

// Where a graph goes on the terminal: a block of whole cells (0-based origin
// and extent) and the pixel size of one cell.
struct ImageGeometry {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    int cellWidth = 8;
    int cellHeight = 16;
    // The picture's own size in pixels where it is smaller than its cells
    // (a sixel picture held within the terminal's limit); 0: it fills them.
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool operator==(const ImageGeometry&) const = default;
};

// The largest sixel picture the terminal shows; a larger one it drops
// whole. Terminals that do not say are taken to have xterm's default.
struct SixelLimit {
    int width = 1000;
    int height = 1000;
    bool operator==(const SixelLimit&) const = default;
};

inline constexpr int kTextGraphMinColumns = 80;

// The cell size assumed when the terminal does not report its pixel size.
inline constexpr int kDefaultCellWidth = 8;
inline constexpr int kDefaultCellHeight = 16;

// The largest block of cells that shows the picture at a 4:3 display aspect
// (as a monitor shows every graphics mode), centred in a terminal of the given
// size. `pixelWidth`/`pixelHeight` are the terminal's size in pixels, 0 when
// unknown. A sixel picture keeps off the bottom row, where it would scroll the
// screen, and is shrunk (still 4:3, centred) to fit `sixelLimit`. A graph in
// text is at least kTextGraphMinColumns wide where the terminal is.
ImageGeometry FitImage(int terminalColumns, int terminalRows, int pixelWidth, int pixelHeight,
                       ImageForm form, SixelLimit sixelLimit = {});

// What a graph in text is drawn with: its dot characters, the bytes that
// select each PC colour (on black) and the bytes that end it. Plain ASCII
// glyphs are written as single bytes, all others as UTF-8.
struct SymbolTarget {
    DotGlyphs glyphs = DotGlyphs::Braille;
    TextPens pens = AnsiPens();
    std::string reset = "\x1b[0m";
};

// The bytes that draw the framebuffer (shown in the colours of `mode`) at the
// geometry's cells. The cursor and the colours are saved before and restored
// after, so curses' idea of the terminal stays true.
std::string EncodeImage(const Framebuffer& pixels, int mode, ImageForm form,
                        const ImageGeometry& geometry, const SymbolTarget& symbols = {});

// The bytes that remove every picture a kitty-protocol terminal shows.
std::string DeleteKittyImages();

}  // namespace orvane
