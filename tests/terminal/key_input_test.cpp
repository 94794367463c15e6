// Keys through the terminal console on a pseudo-terminal: what arrives in
// one read, and which keys the flush after every read empties.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/terminal/terminal_console.h"
#include "terminal/blocked_call.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

const KeyPress kEsc = KeyForChar(kCharEscape);

// A pseudo-terminal whose far end types bytes and throws away what the
// console writes.
class TypingTerminal {
public:
    TypingTerminal() {
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 30;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        drain_ = std::thread([this] {
            char buffer[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 20) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
            }
        });
    }
    ~TypingTerminal() {
        stop_ = true;
        drain_.join();
        std::fclose(in_);
        std::fclose(out_);
        close(slave_);
        close(master_);
    }

    std::unique_ptr<TerminalConsole> Open() {
        TerminalConsole::Options o;
        o.in = in_;
        o.out = out_;
        o.termType = "xterm-256color";
        o.queryTerminal = false;
        o.printFinalScreen = false;
        std::string error;
        auto console = TerminalConsole::Open(o, error);
        EXPECT_TRUE(console) << error;
        return console;
    }

    // Types the bytes in one write, as a terminal sends one key or tmux a
    // bundle of them.
    void Type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    }

    // Types the bytes and waits until they can be read: keys typed while
    // the program is busy, there before it next waits.
    void TypeAhead(const std::string& bytes) {
        Type(bytes);
        pollfd p{slave_, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 5000), 1);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::atomic<bool> stop_ = false;
    std::thread drain_;
};

// Whether the thread is blocked in a poll with a timeout: the console
// waiting for a key. Its first look at what is already there, the keys typed
// while the program was busy, polls without one.
bool WaitingForAKey(pid_t thread) {
    const auto call = test::BlockedCallOf("/proc/self/task/" + std::to_string(thread) + "/syscall");
    return call && call->number == test::kPollCall && call->arguments[2] != 0;
}

// Reads a key on a thread of its own; once the console waits for it, or has
// returned one without waiting, `typist` is told which and types.
KeyPress ReadWhileWaiting(TerminalConsole& console,
                          const std::function<void(bool waiting, bool returned)>& typist) {
    KeyPress key;
    std::atomic<pid_t> thread = 0;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        thread = gettid();
        key = console.ReadKey("test");
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool waiting = false;
    while (!done && !(waiting = thread != 0 && WaitingForAKey(thread)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    typist(waiting, done);
    reader.join();
    return key;
}

// The key the console reads while the bytes are typed during its wait.
KeyPress ReadWhileTyping(TerminalConsole& console, TypingTerminal& term, const std::string& bytes) {
    return ReadWhileWaiting(console, [&](bool waiting, bool returned) {
        EXPECT_FALSE(returned) << "the console returned a key before the bytes were typed";
        EXPECT_TRUE(waiting || returned) << "the console was not seen waiting";
        term.Type(bytes);
    });
}

// The key the console reads with nothing typed: one kept from an earlier
// wait. A console that kept none waits for a key; a '?' typed then ends the
// wait, as the key read.
KeyPress ReadKept(TerminalConsole& console, TypingTerminal& term) {
    return ReadWhileWaiting(console, [&](bool, bool returned) {
        if (!returned) term.Type("?");
    });
}

class KeyInput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LC_ALL", "C.UTF-8", 1);
        alarm(60);  // a hung console must not hang the test run
    }
    void TearDown() override { alarm(0); }
};

// Alt arrives as Escape and the key in one write: one Alt key.
TEST_F(KeyInput, EscapeAndAKeyInOneWriteAreOneAltKey) {
    TypingTerminal term;
    auto console = term.Open();
    ASSERT_TRUE(console);
    const struct {
        const char* typed;
        KeyPress key;
    } cases[] = {
        {"\x1bx", {0, 0x2D}},      {"\x1b" "5", {0, 0x7C}},    {"\x1b[1;3A", {0, 0x98}},
        {"\x1b[1;3P", {0, 0x68}},  {"\x1b\x1bOA", {0, 0x98}}, {"\x1b", kEsc},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWhileTyping(*console, term, c.typed), c.key) << c.typed + 1;
        console->FlushTypeAhead();
    }
}

// Keys that arrive together during the wait are all kept: two quick
// Escapes that tmux passes on together are two Escapes.
TEST_F(KeyInput, KeysArrivingDuringTheWaitAreKept) {
    TypingTerminal term;
    auto console = term.Open();
    ASSERT_TRUE(console);
    EXPECT_EQ(ReadWhileTyping(*console, term, "\x1b\x1b"), kEsc);
    console->FlushTypeAhead();
    EXPECT_EQ(ReadKept(*console, term), kEsc);
    console->FlushTypeAhead();
    EXPECT_EQ(ReadWhileTyping(*console, term, "abc"), KeyForChar('a'));
    console->FlushTypeAhead();
    EXPECT_EQ(ReadKept(*console, term), KeyForChar('b'));
    console->FlushTypeAhead();
    EXPECT_EQ(ReadKept(*console, term), KeyForChar('c'));
}

// Keys typed while the program was busy are there when it next waits: the
// read takes the first, the flush empties the rest, as on the PC. Keys kept
// from the last wait come first, and the busy ones are still emptied.
TEST_F(KeyInput, KeysTypedWhileBusyAreEmptied) {
    TypingTerminal term;
    auto console = term.Open();
    ASSERT_TRUE(console);
    term.TypeAhead("pqr");
    EXPECT_EQ(console->ReadKey("test"), KeyForChar('p'));
    console->FlushTypeAhead();
    EXPECT_EQ(ReadWhileTyping(*console, term, "xy"), KeyForChar('x'));
    console->FlushTypeAhead();
    term.TypeAhead("\x1b[A\x1b[A");  // a held arrow, while busy
    EXPECT_EQ(ReadKept(*console, term), KeyForChar('y'));
    console->FlushTypeAhead();
    EXPECT_EQ(ReadWhileTyping(*console, term, "z"), KeyForChar('z'));
}

}  // namespace
}  // namespace orvane
