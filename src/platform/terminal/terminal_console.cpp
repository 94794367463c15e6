#include "platform/terminal/terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/program_stop.h"
#include "platform/terminal/image_form_detection.h"
#include "platform/terminal/key_table.h"

namespace orvane {

namespace {

// Escape must answer at once; 25 ms still joins the bytes of a cursor key.
constexpr int kEscapeDelayMs = 25;
// The key wait wakes this often to notice signals.
constexpr int kKeyPollMs = 150;
constexpr int kQueryTimeoutMs = 100;
// Grey on black, for the enlarge request.
constexpr int kRequestPair = 7;

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// A terminfo string capability, or empty when the terminal lacks it.
std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

std::string ColourCapability(const char* name, int colour) {
    const std::string cap = Capability(name);
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), colour);
    return s != nullptr ? std::string(s) : std::string();
}

attr_t AttributesOf(const CellLook& look) {
    attr_t a = A_NORMAL;
    if (look.bold) a |= A_BOLD;
    if (look.blink) a |= A_BLINK;
    if (look.reverse) a |= A_REVERSE;
    return a;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const Options& options, std::string& error) {
    std::setlocale(LC_ALL, "");
    std::unique_ptr<TerminalConsole> console(new TerminalConsole(options));
    if (!console->Start(error)) return nullptr;
    return console;
}

TerminalConsole::TerminalConsole(const Options& options) : options_(options) {}

TerminalConsole::~TerminalConsole() { Close(); }

// The signal handlers are in place before anything changes the terminal: the
// image-form queries turn off echo while they wait for the answers, and an
// interrupt then must not end the process with the terminal left that way.
bool TerminalConsole::Start(std::string& error) {
    if (options_.queryTerminal) {
        TerminalReplies replies;
        form_ = DetectImageForm(fileno(options_.in), fileno(options_.out), kQueryTimeoutMs, replies);
        sixelLimit_ = replies.sixelLimit.value_or(SixelLimit{});
        // Without a device-attributes answer the terminal may still be
        // replying; the key wait then removes late answers from the keys.
        const char* tmux = std::getenv("TMUX");
        repliesSettled_ = replies.attributes || (tmux != nullptr && *tmux != '\0');
    }
    screen_ = newterm(options_.termType, options_.out, options_.in);
    if (screen_ == nullptr) {
        error = "orvane: cannot start the terminal screen";
        return false;
    }
    set_term(screen_);
    unicode_ = LocaleIsUtf8();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    wtimeout(stdscr, kKeyPollMs);

    if (has_colors()) {
        start_color();
        depth_ = DepthOfTerminal(COLORS, COLOR_PAIRS);
    }
    colours_ = TerminalColoursOf(depth_, VgaPalette());
    if (depth_ != ColourDepth::Mono) {
        // Black on black is the colour of every cell outside the 80x25
        // screen; the user's default colours are never shown. With a spare
        // pair, curses pair 0 stays at the terminal's defaults, so the reset
        // curses writes after every update is only the attribute reset, and
        // the window's background is the black pair instead.
        pairs_ = CursesPairsFor(depth_, COLOR_PAIRS);
        if (pairs_.spare) {
            use_default_colors();
        } else {
            assume_default_colors(colours_[0], colours_[0]);
        }
        for (int pair = pairs_.spare ? 0 : 1; pair < PairCount(depth_); ++pair) {
            const PairColours pc = ColoursOfPair(pair, depth_);
            init_extended_pair(pairs_.Of(pair, depth_), colours_[pc.text], colours_[pc.back]);
        }
        if (pairs_.spare) {
            cchar_t blank;
            const wchar_t space[2] = {L' ', 0};
            setcchar(&blank, space, A_NORMAL, static_cast<short>(pairs_.Of(0, depth_)), nullptr);
            wbkgrndset(stdscr, &blank);
        }
    }
    return true;
}

void TerminalConsole::Close() {
    if (screen_ == nullptr) return;
    set_term(screen_);
    RemovePicture();
    endwin();
    if (options_.printFinalScreen && text_) {
        const std::string finalScreen = FinalScreenText();
        std::fwrite(finalScreen.data(), 1, finalScreen.size(), options_.out);
        std::fflush(options_.out);
    }
    delscreen(screen_);
    screen_ = nullptr;
}

