#pragma once

// A folder of one test's own under the system's temporary folder, named by
// the test and its process, empty at the start (a folder left by an earlier
// process of the same number is cleared) and removed with everything in it
// when the test is done.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace orvane::test {

struct TempFolder {
    std::filesystem::path path;

    explicit TempFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const char* name) const { return (path / name).string(); }
};

}  // namespace orvane::test
