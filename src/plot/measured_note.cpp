#include "plot/measured_note.h"

#include <algorithm>
#include <cstdio>

#include "design/measured_driver.h"
#include "sim/measured_sources.h"

namespace orvane {

namespace {

constexpr std::size_t kLegendWordSize = 5;

std::string Hz(double f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", f);
    return text;
}

}  // namespace

std::string LegendWordOf(const Design& design, Curve curve, std::span<const double> frequencies) {
    std::string word(InfoOf(curve).legend);
    if (MeasuredSourcesOf(design, curve, frequencies).empty()) return word;
    if (word.size() >= kLegendWordSize) word.resize(kLegendWordSize - 1);
    return word + "*";
}

MeasuredNote MeasuredNoteOf(const Design& design, std::span<const Curve> curves,
                            std::span<const double> frequencies) {
    bool measured = false;
    bool offAxis = false;
    double below = 0.0, above = 0.0;  // the highest lower end and the lowest upper end passed
    for (Curve c : curves) {
        for (const MeasuredSource& s : MeasuredSourcesOf(design, c, frequencies)) {
            measured = true;
            offAxis = offAxis || InfoOf(c).listeningAngle >= 0;
            const std::vector<double>& f = s.data->measured.response.frequency;
            if (s.extendedBelow) below = std::max(below, f.front());
            if (s.extendedAbove) above = above == 0.0 ? f.back() : std::min(above, f.back());
        }
    }
    if (!measured) return {};
    MeasuredNote note;
    // Off the axis a measured driver is its response on the axis times the
    // piston directivity of its diameter.
    if (below == 0.0 && above == 0.0) {
        note.left = offAxis ? "*measured x piston" : "*measured";
    } else {
        note.left = offAxis ? "*x piston, extended" : "*extended";
        if (below > 0.0) note.left += " <" + Hz(below);
        if (above > 0.0) note.left += " >" + Hz(above);
        note.left += " Hz";
    }
    const std::optional<ReferenceLevel> reference = ReferenceLevelOf(design);
    char level[40];
    std::snprintf(level, sizeof level, "0 dB = %.1f dB SPL", reference ? reference->spl : 0.0);
    note.right = level;
    return note;
}

void DrawMeasuredNote(Graphics& g, const PlotLayout& layout, const MeasuredNote& note) {
    if (note.left.empty()) return;
    // Below the graph, where the legend's clip rectangle would cut it off.
    const ClipRect kept = g.Clip();
    g.SetClipRect(0, 0, g.Pixels().Width() - 1, g.Pixels().Height() - 1);
    g.SetTextColour(7);
    const int row = layout.xLabelRow + 2;
    g.SetTextCursor(row, 1);
    g.WriteText(note.left);
    g.SetTextCursor(row, static_cast<int>(80 - note.right.size()));
    g.WriteText(note.right);
    g.SetClipRect(kept.x1, kept.y1, kept.x2, kept.y2);
}

}  // namespace orvane
