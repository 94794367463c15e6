#include "core/tool_items.h"

#include <array>

#include "core/directivity_tools.h"
#include "core/tools_as_built.h"
#include "core/tools_dsp_export.h"
#include "core/tools_electrical.h"
#include "core/tools_measurements.h"
#include "core/tools_tolerance.h"
#include "core/tools_optimize.h"

namespace orvane {

namespace {

// One row an addition; the handlers live in files of their own.
constexpr std::array<ToolItem, 10> kToolItems{{
    {"Measurements", 'm', &OpenMeasurements},
    {"Electrical data", 'e', &OpenElectricalData},
    {"As built", 'a', &OpenAsBuiltGraph},
    {"Impedance", 'i', &OpenImpedanceGraph},
    {"Spinorama", 's', ShowSpinorama},
    {"Horizontal polar", 'h', ShowHorizontalPolar},
    {"Polar map", 'p', ShowPolarMap},
    {"DSP export", 'd', &OpenDspExport},
    {"Tolerance", 't', &OpenTolerance},
    {"Optimize", 'o', &OpenOptimize},
}};

}  // namespace

std::span<const ToolItem> ToolItems() { return kToolItems; }

}  // namespace orvane
