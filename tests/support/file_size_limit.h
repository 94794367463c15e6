#pragma once

// A disk that takes only so many bytes a file: `work` runs in a child
// process whose files may not grow beyond `bytes` (a write past it fails
// with "File too large" instead of raising SIGXFSZ), and reports by its
// result. True when the child ran and `work` returned true.
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::test {

inline bool HoldsWithFileSizeLimit(rlim_t bytes, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace orvane::test
