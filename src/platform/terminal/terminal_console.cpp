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
#include "platform/terminal/late_replies.h"

namespace orvane {

namespace {

// Escape must answer at once; 25 ms still joins the bytes of a cursor key.
constexpr int kEscapeDelayMs = 25;
// The key wait wakes this often to notice signals.
constexpr int kKeyPollMs = 150;
constexpr int kQueryTimeoutMs = 100;
// How long a late answer's next byte may take before the answer is taken as ended.
constexpr int kReplyByteWaitMs = 50;
// Grey on black, for the enlarge request.
constexpr int kRequestPair = 7;

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string WithoutPadding(std::string_view cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
            const auto end = cap.find('>', i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += cap[i];
    }
    return out;
}

// A terminfo string capability, or empty when the terminal lacks it.
// Without the padding ("$<2>", a delay for slow terminals) that only tputs
// understands: written as they are, those bytes would show as text.
std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return WithoutPadding(s);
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
    rescue_ = TerminalRescue::Taken(fileno(options_.in), fileno(options_.out));
    signals_.SetRescue(rescue_);
    MakeBlocking(fileno(options_.in));
    MakeBlocking(fileno(options_.out));
    // Text needs nothing of the terminal; a picture form the user chose
    // still asks, for the sixel limit and so late answers are known.
    const bool text = options_.graphics == GraphicsForm::Text || options_.graphics == GraphicsForm::Ascii;
    if (options_.queryTerminal && !text) QueryTerminal();
    form_ = ChosenImageForm(options_.graphics, form_);
    EndIfRequested();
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
    PrepareRescue();
    symbols_ = SymbolTargetOfTerminal();
    return true;
}

void TerminalConsole::QueryTerminal() {
    TerminalReplies replies;
    form_ = DetectImageForm(fileno(options_.in), fileno(options_.out), kQueryTimeoutMs, replies);
    sixelLimit_ = replies.sixelLimit.value_or(SixelLimit{});
    // Without a device-attributes answer the terminal may still be
    // replying; the key wait then removes late answers from the keys.
    const char* tmux = std::getenv("TMUX");
    repliesSettled_ = replies.attributes || (tmux != nullptr && *tmux != '\0');
}

// The bytes that undo what curses set up, for the watchdog: end a picture cut
// short, remove a kitty picture, then the attributes, cursor, keypad and
// screen as endwin leaves them.
void TerminalConsole::PrepareRescue() {
    TerminalRescue rescue = rescue_;
    rescue.bytes = kEndPicture;
    if (form_ == ImageForm::Kitty) rescue.bytes += DeleteKittyImages();
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) rescue.bytes += Capability(name);
    signals_.SetRescue(std::move(rescue));
}

// A request to end that came while nothing looked for it (the start-up
// queries, a picture being encoded) ends the run here.
void TerminalConsole::EndIfRequested() const {
    if (const int signal = TerminalSignals::EndRequest(); signal != 0) throw ProgramStop(128 + signal, "");
}

// A graph in text is written in the colours and attributes the text screens
// give each PC colour on black, and in the finest dots the terminal shows:
// braille where the locale is UTF-8, but the Linux console's font has only
// the code page 437 blocks; ASCII where the locale is not UTF-8 or the user
// asked for it.
SymbolTarget TerminalConsole::SymbolTargetOfTerminal() const {
    SymbolTarget target;
    const std::string_view name = termname() != nullptr ? termname() : "";
    target.glyphs = !unicode_ || options_.graphics == GraphicsForm::Ascii ? DotGlyphs::Ascii
                    : name.starts_with("linux")                          ? DotGlyphs::HalfBlocks
                                                                         : DotGlyphs::Braille;
    target.reset = Capability("sgr0");
    const std::string bold = Capability("bold");
    for (int c = 0; c < 16; ++c) {
        const CellLook look = LookOfAttribute(MakeAttr(c, 0), false, depth_);
        std::string pen = target.reset;
        if (look.bold) pen += bold;
        if (depth_ != ColourDepth::Mono) {
            const PairColours pc = ColoursOfPair(look.pair, depth_);
            pen += ColourCapability("setaf", colours_[pc.text]);
            pen += ColourCapability("setab", colours_[pc.back]);
        }
        target.pens[static_cast<std::size_t>(c)] = pen;
    }
    return target;
}

