// orvane itself on a pseudo-terminal whose far end misbehaves: it stops
// reading in the middle of a picture, reads slowly from a non-blocking
// descriptor, or goes away while SIGHUP is ignored. The program must end
// promptly with the terminal given back, and lose nothing on the way.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "terminal/blocked_call.h"

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A DA1 answer that lists sixels, so graphs are written as (large) sixel
// pictures; the first query answered is the largest picture.
constexpr std::string_view kSixelTerminalAnswers = "\x1b[?2;0;1000;1000S\x1b[?62;4c";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
// What xterm-256color's rmcup and cnorm are: the normal screen and the
// cursor back.
constexpr std::string_view kNormalScreen = "\x1b[?1049l";
constexpr std::string_view kCursorShown = "\x1b[?25h";
constexpr std::string_view kPictureStart = "\x1bP";
constexpr std::string_view kPictureEnd = "\x1b\\";

class PtyRun {
public:
    // Starts orvane on a fresh pseudo-terminal of 100x30 cells of 10x20
    // pixels; `inChild` runs in the child just before the program starts.
    explicit PtyRun(const std::function<void()>& inChild = [] {}) {
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 30;
        size.ws_xpixel = 1000;
        size.ws_ypixel = 600;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("TMUX");
            inChild();
            const std::string program = std::string(ORVANE_BINARY_DIR) + "/orvane";
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~PtyRun() {
        if (!status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // Reads whatever arrives within `wait`, into Output().
    void ReadFor(milliseconds wait) {
        const auto end = Clock::now() + wait;
        while (Clock::now() < end) ReadSome(10);
    }

    // Reads everything a program that has ended wrote: once no byte is left
    // the terminal tells of its other end closed (at most 5 s).
    void ReadToTheEnd() {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        ADD_FAILURE() << "the terminal's other end stayed open";
    }

    // Reads until the output since `from` holds the text (at most 5 s).
    bool ReadUntil(std::string_view text, std::size_t from = 0) {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            if (output_.find(text, from) != std::string::npos) return true;
            ReadSome(10);
        }
        return false;
    }

    // Answers the start-up queries as a sixel terminal, then waits for the
    // title screen.
    bool StartAsSixelTerminal() {
        if (!ReadUntil(kDeviceAttributesQuery)) return false;
        Type(kSixelTerminalAnswers);
        return ReadUntil("ESC to Exit");
    }

    // Into the Graph menu and on to the Drivers graph (Enter, not read here).
    bool OpenGraphMenu() {
        const std::size_t from = output_.size();
        Type("g");
        return ReadUntil("off Axis", from);
    }

    void Type(std::string_view bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    }

    // Waits at most `limit` for the program to end; its status as a shell
    // shows it (128 + n for a signal), or nothing if it is still running.
    std::optional<int> WaitExit(milliseconds limit) {
        const auto end = Clock::now() + limit;
        do {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                killedBy_ = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
                return status_;
            }
            std::this_thread::sleep_for(milliseconds(1));
        } while (Clock::now() < end);
        return std::nullopt;
    }

    void CloseMaster() {
        close(master_);
        master_ = -1;
    }

    // The terminal's input modes (the master answers for its slave).
    termios Modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }

    // Waits (at most 10 s, encoding the picture may take a while) until the
    // program is asleep in a write while the terminal holds bytes it has not
    // read: the write waits for the terminal to read.
    bool BlockedWriting() const {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            int unread = 0;
            const bool full = ioctl(master_, FIONREAD, &unread) == 0 && unread > 0;
            const std::optional<test::BlockedCall> call = CurrentSyscall();
            if (full && call && call->number == SYS_write && State() == 'S') return true;
            std::this_thread::sleep_for(milliseconds(1));
        }
        return false;
    }

    // Types one key once the program waits for one, then waits (at most 5 s)
    // until it has read the key and waits for the next. The program empties
    // the keys typed while it is busy, so a key typed before the one before
    // it has been taken would be lost.
    bool TypeKeyAndWaitForTheNext(std::string_view key) {
        std::optional<unsigned long> keyWait;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (!(keyWait = KeyWaitTimeout()) && Clock::now() < end) ReadSome(1);
        if (!keyWait) return false;
        const long before = BytesRead();
        Type(key);
        while (Clock::now() < end) {
            ReadSome(1);
            if (BytesRead() > before && KeyWaitTimeout() == keyWait) return true;
        }
        return false;
    }

    // The signal that ended the program (0 if it exited), once WaitExit saw it end.
    int KilledBy() const { return killedBy_; }

    pid_t Pid() const { return pid_; }
    const std::string& Output() const { return output_; }

