// The terminal console's output, run through a terminal emulator (libvterm)
// on a pseudo-terminal, must show exactly the cells it was given.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <termios.h>

#include <vterm.h>

#include <gtest/gtest.h>

#include "core/main_program.h"
#include "platform/adapter.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/program_stop.h"
#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/image_form_detection.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal_policy/graphics_form.h"
#include "platform/text_screen.h"
#include "sixel_decoder.h"
#include "tests_terminal_fixture.h"

namespace orvane {
namespace {

// A pseudo-terminal whose far end is an emulated xterm screen.
class EmulatedTerminal {
public:
    EmulatedTerminal(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0)
        : columns_(columns), rows_(rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
        size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        vt_ = vterm_new(rows, columns);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks c{};
            c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
                if (prop == VTERM_PROP_CURSORVISIBLE) {
                    static_cast<EmulatedTerminal*>(user)->cursorVisible_ = value->boolean != 0;
                }
                return 1;
            };
            return c;
        }();
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
        // The console may write more than the pseudo-terminal holds: drain it
        // all the time.
        drain_ = std::thread([this] { Drain(); });
    }
    ~EmulatedTerminal() {
        stop_ = true;
        drain_.join();
        vterm_free(vt_);
        std::fclose(in_);
        std::fclose(out_);
        close(slave_);
        close(master_);
    }

    std::FILE* In() const { return in_; }
    std::FILE* Out() const { return out_; }

    // Feeds everything the console wrote into the emulator. Returns the byte
    // count.
    std::size_t Pump() { return PumpBytes().size(); }

    // The same, returning the bytes. The console writes before its calls
    // return, so what it wrote is ahead of a mark the test writes after them
    // on the console's side of the terminal: the bytes up to the mark are the
    // frame, however long the console took or the drain waits to run.
    std::string PumpBytes() {
        std::fflush(out_);
        if (write(slave_, kFrameEnd.data(), kFrameEnd.size()) != static_cast<ssize_t>(kFrameEnd.size())) {
            std::abort();
        }
        std::string bytes;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            const bool marked = arrived_.wait_for(lock, std::chrono::seconds(5), [&] {
                return pending_.find(kFrameEnd) != std::string::npos;
            });
            EXPECT_TRUE(marked) << "the frame's end never came through the terminal";
            const std::size_t end = marked ? pending_.find(kFrameEnd) : pending_.size();
            bytes = pending_.substr(0, end);
            pending_.erase(0, marked ? end + kFrameEnd.size() : end);
        }
        vterm_input_write(vt_, bytes.data(), bytes.size());
        return bytes;
    }

    // Pumps until `done` holds, for at most a few seconds: for what the
    // console writes on a thread of its own (a repaint after a resize).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Waits (a few seconds at most) until the console has read everything
    // typed to it.
    bool TypedIsRead() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            int unread = 0;
            if (ioctl(slave_, FIONREAD, &unread) == 0 && unread == 0) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Whether the console has written these bytes since the last Pump.
    bool Received(std::string_view bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.find(bytes) != std::string::npos;
    }

    int Slave() const { return slave_; }

    void Type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    }

    void Resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &size);
        vterm_set_size(vt_, rows, columns);
        columns_ = columns;
        rows_ = rows;
        raise(SIGWINCH);
    }

    VTermScreenCell CellAt(int column, int row) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        return cell;
    }
    char32_t CharAt(int column, int row) const {
        const char32_t c = CellAt(column, row).chars[0];
        return c == 0 ? U' ' : c;
    }
    std::u32string RowText(int row) const {
        std::u32string s;
        for (int column = 0; column < columns_; ++column) s += CharAt(column, row);
        return s;
    }
    VTermPos Cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    bool CursorVisible() const { return cursorVisible_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

private:
    // A string no console writes (an operating system command of no
    // terminal), never given to the emulator.
    static constexpr std::string_view kFrameEnd = "\x1b]orvane-test-frame-end\x07";

    void Drain() {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buffer[8192];
            std::lock_guard<std::mutex> lock(mutex_);
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            pending_.append(buffer, static_cast<std::size_t>(n));
            arrived_.notify_all();
        }
    }

    std::thread drain_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string pending_;
    int master_ = -1, slave_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    int columns_, rows_;
};

int IndexOf(const VTermColor& c) { return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -1; }

