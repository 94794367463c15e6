#pragma once

// The key a misspelled one was most likely meant to be ("qll": "ql").

#include <optional>
#include <span>
#include <string_view>

namespace orvane::designfile {

// The key of `keys` nearest to `typed` by letters left out, added, changed
// or swapped, when it is near enough to be meant: one edit for a short key,
// up to a third of the letters for a long one.
std::optional<std::string_view> NearestKey(std::string_view typed,
                                           std::span<const std::string_view> keys);

}  // namespace orvane::designfile
