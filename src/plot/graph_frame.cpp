#include "plot/graph_frame.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "plot/value_scale.h"

namespace orvane {

namespace {

using Labels = std::array<std::string_view, 9>;

// Bottom label first.
constexpr Labels kDecibelLabels = {" -18", " -15", " -12", "  -9", "  -6",
                                   "  -3", "   0", "   3", "   6"};
constexpr Labels kDegreeLabels = {"-180", "-135", " -90", " -45", "   0",
                                  "  45", "  90", " 135", " 180"};
// Ohms, a quarter of a decade a line from 1 to 100.
constexpr Labels kOhmLabels = {"   1", " 1.8", " 3.2", " 5.6", "  10",
                               "  18", "  32", "  56", " 100"};
constexpr std::string_view kZeroLabel = "   0";

const Labels& LabelsOf(int scale) {
    if (scale == kScaleDegrees) return kDegreeLabels;
    if (scale == kScaleOhms) return kOhmLabels;
    return kDecibelLabels;
}

struct FrequencyLabel {
    std::string_view text;
    int x;       // its vertical grid line
    int column;  // its text column
};

constexpr std::array<FrequencyLabel, 8> kFrequencyLabels = {{
    {"10 ", 59, 8},   {"50 ", 180, 23}, {"100", 232, 29}, {"500", 352, 44},
    {"1k ", 404, 51}, {"5k ", 525, 66}, {"10k", 577, 72}, {"20k", 629, 78},
}};

// 20 to 90 Hz and 200 Hz; 300 to 900 Hz, 2 and 3 kHz; 4 and 6 to 9 kHz.
constexpr std::array<int, 21> kTickX = {110, 141, 163, 193, 205, 215, 224, 284, 314, 336, 366,
                                        378, 388, 396, 456, 487, 508, 538, 550, 560, 570};

constexpr int kTickLength = 7;
constexpr int kMarkerHalf = 4;

std::uint8_t Colour(int c) { return static_cast<std::uint8_t>(c); }

void WriteAt(Graphics& g, int row, int column, std::string_view text) {
    g.SetTextCursor(row, column);
    g.WriteText(text);
}

// Each value label is a text cell centred on its grid line, so the bottom
// one reaches below graphBottom, where the legend's clip rectangle would cut
// it in half. The labels are written with the whole screen open; the clip
// rectangle is then put back, and the frame leaves it as the legend set it.
void WriteValueLabels(Graphics& g, const PlotLayout& layout, const Labels& labels) {
    const ClipRect kept = g.Clip();
    g.SetClipRect(0, 0, g.Pixels().Width() - 1, g.Pixels().Height() - 1);
    g.SetTextColour(7);
    for (int k = 0; k < 9; ++k) WriteAt(g, layout.labelRows[k], 3, labels[k]);
    g.SetClipRect(kept.x1, kept.y1, kept.x2, kept.y2);
}

}  // namespace

void DrawGraphFrame(Graphics& g, const PlotLayout& layout, std::string_view title,
                    std::string_view unit, int scale, int curveCount, const Legend& legend) {
    const Labels& labels = LabelsOf(scale);
    const std::uint8_t frame = Colour(layout.frameColour);
    const int top = layout.graphTop;
    const int bottom = layout.graphBottom;

    g.Rectangle(kGraphLeft, top, kGraphRight, bottom, false, frame);
    g.SetTextColour(7);
    // The unit reads downwards in the first column.
    for (std::size_t k = 0; k < unit.size() && unit[k] != '\0'; ++k) {
        WriteAt(g, 12 + static_cast<int>(k), 1, unit.substr(k, 1));
    }
    WriteAt(g, 1, 34, title);
    WriteAt(g, layout.xLabelRow + 2, 34, "FREQUENCY (Hz)");
    for (const FrequencyLabel& label : kFrequencyLabels) {
        WriteAt(g, layout.xLabelRow, label.column, label.text);
    }
    DrawLegend(g, layout, curveCount, legend);

    g.SetLinePattern(0xAAAA);
    // The first and last labels sit on the frame's own edges.
    for (std::size_t k = 1; k + 1 < kFrequencyLabels.size(); ++k) {
        g.Line(kFrequencyLabels[k].x, top, kFrequencyLabels[k].x, bottom, frame);
    }
    for (int x : kTickX) g.Line(x, bottom - kTickLength, x, bottom, frame);

    g.SetLinePattern(layout.gridPattern);
    // Inner lines only, bottom up: gridRows[8 - k] carries label k + 1.
    for (int k = 1; k <= 7; ++k) {
        const bool zeroLine = labels[k] == kZeroLabel;
        if (zeroLine) g.SetLinePattern(0xFFFF);
        g.HorizontalLine(kGraphLeft, layout.gridRows[8 - k], kGraphRight, frame);
        if (zeroLine) g.SetLinePattern(layout.gridPattern);
    }

    WriteValueLabels(g, layout, labels);
}

void DrawLegend(Graphics& g, const PlotLayout& layout, int curveCount, const Legend& legend) {
    if (curveCount <= 1) return;
    g.SetClipRect(0, 0, 639, layout.graphBottom);
    for (int i = 1; i <= std::min(curveCount, 4); ++i) {
        const LegendWord& word = legend[i - 1];
        g.SetTextColour(Colour(layout.legendTextColour[i]));
        g.SetTextCursor(2, 15 * i - 5);
        g.WriteText(std::string_view(word.data(), word.size()));
        g.WriteText(" ");
        DrawLegendSample(g, layout, i, 15 * i + 1);
    }
}

void DrawLegendSample(Graphics& g, const PlotLayout& layout, int curve, int column) {
    if (curve < 1 || curve > 4) return;
    const int x0 = 8 * column;
    const int y = layout.legendY;
    const std::uint8_t colour = Colour(layout.curveColour[curve]);
    if (curve == 1) {
        g.HorizontalLine(x0, y, x0 + 20, colour);
        return;
    }
    g.HorizontalLine(x0, y, x0 + 4, colour);
    DrawMarker(g, layout, x0 + 10, y, colour, curve - 1);
    g.HorizontalLine(x0 + 16, y, x0 + 20, colour);
}

void DrawMarker(Graphics& g, const PlotLayout& layout, int x, int y, int colour, int kind) {
    if (x == 0 || y == 0) return;
    const std::uint8_t c = Colour(std::min(colour, 15));
    x = std::min(x, 635);
    const int screenBottom = layout.textRows * layout.charHeight;
    if (y > screenBottom - 5) y = screenBottom;
    const int h = kMarkerHalf;
    switch (kind) {
        case 1:
            g.Line(x, y - h, x, y + h, c);
            g.Line(x - h, y, x + h, y, c);
            break;
        case 2: g.Rectangle(x - h, y - h, x + h, y + h, false, c); break;
        case 3:
            g.HorizontalLine(x - h, y + h, x + h, c);
            g.Line(x - h, y + h, x, y - h, c);
            g.Line(x, y - h, x + h, y + h, c);
            break;
        default: break;
    }
}

}  // namespace orvane
