#include "files/output_folder.h"

#include <system_error>

namespace orvane::files {

std::variant<OutputFolder, WriteFailure> OutputFolder::Create(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return WriteFailure{folder, ec.message()};
    return OutputFolder(folder);
}

std::optional<WriteFailure> OutputFolder::Write(std::string_view name, std::string_view bytes) const {
    return WriteFile(folder_ / name, bytes, kOutputFile);
}

}  // namespace orvane::files