private:
    // The system call the program's main thread is in; nothing while it runs.
    std::optional<test::BlockedCall> CurrentSyscall() const {
        return test::BlockedCallOf("/proc/" + std::to_string(pid_) + "/syscall");
    }

    // R running, S asleep, ... (the third field of /proc/PID/stat).
    char State() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(in, line);
        const auto close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
    }

    // The timeout of the poll the program waits in for a key: a poll of its
    // terminal alone with a timeout (the program's key wait, or the short
    // wait after an Escape for the rest of a key).
    std::optional<unsigned long> KeyWaitTimeout() const {
        const std::optional<test::BlockedCall> call = CurrentSyscall();
        if (!call || call->number != test::kPollCall || call->arguments[1] != 1 || call->arguments[2] == 0) {
            return std::nullopt;
        }
        return call->arguments[2];
    }

    // What the program has read: while it waits for a key it reads nothing
    // but its terminal.
    long BytesRead() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/io");
        for (std::string key; in >> key;) {
            long value = 0;
            in >> value;
            if (key == "rchar:") return value;
        }
        return -1;
    }

    void ReadSome(int waitMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::optional<int> status_;
    int killedBy_ = 0;
};

// Whether every picture begun in the bytes is also ended.
bool EveryPictureEnded(std::string_view bytes) {
    const auto start = bytes.rfind(kPictureStart);
    return start == std::string_view::npos || bytes.find(kPictureEnd, start) != std::string_view::npos;
}

TEST(PtyProgram, SigtermWhileTheTerminalHasStoppedReadingAPictureEndsPromptly) {
    PtyRun run;
    ASSERT_TRUE(run.StartAsSixelTerminal());
    ASSERT_TRUE(run.OpenGraphMenu());
    // The graph is asked for and the terminal stops reading: the picture
    // fills what the pseudo-terminal holds and the program's write blocks.
    run.Type("\r");
    ASSERT_TRUE(run.BlockedWriting()) << "the program's write never blocked";

    const auto sent = Clock::now();
    kill(run.Pid(), SIGTERM);
    const std::optional<int> status = run.WaitExit(std::chrono::seconds(2));
    const auto taken = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
    ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
    EXPECT_EQ(*status, 128 + SIGTERM);
    // The figure the closing note reports; the watchdog's grace is 50 ms.
    std::printf("restored and gone %.1f ms after SIGTERM\n", static_cast<double>(taken.count()) / 1000.0);
    RecordProperty("milliseconds_to_end", static_cast<int>(taken.count() / 1000));

    const termios modes = run.Modes();
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
    // What the terminal reads when it reads again: the picture ended, then
    // the normal screen and the cursor back.
    run.ReadToTheEnd();
    const std::string& out = run.Output();
    EXPECT_TRUE(EveryPictureEnded(out));
    const auto normal = out.rfind(kNormalScreen);
    ASSERT_NE(normal, std::string::npos);
    EXPECT_GT(normal, out.rfind(kPictureStart));
    EXPECT_NE(out.rfind(kCursorShown), std::string::npos);
}

// While the start-up queries wait for answers, echo is off: any signal that
// ends the run must put it back first.
TEST(PtyProgram, SignalDuringTheStartUpQueriesEndsWithEchoBack) {
    for (int signal : {SIGQUIT, SIGPIPE, SIGTERM, SIGUSR2}) {
        SCOPED_TRACE(strsignal(signal));
        PtyRun run;
        ASSERT_TRUE(run.ReadUntil(kDeviceAttributesQuery));
        kill(run.Pid(), signal);  // and no answer comes
        const std::optional<int> status = run.WaitExit(std::chrono::seconds(2));
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 128 + signal);
        const termios modes = run.Modes();
        EXPECT_NE(modes.c_lflag & ECHO, 0u);
        EXPECT_NE(modes.c_lflag & ICANON, 0u);
    }
}