void TerminalConsole::Close() {
    if (givenBack_) return;
    if (screen_ != nullptr) {
        set_term(screen_);
        // Whatever follows a cut picture would be read as more of it.
        if (pictureCut_) WriteRaw(kEndPicture, false);
        RemovePicture();
        endwin();
        if (options_.printFinalScreen && text_) WriteRaw(FinalScreenText(), false);
        delscreen(screen_);
        screen_ = nullptr;
    }
    rescue_.RestoreFlags();
    givenBack_ = true;
    signals_.GivenBack();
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
    const int column = (width - static_cast<int>(shown.size())) / 2;
    mvwaddstr(stdscr, LINES / 2, column, shown.c_str());
    written_ = CellBox{LINES / 2, column, 1, static_cast<int>(shown.size())};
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
    written_ = CellBox{top, left, kScreenRows, kScreenColumns};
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
    EraseWindow();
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
    // A graph shown before at this size writes the bytes kept from then.
    std::string fresh;
    if (!options_.keepPictures) fresh = EncodeImage(graphics_, graphicsMode_, form_, geometry, symbols_);
    const std::string& picture =
        options_.keepPictures ? pictures_.Encode(graphics_, graphicsMode_, form_, geometry, symbols_)
                              : fresh;
    EndIfRequested();
    imageOnScreen_ = true;
    if (WriteRaw(picture, true) == WriteEnd::kStopped) {
        pictureCut_ = true;
        EndIfRequested();
    }
}

// The window all black background, as werase leaves it (the cursor at the
// top left), clearing only the rows of the cells written since the last
// erase: the same screen for curses, without touching the tens of thousands
// of cells a large terminal has.
void TerminalConsole::EraseWindow() {
    bool erased = written_.has_value();
    if (erased) {
        const int bottom = std::min(written_->top + written_->rows, LINES);
        for (int row = std::max(written_->top, 0); row < bottom && erased; ++row) {
            erased = wmove(stdscr, row, std::max(written_->left, 0)) != ERR && wclrtoeol(stdscr) != ERR;
        }
        erased = erased && wmove(stdscr, 0, 0) != ERR;
    }
    if (!erased) werase(stdscr);
    written_ = CellBox{};
}

void TerminalConsole::PresentGraphics(const Framebuffer& pixels, int mode) {
    set_term(screen_);
    graphics_ = pixels;
    graphicsMode_ = mode;
    showingGraphics_ = true;
    DrawGraphics();
}

