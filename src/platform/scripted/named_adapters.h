#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/adapter.h"

namespace orvane {

// The adapters a scripted run can pretend to have, one per row of the
// program's adapter table, by the names the tests and orvane-script use.
struct NamedAdapter {
    std::string_view name;
    std::string_view description;
    AdapterIdentity identity;
};

std::span<const NamedAdapter> NamedAdapters();

// The adapter of a name (exact, lower case), or nothing for an unknown name.
std::optional<AdapterIdentity> AdapterByName(std::string_view name);

}  // namespace orvane
