#pragma once

// What a TOML syntax error means to someone editing a design file by hand.

#include <string>
#include <string_view>

namespace orvane::designfile {

// "syntax error: " and our words for the TOML reader's description of an
// error, with its own words after them for the detail.
std::string SyntaxErrorText(std::string_view readerDescription);

}  // namespace orvane::designfile
