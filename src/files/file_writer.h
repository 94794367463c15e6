#pragma once

// The one way the programs write a file: the bytes go to a temporary file in
// the same folder (created exclusively, so no planted name is opened), which
// is renamed over the old file once it is whole. A reader, a killed program
// or a full disk finds either the old file or the whole new one, never half
// of one, and a file that could not be written leaves no temporary behind.
// The temporary file is locked while it is written; one that no writer
// holds (its writer was killed) is removed by the next write of the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::files {

// What a symbolic link standing under the name means.
enum class LinkRule {
    // The link names where the file lives: the file it points at is
    // replaced and the link kept (a design file kept elsewhere stays there).
    kWriteThrough,
    // The name is the program's own file in a folder it writes: the link is
    // replaced by the file, never followed, so a link planted in an output
    // folder cannot turn a write against a file outside it.
    kReplace,
};

struct WritePolicy {
    LinkRule link;
    // Wait until the bytes and the rename are on the disk. Files written by
    // the dozen into an output folder do without: the rename still leaves
    // the old file or the whole new one after a killed program, only a power
    // loss may lose the new one, and the waiting was nearly all their cost.
    bool flushToDisk;
};

// A design file the user named.
inline constexpr WritePolicy kDesignFile{LinkRule::kWriteThrough, true};
// A file a program makes of its own, never the user's: one of those an
// export or a script writes into its output folder, the build's font source.
inline constexpr WritePolicy kOutputFile{LinkRule::kReplace, false};

// Why a file was not written: the file as the caller named it, and the
// reason (the system's words, or "not a regular file").
struct WriteFailure {
    std::filesystem::path file;
    std::string reason;
};

// Replaces `path` with `bytes`; nothing on success.
std::optional<WriteFailure> WriteFile(const std::filesystem::path& path, std::string_view bytes,
                                      WritePolicy policy);

// "cannot write FILE: REASON", the file shown as `shown` gives it (a
// program's messages may escape or shorten names from outside).
std::string FailureText(const WriteFailure& failure);
std::string FailureText(const WriteFailure& failure, std::string_view shownFile);

}  // namespace orvane::files
