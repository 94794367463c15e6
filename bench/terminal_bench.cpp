// The real program on the terminal console over a pseudo-terminal: the time
// from a key to the end of what it presents, and the bytes that reach the
// terminal, for a menu move and for a graph in each image form; and the
// start-up to the first complete screen.
//
// The far end of the pseudo-terminal plays the terminal: it answers the
// start-up queries as a kitty, a sixel or a plain terminal would, and counts
// every byte the program writes. Times are the program's own (from the key
// being read to the end of the present, image encoding and writing
// included), taken inside the process with a console that wraps the terminal
// console; the emulator's drawing time is not the program's and is left out.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/main_program.h"
#include "platform/machine.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "platform/terminal/image_form_detection.h"
#include "platform/terminal/terminal_console.h"
#include "terminfo_keys.h"

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

// The terminal type the program is run with: $TERM (the harness works with
// xterm-256color, linux and ansi), xterm-256color where it is not set.
std::string TermType() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' ? term : "xterm-256color";
}

// The terminal's answer to the start-up queries for each image form. The
// sixel terminal takes pictures up to 4096x4096, so that a large terminal's
// picture is drawn at its full size (with xterm's default of 1000x1000 it
// would be shrunk).
const char* AnswerFor(ImageForm form) {
    switch (form) {
        case ImageForm::Kitty: return "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c";
        case ImageForm::Sixel: return "\x1b[?2;0;4096;4096S\x1b[?62;4;22c";
        default: return "\x1b[?62;22c";
    }
}

// A pseudo-terminal of the given size in cells and pixels whose far end
// answers the queries and counts the bytes.
class CountingTerminal {
public:
    CountingTerminal(int columns, int rows, int cellWidth, int cellHeight, ImageForm form)
        : answer_(AnswerFor(form)) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
        size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        reader_ = std::thread([this] { Read(); });
    }
    ~CountingTerminal() {
        stop_ = true;
        reader_.join();
        std::fclose(in_);
        std::fclose(out_);
        close(slave_);
        close(master_);
    }

    std::FILE* In() const { return in_; }
    std::FILE* Out() const { return out_; }
    std::size_t Bytes() const { return bytes_; }

    void Type(std::string_view keys) {
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
    }

    // Waits until nothing has arrived for a moment: everything written so far
    // has been counted.
    void WaitQuiet() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard<std::mutex> lock(mutex_);
            if (Clock::now() - last_ >= std::chrono::milliseconds(20)) return;
        }
    }

private:
    void Read() {
        std::string seen;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0) continue;
            char buffer[65536];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                last_ = Clock::now();
            }
            bytes_ += static_cast<std::size_t>(n);
            if (!answered_) {
                seen.append(buffer, static_cast<std::size_t>(n));
                if (seen.find(ImageFormQueries()) != std::string::npos) {
                    answered_ = true;
                    Type(answer_);
                }
            }
        }
    }

    std::string answer_;
    bool answered_ = false;
    int master_ = -1, slave_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::mutex mutex_;
    Clock::time_point last_ = Clock::now();
};

// Passes everything to the terminal console and notes when each key was read
// and when each present ended.
class TimedConsole : public Console {
public:
    explicit TimedConsole(Console& inner) : inner_(inner) {}
    AdapterIdentity IdentifyAdapter() override { return inner_.IdentifyAdapter(); }
    bool AcceptVideoMode(int mode) override { return inner_.AcceptVideoMode(mode); }
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override {
        inner_.PresentText(cells, cursor, blink);
        presented_ = Clock::now();
    }
    void PresentGraphics(const Framebuffer& pixels, int mode) override {
        inner_.PresentGraphics(pixels, mode);
        presented_ = Clock::now();
    }
    KeyPress ReadKey(std::string_view state) override {
        waits_.fetch_add(1);
        const KeyPress key = inner_.ReadKey(state);
        keyRead_ = Clock::now();
        return key;
    }
    void FlushTypeAhead() override { inner_.FlushTypeAhead(); }

    // How many times the program has started waiting for a key.
    int Waits() const { return waits_.load(); }
    // Waits (at most 10 s) until the program waits for its n-th key.
    bool AwaitWait(int n) const {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Waits() < n) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Seconds from the last key read to the end of the last present.
    double KeyToPresent() const { return std::chrono::duration<double>(presented_ - keyRead_).count(); }
    Clock::time_point Presented() const { return presented_; }

private:
    Console& inner_;
    std::atomic<int> waits_{0};
    Clock::time_point keyRead_{};
    Clock::time_point presented_{};
};

