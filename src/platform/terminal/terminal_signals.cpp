#include "platform/terminal/terminal_signals.h"

#include <array>
#include <cerrno>

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

namespace orvane {

namespace {

// The signals whose default action ends the process, less the faults
// (SIGSEGV, SIGFPE, ...), which no handler can continue from; the real-time
// signals are added at run time.
constexpr std::array kEnding = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE,  SIGUSR1,
                                SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
                                SIGIO,   SIGPWR,    SIGSTKFLT};

// What a handler can reach: nothing but these. The semaphore wakes the
// watchdog (sem_post is safe in a handler).
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t endSignal = 0;
sem_t endPosted;

extern "C" void NoteSignal(int signal) {
    const int saved = errno;
    if (EndsRun(signal)) {
        if (endSignal == 0) {
            endSignal = signal;
            sem_post(&endPosted);
        }
        pendingSignal = signal;  // a request to end outranks a suspend or repaint
    } else if (pendingSignal == 0 || !EndsRun(pendingSignal)) {
        pendingSignal = signal;
    }
    errno = saved;
}

std::vector<int> HandledSignals() {
    std::vector<int> signals(kEnding.begin(), kEnding.end());
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    signals.push_back(SIGTSTP);
    signals.push_back(SIGCONT);
    return signals;
}

}  // namespace

bool EndsRun(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
    for (int s : kEnding) {
        if (s == signal) return true;
    }
    return false;
}

TerminalSignals::TerminalSignals() {
    pendingSignal = 0;
    endSignal = 0;
    sem_init(&endPosted, 0, 0);

    // The watchdog takes no signal: every one reaches the main thread, where
    // it interrupts a blocking read, write or wait.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    watchdog_ = std::thread([this] { Watch(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read or write returns at once and the loop
    // around it sees the flag.
    action.sa_flags = 0;
    for (int signal : HandledSignals()) {
        Previous p{signal, {}};
        if (sigaction(signal, nullptr, &p.action) != 0) continue;
        // A signal the caller chose to ignore (nohup, a background job) stays
        // ignored, and one somebody else handles (a profiler) stays theirs.
        if (p.action.sa_handler != SIG_DFL || (p.action.sa_flags & SA_SIGINFO) != 0) continue;
        if (sigaction(signal, &action, nullptr) == 0) previous_.push_back(p);
    }
}

TerminalSignals::~TerminalSignals() {
    for (const Previous& p : previous_) sigaction(p.signal, &p.action, nullptr);
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    sem_post(&endPosted);
    watchdog_.join();
    sem_destroy(&endPosted);
}

int TerminalSignals::TakePending() {
    const int s = pendingSignal;
    if (s != 0) pendingSignal = 0;
    return s;
}

int TerminalSignals::EndRequest() { return endSignal; }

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

void TerminalSignals::SetRescue(TerminalRescue rescue) {
    std::lock_guard lock(mutex_);
    crash_.Arm(rescue);
    rescue_ = std::move(rescue);
}

void TerminalSignals::GivenBack() {
    {
        std::lock_guard lock(mutex_);
        givenBack_ = true;
        crash_.Disarm();
    }
    wake_.notify_all();
}

void TerminalSignals::Watch() {
    while (sem_wait(&endPosted) != 0 && errno == EINTR) {
    }
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, kGrace, [this] { return quitting_ || givenBack_; })) return;
    rescue_.Perform(endSignal);
    _exit(128 + endSignal);
}

}  // namespace orvane
