#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::runs {

// A path as the programs' messages show it (control characters escaped,
// long paths cut).
std::string ShownPath(const std::filesystem::path& path);

// A whole message for standard error, which may quote a design file's name,
// keys and strings: control characters escaped as ShownPath escapes them,
// nothing cut.
std::string ShownMessage(std::string_view message);

}  // namespace orvane::runs
