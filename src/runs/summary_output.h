#pragma once

// How orvane-export writes its summaries: a text line, a JSON object or a
// CSV row a design, the same for one design and for each of a batch.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/opt_in_figures.h"
#include "export/sum_summary.h"

namespace orvane::runs {

enum class SummaryForm { kText, kJson, kCsv };

// One design's summary as the form writes it, without the line's end.
// `line` numbers a design of a batch (JSON and CSV carry it); `csvKeys`
// are the CSV's key columns, each filled from the overrides that set it.
struct SummaryOf {
    const std::string& design;
    std::span<const designfile::Override> overrides;
    const exporting::SumSummary& summary;
    std::span<const exporting::NamedFigure> figures;
    std::optional<long> line;
    std::optional<exporting::DirectivityFigures> directivity = std::nullopt;  // --spin
    std::optional<network::LoadSummary> impedance{};  // the amplifier's load as built, if known
    std::string tolerance{};  // the tolerance object's JSON text (--tolerance), if run
    std::optional<exporting::OptimizeFigures> optimize{};  // --optimize, if run
};
std::string SummaryText(SummaryForm form, const SummaryOf& of, std::span<const std::string> csvKeys);

// The CSV's header: the line (in a batch), the keys, the figures and the
// opt-in figures' values, by name.
std::string CsvHeader(bool numbered, std::span<const std::string> keys,
                      std::span<const exporting::OptInFigure* const> figures);

}  // namespace orvane::runs
