#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The folder orvane-script writes its screens into.
//
// It is made ready before anything is written: created if missing, and the
// files of an earlier run (screen-NNN.txt/.ans/.png, graph-NNN.png, the
// parts.txt and crossover.cir of --parts) removed,
// so every file in it afterwards comes from this run. Nothing else in it is
// touched.
//
// Each file is written to a new temporary file in the folder (created
// exclusively, so no planted link is followed) and renamed into place once
// it is whole: a link already standing under the name is replaced, never
// written through, and a file that could not be written whole is removed.
class OutputFolder {
public:
    // The folder ready for this run, or nothing with `error` set to one line
    // naming the file and the reason.
    static std::optional<OutputFolder> Prepare(const std::filesystem::path& folder, std::string& error);

    // Writes one file of the folder; false with `error` set as above.
    bool Write(const std::string& name, std::string_view bytes, std::string& error) const;

    // Whether a name is one of the files a run writes (screen-001.txt,
    // graph-012.png, parts.txt).
    static bool IsRunFile(std::string_view name);

private:
    explicit OutputFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

// A path as a message shows it (control characters escaped, long paths cut).
std::string ShownPath(const std::filesystem::path& path);

}  // namespace orvane
