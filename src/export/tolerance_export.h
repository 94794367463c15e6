#pragma once

// The tolerance run of an export (--tolerance): the design's builds drawn
// within its [tolerance] keys, the percentile curves as FRD files and the
// figures as the JSON summary's tolerance object.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "export/curve_files.h"
#include "model/design.h"
#include "network/parts_list.h"
#include "tolerance/tolerance_run.h"

namespace orvane::exporting {

// --tolerance [N] and --seed S: each one not given is the design file's
// key, else its default.
struct ToleranceRequest {
    std::optional<int> builds;
    std::optional<std::uint64_t> seed;
};

// The builds' model of the design at `grid`, its parts made for `nominal`
// and its figures from the design's [tolerance] keys and the request; or
// why not (a section with no network).
std::variant<tolerance::BuildModel, std::string> ToleranceModel(
    const Design& design, const ToleranceRequest& request, const network::DriverLoads& nominal,
    std::span<const double> grid);

// The design's builds at `grid` with its parts made for `nominal`, on the
// machine's cores; or why not (a section with no network).
std::variant<tolerance::ToleranceSummary, std::string> RunTolerance(
    const Design& design, const ToleranceRequest& request, const network::DriverLoads& nominal,
    std::span<const double> grid);

// tolerance-p5.frd, tolerance-p50.frd and tolerance-p95.frd: frequency and
// level, with no phase (a percentile of levels has none).
std::vector<OutputFile> ToleranceFiles(const tolerance::ToleranceSummary& summary);

// {"builds":..,"seed":..,"window_db":..,"share_within":..,
//  "pair_difference_db":..,"causes":[{"name":..,"share":..},...]}; the
// pair difference is null with a single build.
std::string ToleranceJson(const tolerance::ToleranceSummary& summary);

}  // namespace orvane::exporting
