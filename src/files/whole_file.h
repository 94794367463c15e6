#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orvane::files {

// The whole of a regular file, or the reason it cannot be read.
struct FileText {
    std::optional<std::string> text;
    std::string error;
};
FileText ReadWholeFile(const std::filesystem::path& path);

}  // namespace orvane::files
