// The built-in design's six graphs in text at three terminal sizes, checked
// against what the graphics primitives drew (the texts in the drawing record
// and the pixels of the framebuffer), and the Drivers graph against text
// goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "graphs/text_golden.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/render/text_graph.h"
#include "plot/plot_layout.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

struct GraphCase {
    const char* name;
    const char* keys;
};

constexpr GraphCase kGraphs[] = {
    {"drivers", "g d"}, {"crossover", "g c"}, {"sum", "g s"},
    {"phase", "g p"},   {"polar", "g o <Enter>"}, {"off axis", "g a"},
};

constexpr std::pair<int, int> kSizes[] = {{80, 25}, {120, 40}, {200, 60}};

Framebuffer GraphOf(const char* keys, const char* adapter = "vga") {
    ScriptedRun run = RunScript(keys, adapter);
    const auto& graph = run.console->LastGraphics();
    if (!graph) ADD_FAILURE() << keys << ": no graph";
    return graph ? graph->pixels : Framebuffer();
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The pixel span [from, to) of cell k of n along an axis of `pixels`.
std::pair<double, double> CellSpan(int k, int n, int pixels) {
    return {static_cast<double>(k) * pixels / n, static_cast<double>(k + 1) * pixels / n};
}

// Every text the graph wrote, whole and in its colour, in the cells under
// the middle of where it was drawn (within a cell across, in a row its text
// cell overlaps).
void ExpectEveryLabel(const Framebuffer& fb, const TextGraph& t, const std::string& where) {
    for (const DrawnText& drawn : fb.Drawing().texts) {
        const std::string text = Trimmed(drawn.text);
        if (text.empty()) continue;
        const int lead = static_cast<int>(drawn.text.find_first_not_of(' '));
        const double middleX = (drawn.column - 1 + lead + text.size() / 2.0) * kGlyphWidth;
        const double top = (drawn.row - 1.0) * drawn.cellHeight, bottom = top + drawn.cellHeight;
        bool found = false;
        for (int row = 0; row < t.rows && !found; ++row) {
            const auto [rowTop, rowBottom] = CellSpan(row, t.rows, fb.Height());
            if (rowBottom <= top || rowTop >= bottom) continue;
            for (int c = 0; c + static_cast<int>(text.size()) <= t.columns && !found; ++c) {
                bool match = true;
                for (std::size_t k = 0; k < text.size() && match; ++k) {
                    const TextGraphCell& cell = t.At(c + static_cast<int>(k), row);
                    match = cell.label && cell.colour == drawn.colour &&
                            cell.glyph == Cp437ToUnicode(static_cast<std::uint8_t>(text[k]));
                }
                const double cellMiddle = (c + text.size() / 2.0) * fb.Width() / t.columns;
                found = match && std::abs(cellMiddle - middleX) <= static_cast<double>(fb.Width()) / t.columns;
            }
        }
        EXPECT_TRUE(found) << where << ": \"" << text << "\" (row " << drawn.row << ", column "
                           << drawn.column << ", colour " << int(drawn.colour) << ")";
    }
}

// Whether a pixel of a curve drawn after `colour` has its middle in the cell.
bool LaterCurveInCell(const Framebuffer& fb, const TextGraph& t, int column, int row, int colour) {
    const auto& lastLine = fb.Drawing().lastLine;
    for (int y = 0; y < fb.Height(); ++y) {
        if ((2 * y + 1) * t.rows / (2 * fb.Height()) != row) continue;
        for (int x = 0; x < fb.Width(); ++x) {
            if ((2 * x + 1) * t.columns / (2 * fb.Width()) != column) continue;
            const int c = fb.At(x, y);
            if (c != colour && c != 0 && lastLine[c] > lastLine[colour]) return true;
        }
    }
    return false;
}

// At each grid frequency, every cell a curve's pixels pass through (inside
// the graph area of the 480-line screen, y 40 to 424, where the curves are
// clipped) shows the curve in its colour, or in that of a curve drawn later
// where one shares the cell, or holds a label.
void ExpectEveryCurveAtTheGridPoints(const Framebuffer& fb, const TextGraph& t, const std::string& where) {
    for (int colour = 11; colour <= 14; ++colour) {
        for (int i = 0; i < kGridPoints; ++i) {
            const int x = kGraphLeft + 570 * i / 64;
            for (int y = 40; y <= 424; ++y) {
                if (fb.At(x, y) != colour) continue;
                // The cell the pixel's middle lies in.
                const int column = (2 * x + 1) * t.columns / (2 * fb.Width());
                const int row = (2 * y + 1) * t.rows / (2 * fb.Height());
                const TextGraphCell& cell = t.At(column, row);
                if (cell.label) continue;
                EXPECT_NE(cell.glyph, U' ') << where << ": colour " << colour << " at (" << x << ", " << y << ")";
                if (cell.colour != colour) {
                    EXPECT_TRUE(LaterCurveInCell(fb, t, column, row, colour))
                        << where << ": colour " << colour << " at (" << x << ", " << y << ") shows as "
                        << int(cell.colour);
                }
            }
        }
    }
}

// The character a marker kind is shown as, in each glyph set.
char32_t MarkerCharacter(int kind, DotGlyphs glyphs) {
    if (glyphs == DotGlyphs::Ascii) return kind == 1 ? U'*' : kind == 2 ? U'#' : U'^';
    return kind == 1 ? U'+' : kind == 2 ? U'\u25A0' : U'\u25B2';
}

int MarkerKindOf(char32_t glyph, DotGlyphs glyphs) {
    for (int kind = 1; kind <= 3; ++kind) {
        if (glyph == MarkerCharacter(kind, glyphs)) return kind;
    }
    return 0;
}

// Each dot of a cell lies over a pixel of the cell's colour.
void ExpectNoDotWithoutItsColour(const Framebuffer& fb, const TextGraph& t, const std::string& where) {
    // Braille bit of each dot: column 0 rows 0-3, then column 1 rows 0-3.
    constexpr int kBit[2][4] = {{0, 1, 2, 6}, {3, 4, 5, 7}};
    for (int row = 0; row < t.rows; ++row) {
        for (int column = 0; column < t.columns; ++column) {
            const TextGraphCell& cell = t.At(column, row);
            // A marker's character stands for the marker (two-colour screens).
            if (cell.label || cell.glyph == U' ' || MarkerKindOf(cell.glyph, DotGlyphs::Braille) != 0) continue;
            ASSERT_GE(cell.glyph, 0x2801u);
            ASSERT_LE(cell.glyph, 0x28FFu);
            const unsigned bits = cell.glyph - 0x2800;
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 4; ++dy) {
                    if ((bits & (1u << kBit[dx][dy])) == 0) continue;
                    const auto [x0, x1] = CellSpan(2 * column + dx, 2 * t.columns, fb.Width());
                    const auto [y0, y1] = CellSpan(4 * row + dy, 4 * t.rows, fb.Height());
                    bool drawn = false;
                    for (int y = static_cast<int>(y0); y < std::ceil(y1) && !drawn; ++y) {
                        for (int x = static_cast<int>(x0); x < std::ceil(x1) && !drawn; ++x) {
                            drawn = fb.At(x, y) == cell.colour;
                        }
                    }
                    EXPECT_TRUE(drawn) << where << ": dot (" << dx << ", " << dy << ") of cell (" << column
                                       << ", " << row << ") in colour " << int(cell.colour);
                }
            }
        }
    }
}

