#include "platform/render/text_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace orvane {

namespace {

// Dots of a cell: bit (2 * dotRow + dotColumn), dot rows 0-3 from the top.
using Dots = std::uint8_t;

constexpr Dots DotAt(int dotColumn, int dotRow) { return static_cast<Dots>(1u << (2 * dotRow + dotColumn)); }

constexpr Dots kLeftColumn = 0x55;
constexpr Dots kRightColumn = 0xAA;
constexpr Dots kTopHalf = 0x0F;
constexpr Dots kBottomHalf = 0xF0;

// Braille numbers its dots down the left column (1, 2, 3), down the right
// (4, 5, 6), then the bottom row (7, 8).
char32_t BrailleOf(Dots dots) {
    static constexpr std::array<int, 8> kBrailleBit = {0, 3, 1, 4, 2, 5, 6, 7};
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k) {
        if (dots & (1u << k)) bits |= 1u << kBrailleBit[k];
    }
    return static_cast<char32_t>(0x2800 + bits);
}

// The half blocks of code page 437: a stroke along the top or bottom half,
// down the left or right half, or the whole cell.
char32_t HalfBlockOf(Dots dots) {
    if ((dots & kBottomHalf) == 0) return U'\u2580';
    if ((dots & kTopHalf) == 0) return U'\u2584';
    if ((dots & kRightColumn) == 0) return U'\u258C';
    if ((dots & kLeftColumn) == 0) return U'\u2590';
    return U'\u2588';
}

// The dot row of the lowest and highest lit dot.
int LowestRow(Dots dots) {
    for (int r = 3; r >= 0; --r) {
        if (dots & (0x3 << (2 * r))) return r;
    }
    return 0;
}
int HighestRow(Dots dots) {
    for (int r = 0; r < 4; ++r) {
        if (dots & (0x3 << (2 * r))) return r;
    }
    return 3;
}

// A stroke that follows the dots: flat ones by their height, upright ones as
// '|', slanted ones as '/' or '\', corners and crossings as '+'.
char32_t AsciiOf(Dots dots) {
    const int top = HighestRow(dots);
    const int bottom = LowestRow(dots);
    if (bottom - top <= 1) {
        if (bottom <= 0) return U'\'';
        if (top >= 3 || (top == 2 && bottom == 3)) return U'_';
        return U'-';
    }
    const Dots left = dots & kLeftColumn;
    const Dots right = dots & kRightColumn;
    if (left == 0 || right == 0) return U'|';
    const int leftTop = HighestRow(left), rightTop = HighestRow(right);
    const int leftBottom = LowestRow(left), rightBottom = LowestRow(right);
    const bool leftUpright = leftTop == 0 && leftBottom == 3;
    const bool rightUpright = rightTop == 0 && rightBottom == 3;
    if (leftUpright || rightUpright) return U'+';
    const bool leftHigher = leftTop <= rightTop && leftBottom <= rightBottom;
    const bool rightHigher = rightTop <= leftTop && rightBottom <= leftBottom;
    if (leftHigher && !rightHigher) return U'\\';
    if (rightHigher && !leftHigher) return U'/';
    return U'+';
}

char32_t GlyphOf(Dots dots, DotGlyphs glyphs) {
    switch (glyphs) {
        case DotGlyphs::Braille: return BrailleOf(dots);
        case DotGlyphs::HalfBlocks: return HalfBlockOf(dots);
        case DotGlyphs::Ascii: return AsciiOf(dots);
    }
    return U' ';
}

// The pixels under each dot along one axis: dot d covers [first[d],
// first[d] + count[d]), the pixels whose middle lies in it; where the dots
// are finer than the pixels, a dot with no middle in it takes the pixel
// under its own middle. So every pixel lights a dot and every dot has one.
struct Spans {
    std::vector<int> first, count;
};

Spans SpansOf(int pixels, int dots) {
    Spans s;
    s.first.resize(static_cast<std::size_t>(dots));
    s.count.resize(static_cast<std::size_t>(dots));
    // Pixel x's middle x + 1/2 lies in dot d for d * pixels <= (2x + 1) * dots / 2 < (d + 1) * pixels,
    // the first such x being ceil((2 d pixels - dots) / (2 dots)).
    auto firstPixel = [&](long long d) {
        const long long n = 2 * d * pixels - dots;
        return static_cast<int>(n <= 0 ? 0 : (n + 2LL * dots - 1) / (2LL * dots));
    };
    for (int d = 0; d < dots; ++d) {
        const int from = firstPixel(d);
        const int to = std::min(firstPixel(d + 1), pixels);
        const auto at = static_cast<std::size_t>(d);
        if (to > from) {
            s.first[at] = from;
            s.count[at] = to - from;
        } else {
            s.first[at] = std::min(static_cast<int>((2LL * d + 1) * pixels / (2LL * dots)), pixels - 1);
            s.count[at] = 1;
        }
    }
    return s;
}

