#pragma once

// Golden text graphs: a graph shown in terminal cells, kept as a text file a
// person can read and diff. The file holds the graph's rows as text, then a
// line "colours", then the same rows with each cell's colour as one
// hexadecimal digit (blank where the cell is blank), so a curve that keeps
// its dots but changes its colour is a difference too. A mismatch leaves the
// graph as drawn (<name>-actual.txt) and the differing lines of the two
// (<name>-diff.txt) in the build directory, as the golden pictures do.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "graphs/golden_picture.h"
#include "platform/render/text_graph.h"

namespace orvane::test {

inline constexpr const char* kColourSeparator = "colours";

// A cell's colour as the golden file writes it.
inline char ColourDigit(int colour) { return "0123456789abcdef"[colour & 0x0F]; }

// Each row of cells as one digit per cell, trailing blanks trimmed.
inline std::string TextGraphColours(const TextGraph& t) {
    std::string out;
    for (int row = 0; row < t.rows; ++row) {
        std::string line;
        for (int column = 0; column < t.columns; ++column) {
            const TextGraphCell& cell = t.At(column, row);
            line += cell.glyph == U' ' ? ' ' : ColourDigit(cell.colour);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

inline std::string TextGoldenOf(const TextGraph& t) {
    return TextGraphText(t) + kColourSeparator + '\n' + TextGraphColours(t);
}

inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole file, or nothing when it cannot be read.
inline std::string ReadText(const std::string& path) { return files::ReadWholeFile(path).text.value_or(""); }

// Compares the graph with the golden file `name`.txt of `dir`, line by line;
// on a mismatch (a missing golden is one) writes <name>-actual.txt and
// <name>-diff.txt to `outDir`.
inline GoldenVerdict CompareWithTextGolden(const TextGraph& t, const std::string& dir,
                                           const std::string& name, const std::string& outDir) {
    const std::string shown = TextGoldenOf(t);
    const std::string goldenText = ReadText(dir + name + ".txt");
    const std::vector<std::string> golden = LinesOf(goldenText), actual = LinesOf(shown);
    std::string diff;
    int differing = 0;
    const std::size_t lines = std::max(golden.size(), actual.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string* g = i < golden.size() ? &golden[i] : nullptr;
        const std::string* a = i < actual.size() ? &actual[i] : nullptr;
        if (g != nullptr && a != nullptr && *g == *a) continue;
        ++differing;
        diff += "line " + std::to_string(i + 1) + "\n- " + (g ? *g : "(none)") + "\n+ " + (a ? *a : "(none)") + "\n";
    }
    GoldenVerdict v;
    v.same = differing == 0;
    if (v.same) {
        RemoveMismatchFiles(outDir, {name + "-actual.txt", name + "-diff.txt"});
        return v;
    }
    v.report = goldenText.empty() ? "no golden text " + dir + name + ".txt"
                                  : std::to_string(differing) + " of " + std::to_string(lines) + " lines differ";
    WriteMismatchFile(v, outDir, name + "-actual.txt", shown);
    WriteMismatchFile(v, outDir, name + "-diff.txt", diff);
    return v;
}

// The cells of a golden file's text rows, as code points (one per cell).
inline std::vector<std::u32string> GoldenGlyphRows(const std::vector<std::string>& lines) {
    std::vector<std::u32string> rows;
    for (const std::string& line : lines) {
        if (line == kColourSeparator) break;
        std::u32string row;
        for (std::size_t i = 0; i < line.size();) {
            const unsigned char lead = static_cast<unsigned char>(line[i]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length && i + k < line.size(); ++k) {
                code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
            }
            row.push_back(code);
            i += static_cast<std::size_t>(length);
        }
        rows.push_back(row);
    }
    return rows;
}

// The colour rows of a golden file: the lines after the separator.
inline std::vector<std::string> GoldenColourRows(const std::vector<std::string>& lines) {
    const auto separator = std::find(lines.begin(), lines.end(), kColourSeparator);
    if (separator == lines.end()) return {};
    return {separator + 1, lines.end()};
}

}  // namespace orvane::test