TEST(TextGraphOfTheBuiltInDesign, LabelsCurvesAndDotsAreWhereTheGraphDrewThem) {
    for (const GraphCase& graph : kGraphs) {
        const Framebuffer fb = GraphOf(graph.keys);
        ASSERT_FALSE(fb.Drawing().texts.empty()) << graph.name;
        for (const auto& [columns, rows] : kSizes) {
            const std::string where =
                std::string(graph.name) + " at " + std::to_string(columns) + "x" + std::to_string(rows);
            const TextGraph t = RenderTextGraph(fb, columns, rows, DotGlyphs::Braille);
            ExpectEveryLabel(fb, t, where);
            ExpectEveryCurveAtTheGridPoints(fb, t, where);
            ExpectNoDotWithoutItsColour(fb, t, where);
        }
    }
}

// The other graphics screens (640x350 and 640x200 in colour, 720x348 in
// mono): their texts and dots hold as well.
TEST(TextGraphOfTheBuiltInDesign, OtherScreensKeepTheirLabelsAndDots) {
    for (const char* adapter : {"ega", "cga", "hercules"}) {
        for (const char* keys : {"g d", "g o <Enter>"}) {
            const Framebuffer fb = GraphOf(keys, adapter);
            ASSERT_FALSE(fb.Drawing().texts.empty()) << adapter << " " << keys;
            for (const auto& [columns, rows] : kSizes) {
                const std::string where = std::string(adapter) + " " + keys + " at " + std::to_string(columns) +
                                          "x" + std::to_string(rows);
                const TextGraph t = RenderTextGraph(fb, columns, rows, DotGlyphs::Braille);
                ExpectEveryLabel(fb, t, where);
                ExpectNoDotWithoutItsColour(fb, t, where);
            }
        }
    }
}