AdapterIdentity TerminalConsole::IdentifyAdapter() {
    AdapterIdentity a;
    a.kind = AdapterKind::VGA;
    a.monochrome = depth_ == ColourDepth::Mono;
    a.videoMemoryKb = 256;
    return a;
}

bool TerminalConsole::AcceptVideoMode(int) { return true; }

bool TerminalConsole::TooSmall() const {
    return COLS < kScreenColumns || LINES < kScreenRows;
}

void TerminalConsole::ShowEnlargeRequest() {
    werase(stdscr);
    const std::string request = kEnlargeRequest;
    const int width = std::max(COLS, 1);
    const std::string shown = request.substr(0, static_cast<std::size_t>(width));
    wattr_set(stdscr, A_NORMAL, depth_ == ColourDepth::Mono ? 0 : static_cast<short>(pairs_.Of(kRequestPair, depth_)),
              nullptr);
    mvwaddstr(stdscr, LINES / 2, (width - static_cast<int>(shown.size())) / 2, shown.c_str());
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalConsole::DrawText() {
    if (TooSmall()) {
        ShowEnlargeRequest();
        return;
    }
    if (!text_) return;
    const int left = (COLS - kScreenColumns) / 2;
    const int top = (LINES - kScreenRows) / 2;
    werase(stdscr);
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = (*text_)[row * kScreenColumns + column];
            const CellLook look = LookOfAttribute(cell.attr, blink_, depth_);
            wchar_t shown[2] = {0, 0};
            shown[0] = unicode_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
                                : static_cast<wchar_t>(Cp437ToAscii(cell.ch));
            if (shown[0] == 0) shown[0] = L' ';
            cchar_t cc;
            setcchar(&cc, shown, AttributesOf(look), static_cast<short>(pairs_.Of(look.pair, depth_)), nullptr);
            mvwadd_wch(stdscr, top + row, left + column, &cc);
        }
    }
    // A hidden cursor is left wherever the update ends: moving it back to
    // the window's cursor would cost every small update a few bytes more.
    leaveok(stdscr, cursor_.visible ? FALSE : TRUE);
    if (cursor_.visible) {
        curs_set(1);
        wmove(stdscr, top + cursor_.row, left + cursor_.column);
    } else {
        curs_set(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalConsole::PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) {
    set_term(screen_);
    text_ = cells;
    cursor_ = cursor;
    blink_ = blink;
    if (showingGraphics_ || imageOnScreen_) {
        // Leaving graphics: remove the picture and repaint every cell, since
        // curses does not know what the picture covered.
        RemovePicture();
        showingGraphics_ = false;
        clearok(curscr, TRUE);
    }
    DrawText();
}

void TerminalConsole::DrawGraphics() {
    if (TooSmall()) {
        RemovePicture();
        ShowEnlargeRequest();
        return;
    }
    // A black screen under the picture; curses forgets what was there.
    RemovePicture();
    werase(stdscr);
    curs_set(0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();

    winsize size{};
    int pixelWidth = 0, pixelHeight = 0;
    if (ioctl(fileno(options_.out), TIOCGWINSZ, &size) == 0) {
        pixelWidth = size.ws_xpixel;
        pixelHeight = size.ws_ypixel;
    }
    const ImageGeometry geometry = FitImage(COLS, LINES, pixelWidth, pixelHeight, form_, sixelLimit_);
    const SymbolTarget target{depth_ == ColourDepth::Full256   ? 256
                              : depth_ == ColourDepth::Sixteen ? 16
                              : depth_ == ColourDepth::Eight   ? 8
                                                               : 2,
                              unicode_};
    WriteRaw(EncodeImage(graphics_, graphicsMode_, form_, geometry, target));
    imageOnScreen_ = true;
}

void TerminalConsole::PresentGraphics(const Framebuffer& pixels, int mode) {
    set_term(screen_);
    graphics_ = pixels;
    graphicsMode_ = mode;
    showingGraphics_ = true;
    DrawGraphics();
}

void TerminalConsole::Repaint() {
    if (showingGraphics_) {
        DrawGraphics();
    } else {
        clearok(curscr, TRUE);
        DrawText();
    }
}

void TerminalConsole::Suspend() {
    RemovePicture();
    endwin();
    signals_.SuspendSelf();
    // Back in the foreground: curses takes the terminal again on the repaint.
    Repaint();
}

// Reads the rest of an answer to the start-up queries that arrived after
// their timeout and so entered the key stream behind an Escape; false (with
// the bytes put back) when what follows the Escape is something else.
bool TerminalConsole::SwallowTerminalReply() {
    wtimeout(stdscr, 0);
    std::string read;
    auto next = [&]() -> int {
        wint_t c = 0;
        if (wget_wch(stdscr, &c) != OK) return -1;
        read += static_cast<char>(c);
        return static_cast<int>(c);
    };
    bool swallowed = false;
    const int first = next();
    if (first == '[' && next() == '?') {
        for (int c = next(); c != -1 && read.size() < 64; c = next()) {
            if (c == 'c') {
                swallowed = true;
                repliesSettled_ = true;
                break;
            }
            if (c == 'S') {  // the sixel limit; the DA1 answer still follows
                swallowed = true;
                break;
            }
        }
    } else if (first == '_' && next() == 'G') {
        for (int c = next(); c != -1 && read.size() < 256; c = next()) {
            if (c == '\\' && read.size() >= 2 && read[read.size() - 2] == '\x1b') {
                swallowed = true;
                break;
            }
        }
    }
    wtimeout(stdscr, kKeyPollMs);
    if (swallowed) return true;
    for (auto it = read.rbegin(); it != read.rend(); ++it) {
        unget_wch(static_cast<wchar_t>(static_cast<unsigned char>(*it)));
    }
    return false;
}

KeyPress TerminalConsole::ReadKey(std::string_view) {
    set_term(screen_);
    for (;;) {
        const int signal = TerminalSignals::TakePending();
        if (EndsRun(signal)) throw ProgramStop(128 + signal, "");
        if (signal == SIGTSTP) Suspend();
        if (signal == SIGCONT) Repaint();

        wint_t code = 0;
        const int status = wget_wch(stdscr, &code);
        if (status == ERR) continue;
        const bool isKeyCode = status == KEY_CODE_YES;
        if (isKeyCode && code == KEY_RESIZE) {
            Repaint();
            continue;
        }
        if (!isKeyCode && code == kCharEscape && !repliesSettled_ && SwallowTerminalReply()) continue;
        const auto key = PcKeyOfCurses(isKeyCode, static_cast<int>(code));
        // While the screen cannot be shown, keys would act unseen.
        if (!key || TooSmall()) continue;
        return *key;
    }
}

void TerminalConsole::FlushTypeAhead() {
    set_term(screen_);
    flushinp();
}

// A kitty picture stays on screen until deleted; the other forms are
// painted over by the cells.
void TerminalConsole::RemovePicture() {
    if (imageOnScreen_ && form_ == ImageForm::Kitty) WriteRaw(DeleteKittyImages());
    imageOnScreen_ = false;
}

void TerminalConsole::WriteRaw(const std::string& bytes) {
    std::fflush(options_.out);
    const int fd = fileno(options_.out);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The last text screen as terminal output for the normal screen: 25 lines of
// 80 cells in their colours, each line ending in the default colours.
std::string TerminalConsole::FinalScreenText() const {
    const std::string reset = Capability("sgr0");
    const std::string bold = Capability("bold");
    const std::string blinkOn = Capability("blink");
    const std::string reverse = Capability("rev");
    std::string out;
    for (int row = 0; row < kScreenRows; ++row) {
        std::optional<CellLook> current;
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell = (*text_)[row * kScreenColumns + column];
            const CellLook look = LookOfAttribute(cell.attr, blink_, depth_);
            if (!current || !(*current == look)) {
                out += reset;
                if (look.bold) out += bold;
                if (look.blink) out += blinkOn;
                if (look.reverse) out += reverse;
                if (depth_ != ColourDepth::Mono) {
                    const PairColours pc = ColoursOfPair(look.pair, depth_);
                    out += ColourCapability("setaf", colours_[pc.text]);
                    out += ColourCapability("setab", colours_[pc.back]);
                }
                current = look;
            }
            if (unicode_) {
                const char32_t c = Cp437ToUnicode(cell.ch);
                AppendUtf8(out, c == 0 ? U' ' : c);
            } else {
                const char c = Cp437ToAscii(cell.ch);
                out += c == 0 ? ' ' : c;
            }
        }
        out += reset;
        out += "\r\n";
    }
    return out;
}

}  // namespace orvane
