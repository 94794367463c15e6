#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::designfile {

// Replaces `path` with `bytes` atomically: the bytes go to a temporary file
// in the same folder, which is flushed to disk and then renamed over the old
// file, so a full disk or a killed program leaves either the old file or the
// new one, never half of one. A symbolic link is followed and the file it
// points at replaced. Gives the reason on failure, nothing on success.
// Without `flushToDisk` the bytes are not waited for on the disk: the
// rename still leaves the old file or the whole new one to any reader and
// after a killed program, only a power loss may lose the new one (curve
// exports, written by the dozen, where waiting for the disk is nearly all
// of the cost).
enum class FlushToDisk { kYes, kNo };
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes,
                                               FlushToDisk flush = FlushToDisk::kYes);

// The whole of a regular file, or the reason it cannot be read.
struct FileText {
    std::optional<std::string> text;
    std::string error;
};
FileText ReadWholeFile(const std::filesystem::path& path);

}  // namespace orvane::designfile