// On a two-colour screen (a monochrome terminal is one) every curve has the
// same colour: each marker the graph set (plus signs, squares, triangles of
// curves 2 to 4, in the legend too) is its character in the cell of its
// centre, and no other cell holds one. In colour the curves' own colours
// tell them apart and the dots stay as they were.
TEST(TextGraphMonochrome, TheMarkersTellTheCurvesApartAsCharacters) {
    for (const char* adapter : {"vgamono", "hercules"}) {
        const Framebuffer fb = GraphOf("g d", adapter);
        ASSERT_FALSE(fb.Drawing().markers.empty()) << adapter;
        for (DotGlyphs glyphs : {DotGlyphs::Braille, DotGlyphs::HalfBlocks, DotGlyphs::Ascii}) {
            for (const auto& [columns, rows] : kSizes) {
                SCOPED_TRACE(std::string(adapter) + " at " + std::to_string(columns) + "x" + std::to_string(rows) +
                             " glyphs " + std::to_string(static_cast<int>(glyphs)));
                const TextGraph t = RenderTextGraph(fb, columns, rows, glyphs);
                std::vector<bool> expected(static_cast<std::size_t>(columns * rows), false);
                std::array<int, 4> kindsShown{};
                for (const DrawnMarker& m : fb.Drawing().markers) {
                    if (m.x < m.clip.x1 || m.x > m.clip.x2 || m.y < m.clip.y1 || m.y > m.clip.y2) continue;
                    if (m.y >= fb.Height()) continue;
                    const int column = m.x * columns / fb.Width(), row = m.y * rows / fb.Height();
                    const TextGraphCell& cell = t.At(column, row);
                    if (cell.label) continue;
                    expected[static_cast<std::size_t>(row * columns + column)] = true;
                    EXPECT_EQ(cell.glyph, MarkerCharacter(m.kind, glyphs)) << column << "," << row;
                    ++kindsShown[static_cast<std::size_t>(m.kind)];
                }
                // The legend's three markers at least: curves 2 to 4 are told apart.
                for (int kind = 1; kind <= 3; ++kind) EXPECT_GE(kindsShown[static_cast<std::size_t>(kind)], 1);
                for (int row = 0; row < rows; ++row) {
                    for (int column = 0; column < columns; ++column) {
                        const TextGraphCell& cell = t.At(column, row);
                        if (cell.label || expected[static_cast<std::size_t>(row * columns + column)]) continue;
                        EXPECT_EQ(MarkerKindOf(cell.glyph, glyphs), 0) << column << "," << row;
                    }
                }
            }
        }
    }
    const Framebuffer colour = GraphOf("g d");
    ASSERT_FALSE(colour.Drawing().markers.empty());
    const TextGraph t = RenderTextGraph(colour, 80, 25, DotGlyphs::Braille);
    for (const TextGraphCell& cell : t.cells) {
        if (!cell.label) {
            EXPECT_EQ(MarkerKindOf(cell.glyph, DotGlyphs::Braille), 0);
        }
    }
}

// The Drivers graph kept as text at the classic screen size and at a large
// terminal, cell by cell with its colours.
constexpr struct TextGoldenCase {
    const char* name;
    int columns, rows;
} kTextGoldens[] = {{"text-drivers-80x25", 80, 25}, {"text-drivers-200x60", 200, 60}};

