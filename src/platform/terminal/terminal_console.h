#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/image_encoder.h"
#include "platform/terminal/picture_cache.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal_policy/graphics_form.h"

struct screen;

namespace orvane {

// The console users run: the text screen and the keyboard through ncursesw,
// graphs as terminal images.
//
// The 80x25 screen is drawn centred in the terminal on black. Curses keeps the
// terminal's alternate screen while the program runs; when it is closed, the
// last text screen is printed to the normal screen, so the title and menus
// stay visible after the program ends, as they did on the PC.
class TerminalConsole : public Console {
public:
    struct Options {
        std::FILE* in = stdin;
        std::FILE* out = stdout;
        const char* termType = nullptr;  // nullptr: $TERM
        bool queryTerminal = true;       // ask the terminal for its image forms
        bool printFinalScreen = true;    // print the last text screen at Close
        GraphicsForm graphics = GraphicsForm::Auto;  // how graphs are shown
        bool keepPictures = true;        // reuse a graph's bytes shown at the same size
    };

    // Takes over the terminal; nullptr (with `error` set) when curses cannot.
    static std::unique_ptr<TerminalConsole> Open(const Options& options, std::string& error);

    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Gives the terminal back (cursor, modes, colours, the normal screen) and
    // prints the last text screen there. Idempotent.
    void Close();

    AdapterIdentity IdentifyAdapter() override;
    bool AcceptVideoMode(int mode) override;
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override;
    void PresentGraphics(const Framebuffer& pixels, int mode) override;
    KeyPress ReadKey(std::string_view state) override;
    std::optional<KeyPress> PeekKey() override;
    void FlushTypeAhead() override;

    ColourDepth Depth() const { return depth_; }
    ImageForm Form() const { return form_; }
    bool Unicode() const { return unicode_; }

    // The text of the request shown while the terminal is smaller than 80x25.
    static constexpr const char* kEnlargeRequest = "Please enlarge the terminal to at least 80x25";

    // The status of a run that ended because its terminal went away (the key
    // read found its end or an error): the same as a key script running out.
    static constexpr int kStatusTerminalGone = 3;

private:
    explicit TerminalConsole(const Options& options);
    bool Start(std::string& error);

    bool TooSmall() const;
    void ShowEnlargeRequest();
    void DrawText();
    void DrawGraphics();
    void EraseWindow();
    void Repaint();
    void Suspend();
    void RemovePicture();
    bool SwallowTerminalReply();
    void QueryTerminal();
    void PrepareRescue();
    WriteEnd WriteRaw(const std::string& bytes, bool stopOnEnd);
    void EndIfRequested() const;
    SymbolTarget SymbolTargetOfTerminal() const;
    std::vector<KeyPress> TakeArrivedKeys(int waitMs);
    std::string FinalScreenText() const;

    Options options_;
    TerminalSignals signals_;
    TerminalRescue rescue_;  // the terminal as the program found it
    bool givenBack_ = false;
    bool pictureCut_ = false;  // a picture's bytes stopped before its end
    ::screen* screen_ = nullptr;
    ColourDepth depth_ = ColourDepth::Mono;
    std::array<int, 16> colours_{};
    CursesPairs pairs_;
    ImageForm form_ = ImageForm::Symbols;
    SixelLimit sixelLimit_;
    SymbolTarget symbols_;
    bool unicode_ = false;
    bool repliesSettled_ = true;  // no late answer to the start-up queries can arrive
    // Keys read from the terminal and not yet taken: those that were there
    // when a wait began, and those that arrived during a wait.
    std::deque<KeyPress> typedWhileBusy_;
    std::deque<KeyPress> typedDuringWait_;

    // What was presented last, so it can be shown again after a resize or a
    // suspend, and printed at Close.
    std::optional<TextCells> text_;
    ScreenCursor cursor_;
    bool blink_ = true;
    bool showingGraphics_ = false;
    // The cells of the curses window that may hold more than its black
    // background: those the text screen or the enlarge request drawn last
    // wrote. A graph clears only these instead of every cell of a large
    // terminal; unknown (at the start, after a resize) clears them all.
    struct CellBox {
        int top = 0, left = 0, rows = 0, columns = 0;
    };
    std::optional<CellBox> written_;
    Framebuffer graphics_;
    PictureCache pictures_;
    int graphicsMode_ = 0;
    bool imageOnScreen_ = false;
};

}  // namespace orvane
