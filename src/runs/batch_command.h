#pragma once

// orvane-export's batch: the designs of --batch or --sweep computed from one
// design file, their summaries written in their order.

#include <cstdio>

#include "runs/export_command_line.h"

namespace orvane::runs {

inline constexpr int kStatusSomeRefused = 1;

// Runs the batch of `args` (args.batch.Active()), reading a batch from
// standard input from `in`, writing the summaries to `out` and each refusal,
// named by its line, to `err`. The exit status: 0 when every design was
// computed (and written), 1 when some were not, 2 when the design file or
// the output folder is refused.
int RunBatch(const ExportArguments& args, std::FILE* in, std::FILE* out, std::FILE* err);

// The summary of a single run in the form asked for (a CSV's header first).
void PrintSummary(const ExportArguments& args, const exporting::ExportResult& result, std::FILE* out);

}  // namespace orvane::runs