// Calls `visit(x, y)` for each lit pixel of a text character's glyph inside
// the text's clip rectangle and the screen.
template <typename Visit>
void ForEachGlyphPixel(const Framebuffer& fb, const DrawnText& t, int index, Visit visit) {
    const std::uint8_t ch = static_cast<std::uint8_t>(t.text[static_cast<std::size_t>(index)]);
    const std::uint8_t* glyph = GlyphRows(t.cellHeight, ch);
    const long long left = (static_cast<long long>(t.column) - 1 + index) * kGlyphWidth;
    const long long top = (static_cast<long long>(t.row) - 1) * t.cellHeight;
    for (int r = 0; r < GlyphHeight(t.cellHeight); ++r) {
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            if ((glyph[r] & (0x80 >> bit)) == 0) continue;
            const long long x = left + bit, y = top + r;
            if (x < t.clip.x1 || x > t.clip.x2 || y < t.clip.y1 || y > t.clip.y2) continue;
            if (x < 0 || y < 0 || x >= fb.Width() || y >= fb.Height()) continue;
            visit(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

// The pixels the texts drew, one bit each.
class PixelMask {
public:
    explicit PixelMask(const Framebuffer& fb)
        : width_(static_cast<std::size_t>(fb.Width())),
          bits_((static_cast<std::size_t>(fb.Width()) * static_cast<std::size_t>(fb.Height()) + 63) / 64, 0) {}
    void Set(int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
        bits_[at / 64] |= std::uint64_t{1} << (at % 64);
    }
    bool Has(int x, int y) const {
        const std::size_t at = static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
        return (bits_[at / 64] >> (at % 64)) & 1u;
    }

private:
    std::size_t width_;
    std::vector<std::uint64_t> bits_;
};

// A text to be written into the cells: its characters from the first to the
// last that showed on the screen, blanks at either end left out.
struct Label {
    std::string text;
    std::uint8_t colour = 0;
    double centreX = 0;  // pixels
    double centreY = 0;
    int top = 0;         // the pixel rows of its text cell
    int bottom = 0;      // one past
};

// The pixels the texts drew (that still show their text's colour), which
// light no dots, and the labels they become.
std::vector<Label> LabelsOf(const Framebuffer& fb, PixelMask& textPixel) {
    std::vector<Label> labels;
    for (const DrawnText& t : fb.Drawing().texts) {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(t.text.size()); ++i) {
            bool shows = false;
            ForEachGlyphPixel(fb, t, i, [&](int x, int y) {
                shows = true;
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.Width()) +
                                       static_cast<std::size_t>(x);
                if ((fb.Pixels()[at] & 0x0F) == (t.colour & 0x0F)) textPixel.Set(x, y);
            });
            if (!shows) continue;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0 || (t.colour & 0x0F) == 0) continue;
        Label label;
        label.text = t.text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
        label.colour = static_cast<std::uint8_t>(t.colour & 0x0F);
        label.centreX = ((t.column - 1 + first) + (last - first + 1) / 2.0) * kGlyphWidth;
        label.centreY = (t.row - 1 + 0.5) * t.cellHeight;
        label.top = (t.row - 1) * t.cellHeight;
        label.bottom = label.top + t.cellHeight;
        labels.push_back(std::move(label));
    }
    return labels;
}

class CellGrid {
public:
    CellGrid(int columns, int rows) : graph_{columns, rows, {}} {
        graph_.cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    }
    TextGraphCell& At(int column, int row) {
        return graph_.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(graph_.columns) +
                            static_cast<std::size_t>(column)];
    }
    bool RunIsFree(int column, int row, int length) {
        for (int c = column; c < column + length; ++c) {
            if (At(c, row).label) return false;
        }
        return true;
    }
    TextGraph Take() { return std::move(graph_); }
    int Columns() const { return graph_.columns; }
    int Rows() const { return graph_.rows; }

private:
    TextGraph graph_;
};

