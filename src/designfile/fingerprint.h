#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::designfile {

// A short fingerprint of a text (64-bit FNV-1a, 16 hexadecimal digits): tells
// whether the inputs of a section are still the ones it was saved with. It
// guards against edits, not against anyone forging them.
std::string Fingerprint(std::string_view text);

}  // namespace orvane::designfile
