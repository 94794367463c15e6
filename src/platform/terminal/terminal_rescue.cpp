#include "platform/terminal/terminal_rescue.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace orvane {

namespace {

// Writes the bytes, giving up after a moment: nothing may hold the end up.
void WriteWithin(int fd, const std::string& bytes) {
    constexpr int kTries = 20;
    constexpr int kWaitMs = 2;
    std::size_t done = 0;
    for (int tries = 0; done < bytes.size() && tries < kTries;) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, kWaitMs);
            ++tries;
        } else {
            return;
        }
    }
}

}  // namespace

TerminalRescue TerminalRescue::Taken(int inFd, int outFd) {
    TerminalRescue r;
    r.inFd = inFd;
    r.outFd = outFd;
    r.driver = pthread_self();
    r.haveModes = tcgetattr(inFd, &r.modes) == 0;
    r.inFlags = fcntl(inFd, F_GETFL);
    r.outFlags = fcntl(outFd, F_GETFL);
    return r;
}

void TerminalRescue::Perform(int signal) const {
    if (outFd >= 0) {
        const int terminal = dup(outFd);
        // The driver's writes from now on go nowhere, and the one it may be
        // blocked in returns (holding the terminal's write lock, it would
        // keep ours out).
        const int null = open("/dev/null", O_WRONLY);
        if (terminal >= 0 && null >= 0) dup2(null, outFd);
        pthread_kill(driver, signal);
        if (terminal >= 0) {
            // What is still queued would be shown before the bytes below, and
            // a terminal that has stopped reading leaves no room for them.
            if (outFlags != -1) fcntl(terminal, F_SETFL, outFlags | O_NONBLOCK);
            tcflush(terminal, TCOFLUSH);
            WriteWithin(terminal, bytes);
            if (outFlags != -1) fcntl(terminal, F_SETFL, outFlags);
        }
    }
    if (haveModes) tcsetattr(inFd, TCSANOW, &modes);
    if (inFlags != -1) fcntl(inFd, F_SETFL, inFlags);
}

void TerminalRescue::RestoreFlags() const {
    if (inFlags != -1) fcntl(inFd, F_SETFL, inFlags);
    if (outFlags != -1) fcntl(outFd, F_SETFL, outFlags);
}

}  // namespace orvane
