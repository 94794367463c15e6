// orvane-export: computes a design file's design without a terminal, prints
// one line about its acoustic sum and writes the curves of every graph.

#include <cstdio>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "export/export_run.h"
#include "runs/batch_command.h"
#include "runs/export_command_line.h"
#include "runs/shown_path.h"

namespace orvane {
namespace {

constexpr int kStatusRefused = 2;

int Main(int argc, char** argv) {
    const auto parsed = runs::ParseExportCommandLine(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    const runs::ExportArguments& args = std::get<runs::ExportArguments>(parsed);
    if (args.batch.Active()) return runs::RunBatch(args, stdin, stdout, stderr);
    const exporting::ExportResult result = exporting::RunExport(args.request);
    if (!result.note.empty()) std::fprintf(stderr, "orvane-export: %s\n", runs::ShownMessage(result.note).c_str());
    for (const std::string& note : result.notes) {
        std::fprintf(stderr, "orvane-export: %s\n", runs::ShownMessage(note).c_str());
    }
    if (!result.computed) {
        std::fprintf(stderr, "orvane-export: %s\n", runs::ShownMessage(result.error).c_str());
        return kStatusRefused;
    }
    runs::PrintSummary(args, result, stdout);
    if (!result.error.empty()) {
        std::fprintf(stderr, "orvane-export: %s\n", runs::ShownMessage(result.error).c_str());
        return kStatusRefused;
    }
    return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Main(argc, argv); }
