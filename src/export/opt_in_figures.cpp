#include "export/opt_in_figures.h"

#include <string>

#include "export/directivity_summary.h"

namespace orvane::exporting {

namespace {

// The directivity set's mean indices from 500 Hz to 10 kHz, on the
// export's grid (the summary's band does not move them).
constexpr std::string_view kDirectivityColumns[] = {"sp_di_db", "er_di_db"};
std::vector<std::optional<double>> DirectivityValues(const Design& design,
                                                     const FigureSettings& settings) {
    const DirectivityFigures d = DirectivityFiguresOf(design, settings.grid);
    if (d.points == 0) return {std::nullopt, std::nullopt};
    return {d.soundPowerIndexDb, d.earlyReflectionsIndexDb};
}

}  // namespace

std::span<const OptInFigure> OptInFigures() {
    // One row a figure: {name, description, columns, values}. The figures of
    // real loads (impedance) and of directivity join here as they land.
    static const std::vector<OptInFigure> table = {
        {"directivity",
         "the mean sound power and early reflections indices, 500 Hz to 10 kHz (dB)",
         kDirectivityColumns, DirectivityValues},
    };
    return table;
}

const OptInFigure* FindOptInFigure(std::string_view name) {
    for (const OptInFigure& figure : OptInFigures()) {
        if (figure.name == name) return &figure;
    }
    return nullptr;
}

std::vector<NamedFigure> OptInFigureValues(std::span<const OptInFigure* const> figures,
                                           const Design& design, const FigureSettings& settings) {
    std::vector<NamedFigure> named;
    for (const OptInFigure* figure : figures) {
        const std::vector<std::optional<double>> values = figure->values(design, settings);
        for (std::size_t k = 0; k < figure->columns.size(); ++k) {
            named.push_back({std::string(figure->columns[k]),
                             k < values.size() ? values[k] : std::optional<double>()});
        }
    }
    return named;
}

}  // namespace orvane::exporting