// In the child: no core file of the signals sent, and a sanitizer's runtime
// leaves the faults to the program (it would keep them for itself).
void NoCoreFilesAndFaultsToTheProgram() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    setenv("ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0", 1);
}

// A fault's signal on the title screen, and during the start-up queries
// (echo off, nothing of the screen set up yet): the terminal is given back,
// then the signal's default action ends the program, so the parent sees it
// killed by that very signal, as a core dump would show it.
TEST(PtyProgram, AFaultSignalGivesTheTerminalBackAndEndsByThatSignal) {
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        for (bool started : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (started ? " on the title screen" : " in the queries"));
            PtyRun run(NoCoreFilesAndFaultsToTheProgram);
            if (started) {
                ASSERT_TRUE(run.StartAsSixelTerminal());
            } else {
                ASSERT_TRUE(run.ReadUntil(kDeviceAttributesQuery));
            }
            const std::size_t before = run.Output().size();
            kill(run.Pid(), signal);
            ASSERT_TRUE(run.WaitExit(std::chrono::seconds(2))) << "still running";
            EXPECT_EQ(run.KilledBy(), signal);
            const termios modes = run.Modes();
            EXPECT_NE(modes.c_lflag & ICANON, 0u);
            EXPECT_NE(modes.c_lflag & ECHO, 0u);
            run.ReadToTheEnd();
            if (started) {
                const std::string after = run.Output().substr(before);
                EXPECT_NE(after.find(kNormalScreen), std::string::npos);
                EXPECT_NE(after.find(kCursorShown), std::string::npos);
            }
        }
    }
}

TEST(PtyProgram, NonBlockingTerminalReadSlowlyGetsWholePicturesAndScreens) {
    // O_NONBLOCK on the terminal, as another program may leave it.
    PtyRun run([] { fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK); });
    ASSERT_TRUE(run.StartAsSixelTerminal());
    ASSERT_TRUE(run.OpenGraphMenu());
    std::size_t from = run.Output().size();
    run.Type("\r");
    // A slow reader: the program must wait for it rather than drop bytes.
    for (int i = 0; i < 400 && run.Output().find(kPictureStart, from) == std::string::npos; ++i) {
        run.ReadFor(milliseconds(5));
    }
    const auto start = run.Output().find(kPictureStart, from);
    ASSERT_NE(start, std::string::npos);
    for (int i = 0; i < 2000 && run.Output().find(kPictureEnd, start) == std::string::npos; ++i) {
        std::this_thread::sleep_for(milliseconds(2));
        run.ReadFor(milliseconds(1));
    }
    EXPECT_NE(run.Output().find(kPictureEnd, start), std::string::npos) << "the picture was cut off";
    // Any key: back to the menu, whose screen arrives complete; then Escape
    // twice, the pull-down and the bar, ends the run.
    from = run.Output().size();
    run.Type("x");
    EXPECT_TRUE(run.ReadUntil("off Axis", from));
    EXPECT_TRUE(run.ReadUntil("ESC to Exit", from));
    EXPECT_TRUE(run.TypeKeyAndWaitForTheNext("\x1b"));
    run.Type("\x1b");
    const std::optional<int> status = run.WaitExit(std::chrono::seconds(5));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST(PtyProgram, TerminalGoneWithSighupIgnoredEndsTheRun) {
    // As under `trap "" HUP`: the hang-up signal is no help.
    PtyRun run([] { signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(run.StartAsSixelTerminal());
    run.CloseMaster();
    const std::optional<int> status = run.WaitExit(std::chrono::seconds(1));
    ASSERT_TRUE(status) << "still running a second after its terminal went away";
    EXPECT_EQ(*status, 3);
}

}  // namespace
}  // namespace orvane
