#include "core/tool_items.h"

#include <array>

namespace orvane {

namespace {

// One row an addition; the handlers live in files of their own.
constexpr std::array<ToolItem, 0> kToolItems{};

}  // namespace

std::span<const ToolItem> ToolItems() { return kToolItems; }

}  // namespace orvane
