#pragma once

// What a process or thread of it is blocked in, read from /proc: the tests
// that type keys wait for the console to wait for one (a poll with a
// timeout) before they type.

#include <sys/syscall.h>

#include <fstream>
#include <optional>
#include <string>

namespace orvane::test {

struct BlockedCall {
    long number = -1;
    unsigned long arguments[3]{};
};

// The system call of a /proc/.../syscall file; nothing while it runs.
inline std::optional<BlockedCall> BlockedCallOf(const std::string& syscallFile) {
    std::ifstream in(syscallFile);
    BlockedCall call;
    if (!(in >> call.number >> std::hex >> call.arguments[0] >> call.arguments[1] >> call.arguments[2])) {
        return std::nullopt;
    }
    return call;
}

// The poll the console waits for a key in; where there is no poll call it is
// ppoll, whose third argument is a pointer to the timeout, not the timeout.
#ifdef SYS_poll
inline constexpr long kPollCall = SYS_poll;
#else
inline constexpr long kPollCall = SYS_ppoll;
#endif

}  // namespace orvane::test