// Each cell's colour and its dots: of the lines drawn there (the pixels no
// text drew), those drawn last, that is of the colour whose last line came
// last (the higher colour where none was drawn as a line); colour 0: none.
class CellDots {
public:
    CellDots(int columns, int rows, const DrawingRecord& drawing)
        : lastLine_(drawing.lastLine),
          colour_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0),
          dots_(colour_.size(), 0) {}

    void Light(std::size_t cell, int colour, Dots dot) {
        std::uint8_t& best = colour_[cell];
        if (colour == best) {
            dots_[cell] |= dot;
        } else if (best == 0 || Later(colour, best)) {
            best = static_cast<std::uint8_t>(colour);
            dots_[cell] = dot;
        }
    }
    int Colour(std::size_t cell) const { return colour_[cell]; }
    Dots DotsAt(std::size_t cell) const { return dots_[cell]; }

private:
    bool Later(int a, int b) const {
        const auto la = lastLine_[static_cast<std::size_t>(a)], lb = lastLine_[static_cast<std::size_t>(b)];
        return la != lb ? la > lb : a > b;
    }

    std::array<std::uint32_t, 16> lastLine_;
    std::vector<std::uint8_t> colour_;
    std::vector<Dots> dots_;
};

// Where each dot is at least a pixel wide, every pixel lights the one dot
// its middle lies in; the pixels are read eight at a time, as most of a
// graph is black.
void DotsFromPixels(const Framebuffer& fb, const PixelMask& textPixel, int columns, CellDots& d,
                    const std::vector<int>& dotOfX, const std::vector<int>& dotOfY) {
    const int width = fb.Width();
    for (int y = 0; y < fb.Height(); ++y) {
        const std::uint8_t* line = fb.Pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const int dotRow = dotOfY[static_cast<std::size_t>(y)];
        const std::size_t rowCells = static_cast<std::size_t>(dotRow / 4) * static_cast<std::size_t>(columns);
        for (int x = 0; x < width;) {
            if (x + 8 <= width) {
                std::uint64_t eight;
                std::memcpy(&eight, line + x, sizeof eight);
                if ((eight & 0x0F0F0F0F0F0F0F0FULL) == 0) {
                    x += 8;
                    continue;
                }
            }
            const int colour = line[x] & 0x0F;
            if (colour != 0 && !textPixel.Has(x, y)) {
                const int dotColumn = dotOfX[static_cast<std::size_t>(x)];
                d.Light(rowCells + static_cast<std::size_t>(dotColumn / 2), colour, DotAt(dotColumn % 2, dotRow % 4));
            }
            ++x;
        }
    }
}

// Where the dots are finer than the pixels, every dot looks at the pixels
// of its span (at least the one under its middle).
void DotsFromSpans(const Framebuffer& fb, const PixelMask& textPixel, int columns, int rows, CellDots& d) {
    const Spans xs = SpansOf(fb.Width(), 2 * columns);
    const Spans ys = SpansOf(fb.Height(), 4 * rows);
    const std::uint8_t* pixels = fb.Pixels().data();
    const std::size_t width = static_cast<std::size_t>(fb.Width());
    for (int j = 0; j < 4 * rows; ++j) {
        const std::size_t rowCells = static_cast<std::size_t>(j / 4) * static_cast<std::size_t>(columns);
        for (int y = ys.first[j]; y < ys.first[j] + ys.count[j]; ++y) {
            const std::uint8_t* line = pixels + static_cast<std::size_t>(y) * width;
            for (int i = 0; i < 2 * columns; ++i) {
                const int from = xs.first[i], to = from + xs.count[i];
                for (int x = from; x < to; ++x) {
                    const int colour = line[x] & 0x0F;
                    if (colour == 0 || textPixel.Has(x, y)) continue;
                    d.Light(rowCells + static_cast<std::size_t>(i / 2), colour, DotAt(i % 2, j % 4));
                }
            }
        }
    }
}

// The dot each pixel's middle lies in along one axis.
std::vector<int> DotOfPixel(int pixels, int dots) {
    std::vector<int> dot(static_cast<std::size_t>(pixels));
    for (int p = 0; p < pixels; ++p) {
        dot[static_cast<std::size_t>(p)] = static_cast<int>((2LL * p + 1) * dots / (2LL * pixels));
    }
    return dot;
}

CellDots DotsOf(const Framebuffer& fb, const PixelMask& textPixel, int columns, int rows) {
    CellDots d(columns, rows, fb.Drawing());
    if (2 * columns <= fb.Width() && 4 * rows <= fb.Height()) {
        DotsFromPixels(fb, textPixel, columns, d, DotOfPixel(fb.Width(), 2 * columns),
                       DotOfPixel(fb.Height(), 4 * rows));
    } else {
        DotsFromSpans(fb, textPixel, columns, rows, d);
    }
    return d;
}

