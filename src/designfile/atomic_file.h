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
// points at replaced (a design file kept elsewhere stays where it is).
// Gives the reason on failure, nothing on success.
//
// Curve exports, written by the dozen into a folder, ask for less: the
// bytes are not waited for on the disk (the rename still leaves the old
// file or the whole new one to any reader and after a killed program; only
// a power loss may lose the new one, and waiting for the disk was nearly all
// of their cost), and a symbolic link in the folder is replaced by the file,
// never followed, as orvane-script treats its output folder.
struct WriteMode {
    bool flushToDisk = true;
    bool followLink = true;
};
inline constexpr WriteMode kExportWrite{.flushToDisk = false, .followLink = false};
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes, WriteMode mode = {});

// The whole of a regular file, or the reason it cannot be read.
struct FileText {
    std::optional<std::string> text;
    std::string error;
};
FileText ReadWholeFile(const std::filesystem::path& path);

}  // namespace orvane::designfile