TextCells PatternScreen() {
    TextCells cells;
    for (int i = 0; i < kScreenCells; ++i) {
        cells[i].ch = static_cast<std::uint8_t>(i * 7 + i / 80);
        cells[i].attr = static_cast<std::uint8_t>(i * 13 + i / 80);
    }
    return cells;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LC_ALL", "C.UTF-8", 1);
        alarm(60);  // a hung console must not hang the test run
    }
    void TearDown() override { alarm(0); }

    std::unique_ptr<TerminalConsole> OpenConsole(EmulatedTerminal& term, bool query = false,
                                                 const char* termType = "xterm-256color") {
        TerminalConsole::Options o;
        o.in = term.In();
        o.out = term.Out();
        o.termType = termType;
        o.queryTerminal = query;
        std::string error;
        auto console = TerminalConsole::Open(o, error);
        EXPECT_TRUE(console) << error;
        return console;
    }

    // Compares the emulated screen with the cells, drawn centred on black.
    void ExpectShows(const EmulatedTerminal& term, const TerminalConsole& console,
                     const TextCells& cells, bool blink) {
        const auto colours = TerminalColoursOf(console.Depth(), VgaPalette());
        const int left = (term.Columns() - kScreenColumns) / 2;
        const int top = (term.Rows() - kScreenRows) / 2;
        int mismatches = 0;
        for (int row = 0; row < term.Rows(); ++row) {
            for (int column = 0; column < term.Columns(); ++column) {
                const VTermScreenCell got = term.CellAt(column, row);
                const int x = column - left, y = row - top;
                if (x < 0 || y < 0 || x >= kScreenColumns || y >= kScreenRows) {
                    if (term.CharAt(column, row) != U' ') ++mismatches;
                    if (console.Depth() != ColourDepth::Mono && IndexOf(got.bg) != colours[0]) ++mismatches;
                    continue;
                }
                const Cell& cell = cells[y * kScreenColumns + x];
                const CellLook look = LookOfAttribute(cell.attr, blink, console.Depth());
                const PairColours pc = ColoursOfPair(look.pair, console.Depth());
                const char32_t want = Cp437ToUnicode(cell.ch);
                const bool mono = console.Depth() == ColourDepth::Mono;
                const bool ok = term.CharAt(column, row) == (want == 0 ? U' ' : want) &&
                                (mono || IndexOf(got.bg) == colours[pc.back]) &&
                                (mono || want == U' ' || IndexOf(got.fg) == colours[pc.text]) &&
                                (got.attrs.blink != 0) == look.blink &&
                                (got.attrs.reverse != 0) == look.reverse;
                if (!ok && ++mismatches <= 5) {
                    ADD_FAILURE() << "cell " << x << "," << y << ": char " << std::hex << int(cell.ch)
                                  << " attr " << int(cell.attr) << " shows U+"
                                  << static_cast<std::uint32_t>(term.CharAt(column, row))
                                  << " fg " << std::dec << IndexOf(got.fg) << " bg " << IndexOf(got.bg);
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
};

struct TerminalType {
    const char* term;
    ColourDepth depth;
};

class RendererOnTerminal : public Renderer, public ::testing::WithParamInterface<TerminalType> {};

INSTANTIATE_TEST_SUITE_P(Types, RendererOnTerminal,
                         ::testing::Values(TerminalType{"xterm-256color", ColourDepth::Full256},
                                           // 256 colours without back-colour erase
                                           TerminalType{"tmux-256color", ColourDepth::Full256},
                                           TerminalType{"xterm", ColourDepth::Eight},
                                           TerminalType{"vt100", ColourDepth::Mono}),
                         [](const auto& info) {
                             std::string name = info.param.term;
                             for (auto& c : name) if (c == '-') c = '_';
                             return name;
                         });

TEST_P(RendererOnTerminal, FullRedrawThenIncrementalUpdatesShowTheCells) {
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term, false, GetParam().term);
    ASSERT_TRUE(console);
    ASSERT_EQ(console->Depth(), GetParam().depth);
    ASSERT_TRUE(console->Unicode());
    // Fewer than 8 colours: the program is told of a monochrome display.
    EXPECT_EQ(console->IdentifyAdapter().monochrome, GetParam().depth == ColourDepth::Mono);

    TextCells cells = PatternScreen();
    console->PresentText(cells, ScreenCursor{5, 7, true}, false);
    term.Pump();
    ExpectShows(term, *console, cells, false);
    EXPECT_EQ(term.Cursor().col, 10 + 5);
    EXPECT_EQ(term.Cursor().row, 2 + 7);
    EXPECT_TRUE(term.CursorVisible());

    // A run of small changes, as menus and forms make them; each is sent as
    // only what changed.
    std::size_t largest = 0;
    for (int step = 0; step < 40; ++step) {
        const int at = (step * 977) % kScreenCells;
        for (int k = 0; k < 3; ++k) {
            cells[(at + k) % kScreenCells].ch = static_cast<std::uint8_t>('A' + (step + k) % 26);
            cells[(at + k) % kScreenCells].attr = static_cast<std::uint8_t>(step * 37 + k);
        }
        console->PresentText(cells, ScreenCursor{step % 80, step % 25, step % 2 == 0}, false);
        largest = std::max(largest, term.Pump());
    }
    ExpectShows(term, *console, cells, false);
    if (GetParam().depth != ColourDepth::Mono) {
        EXPECT_FALSE(term.CursorVisible());  // vt100 cannot hide it
    }
    EXPECT_LE(largest, 200u) << "a three-cell change is sent with few bytes";

    // Blinking on: bit 7 blinks over the low background.
    console->PresentText(cells, ScreenCursor{}, true);
    term.Pump();
    ExpectShows(term, *console, cells, true);

    // Back from a graph, every cell is painted again, the surroundings black.
    console->PresentGraphics(SampleGraph(640, 480), kModeVga);
    term.Pump();
    console->PresentText(cells, ScreenCursor{}, true);
    term.Pump();
    ExpectShows(term, *console, cells, true);
}

// A sixel graph leaves none of the text screen it replaces (the emulator
// shows no sixels, so every cell must be empty on black): after a text
// screen, after another graph, and after a text screen redrawn for a larger
// terminal.
TEST_P(RendererOnTerminal, SixelGraphLeavesNoCellOfTheTextScreen) {
    EmulatedTerminal term(100, 30);
    TerminalConsole::Options o;
    o.in = term.In();
    o.out = term.Out();
    o.termType = GetParam().term;
    o.queryTerminal = false;
    o.graphics = GraphicsForm::Sixel;
    std::string error;
    auto console = TerminalConsole::Open(o, error);
    ASSERT_TRUE(console) << error;
    const auto colours = TerminalColoursOf(console->Depth(), VgaPalette());
    auto blankCells = [&] {
        int shown = 0;
        for (int row = 0; row < term.Rows(); ++row) {
            for (int column = 0; column < term.Columns(); ++column) {
                const bool black = console->Depth() == ColourDepth::Mono ||
                                   IndexOf(term.CellAt(column, row).bg) == colours[0];
                if (term.CharAt(column, row) != U' ' || !black) ++shown;
            }
        }
        return shown;
    };
    const TextCells cells = PatternScreen();
    const Framebuffer graph = SampleGraph(640, 480);

    console->PresentText(cells, ScreenCursor{3, 4, true}, false);
    term.Pump();
    console->PresentGraphics(graph, kModeVga);
    term.Pump();
    EXPECT_EQ(blankCells(), 0) << "after the text screen";
    console->PresentGraphics(graph, kModeVga);
    term.Pump();
    EXPECT_EQ(blankCells(), 0) << "after a graph";

    console->PresentText(cells, ScreenCursor{}, false);
    term.Pump();
    KeyPress key;
    std::thread reader([&] { key = console->ReadKey("test"); });
    term.Resize(130, 40);
    EXPECT_TRUE(term.PumpUntil([&] { return term.CharAt(26, 7) == Cp437ToUnicode(cells[1].ch); }));
    term.Type("x");
    reader.join();
    console->PresentGraphics(graph, kModeVga);
    term.Pump();
    EXPECT_EQ(blankCells(), 0) << "after the text screen of the larger terminal";
}

// A graph in text on each kind of terminal: its labels are terminal text in
// the colour and attributes the text screens give their colour on black, and
// its lines are braille dots in theirs.
TEST_P(RendererOnTerminal, GraphInTextWritesLabelsAndDotsInTheTextScreensColours) {
    EmulatedTerminal term(80, 25);
    auto console = OpenConsole(term, false, GetParam().term);
    ASSERT_TRUE(console);
    ASSERT_EQ(console->Form(), ImageForm::Symbols);
    Graphics g;
    g.Reset(640, 480, 16);
    g.Line(0, 240, 639, 240, 12);
    g.SetTextColour(11);
    g.SetTextCursor(2, 10);
    g.WriteText("Woof");
    g.SetTextColour(7);
    g.SetTextCursor(30, 34);
    g.WriteText("FREQUENCY (Hz)");
    console->PresentGraphics(g.Pixels(), kModeVga);
    term.Pump();
    EXPECT_EQ(term.RowText(1).substr(9, 4), U"Woof");
    EXPECT_EQ(term.RowText(24).substr(33, 14), U"FREQUENCY (Hz)");
    EXPECT_EQ(term.CharAt(40, 12), U'\u2824');
    const auto colours = TerminalColoursOf(console->Depth(), VgaPalette());
    const bool mono = console->Depth() == ColourDepth::Mono;
    struct Probe {
        int column, row, colour;
    } probes[] = {{9, 1, 11}, {33, 24, 7}, {40, 12, 12}};
    for (const Probe& p : probes) {
        const CellLook look = LookOfAttribute(MakeAttr(p.colour, 0), false, console->Depth());
        const VTermScreenCell cell = term.CellAt(p.column, p.row);
        if (!mono) {
            EXPECT_EQ(IndexOf(cell.fg), colours[ColoursOfPair(look.pair, console->Depth()).text]) << p.colour;
        }
        EXPECT_EQ(cell.attrs.bold != 0, look.bold) << p.colour;
    }
    console->Close();
}

TEST_F(Renderer, FinalScreenStaysOnTheNormalScreenAfterClose) {
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term);
    ASSERT_TRUE(console);
    TextCells cells;
    for (auto& c : cells) c = Cell{' ', 0x1F};
    const std::string status = "ESC to Exit";
    for (std::size_t i = 0; i < status.size(); ++i) cells[24 * 80 + 3 + i].ch = static_cast<std::uint8_t>(status[i]);
    cells[0] = Cell{0xC9, 0x1E};  // a double frame corner
    console->PresentText(cells, ScreenCursor{}, true);
    term.Pump();
    console->Close();
    term.Pump();
    // Back on the normal screen, the 25 rows from the top, then the cursor
    // on the line after them.
    EXPECT_EQ(term.CharAt(0, 0), U'\u2554');
    EXPECT_EQ(IndexOf(term.CellAt(0, 0).bg), 19);
    EXPECT_EQ(term.RowText(24).substr(3, status.size()), U"ESC to Exit");
    EXPECT_EQ(term.Cursor().row, 25);
    EXPECT_EQ(term.Cursor().col, 0);
    EXPECT_TRUE(term.CursorVisible());
}

TEST_F(Renderer, WithoutUtf8TheScreenIsShownInAscii) {
    setenv("LC_ALL", "C", 1);
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term);
    ASSERT_TRUE(console);
    EXPECT_FALSE(console->Unicode());
    TextCells cells;
    const std::uint8_t frame[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xF8, 'A', 0x01};
    for (std::size_t i = 0; i < sizeof frame; ++i) cells[i] = Cell{frame[i], 0x1F};
    console->PresentText(cells, ScreenCursor{}, false);
    term.Pump();
    EXPECT_EQ(term.RowText(2).substr(10, sizeof frame), std::u32string(U"+-+|oA?"));
    console->Close();
    setenv("LC_ALL", "C.UTF-8", 1);
}

