#include "platform/terminal/image_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <chafa.h>

#include "platform/palette.h"
#include "platform/png_encoder.h"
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

// libchafa matches every cell against its symbols on an 8x8 pixel grid.
constexpr int kSymbolCellPixels = 8;

// The framebuffer as RGBA at exactly the canvas's working resolution, so
// libchafa need not resample a picture of the terminal's full pixel size
// (which cost most of its time on large terminals). Each target pixel is the
// area-weighted mean of the source pixels it covers: enlarging, that is
// nearest neighbour inside a source pixel; shrinking, a thin line is kept as
// a fainter one.
struct Rgba {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
};

// The source pixels under each target pixel along one axis: target t covers
// `count[t]` source pixels from `first[t]` on, each for a length (in units of
// 1/`to` source pixel) kept from `at[t]` on in `lengths`; a target's lengths
// add up to `from`.
struct Covers {
    std::vector<int> first, count, at, lengths;
};

Covers CoversOf(int from, int to) {
    Covers c;
    c.first.resize(static_cast<std::size_t>(to));
    c.count.resize(static_cast<std::size_t>(to));
    c.at.resize(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        // Target t spans [t*from, (t+1)*from) in those units.
        const long long lo = static_cast<long long>(t) * from;
        const long long hi = lo + from;
        c.first[t] = static_cast<int>(lo / to);
        c.at[t] = static_cast<int>(c.lengths.size());
        for (long long s = c.first[t]; s * to < hi; ++s) {
            const long long a = std::max(lo, s * to);
            const long long b = std::min(hi, (s + 1) * to);
            c.lengths.push_back(static_cast<int>(b - a));
        }
        c.count[t] = static_cast<int>(c.lengths.size()) - c.at[t];
    }
    return c;
}

// Separable: source rows are scaled across into weighted channel sums, then
// the rows under each target row are added up. A target row inside a single
// source row (the usual case: graphs are mostly enlarged) is written straight
// from that row, and a pixel inside a single source pixel is its colour.
Rgba ToCanvasRgba(const Framebuffer& pixels, int mode, int width, int height) {
    const Palette16 palette = PaletteOfMode(mode);
    const int sourceWidth = pixels.Width();
    const int sourceHeight = pixels.Height();
    const Covers xs = CoversOf(sourceWidth, width);
    const Covers ys = CoversOf(sourceHeight, height);
    const std::uint8_t* src = pixels.Pixels().data();
    const std::size_t rowSums = static_cast<std::size_t>(width) * 3;

    // One source row scaled across: per channel, sums of up to 255 * sourceWidth.
    auto across = [&](int y, std::uint32_t* sum) {
        const std::uint8_t* line = src + static_cast<std::size_t>(y) * sourceWidth;
        for (int x = 0; x < width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            const int* length = xs.lengths.data() + xs.at[x];
            for (int i = 0; i < xs.count[x]; ++i) {
                const Rgb c = palette[line[xs.first[x] + i] & 0x0F];
                const auto w = static_cast<std::uint32_t>(length[i]);
                r += w * c.r;
                g += w * c.g;
                b += w * c.b;
            }
            *sum++ = r;
            *sum++ = g;
            *sum++ = b;
        }
    };

    Rgba out;
    out.width = width;
    out.height = height;
    out.bytes.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* at = out.bytes.data();
    std::vector<std::uint32_t> sums(rowSums), down(rowSums);
    // Multiplying by the inverse of the weights' total is much cheaper than
    // three divisions per pixel.
    const float perWidth = 1.0f / static_cast<float>(sourceWidth);
    const float perArea = perWidth / static_cast<float>(sourceHeight);
    auto write = [&](const std::uint32_t* v, float scale) {
        for (std::size_t k = 0; k < rowSums; k += 3) {
            *at++ = static_cast<std::uint8_t>(static_cast<float>(v[k]) * scale + 0.5f);
            *at++ = static_cast<std::uint8_t>(static_cast<float>(v[k + 1]) * scale + 0.5f);
            *at++ = static_cast<std::uint8_t>(static_cast<float>(v[k + 2]) * scale + 0.5f);
            *at++ = 0xFF;
        }
    };
    for (int y = 0; y < height; ++y) {
        if (ys.count[y] == 1) {
            const std::uint8_t* line = src + static_cast<std::size_t>(ys.first[y]) * sourceWidth;
            for (int x = 0; x < width; ++x) {
                if (xs.count[x] == 1) {
                    const Rgb c = palette[line[xs.first[x]] & 0x0F];
                    *at++ = c.r;
                    *at++ = c.g;
                    *at++ = c.b;
                    *at++ = 0xFF;
                } else {
                    across(ys.first[y], sums.data());  // rare: a shrunk column
                    at -= static_cast<std::size_t>(x) * 4;
                    write(sums.data(), perWidth);
                    break;
                }
            }
            continue;
        }
        // Sums stay below 255 * source area, which fits 32 bits for any
        // graphics mode (640x480 at most).
        const int* length = ys.lengths.data() + ys.at[y];
        std::fill(down.begin(), down.end(), 0);
        for (int j = 0; j < ys.count[y]; ++j) {
            across(ys.first[y] + j, sums.data());
            const auto w = static_cast<std::uint32_t>(length[j]);
            for (std::size_t k = 0; k < rowSums; ++k) down[k] += w * sums[k];
        }
        write(down.data(), perArea);
    }
    return out;
}

