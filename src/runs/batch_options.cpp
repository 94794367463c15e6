#include "runs/batch_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "export/export_grid.h"
#include "export/opt_in_figures.h"

namespace orvane::runs {

namespace {

constexpr int kMostJobs = 1024;

std::optional<double> Number(std::string_view text) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// LOW:HIGH within the export's frequencies, LOW below HIGH.
std::optional<exporting::Band> BandOf(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto low = Number(std::string_view(text).substr(0, colon));
    const auto high = Number(std::string_view(text).substr(colon + 1));
    if (!low || !high || *low < exporting::kLowestFrequency || *high > exporting::kHighestFrequency ||
        *low >= *high) {
        return std::nullopt;
    }
    return exporting::Band{*low, *high};
}

std::string BandText(const std::string& text) {
    return BandOf(text) ? std::string() : "needs LOW:HIGH in Hz, from 10 to 20000, LOW below HIGH";
}

std::string SweepText(const std::string& text) {
    const auto axis = exporting::ParseSweepAxis(text);
    if (const auto* refusal = std::get_if<std::string>(&axis)) return *refusal;
    return {};
}

std::string KnownFigures() {
    std::string known;
    for (const exporting::OptInFigure& figure : exporting::OptInFigures()) {
        if (!known.empty()) known += ", ";
        known += figure.name;
    }
    return known.empty() ? "none yet" : known;
}

// The figures of a comma-separated list of names, each known, none twice.
std::variant<std::vector<const exporting::OptInFigure*>, std::string> FiguresOf(const std::string& text) {
    std::vector<const exporting::OptInFigure*> figures;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const exporting::OptInFigure* figure = exporting::FindOptInFigure(name);
        if (figure == nullptr) {
            return "--figures: " + std::string(name) + " is not known; accepted: " + KnownFigures();
        }
        if (std::find(figures.begin(), figures.end(), figure) != figures.end()) {
            return "--figures: " + std::string(name) + " is named twice";
        }
        figures.push_back(figure);
        if (comma == std::string_view::npos) return figures;
        rest.remove_prefix(comma + 1);
    }
}

int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

bool BandHoldsAGridPoint(const exporting::ExportRequest& request) {
    for (double f : exporting::ExportGrid(request.pointsPerOctave)) {
        if (f >= request.band.low && f <= request.band.high) return true;
    }
    return false;
}

}  // namespace

void AddBatchOptions(CLI::App& app, BatchTexts& t) {
    auto* batch = app.add_option("--batch", t.batch,
                                 "Compute one design a line of FILE (- for standard input): KEY=VALUE\n"
                                 "words as --set takes them; blank lines and # comments skipped")
                      ->type_name("FILE|-");
    app.add_option("--sweep", t.sweeps,
                   "Compute the grid of every combination of the swept keys: POINTS values\n"
                   "from START to STOP, ends included, evenly spaced (log: in log) (repeatable)")
        ->type_name("KEY=[log:]START:STOP:POINTS")->check(SweepText)->excludes(batch);
    app.add_option("--jobs", t.jobs, "Threads computing a batch's designs (default: the machine's cores)")
        ->type_name("N")->check(CLI::Range(1, kMostJobs).description(""));
    app.add_option("--band", t.band,
                   "The band the summary's figures are taken over (default 200:10000)")
        ->type_name("LOW:HIGH")->check(BandText);
    std::string figures = "Also give these figures, by name: " + KnownFigures();
    for (const exporting::OptInFigure& figure : exporting::OptInFigures()) {
        figures += "\n" + std::string(figure.name) + ": " + std::string(figure.description);
    }
    app.add_option("--figures", t.figures, figures)->type_name("NAME[,NAME...]");
}

std::variant<BatchArguments, std::string> ReadBatchOptions(const BatchTexts& t,
                                                           exporting::ExportRequest& request) {
    BatchArguments batch;
    batch.file = t.batch;
    for (const std::string& text : t.sweeps) {
        auto axis = std::get<exporting::SweepAxis>(exporting::ParseSweepAxis(text));
        for (const exporting::SweepAxis& other : batch.sweeps) {
            if (other.key == axis.key) return "--sweep: " + axis.key + " is swept twice";
        }
        batch.sweeps.push_back(std::move(axis));
    }
    if (exporting::SweepDesigns(batch.sweeps) > exporting::kMostSweepDesigns) return "--sweep: too many designs";
    batch.jobs = t.jobs.value_or(DefaultJobs());
    if (t.band) request.band = *BandOf(*t.band);
    if (!BandHoldsAGridPoint(request)) return "--band holds no frequency of the grid";
    if (t.figures) {
        auto figures = FiguresOf(*t.figures);
        if (const auto* refusal = std::get_if<std::string>(&figures)) return *refusal;
        request.figures = std::get<std::vector<const exporting::OptInFigure*>>(figures);
    }
    return batch;
}

}  // namespace orvane::runs