void TerminalConsole::Repaint() {
    written_.reset();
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
// their timeout and so entered the key stream behind an Escape. Once its
// introducer has come (CSI ?, or APC G for a kitty answer) the answer is read
// to its end however long it is, waiting a moment for bytes still on their
// way, and none of it is taken for keys. False (with what was read put back)
// when what follows the Escape is something else.
bool TerminalConsole::SwallowTerminalReply() {
    struct Read {
        int status = ERR;
        wint_t code = 0;
        bool Is(wint_t c) const { return status == OK && code == c; }
    };
    auto next = [&](int waitMs) {
        wtimeout(stdscr, waitMs);
        Read r;
        r.status = wget_wch(stdscr, &r.code);
        return r;
    };
    auto answerChar = [&] {
        const Read r = next(kReplyByteWaitMs);
        return r.status == OK ? static_cast<int>(r.code) : -1;
    };
    // The introducer comes with the Escape, in the same write of the terminal.
    Read read[2];
    bool swallowed = false;
    if ((read[0] = next(0)).Is('[') && (read[1] = next(0)).Is('?')) {
        swallowed = true;
        if (SkipCsiAnswer(answerChar)) repliesSettled_ = true;
    } else if (read[0].Is('_') && (read[1] = next(0)).Is('G')) {
        swallowed = true;
        SkipKittyAnswer(answerChar);
    }
    wtimeout(stdscr, kKeyPollMs);
    if (swallowed) return true;
    for (int i = 1; i >= 0; --i) {
        if (read[i].status == KEY_CODE_YES) ungetch(static_cast<int>(read[i].code));
        if (read[i].status == OK) unget_wch(static_cast<wchar_t>(read[i].code));
    }
    return false;
}

// Everything the terminal has delivered, as PC keys: waits up to `waitMs`
// for the first thing to arrive, then takes only what is already there, so
// the keys of one read (Escape and the key of an Alt key, a burst that tmux
// passed on together) come out together.
std::vector<KeyPress> TerminalConsole::TakeArrivedKeys(int waitMs) {
    std::vector<CursesKey> read;
    for (int wait = waitMs;; wait = 0) {
        wtimeout(stdscr, wait);
        wint_t code = 0;
        const int status = wget_wch(stdscr, &code);
        if (status == ERR) {
            // A terminal that has hung up answers every read at once: without
            // this the wait would spin for ever once SIGHUP is ignored.
            if (wait > 0 && TerminalGone(fileno(options_.in))) {
                throw ProgramStop(kStatusTerminalGone, "orvane: the terminal has gone away");
            }
            break;
        }
        const bool isKeyCode = status == KEY_CODE_YES;
        if (isKeyCode && code == KEY_RESIZE) {
            Repaint();
            continue;
        }
        if (!isKeyCode && code == kCharEscape && !repliesSettled_ && SwallowTerminalReply()) continue;
        // While the screen cannot be shown, keys would act unseen.
        if (TooSmall()) continue;
        read.push_back(CursesKey{isKeyCode, static_cast<int>(code)});
    }
    wtimeout(stdscr, kKeyPollMs);
    return PcKeysOfRead(read);
}

// Keys that are there before the wait begins were typed while the program
// was busy: the read may take the first, the flush after it empties the
// rest. Keys that arrive during the wait, with the key it ends on, are kept
// for the next reads: a terminal passes quick keys on together (tmux holds
// an Escape until the next key), and they were typed while the program
// waited.
KeyPress TerminalConsole::ReadKey(std::string_view) {
    set_term(screen_);
    for (const KeyPress key : TakeArrivedKeys(0)) typedWhileBusy_.push_back(key);
    for (;;) {
        EndIfRequested();
        const int signal = TerminalSignals::TakePending();
        if (signal == SIGTSTP) Suspend();
        if (signal == SIGCONT) Repaint();

        std::deque<KeyPress>& next = !typedDuringWait_.empty() ? typedDuringWait_ : typedWhileBusy_;
        if (!next.empty()) {
            const KeyPress key = next.front();
            next.pop_front();
            return key;
        }
        for (const KeyPress key : TakeArrivedKeys(kKeyPollMs)) typedDuringWait_.push_back(key);
    }
}

// The keys that have arrived join those typed while busy; the first of
// them, left for the next read.
std::optional<KeyPress> TerminalConsole::PeekKey() {
    set_term(screen_);
    for (const KeyPress key : TakeArrivedKeys(0)) typedWhileBusy_.push_back(key);
    if (typedWhileBusy_.empty()) return std::nullopt;
    return typedWhileBusy_.front();
}

// Empties the keys typed while the program was busy; what reaches the
// terminal from now on until the next wait is typed while busy, too.
void TerminalConsole::FlushTypeAhead() {
    set_term(screen_);
    typedWhileBusy_.clear();
    flushinp();
}

// A kitty picture stays on screen until deleted; the other forms are
// painted over by the cells.
void TerminalConsole::RemovePicture() {
    if (imageOnScreen_ && form_ == ImageForm::Kitty) WriteRaw(DeleteKittyImages(), false);
    imageOnScreen_ = false;
}

WriteEnd TerminalConsole::WriteRaw(const std::string& bytes, bool stopOnEnd) {
    std::fflush(options_.out);
    return WriteToTerminal(fileno(options_.out), bytes, stopOnEnd);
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
