#include "platform/terminal/terminal_output.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/terminal/terminal_signals.h"

namespace orvane {

WriteEnd WriteToTerminal(int fd, std::string_view bytes, bool stopOnEnd) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stopOnEnd && TerminalSignals::EndRequest() != 0) return WriteEnd::kStopped;
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A signal interrupts the wait, and the loop then looks at it.
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);
        } else {
            return WriteEnd::kFailed;
        }
    }
    return WriteEnd::kWhole;
}

void MakeBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool TerminalGone(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) < 0) return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace orvane
