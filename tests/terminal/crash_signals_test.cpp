// A real fault, not a signal sent: the handler writes the saved reset bytes,
// on a stack of its own when the fault is a stack overflow, and the default
// action of the fault then ends the process.
#include "platform/terminal/crash_signals.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Whether somebody (a sanitizer's runtime) already handles the signal: the
// handler then leaves it to them.
bool HandledElsewhere(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler != SIG_DFL || (action.sa_flags & SA_SIGINFO) != 0;
}

// A write to a page that may not be written: a fault of the hardware.
void WriteToAProtectedPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

// Calls itself until the stack runs out (the limit is never reached: the
// compiler only sees a recursion that ends).
int Deeper(long depth, long limit) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    if (depth == limit) return frame[0];
    return Deeper(depth + 1, limit) + frame[0];
}

// In the death test's child: the handler armed with `bytes` written to
// `fd` (or disarmed again), then the fault.
void Crash(int fd, const char* bytes, bool disarmed, void (*cause)()) {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    CrashSignals crash;
    TerminalRescue rescue;
    rescue.outFd = fd;
    rescue.bytes = bytes;
    crash.Arm(rescue);
    if (disarmed) crash.Disarm();
    cause();
}

struct Fault {
    const char* name;
    void (*cause)();
};

TEST(CrashSignals, AFaultWritesTheResetBytesThenEndsByTheFault) {
    if (HandledElsewhere(SIGSEGV)) GTEST_SKIP() << "SIGSEGV is a sanitizer's";
    const Fault faults[] = {
        {"protected page", WriteToAProtectedPage},
        {"stack overflow", [] { Deeper(0, -1); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        EXPECT_EXIT(Crash(pipeFds[1], "\x1b[?1049l\x1b[?25h", false, fault.cause),
                    testing::KilledBySignal(SIGSEGV), "");
        close(pipeFds[1]);
        char bytes[64] = {};
        const ssize_t n = read(pipeFds[0], bytes, sizeof bytes);
        close(pipeFds[0]);
        EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), "\x1b[?1049l\x1b[?25h");
    }
}

// Disarmed (the terminal given back the orderly way), a fault writes
// nothing and still ends by its signal.
TEST(CrashSignals, DisarmedItWritesNothing) {
    if (HandledElsewhere(SIGSEGV)) GTEST_SKIP() << "SIGSEGV is a sanitizer's";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    EXPECT_EXIT(Crash(pipeFds[1], "reset", true, WriteToAProtectedPage), testing::KilledBySignal(SIGSEGV), "");
    close(pipeFds[1]);
    char bytes[16];
    EXPECT_EQ(read(pipeFds[0], bytes, sizeof bytes), 0);
    close(pipeFds[0]);
}

}  // namespace
}  // namespace orvane
