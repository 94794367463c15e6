#pragma once

// The files of `orvane-export --spin`: each curve of the directivity set as
// an FRD file, the set as one CSV table, and the horizontal polar map as a
// CSV grid.

#include <span>
#include <vector>

#include "export/curve_files.h"
#include "export/directivity_summary.h"
#include "sim/direction_sweep.h"
#include "sim/spin_curves.h"

namespace orvane::exporting {

// The map's angles: -180 to 180 degrees in steps of 5.
inline constexpr int kMapAngles = 73;

struct SpinExport {
    SpinSet set;
    std::vector<double> mapDegrees;
    DirectionLevels map;  // one row an angle of mapDegrees
    DirectivityFigures figures;
};
SpinExport ComputeSpinExport(const Design& design, std::span<const double> frequencies);

// spin-<curve>.frd for each curve, spin.csv and polar-map.csv.
std::vector<OutputFile> SpinFiles(const SpinExport& spin);

}  // namespace orvane::exporting