// The real program running on the terminal console of a counting terminal.
class ProgramOnTerminal {
public:
    ProgramOnTerminal(int columns, int rows, int cellWidth, int cellHeight, ImageForm form,
                      bool keepPictures = true)
        : term_(columns, rows, cellWidth, cellHeight, form) {
        unsetenv("TMUX");  // inside tmux the console would not ask
        started_ = Clock::now();
        TerminalConsole::Options o;
        o.in = term_.In();
        o.out = term_.Out();
        o.termType = termType_.c_str();
        o.printFinalScreen = false;
        o.keepPictures = keepPictures;
        std::string error;
        console_ = TerminalConsole::Open(o, error);
        if (!console_) return;
        timed_ = std::make_unique<TimedConsole>(*console_);
        program_ = std::thread([this] {
            Machine machine(*timed_);
            RunOrvane(machine);
            ended_ = true;
        });
    }
    ~ProgramOnTerminal() {
        if (program_.joinable()) {
            // Escape from wherever the run is, until it ends.
            while (!ended_) {
                const int n = timed_->Waits();
                term_.Type("\x1b");
                while (!ended_ && timed_->Waits() == n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            program_.join();
        }
        if (console_) console_->Close();
    }

    bool Ok() const { return console_ != nullptr; }
    ImageForm Form() const { return console_->Form(); }
    TimedConsole& Timed() { return *timed_; }
    CountingTerminal& Terminal() { return term_; }
    Clock::time_point Started() const { return started_; }

    // Types a key once the program waits for it, and waits until it waits
    // for the next one with all its output counted; returns the bytes written.
    std::size_t Press(std::string_view key) {
        const int n = timed_->Waits();
        term_.WaitQuiet();
        const std::size_t before = term_.Bytes();
        term_.Type(key);
        timed_->AwaitWait(n + 1);
        term_.WaitQuiet();
        return term_.Bytes() - before;
    }

private:
    CountingTerminal term_;
    std::string termType_ = TermType();
    Clock::time_point started_;
    std::unique_ptr<TerminalConsole> console_;
    std::unique_ptr<TimedConsole> timed_;
    std::thread program_;
    std::atomic<bool> ended_{false};
};

// The cursor keys as the terminal type sends them (xterm's keypad mode
// "\x1bOC", the linux console's and ansi's "\x1b[C"). Looked up before the
// program runs: the lookup goes through curses' current terminal.
const std::string& RightKey() {
    static const std::string key = bench::TerminfoKey(TermType(), "kcuf1", "\x1bOC");
    return key;
}
const std::string& LeftKey() {
    static const std::string key = bench::TerminfoKey(TermType(), "kcub1", "\x1bOD");
    return key;
}
constexpr const char* kEnter = "\r";

// Terminal sizes: an 80x25-cell minimum, a 100x30 window, a large
// full-screen window with common and with high-DPI cells, and a very large
// one, with cell sizes in pixels.
struct TerminalSize {
    int columns, rows, cellWidth, cellHeight;
};
constexpr TerminalSize kSizes[] = {
    {80, 25, 8, 16}, {100, 30, 9, 18}, {200, 60, 10, 20}, {200, 60, 20, 40}, {400, 120, 10, 20}};

// A graph: the Graph menu's first item, Drivers, then back to the menu. The
// third argument 0 encodes the picture each time (the console keeps no
// pictures), 1 shows it again from the bytes kept the first time.
void BM_TerminalGraph(benchmark::State& state) {
    const auto form = static_cast<ImageForm>(state.range(0));
    const TerminalSize size = kSizes[state.range(1)];
    const bool keep = state.range(2) != 0;
    ProgramOnTerminal run(size.columns, size.rows, size.cellWidth, size.cellHeight, form, keep);
    if (!run.Ok() || run.Form() != form) {
        state.SkipWithError("the terminal console did not choose the image form");
        return;
    }
    run.Timed().AwaitWait(1);
    run.Press("g");
    std::size_t bytes = 0, backBytes = 0;
    for (auto _ : state) {
        bytes += run.Press(kEnter);
        state.SetIterationTime(run.Timed().KeyToPresent());
        backBytes += run.Press("x");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes) / n;
    state.counters["back_bytes"] = static_cast<double>(backBytes) / n;
    state.SetLabel(std::string(NameOfImageForm(form)) + " " + std::to_string(size.columns) + "x" +
                   std::to_string(size.rows) + " cells of " + std::to_string(size.cellWidth) + "x" +
                   std::to_string(size.cellHeight) + (keep ? " kept" : " encoded"));
}
BENCHMARK(BM_TerminalGraph)
    ->ArgsProduct({{static_cast<int>(ImageForm::Kitty), static_cast<int>(ImageForm::Sixel),
                    static_cast<int>(ImageForm::Symbols)},
                   {0, 1, 2, 3, 4},
                   {0, 1}})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// One move of the menu bar's highlight, right and left in turn.
void BM_TerminalMenuMove(benchmark::State& state) {
    const std::string& right = RightKey();
    const std::string& left = LeftKey();
    ProgramOnTerminal run(100, 30, 9, 18, ImageForm::Symbols);
    if (!run.Ok()) {
        state.SkipWithError("no terminal console");
        return;
    }
    run.Timed().AwaitWait(1);
    std::size_t bytes = 0;
    bool toRight = true;
    for (auto _ : state) {
        bytes += run.Press(toRight ? right : left);
        state.SetIterationTime(run.Timed().KeyToPresent());
        toRight = !toRight;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TerminalMenuMove)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

// From taking over the terminal (the image-form queries answered at once, as
// a local terminal answers) to the end of the first complete screen.
void BM_TerminalStartUp(benchmark::State& state) {
    for (auto _ : state) {
        ProgramOnTerminal run(100, 30, 9, 18, ImageForm::Symbols);
        if (!run.Ok()) {
            state.SkipWithError("no terminal console");
            return;
        }
        run.Timed().AwaitWait(1);
        state.SetIterationTime(std::chrono::duration<double>(run.Timed().Presented() - run.Started()).count());
    }
}
BENCHMARK(BM_TerminalStartUp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The program's own start-up and exit on the scripted console: the built-in
// design, the curve arrays, the title screen and menus, then Escape.
void BM_ProgramStartUpScripted(benchmark::State& state) {
    const auto vga = AdapterByName("vga");
    for (auto _ : state) {
        ScriptedConsole::Options options;
        options.recordScreens = false;
        ScriptedConsole console(ParseKeyScript("<Esc>").script, *vga, options);
        Machine machine(console);
        benchmark::DoNotOptimize(RunOrvane(machine).status);
    }
}
BENCHMARK(BM_ProgramStartUpScripted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
