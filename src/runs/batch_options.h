#pragma once

// orvane-export's options for many designs and for the figures designs are
// ranked by: --batch, --sweep, --jobs, --band and --figures.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "export/batch_lines.h"
#include "export/export_run.h"

namespace CLI {
class App;
}

namespace orvane::runs {

// The options' texts as the command line gives them.
struct BatchTexts {
    std::optional<std::string> batch;
    std::vector<std::string> sweeps;
    std::optional<int> jobs;
    std::optional<std::string> band;
    std::optional<std::string> figures;
};

void AddBatchOptions(CLI::App& app, BatchTexts& texts);

// Where a batch's designs come from and how many threads compute them.
struct BatchArguments {
    std::optional<std::string> file;  // --batch FILE; "-" is standard input
    std::vector<exporting::SweepAxis> sweeps;
    int jobs = 1;

    bool Active() const { return file || !sweeps.empty(); }
};

// The batch's arguments, with the band and the figures put into the
// request; or why the command line is refused.
std::variant<BatchArguments, std::string> ReadBatchOptions(const BatchTexts& texts,
                                                           exporting::ExportRequest& request);

}  // namespace orvane::runs
