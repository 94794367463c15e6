#pragma once

#include <csignal>

namespace orvane {

// Signals the terminal console acts on from its key wait: SIGINT, SIGTERM and
// SIGHUP end the run; SIGTSTP suspends it; SIGCONT repaints the screen. The
// handlers only note the signal; the key wait does the work, outside any
// handler.
class TerminalSignals {
public:
    TerminalSignals();   // installs the handlers
    ~TerminalSignals();  // puts the previous ones back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The signal noted since the last call (0 for none), cleared.
    static int TakePending();

    // Stops the process as the default SIGTSTP action would, returning once
    // it is continued.
    void SuspendSelf();

private:
    struct sigaction previous_[5];
};

bool EndsRun(int signal);

}  // namespace orvane
