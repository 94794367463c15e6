#include "platform/terminal/image_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/palette.h"
#include "platform/render/png_encoder.h"
#include "platform/render/text_graph.h"
#include "platform/terminal/sixel_encoder.h"

namespace orvane {

namespace {

// Kitty takes its payload in chunks of at most 4096 base64 bytes.
constexpr std::size_t kKittyChunk = 4096;

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t v = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += two ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string MoveTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

constexpr std::string_view kSaveCursor = "\x1b" "7";
constexpr std::string_view kRestoreCursor = "\x1b" "8";

std::string KittyImage(const Framebuffer& pixels, int mode, const ImageGeometry& g) {
    const std::string data = Base64(EncodePng(pixels, PaletteOfMode(mode)));
    std::string out(kSaveCursor);
    out += MoveTo(g.row, g.column);
    // a=T: transmit and show; f=100: PNG; q=2: no replies (they would arrive
    // as keys); c/r: the terminal scales the picture to these cells; C=1: the
    // cursor stays where it is.
    std::size_t at = 0;
    do {
        const bool more = at + kKittyChunk < data.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=100,q=2,C=1,c=" + std::to_string(g.columns) +
                   ",r=" + std::to_string(g.rows) + ",";
        }
        out += more ? "m=1;" : "m=0;";
        out += std::string_view(data).substr(at, kKittyChunk);
        out += "\x1b\\";
        at += kKittyChunk;
    } while (at < data.size());
    out += kRestoreCursor;
    return out;
}

std::string Iterm2Image(const Framebuffer& pixels, int mode, const ImageGeometry& g) {
    const auto png = EncodePng(pixels, PaletteOfMode(mode));
    std::string out(kSaveCursor);
    out += MoveTo(g.row, g.column);
    out += "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
           ";width=" + std::to_string(g.columns) + ";height=" + std::to_string(g.rows) +
           ";preserveAspectRatio=0:";
    out += Base64(png);
    out += "\a";
    out += kRestoreCursor;
    return out;
}

// Sixels are drawn in bands of six pixel rows; the picture ends on a whole
// band (a partial last band would paint below the cells it was given).
std::string SixelImage(const Framebuffer& pixels, int mode, const ImageGeometry& g) {
    const int width = g.pixelWidth > 0 ? g.pixelWidth : g.columns * g.cellWidth;
    const int pixelHeight = g.pixelHeight > 0 ? g.pixelHeight : g.rows * g.cellHeight;
    const int height = pixelHeight >= 6 ? pixelHeight - pixelHeight % 6 : pixelHeight;
    std::string out(kSaveCursor);
    out += MoveTo(g.row, g.column);
    AppendSixels(out, pixels, PaletteOfMode(mode), width, height);
    out += kRestoreCursor;
    return out;
}

// The graph as text: labels as terminal text, lines as dots, in the target's
// colours.
std::string SymbolImage(const Framebuffer& pixels, const ImageGeometry& g, const SymbolTarget& target) {
    const TextGraph graph = RenderTextGraph(pixels, g.columns, g.rows, target.glyphs);
    std::string out(kSaveCursor);
    out += TextGraphBytes(graph, g.column, g.row, target.pens, target.reset,
                          target.glyphs != DotGlyphs::Ascii);
    out += kRestoreCursor;
    return out;
}

// Shrinks a sixel block larger than the terminal's limit by one factor in
// both directions, so it keeps its shape, onto the whole cells that hold it.
void HoldWithinSixelLimit(ImageGeometry& g, SixelLimit limit) {
    const int width = g.columns * g.cellWidth;
    const int height = g.rows * g.cellHeight;
    if (limit.width <= 0 || limit.height <= 0 || (width <= limit.width && height <= limit.height)) return;
    if (static_cast<long long>(width) * limit.height >= static_cast<long long>(height) * limit.width) {
        g.pixelWidth = limit.width;
        g.pixelHeight = std::max(1, static_cast<int>(static_cast<long long>(height) * limit.width / width));
    } else {
        g.pixelHeight = limit.height;
        g.pixelWidth = std::max(1, static_cast<int>(static_cast<long long>(width) * limit.height / height));
    }
    g.columns = (g.pixelWidth + g.cellWidth - 1) / g.cellWidth;
    g.rows = (g.pixelHeight + g.cellHeight - 1) / g.cellHeight;
}

// Text takes a cell a character: a graph in text keeps the graphics screen's
// 80 text columns at least (or the whole terminal, if narrower), so its
// labels stay apart as they were drawn.
void WidenForLabels(ImageGeometry& g, int terminalColumns) {
    g.columns = std::max(g.columns, std::min(kTextGraphMinColumns, terminalColumns));
}

}  // namespace

const char* NameOfImageForm(ImageForm form) {
    switch (form) {
        case ImageForm::Kitty: return "kitty";
        case ImageForm::Iterm2: return "iterm2";
        case ImageForm::Sixel: return "sixel";
        case ImageForm::Symbols: return "text";
    }
    return "text";
}

ImageGeometry FitImage(int terminalColumns, int terminalRows, int pixelWidth, int pixelHeight,
                       ImageForm form, SixelLimit sixelLimit) {
    ImageGeometry g;
    const int columns = std::max(terminalColumns, 1);
    const int rows = std::max(terminalRows, 1);
    if (pixelWidth > 0 && pixelHeight > 0) {
        g.cellWidth = pixelWidth / columns;
        g.cellHeight = pixelHeight / rows;
    }
    if (g.cellWidth <= 0 || g.cellHeight <= 0) {
        g.cellWidth = kDefaultCellWidth;
        g.cellHeight = kDefaultCellHeight;
    }
    const int usableRows = form == ImageForm::Sixel ? std::max(rows - 1, 1) : rows;
    // Width-limited first: the full width and the rows that give 4:3.
    const double rowsForWidth = columns * g.cellWidth * 3.0 / (4.0 * g.cellHeight);
    if (std::lround(rowsForWidth) <= usableRows) {
        g.columns = columns;
        g.rows = std::max(1, static_cast<int>(std::lround(rowsForWidth)));
    } else {
        g.rows = usableRows;
        const double columnsForHeight = usableRows * g.cellHeight * 4.0 / (3.0 * g.cellWidth);
        g.columns = std::clamp(static_cast<int>(std::lround(columnsForHeight)), 1, columns);
    }
    if (form == ImageForm::Sixel) HoldWithinSixelLimit(g, sixelLimit);
    if (form == ImageForm::Symbols) WidenForLabels(g, columns);
    g.column = (columns - g.columns) / 2;
    g.row = (usableRows - g.rows) / 2;
    return g;
}

std::string EncodeImage(const Framebuffer& pixels, int mode, ImageForm form,
                        const ImageGeometry& geometry, const SymbolTarget& symbols) {
    if (pixels.Width() <= 0 || pixels.Height() <= 0 || geometry.columns <= 0 ||
        geometry.rows <= 0) {
        return {};
    }
    switch (form) {
        case ImageForm::Kitty: return KittyImage(pixels, mode, geometry);
        case ImageForm::Iterm2: return Iterm2Image(pixels, mode, geometry);
        case ImageForm::Sixel: return SixelImage(pixels, mode, geometry);
        case ImageForm::Symbols: return SymbolImage(pixels, geometry, symbols);
    }
    return {};
}

std::string DeleteKittyImages() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace orvane
