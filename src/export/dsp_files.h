#pragma once

// The design as an active crossover: its sections as digital filters for a
// DSP engine (a CamillaDSP or an Equalizer APO configuration, a CSV of the
// coefficients) or as one FIR filter a way.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dsp/fir.h"
#include "export/curve_files.h"
#include "model/design.h"

namespace orvane::exporting {

using DspFormat = orvane::DspFormat;

// The format named on a command line or in a design file ("camilladsp",
// "apo", "csv", "fir"), or nothing.
std::optional<DspFormat> DspFormatNamed(std::string_view name);
std::string_view DspFormatName(DspFormat format);

// The design's own settings and what only a command line sets.
struct DspRequest {
    DspSettings settings;
    // The CSV's a1 and a2 with their signs turned, as some DSP boards take them.
    bool invertedA = false;
    long firPreDelay = -1;  // -1: the phase's own default
};

// What a command line sets of the design's settings; the rest stays as the
// design has it.
struct DspOptions {
    DspFormat format = DspFormat::kCamillaDsp;
    std::optional<double> rate;
    std::optional<int> channels;
    std::optional<int> firLength;
    std::optional<FirPhase> firPhase;
    bool invertedA = false;
    long firPreDelay = -1;
};
DspRequest RequestOf(const DspSettings& design, const DspOptions& options);

// The files of the request, or why not (the rate, the design's crossover,
// the FIR's length and delays).
std::variant<std::vector<OutputFile>, std::string> DspFiles(const Design& design,
                                                           const DspRequest& request);

}  // namespace orvane::exporting
