#include "export/opt_in_figures.h"

#include <string>

namespace orvane::exporting {

std::span<const OptInFigure> OptInFigures() {
    // One row a figure: {name, description, columns, values}. The figures of
    // real loads (impedance) and of directivity join here as they land.
    static const std::vector<OptInFigure> table = {};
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
