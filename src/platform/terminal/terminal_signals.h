#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/terminal/crash_signals.h"
#include "platform/terminal/terminal_rescue.h"

namespace orvane {

// Signals the terminal console acts on. Every signal whose default action
// would end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// ...) ends the run instead, with the terminal given back first; SIGTSTP
// suspends it; SIGCONT repaints the screen. The handlers only note the
// signal; the key wait and the writes act on it, outside any handler.
//
// A request to end is honoured within kGrace whatever the program is doing:
// if the orderly way has not given the terminal back by then (a picture still
// being encoded, a write blocked on a terminal that has stopped reading), a
// watchdog thread performs the rescue and ends the process with 128 + the
// signal.
//
// The faults (SIGSEGV, SIGABRT, ...) leave no orderly way: CrashSignals gives
// the terminal back from their handler, with the same rescue.
class TerminalSignals {
public:
    static constexpr std::chrono::milliseconds kGrace{50};

    TerminalSignals();   // installs the handlers and starts the watchdog
    ~TerminalSignals();  // stops it and puts the previous handlers back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The signal noted since the last call (0 for none), cleared.
    static int TakePending();

    // The signal that asked the run to end (0 for none); it stays set.
    static int EndRequest();

    // Stops the process as the default SIGTSTP action would, returning once
    // it is continued.
    void SuspendSelf();

    // What the watchdog does when the orderly way is too slow.
    void SetRescue(TerminalRescue rescue);

    // The terminal has been given back the orderly way: the watchdog stands down.
    void GivenBack();

private:
    void Watch();

    struct Previous {
        int signal;
        struct sigaction action;
    };
    std::vector<Previous> previous_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool quitting_ = false;
    bool givenBack_ = false;
    TerminalRescue rescue_;
    CrashSignals crash_;
    std::thread watchdog_;
};

// Whether the console ends the run on this signal.
bool EndsRun(int signal);

}  // namespace orvane