ChafaCanvasMode CanvasModeOf(int colours) {
    if (colours >= 256) return CHAFA_CANVAS_MODE_INDEXED_240;
    if (colours >= 16) return CHAFA_CANVAS_MODE_INDEXED_16;
    if (colours >= 8) return CHAFA_CANVAS_MODE_INDEXED_8;
    return CHAFA_CANVAS_MODE_FGBG_BGFG;
}

// Sixels are drawn in bands of six pixel rows; the picture ends on a whole
// band (a partial last band would paint below the cells it was given).
std::string SixelImage(const Framebuffer& pixels, int mode, const ImageGeometry& g) {
    const int width = g.pixelWidth > 0 ? g.pixelWidth : g.columns * g.cellWidth;
    const int pixelHeight = g.pixelHeight > 0 ? g.pixelHeight : g.rows * g.cellHeight;
    const int height = pixelHeight >= 6 ? pixelHeight - pixelHeight % 6 : pixelHeight;
    std::string out(kSaveCursor);
    out += MoveTo(g.row, g.column);
    out += EncodeSixels(pixels, PaletteOfMode(mode), width, height);
    out += kRestoreCursor;
    return out;
}

// Unicode (or ASCII) symbols in terminal colours, through libchafa.
std::string SymbolImage(const Framebuffer& pixels, int mode, const ImageGeometry& g,
                        SymbolTarget target) {
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, g.columns, g.rows);
    chafa_canvas_config_set_cell_geometry(config, g.cellWidth, g.cellHeight);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_canvas_mode(config, CanvasModeOf(target.colours));
    chafa_canvas_config_set_optimizations(config, CHAFA_OPTIMIZATION_ALL);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    if (target.unicode) {
        chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(
            CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_SPACE));
        chafa_symbol_map_remove_by_tags(symbols, static_cast<ChafaSymbolTags>(
            CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
    } else {
        chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_ASCII);
    }
    chafa_canvas_config_set_symbol_map(config, symbols);
    const Rgba rgba = ToCanvasRgba(pixels, mode, g.columns * kSymbolCellPixels,
                                   g.rows * kSymbolCellPixels);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.bytes.data(),
                                 rgba.width, rgba.height, rgba.width * 4);
    ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    GString* printed = chafa_canvas_print(canvas, info);
    const std::string_view body(printed->str, printed->len);

    // One line of symbols per terminal row, each placed at the origin column.
    std::string out(kSaveCursor);
    int row = g.row;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        out += MoveTo(row++, g.column);
        out += body.substr(start, end - start);
        start = end + 1;
    }
    out += "\x1b[0m";
    out += kRestoreCursor;
    g_string_free(printed, TRUE);
    chafa_term_info_unref(info);
    chafa_canvas_unref(canvas);
    chafa_symbol_map_unref(symbols);
    chafa_canvas_config_unref(config);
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

}  // namespace

const char* NameOfImageForm(ImageForm form) {
    switch (form) {
        case ImageForm::Kitty: return "kitty";
        case ImageForm::Iterm2: return "iterm2";
        case ImageForm::Sixel: return "sixel";
        case ImageForm::Symbols: return "symbols";
    }
    return "symbols";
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
    g.column = (columns - g.columns) / 2;
    g.row = (usableRows - g.rows) / 2;
    return g;
}

std::string EncodeImage(const Framebuffer& pixels, int mode, ImageForm form,
                        const ImageGeometry& geometry, SymbolTarget symbols) {
    if (pixels.Width() <= 0 || pixels.Height() <= 0 || geometry.columns <= 0 ||
        geometry.rows <= 0) {
        return {};
    }
    switch (form) {
        case ImageForm::Kitty: return KittyImage(pixels, mode, geometry);
        case ImageForm::Iterm2: return Iterm2Image(pixels, mode, geometry);
        case ImageForm::Sixel: return SixelImage(pixels, mode, geometry);
        case ImageForm::Symbols: return SymbolImage(pixels, mode, geometry, symbols);
    }
    return {};
}

std::string DeleteKittyImages() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace orvane
