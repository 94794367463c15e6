#include "platform/terminal/terminal_signals.h"

namespace orvane {

namespace {

constexpr int kHandled[5] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

// The one global of the terminal console: a handler can reach nothing else.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signal) {
    // A request to end outranks a pending suspend or repaint.
    if (EndsRun(signal) || pendingSignal == 0) pendingSignal = signal;
}

}  // namespace

bool EndsRun(int signal) { return signal == SIGINT || signal == SIGTERM || signal == SIGHUP; }

TerminalSignals::TerminalSignals() {
    pendingSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read returns at once and the wait sees the flag.
    action.sa_flags = 0;
    for (int i = 0; i < 5; ++i) {
        sigaction(kHandled[i], &action, &previous_[i]);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) sigaction(kHandled[i], &previous_[i], nullptr);
    }
}

TerminalSignals::~TerminalSignals() {
    for (int i = 0; i < 5; ++i) sigaction(kHandled[i], &previous_[i], nullptr);
}

int TerminalSignals::TakePending() {
    const int s = pendingSignal;
    if (s != 0) pendingSignal = 0;
    return s;
}

void TerminalSignals::SuspendSelf() {
    struct sigaction dfl {};
    struct sigaction ours {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &ours);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    // The SIGCONT that woke us needs no second repaint.
    if (pendingSignal == SIGCONT) pendingSignal = 0;
}

}  // namespace orvane
