#include "runs/script_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "network/crossover_files.h"
#include "runs/screen_files.h"
#include "runs/shown_path.h"

namespace orvane::runs {

namespace fs = std::filesystem;

namespace {

std::string Failure(const char* what, const fs::path& path, const std::string& reason) {
    return std::string(what) + " " + ShownPath(path) + ": " + reason;
}

}  // namespace

bool IsScriptRunFile(std::string_view name) {
    return name == network::kPartsFileName || name == network::kNetlistFileName || IsScreenFileName(name);
}

std::variant<files::OutputFolder, std::string> PrepareScriptFolder(const fs::path& folder) {
    auto created = files::OutputFolder::Create(folder);
    if (const auto* failure = std::get_if<files::WriteFailure>(&created)) {
        return Failure("cannot create", failure->file, failure->reason);
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        if (!IsScriptRunFile(entry.filename().string())) continue;
        // unlink removes a link itself, never what it points at.
        if (unlink(entry.c_str()) != 0) return Failure("cannot remove the earlier run's", entry, std::strerror(errno));
    }
    if (ec) return Failure("cannot read", folder, ec.message());
    return std::get<files::OutputFolder>(std::move(created));
}

}  // namespace orvane::runs