TEST_F(Renderer, TerminalKeysArriveAsPcKeys) {
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term);
    ASSERT_TRUE(console);
    term.Pump();
    struct Case {
        const char* typed;
        KeyPress expected;
    } cases[] = {
        {"\x1bOA", {0, kScanUp}},   {"\x1bOB", {0, kScanDown}}, {"\x1bOH", {0, kScanHome}},
        {"\x1bOF", {0, kScanEnd}},  {"\x1b[5~", {0, kScanPgUp}}, {"\x1b[3~", {0, kScanDelete}},
        {"\x1bOP", {0, kScanF1}},   {"\r", {0x0D, 0x1C}},        {"\x1b", {0x1B, 0x01}},
        {"w", {'w', 0x11}},
    };
    for (const auto& c : cases) {
        term.Type(c.typed);
        EXPECT_EQ(console->ReadKey("test"), c.expected) << c.typed + 1;
    }
}

TEST_F(Renderer, LateAnswersToTheStartUpQueriesAreNotKeys) {
    unsetenv("TMUX");
    EmulatedTerminal term(100, 30);
    // Nobody answers the queries in time, so answers may still come.
    auto console = OpenConsole(term, true);
    ASSERT_TRUE(console);
    term.Pump();
    term.Type("\x1b_Gi=31;OK\x1b\\k");
    EXPECT_EQ(console->ReadKey("test"), KeyForChar('k'));
    // However long, and however it is split on its way, an answer is read
    // whole: none of it (an Escape among it would end the program on the
    // bar) is a key. The device attributes come last.
    term.Type("\x1b_Gi=31;" + std::string(5000, 'E') + "\x1b\\p");
    EXPECT_EQ(console->ReadKey("test"), KeyForChar('p'));
    std::string attributes = "\x1b[?2;0;1000;1000S\x1b[?62";
    for (int i = 0; i < 200; ++i) attributes += ";4";
    term.Type(attributes.substr(0, 150));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    term.Type(attributes.substr(150) + "cm");
    EXPECT_EQ(console->ReadKey("test"), KeyForChar('m'));
    // An Escape that is not an answer is still Escape; bytes after it that
    // are not one are given back: Escape and '[' in one read are Alt+[.
    term.Type("\x1b");
    EXPECT_EQ(console->ReadKey("test"), KeyForChar(0x1B));
    term.Type("\x1b[q");
    EXPECT_EQ(console->ReadKey("test"), ExtendedKey(0x1A));
    EXPECT_EQ(console->ReadKey("test"), KeyForChar('q'));
}

