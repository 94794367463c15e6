#include "plot/curves.h"

#include <array>
#include <cstdint>

#include "plot/graph_frame.h"

namespace orvane {

namespace {

void PrepareCurveArea(Graphics& g, const PlotLayout& layout) {
    g.SetLinePattern(0xFFFF);
    g.SetClipRect(kGraphLeft, layout.graphTop, kGraphRight, layout.graphBottom);
}

void DrawCurveLines(Graphics& g, const PlotLayout& layout, const CurveRows& rows,
                    std::uint8_t colour) {
    for (int k = 1; k < kGridPoints; ++k) {
        g.Line(layout.xPos[k - 1], rows[k - 1], layout.xPos[k], rows[k], colour);
    }
}

}  // namespace

void DrawCurves(Graphics& g, const PlotLayout& layout, int n, const CurveRows& c1,
                const CurveRows& c2, const CurveRows& c3, const CurveRows& c4) {
    const std::array<const CurveRows*, 4> curves = {&c1, &c2, &c3, &c4};
    PrepareCurveArea(g, layout);
    for (int i = 1; i <= n && i <= 4; ++i) {
        const CurveRows& rows = *curves[i - 1];
        const auto colour = static_cast<std::uint8_t>(layout.curveColour[i]);
        DrawCurveLines(g, layout, rows, colour);
        if (n <= 1) continue;
        for (int j : {13 + 2 * i, 21 + 2 * i, 28 + 2 * i}) {
            DrawMarker(g, layout, layout.xPos[j], rows[j], colour, i - 1);
        }
    }
}

void DrawDottedCurve(Graphics& g, const PlotLayout& layout, const CurveRows& rows, int colour) {
    PrepareCurveArea(g, layout);
    g.SetLinePattern(0xCCCC);
    DrawCurveLines(g, layout, rows, static_cast<std::uint8_t>(colour));
    g.SetLinePattern(0xFFFF);
}

void DrawPhaseCurve(Graphics& g, const PlotLayout& layout, CurveRows rows) {
    PrepareCurveArea(g, layout);
    DrawCurveLines(g, layout, rows, static_cast<std::uint8_t>(layout.curveColour[4]));
}

}  // namespace orvane
