#pragma once

// Figures a summary gives only when asked for by name (--figures), so that
// they cost nothing otherwise: each one a row of the table in
// opt_in_figures.cpp, naming the figure, its columns and how a design's
// values are found.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "export/sum_summary.h"
#include "model/design.h"

namespace orvane::exporting {

// What an opt-in figure may look at besides the design.
struct FigureSettings {
    std::span<const double> grid;  // the export's frequencies, ascending
    Band band;
};

// One opt-in figure: the name --figures takes, what it is (for --help), the
// names of its values (JSON keys and CSV columns) and the values of one
// design, one a name (none where the design has no such value).
struct OptInFigure {
    std::string_view name;
    std::string_view description;
    std::span<const std::string_view> columns;
    std::vector<std::optional<double>> (*values)(const Design& design, const FigureSettings& settings);
};

// Every opt-in figure, in the order they are listed.
std::span<const OptInFigure> OptInFigures();

// The figure of that name; none for a name not in the table.
const OptInFigure* FindOptInFigure(std::string_view name);

// The figures' values of one design, column by column, in the order asked.
std::vector<NamedFigure> OptInFigureValues(std::span<const OptInFigure* const> figures,
                                           const Design& design, const FigureSettings& settings);

}  // namespace orvane::exporting