const std::string kGoldenDir = std::string(ORVANE_SOURCE_DIR) + "/tests/graphs/golden/";
const std::string kMismatchDir = std::string(ORVANE_BINARY_DIR) + "/golden-mismatch/";

TEST(TextGraphGolden, DriversGraphMatchesItsTextAtEachSize) {
    const Framebuffer fb = GraphOf("g d");
    for (const TextGoldenCase& c : kTextGoldens) {
        const TextGraph t = RenderTextGraph(fb, c.columns, c.rows, DotGlyphs::Braille);
        const test::GoldenVerdict verdict = test::CompareWithTextGolden(t, kGoldenDir, c.name, kMismatchDir);
        EXPECT_TRUE(verdict.same) << c.name << ": " << verdict.report
                                  << "\nif the change is meant: copy the -actual.txt over the golden, and look";
    }
}

// The golden files themselves show the graph: the labels a reader looks for
// first, and each of the four curves (colours 11 to 14) as braille dots in
// its colour across a good part of the width. A golden kept from a graph
// that lost a curve fails here.
TEST(TextGraphGolden, DriversGoldenShowsItsLabelsAndItsFourCurves) {
    for (const TextGoldenCase& c : kTextGoldens) {
        SCOPED_TRACE(c.name);
        const std::string text = test::ReadText(kGoldenDir + c.name + ".txt");
        const std::vector<std::string> lines = test::LinesOf(text);
        const std::vector<std::u32string> glyphs = test::GoldenGlyphRows(lines);
        const std::vector<std::string> colours = test::GoldenColourRows(lines);
        ASSERT_EQ(static_cast<int>(glyphs.size()), c.rows);
        ASSERT_EQ(static_cast<int>(colours.size()), c.rows);
        for (const char* label : {"Driver Magnitudes", "FREQUENCY (Hz)", "-18", "20k", "10k", "1k", "Woof", "Mid",
                                  "Twtr", "Sum"}) {
            EXPECT_NE(text.find(label), std::string::npos) << label;
        }
        for (int colour = 11; colour <= 14; ++colour) {
            std::vector<bool> shown(static_cast<std::size_t>(c.columns), false);
            for (int row = 0; row < c.rows; ++row) {
                const std::u32string& g = glyphs[static_cast<std::size_t>(row)];
                const std::string& k = colours[static_cast<std::size_t>(row)];
                for (std::size_t column = 0; column < g.size() && column < k.size(); ++column) {
                    const bool braille = g[column] >= 0x2801 && g[column] <= 0x28FF;
                    if (braille && k[column] == test::ColourDigit(colour)) shown[column] = true;
                }
            }
            EXPECT_GE(std::count(shown.begin(), shown.end(), true), c.columns / 4) << "colour " << colour;
        }
    }
}

// A broken curve fails the comparison at both sizes, and leaves the graph
// as drawn and the differing lines: the first curve left out, or drawn in
// the second curve's colour.
TEST(TextGraphGolden, ABrokenCurveFailsTheComparison) {
    const Framebuffer fb = GraphOf("g d");
    const std::string outDir = kMismatchDir + "broken-curve/";
    const struct {
        const char* what;
        int from, to;
    } breaks[] = {{"curve left out", 11, 0}, {"curve in another colour", 11, 12}};
    for (const auto& b : breaks) {
        Framebuffer broken = fb;
        for (int y = 0; y < broken.Height(); ++y) {
            for (int x = 0; x < broken.Width(); ++x) {
                if (broken.At(x, y) == b.from) broken.Set(x, y, static_cast<std::uint8_t>(b.to));
            }
        }
        for (const TextGoldenCase& c : kTextGoldens) {
            const TextGraph t = RenderTextGraph(broken, c.columns, c.rows, DotGlyphs::Braille);
            const test::GoldenVerdict verdict = test::CompareWithTextGolden(t, kGoldenDir, c.name, outDir);
            EXPECT_FALSE(verdict.same) << b.what << " at " << c.name;
            EXPECT_FALSE(test::ReadText(outDir + c.name + "-actual.txt").empty()) << b.what;
            EXPECT_NE(test::ReadText(outDir + c.name + "-diff.txt").find("\n- "), std::string::npos) << b.what;
        }
    }
    std::filesystem::remove_all(outDir);
}

}  // namespace
}  // namespace orvane
