#include "runs/parts_option.h"

#include <CLI/CLI.hpp>

#include <variant>

#include "network/crossover_files.h"

namespace orvane::runs {

namespace {

std::string ReadableOhms(const std::string& text) {
    const auto parsed = network::ParseOhms(text);
    const auto* error = std::get_if<std::string>(&parsed);
    return error ? *error : std::string();
}

}  // namespace

void AddPartsOption(CLI::App& app, std::optional<std::string>& ohms) {
    app.add_option("--parts", ohms,
                   "Also write parts.txt and crossover.cir into DIR, each driver a\n"
                   "resistor of its OHMS (one value for all drivers, or one each)")
        ->type_name("OHMS[,OHMS,OHMS]")->check(ReadableOhms);
}

}  // namespace orvane::runs