// A sixel terminal of 200x60 cells of 10x20 pixels, answering the start-up
// queries as scripted: the picture stays within the largest sixel picture

// A form the user chose: text asks the terminal nothing (so a silent
// terminal costs no wait); a chosen picture form is used even where the
// terminal does not announce it.
TEST_F(Renderer, TheChosenGraphicsFormIsUsed) {
    unsetenv("TMUX");
    {
        EmulatedTerminal term(100, 30);
        TerminalConsole::Options o;
        o.in = term.In();
        o.out = term.Out();
        o.termType = "xterm-256color";
        o.graphics = GraphicsForm::Text;
        std::string error;
        auto console = TerminalConsole::Open(o, error);
        ASSERT_TRUE(console) << error;
        EXPECT_EQ(console->Form(), ImageForm::Symbols);
        EXPECT_FALSE(term.Received(ImageFormQueries()));
        console->Close();
    }
    {
        EmulatedTerminal term(100, 30);
        std::thread answerer([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!term.Received(ImageFormQueries()) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            term.Type("\x1b[?62;22c");  // no sixels announced
        });
        TerminalConsole::Options o;
        o.in = term.In();
        o.out = term.Out();
        o.termType = "xterm-256color";
        o.graphics = GraphicsForm::Sixel;
        std::string error;
        auto console = TerminalConsole::Open(o, error);
        answerer.join();
        ASSERT_TRUE(console) << error;
        EXPECT_EQ(console->Form(), ImageForm::Sixel);
        console->Close();
    }
}

