#pragma once

#include <filesystem>
#include <string_view>
#include <variant>

#include "files/file_writer.h"

namespace orvane::files {

// A folder a program writes its own files into (an export's curves, a
// script's screens): created if missing, each file written as kOutputFile,
// so a link planted under one of its names is replaced, never followed.
class OutputFolder {
public:
    // The folder, created with its parents if missing; or the failure with
    // the folder as its file.
    static std::variant<OutputFolder, WriteFailure> Create(const std::filesystem::path& folder);

    std::optional<WriteFailure> Write(std::string_view name, std::string_view bytes) const;

    const std::filesystem::path& Path() const { return folder_; }

private:
    explicit OutputFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

}  // namespace orvane::files