// Rows by their distance from the ideal (fractional) row, nearest first.
std::vector<int> RowsNearest(double ideal, int rows) {
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) order[static_cast<std::size_t>(r)] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return std::abs(a - ideal) < std::abs(b - ideal); });
    return order;
}

int CellsWithDots(const CellDots& dots, int columns, int row, int start, int length) {
    int n = 0;
    for (int c = start; c < start + length; ++c) {
        n += dots.Colour(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)) != 0;
    }
    return n;
}

// The row a label goes to: of the rows its text cell spans on the pixel
// screen, the one where it hides the fewest lines (the nearer on a tie),
// unless another label is there; then the nearest row free of labels.
int RowForLabel(CellGrid& grid, const CellDots& dots, const Label& label, int start, int length, int height) {
    const double scale = static_cast<double>(grid.Rows()) / height;
    const double idealRow = label.centreY * scale - 0.5;
    const int top = std::clamp(static_cast<int>(std::floor(label.top * scale)), 0, grid.Rows() - 1);
    const int bottom = std::clamp(static_cast<int>(std::ceil(label.bottom * scale)) - 1, top, grid.Rows() - 1);
    int best = -1, bestHidden = 0;
    for (int row : RowsNearest(idealRow, grid.Rows())) {
        if (row < top || row > bottom || !grid.RunIsFree(start, row, length)) continue;
        const int hidden = CellsWithDots(dots, grid.Columns(), row, start, length);
        if (best < 0 || hidden < bestHidden) {
            best = row;
            bestHidden = hidden;
        }
    }
    if (best >= 0) return best;
    for (int row : RowsNearest(idealRow, grid.Rows())) {
        if (grid.RunIsFree(start, row, length)) return row;
    }
    return std::clamp(static_cast<int>(std::lround(idealRow)), 0, grid.Rows() - 1);
}

void PlaceLabel(CellGrid& grid, const CellDots& dots, const Label& label, int width, int height,
                DotGlyphs glyphs) {
    const int length = std::min(static_cast<int>(label.text.size()), grid.Columns());
    const double column = label.centreX * grid.Columns() / width - length / 2.0;
    const int start = std::clamp(static_cast<int>(std::lround(column)), 0, grid.Columns() - length);
    const int row = RowForLabel(grid, dots, label, start, length, height);
    for (int k = 0; k < length; ++k) {
        const auto ch = static_cast<std::uint8_t>(label.text[static_cast<std::size_t>(k)]);
        TextGraphCell& cell = grid.At(start + k, row);
        cell.glyph = glyphs == DotGlyphs::Ascii ? static_cast<char32_t>(Cp437ToAscii(ch)) : Cp437ToUnicode(ch);
        if (cell.glyph == 0) cell.glyph = U' ';
        cell.colour = label.colour;
        cell.label = true;
    }
}

// A cell shows the dots of its lines drawn last, in their colour: a curve
// crossing the grid keeps its own shape, and no dot shows in a colour that
// did not draw it.
void PlaceDots(CellGrid& grid, const CellDots& dots, DotGlyphs glyphs) {
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            TextGraphCell& cell = grid.At(column, row);
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.Columns()) + static_cast<std::size_t>(column);
            if (cell.label || dots.Colour(at) == 0) continue;
            cell.glyph = GlyphOf(dots.DotsAt(at), glyphs);
            cell.colour = static_cast<std::uint8_t>(dots.Colour(at));
        }
    }
}

// The marker kinds (plus sign, square, triangle) as characters the glyph
// set has: code page 437 has all three, so the Linux console's font does.
char32_t MarkerGlyph(int kind, DotGlyphs glyphs) {
    static constexpr char32_t kUnicode[] = {U'+', U'\u25A0', U'\u25B2'};
    // ASCII strokes use '+' for crossings, so the plus sign is '*' there.
    static constexpr char32_t kAscii[] = {U'*', U'#', U'^'};
    const auto at = static_cast<std::size_t>(kind - 1);
    return glyphs == DotGlyphs::Ascii ? kAscii[at] : kUnicode[at];
}

// The colours that markers of more than one kind share: there the curves are
// told apart only by their markers (a two-colour graph draws every curve in
// one colour), which a cell of dots would blur.
std::array<bool, 16> SharedMarkerColours(const std::vector<DrawnMarker>& markers) {
    std::array<unsigned, 16> kinds{};
    for (const DrawnMarker& m : markers) kinds[m.colour & 0x0F] |= 1u << m.kind;
    std::array<bool, 16> shared{};
    for (std::size_t c = 0; c < 16; ++c) shared[c] = (kinds[c] & (kinds[c] - 1)) != 0;
    return shared;
}