// the terminal reports, and within xterm's default where it reports none.
TEST_F(Renderer, SixelPictureStaysWithinTheLimitTheTerminalReports) {
    unsetenv("TMUX");
    struct Case {
        const char* name;
        std::string limitReply;
        int width, height;  // the picture's size
    } cases[] = {
        {"1000x1000", "\x1b[?2;0;1000;1000S", 1000, 750},
        {"4096x4096: the window", "\x1b[?2;0;4096;4096S", 1570, 1176},
        {"no answer: 1000x1000", "", 1000, 750},
    };
    for (const auto& c : cases) {
        EmulatedTerminal term(200, 60, 2000, 1200);
        std::thread answerer([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!term.Received(ImageFormQueries()) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            term.Type(c.limitReply + "\x1b[?63;1;2;4;6;9;15;22c");
        });
        auto console = OpenConsole(term, true);
        answerer.join();
        ASSERT_TRUE(console);
        ASSERT_EQ(console->Form(), ImageForm::Sixel) << c.name;
        term.Pump();
        console->PresentGraphics(SampleGraph(640, 480), kModeVga);
        const DecodedSixels picture = DecodeSixels(term.PumpBytes());
        ASSERT_TRUE(picture.ok) << c.name << ": " << picture.error;
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        console->Close();
    }
}

