#pragma once

// The curve files of an export: every curve the graphs show, as FRD text
// files (one a curve) or CSV tables (one a graph), and the polar pattern.

#include <string>
#include <vector>

#include "sim/sweeps.h"

namespace orvane::exporting {

enum class FileFormat { kFrd, kCsv };

struct OutputFile {
    std::string name;
    std::string text;
};

// The pattern at one frequency: levels in dB at the pattern's angles.
struct PolarCurve {
    double frequency = 0.0;
    PatternLevels levels{};
};

// The files for the curves of `sweep` (every curve it gives levels and
// phases for) and the pattern, of `design` (whose measured drivers the FRD
// headers name, with the file each comes from and where it is extended).
std::vector<OutputFile> CurveFiles(const Design& design, const CurveSweep& sweep,
                                   const PolarCurve& polar, FileFormat format);

// The shortest text that reads back as exactly `v`.
std::string ExactNumber(double v);

}  // namespace orvane::exporting