// Each marker of a shared colour becomes its character in the cell of its
// centre, over the dots there; labels stay, and a marker whose centre its
// clip rectangle or the screen cut off is not shown, as it was not drawn.
void PlaceMarkers(CellGrid& grid, const Framebuffer& fb, DotGlyphs glyphs) {
    const auto& markers = fb.Drawing().markers;
    const std::array<bool, 16> shared = SharedMarkerColours(markers);
    for (const DrawnMarker& m : markers) {
        if (m.kind < 1 || m.kind > 3 || !shared[m.colour & 0x0F]) continue;
        if (m.x < m.clip.x1 || m.x > m.clip.x2 || m.y < m.clip.y1 || m.y > m.clip.y2) continue;
        if (m.x < 0 || m.y < 0 || m.x >= fb.Width() || m.y >= fb.Height()) continue;
        const int column = static_cast<int>(static_cast<long long>(m.x) * grid.Columns() / fb.Width());
        const int row = static_cast<int>(static_cast<long long>(m.y) * grid.Rows() / fb.Height());
        TextGraphCell& cell = grid.At(column, row);
        if (cell.label) continue;
        cell.glyph = MarkerGlyph(m.kind, glyphs);
        cell.colour = m.colour;
    }
}

std::string MoveTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

void AppendGlyph(std::string& out, char32_t glyph, bool utf8) {
    if (utf8) {
        AppendUtf8(out, glyph);
    } else {
        out += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
}

bool IsBlank(const TextGraphCell& cell) { return cell.glyph == U' '; }

}  // namespace

TextGraph RenderTextGraph(const Framebuffer& pixels, int columns, int rows, DotGlyphs glyphs) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    CellGrid grid(columns, rows);
    if (pixels.Width() <= 0 || pixels.Height() <= 0) return grid.Take();
    PixelMask textPixel(pixels);
    const std::vector<Label> labels = LabelsOf(pixels, textPixel);
    const CellDots dots = DotsOf(pixels, textPixel, columns, rows);
    for (const Label& label : labels) PlaceLabel(grid, dots, label, pixels.Width(), pixels.Height(), glyphs);
    PlaceDots(grid, dots, glyphs);
    PlaceMarkers(grid, pixels, glyphs);
    return grid.Take();
}

TextPens AnsiPens() {
    TextPens pens;
    for (int c = 0; c < 16; ++c) {
        pens[static_cast<std::size_t>(c)] =
            "\x1b[0;" + std::to_string((c & 8 ? 90 : 30) + kAnsiOfPc[c & 7]) + ";40m";
    }
    return pens;
}

std::string TextGraphBytes(const TextGraph& graph, int column, int row, const TextPens& pens,
                           const std::string& reset, bool utf8) {
    std::string out;
    int pen = -1;
    for (int r = 0; r < graph.rows; ++r) {
        int c = 0;
        int at = -1;  // where the cursor is on this row; -1: not on it
        while (c < graph.columns) {
            const TextGraphCell& cell = graph.At(c, r);
            if (IsBlank(cell)) {
                ++c;
                continue;
            }
            if (at < 0 || c - at > 3) {
                out += MoveTo(row + r, column + c);
            } else {
                // A short gap is cheaper written as blanks (on black in
                // every pen) than skipped.
                out.append(static_cast<std::size_t>(c - at), ' ');
            }
            if (cell.colour != pen) {
                pen = cell.colour;
                out += pens[cell.colour & 0x0F];
            }
            AppendGlyph(out, cell.glyph, utf8);
            at = ++c;
        }
    }
    out += reset;
    return out;
}

std::string TextGraphText(const TextGraph& graph) {
    std::string out;
    for (int r = 0; r < graph.rows; ++r) {
        int length = graph.columns;
        while (length > 0 && IsBlank(graph.At(length - 1, r))) --length;
        for (int c = 0; c < length; ++c) AppendUtf8(out, graph.At(c, r).glyph);
        out += '\n';
    }
    return out;
}

std::string TextGraphAnsi(const TextGraph& graph) {
    const TextPens pens = AnsiPens();
    std::string out;
    for (int r = 0; r < graph.rows; ++r) {
        int pen = -1;
        for (int c = 0; c < graph.columns; ++c) {
            const TextGraphCell& cell = graph.At(c, r);
            const int colour = IsBlank(cell) ? (pen < 0 ? 0 : pen) : cell.colour;
            if (colour != pen) {
                pen = colour;
                out += pens[static_cast<std::size_t>(colour)];
            }
            AppendUtf8(out, cell.glyph);
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace orvane