TEST_F(Renderer, InterruptWhileTheStartUpQueriesWaitStillRestoresTheTerminal) {
    unsetenv("TMUX");
    EmulatedTerminal term(100, 30);
    // Nobody answers, so the queries wait their whole timeout with echo off;
    // the interrupt arrives then, and ends the run before curses starts.
    int status = 0;
    std::thread opener([&] {
        try {
            OpenConsole(term, true);
        } catch (const ProgramStop& stop) {
            status = stop.Status();
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!term.Received(ImageFormQueries()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // To the waiting thread, as the program's only thread would get it.
    pthread_kill(opener.native_handle(), SIGINT);
    opener.join();
    EXPECT_EQ(status, 128 + SIGINT);
    termios modes{};
    ASSERT_EQ(tcgetattr(term.Slave(), &modes), 0);
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
}

TEST_F(Renderer, SmallTerminalAsksToEnlargeAndTheScreenComesBack) {
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term);
    ASSERT_TRUE(console);
    const TextCells cells = PatternScreen();
    console->PresentText(cells, ScreenCursor{}, false);
    term.Pump();

    KeyPress key;
    std::thread reader([&] { key = console->ReadKey("test"); });
    term.Resize(60, 20);
    const std::string request = TerminalConsole::kEnlargeRequest;
    const bool asked = term.PumpUntil([&] {
        const std::u32string row = term.RowText(10);
        return row.find(std::u32string(request.begin(), request.end()).substr(0, 40)) != std::u32string::npos;
    });
    EXPECT_TRUE(asked);
    // Not taken while the screen cannot be seen: read while it is small,
    // and the key after it (typed once the screen is back) is the one read.
    term.Type("q");
    EXPECT_TRUE(term.TypedIsRead());
    term.Pump();
    term.Resize(90, 27);
    const bool back = term.PumpUntil([&] {
        return term.CharAt(6, 1) == Cp437ToUnicode(cells[1].ch) &&
               term.CharAt(84, 25) == Cp437ToUnicode(cells[kScreenCells - 1].ch);
    });
    EXPECT_TRUE(back);
    term.Type("x");
    reader.join();
    EXPECT_EQ(key, KeyForChar('x'));
    ExpectShows(term, *console, cells, false);
}

// Passes everything to the terminal console, counting the program's key
// waits and keeping the text screen it presented last.
class WatchedConsole : public Console {
public:
    explicit WatchedConsole(Console& inner) : inner_(inner) {}
    AdapterIdentity IdentifyAdapter() override { return inner_.IdentifyAdapter(); }
    bool AcceptVideoMode(int mode) override { return inner_.AcceptVideoMode(mode); }
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override {
        inner_.PresentText(cells, cursor, blink);
        cells_ = cells;
        blink_ = blink;
    }
    void PresentGraphics(const Framebuffer& pixels, int mode) override { inner_.PresentGraphics(pixels, mode); }
    KeyPress ReadKey(std::string_view state) override {
        waits_.fetch_add(1);
        return inner_.ReadKey(state);
    }
    void FlushTypeAhead() override { inner_.FlushTypeAhead(); }

    int Waits() const { return waits_.load(); }
    const TextCells& Cells() const { return cells_; }
    bool Blink() const { return blink_; }

private:
    Console& inner_;
    std::atomic<int> waits_{0};
    TextCells cells_{};
    bool blink_ = true;
};

// The real program on a 256-colour terminal: moving the menu bar's highlight
// sends only the two bar items that change and a short attribute reset, and
// the screen, its black surroundings included, is still exactly the cells.
TEST_F(Renderer, MenuMoveSendsUnderAHundredBytes) {
    EmulatedTerminal term(100, 30);
    auto console = OpenConsole(term);
    ASSERT_TRUE(console);
    WatchedConsole watched(*console);
    std::atomic<bool> ended{false};
    std::thread program([&] {
        Machine machine(watched);
        RunOrvane(machine);
        ended = true;
    });
    // Types a key and returns every byte written until the program waits
    // for the next one.
    auto press = [&](const std::string& key) {
        const int waits = watched.Waits();
        term.Type(key);
        std::size_t bytes = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (watched.Waits() == waits && !ended && std::chrono::steady_clock::now() < deadline) {
            bytes += term.Pump();
        }
        return bytes + term.Pump();
    };
    ASSERT_TRUE(term.PumpUntil([&] { return watched.Waits() > 0; }));
    term.Pump();
    ExpectShows(term, *console, watched.Cells(), watched.Blink());

    for (const char* key : {"\x1bOC", "\x1bOD", "\x1bOC"}) {  // Right, Left, Right
        const TextCells before = watched.Cells();
        const std::size_t bytes = press(key);
        EXPECT_NE(watched.Cells(), before) << "the highlight moved";
        EXPECT_LT(bytes, 100u) << key + 1;
        ExpectShows(term, *console, watched.Cells(), watched.Blink());
    }
    // Escape closes the pull-down if one opened, then ends the run on the bar.
    while (!ended) press("\x1b");
    program.join();
}

}  // namespace
}  // namespace orvane
