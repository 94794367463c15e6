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

// Everything an export is made with: the design's settings, what a command
// line sets, and the defaults for the rest.
struct DspRequest {
    DspFormat format = DspFormat::kCamillaDsp;
    double rate = 48000.0;  // Hz, a whole number
    int channels = 1;       // 1: one speaker; 2: the stereo pair
    int firLength = 8192;
    FirPhase firPhase = FirPhase::kMinimum;
    // The CSV's a1 and a2 with their signs turned, as some DSP boards take them.
    bool invertedA = false;
    long firPreDelay = -1;  // -1: the phase's own default
};

// The request of a design's settings, the defaults for what they leave out.
DspRequest RequestOf(const DspSettings& design);

// What a command line sets of the design's settings; the rest stays as the
// design has it.
struct DspOptions {
    std::optional<DspFormat> format;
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
