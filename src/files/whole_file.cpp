#include "files/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orvane::files {

FileText ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {std::nullopt, "no such file"};
    if (!std::filesystem::is_regular_file(path, ec)) return {std::nullopt, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return {text.str(), {}};
}

}  // namespace orvane::files
