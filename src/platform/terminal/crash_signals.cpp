#include "platform/terminal/crash_signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// Room for the reset bytes: an end of picture, a kitty delete and four
// capabilities take well under a hundred.
constexpr std::size_t kMostResetBytes = 512;

// What the handler gives back. A signal handler can reach nothing but
// statics, and a fault ends the process where it stands, with no object of
// the run to be found: this copy of the rescue is the one piece of platform
// state the program keeps outside its Machine. It is written only while
// `armed` is 0 and read only while it is 1.
struct SavedRescue {
    int inFd = -1;
    int outFd = -1;
    bool haveModes = false;
    termios modes{};
    int inFlags = -1;
    int outFlags = -1;
    char bytes[kMostResetBytes]{};
    std::size_t length = 0;
};
SavedRescue saved;
volatile std::sig_atomic_t armed = 0;

// Writes the bytes to a descriptor made non-blocking, giving up after a
// moment: a terminal that has stopped reading must not hold the end up.
void WriteWithin(int fd, const char* bytes, std::size_t length) {
    constexpr int kTries = 20;
    constexpr int kWaitMs = 2;
    std::size_t done = 0;
    for (int tries = 0; done < length && tries < kTries;) {
        const ssize_t n = write(fd, bytes + done, length - done);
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

// System calls only: tcflush, write, tcsetattr and fcntl are safe in a
// handler.
void GiveBack(const SavedRescue& r) {
    if (r.outFd >= 0) {
        if (r.outFlags != -1) fcntl(r.outFd, F_SETFL, r.outFlags | O_NONBLOCK);
        // What is still queued (the rest of a picture) would come first.
        tcflush(r.outFd, TCOFLUSH);
        WriteWithin(r.outFd, r.bytes, r.length);
        if (r.outFlags != -1) fcntl(r.outFd, F_SETFL, r.outFlags);
    }
    if (r.haveModes) tcsetattr(r.inFd, TCSANOW, &r.modes);
    if (r.inFlags != -1) fcntl(r.inFd, F_SETFL, r.inFlags);
}

extern "C" void GiveBackAndEnd(int signal) {
    const int savedErrno = errno;
    if (armed != 0) {
        armed = 0;  // a second fault on the way leaves it at once
        GiveBack(saved);
    }
    // The action is the default again (SA_RESETHAND); raised now, the signal
    // waits until the handler returns and then ends the process as it would
    // have without the handler. A fault of the hardware would also come
    // again at the instruction that caused it.
    std::signal(signal, SIG_DFL);
    raise(signal);
    errno = savedErrno;
}

// A stack overflow leaves no stack for the handler: it runs on its own.
std::size_t HandlerStackSize() {
    const long wanted = sysconf(_SC_SIGSTKSZ);
    return std::max<std::size_t>(wanted > 0 ? static_cast<std::size_t>(wanted) : 0, 64 * 1024);
}

}  // namespace

CrashSignals::CrashSignals() : stack_(HandlerStackSize()) {
    armed = 0;
    stack_t stack{};
    stack.ss_sp = stack_.data();
    stack.ss_size = stack_.size();
    stackSet_ = sigaltstack(&stack, &previousStack_) == 0;

    struct sigaction action {};
    action.sa_handler = GiveBackAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | (stackSet_ ? SA_ONSTACK : 0);
    for (int signal : kCrashSignals) {
        Previous p{signal, {}};
        if (sigaction(signal, nullptr, &p.action) != 0) continue;
        if (p.action.sa_handler != SIG_DFL || (p.action.sa_flags & SA_SIGINFO) != 0) continue;
        if (sigaction(signal, &action, nullptr) == 0) previous_.push_back(p);
    }
}

CrashSignals::~CrashSignals() {
    Disarm();
    for (const Previous& p : previous_) sigaction(p.signal, &p.action, nullptr);
    if (stackSet_) sigaltstack(&previousStack_, nullptr);
}

void CrashSignals::Arm(const TerminalRescue& rescue) {
    armed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    saved.inFd = rescue.inFd;
    saved.outFd = rescue.outFd;
    saved.haveModes = rescue.haveModes;
    saved.modes = rescue.modes;
    saved.inFlags = rescue.inFlags;
    saved.outFlags = rescue.outFlags;
    saved.length = std::min(rescue.bytes.size(), sizeof saved.bytes);
    std::memcpy(saved.bytes, rescue.bytes.data(), saved.length);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    armed = 1;
}

void CrashSignals::Disarm() {
    armed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace orvane
