#include "core/tool_items.h"

#include <array>

#include "core/tools_as_built.h"
#include "core/tools_dsp_export.h"
#include "core/tools_electrical.h"
#include "core/tools_optimize.h"

namespace orvane {

namespace {

// One row an addition; the handlers live in files of their own.
constexpr std::array<ToolItem, 5> kToolItems{{
    {"Electrical data", 'e', &OpenElectricalData},
    {"As built", 'a', &OpenAsBuiltGraph},
    {"Impedance", 'i', &OpenImpedanceGraph},
    {"DSP export", 'd', &OpenDspExport},
    {"Optimize", 'o', &OpenOptimize},
}};

}  // namespace

std::span<const ToolItem> ToolItems() { return kToolItems; }

}  // namespace orvane
