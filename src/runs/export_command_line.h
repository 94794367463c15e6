#pragma once

#include <span>
#include <variant>

#include "core/command_line.h"
#include "export/export_run.h"
#include "runs/batch_options.h"

namespace orvane::runs {

// What the command line of orvane-export asks for.
struct ExportArguments {
    exporting::ExportRequest request;
    bool jsonSummary = false;  // --summary json
    bool csvSummary = false;   // --summary csv
    BatchArguments batch;      // --batch, --sweep, --jobs
};

// The arguments of a command line (argv without its end marker), or the
// answer that ends the tool at once (--help, --version, a refusal).
std::variant<ExportArguments, CommandLineAnswer> ParseExportCommandLine(std::span<char* const> args);

}  // namespace orvane::runs
