#include "core/tool_items.h"

#include <array>

#include "core/directivity_tools.h"
#include "core/tools_dsp_export.h"
#include "core/tools_measurements.h"

namespace orvane {

namespace {

// One row an addition; the handlers live in files of their own.
constexpr std::array<ToolItem, 5> kToolItems{{
    {"Measurements", 'm', &OpenMeasurements},
    {"Spinorama", 's', ShowSpinorama},
    {"Horizontal polar", 'h', ShowHorizontalPolar},
    {"Polar map", 'p', ShowPolarMap},
    {"DSP export", 'd', &OpenDspExport},
}};

}  // namespace

std::span<const ToolItem> ToolItems() { return kToolItems; }

}  // namespace orvane
