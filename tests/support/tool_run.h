#pragma once

// One of the built programs run by a test: without a shell (so no argument
// needs quoting), in a folder of the test's own, its standard output and
// error kept in that folder's files stdout and stderr and returned.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace orvane::test {

struct ToolRun {
    int status = -1;  // the exit status; -1 when it did not start or end
    std::string out;
    std::string err;
};

// The whole of a file; empty when there is none.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs `args`, the program first (a path, or a name found on PATH), in `folder`.
inline ToolRun RunTool(std::vector<std::string> args, const std::filesystem::path& folder) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outPath = (folder / "stdout").string();
    const std::string errPath = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = FileBytes(outPath);
    run.err = FileBytes(errPath);
    return run;
}

// Runs the built orvane-script with `args` in `folder`.
inline ToolRun RunOrvaneScript(std::vector<std::string> args, const std::filesystem::path& folder) {
    args.insert(args.begin(), std::string(ORVANE_BINARY_DIR) + "/orvane-script");
    return RunTool(std::move(args), folder);
}

}  // namespace orvane::test
