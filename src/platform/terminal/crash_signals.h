#pragma once

#include <csignal>
#include <vector>

#include "platform/terminal/terminal_rescue.h"

namespace orvane {

// The signals a fault raises: SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP and SIGSYS. Nothing can carry on after one, so the orderly way of
// giving the terminal back (TerminalSignals, then the console's Close) never
// runs: the handler gives it back itself, with nothing but system calls that
// are safe in a handler (the saved reset bytes written, the modes and file
// flags put back), and then ends the process by the signal's default action,
// so that a core dump and the exit status are what they would have been.
//
// As with the other signals, one the caller chose to ignore or somebody else
// handles (a sanitizer, a debugger's helper) is left to them.
class CrashSignals {
public:
    CrashSignals();   // installs the handlers, which run on a stack of their own
    ~CrashSignals();  // puts the previous handlers and stack back
    CrashSignals(const CrashSignals&) = delete;
    CrashSignals& operator=(const CrashSignals&) = delete;

    // What a crash from now on gives back: the rescue's modes, flags and
    // bytes (as many of them as the handler keeps, which is more than any
    // terminal's reset takes).
    void Arm(const TerminalRescue& rescue);

    // The terminal is back the orderly way: a crash from now on leaves it.
    void Disarm();

private:
    struct Previous {
        int signal;
        struct sigaction action;
    };
    std::vector<Previous> previous_;
    std::vector<char> stack_;
    stack_t previousStack_{};
    bool stackSet_ = false;
};

}  // namespace orvane
