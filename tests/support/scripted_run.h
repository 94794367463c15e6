#pragma once

// Runs the real program on a scripted console, for tests of any subsystem:
//
//     auto run = RunScript("g <Down> <Enter> <Esc>", "vga");
//     EXPECT_EQ(run.result.status, 0);
//     EXPECT_EQ(run.CellText(1, 2, 4), "Ways");
//
// It starts the program the way orvane starts it (RunOrvane: the display
// identified, the built-in design, the title screen, the command loop), so
// that no test builds a start-up of its own. A test that looks at the
// program's state gives a beforeKey hook: it sees the program each time the
// program asks for a key, the last time when the script has run out.
//
// Positions are 0-based screen cells (column 0 to 79, row 0 to 24); one off
// the screen throws std::out_of_range, which fails the test. The screen
// helpers look at the last text screen the program presented.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/main_program.h"
#include "platform/machine.h"
#include "platform/render/screen_dump.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"

namespace orvane {

struct ScriptedRun {
    RunResult result;
    std::unique_ptr<ScriptedConsole> console;  // the records of the run
    std::unique_ptr<Console> watcher;          // between the machine and the console
    std::unique_ptr<Machine> machine;          // as the program left it

    const TextPresentation& LastText() const {
        static const TextPresentation kNone{};
        const auto& last = console->LastText();
        return last ? *last : kNone;
    }
    const TextCells& Screen() const { return LastText().cells; }
    ScreenCursor Cursor() const { return LastText().cursor; }

    // The cell at (column, row); a column past either edge must not read a
    // cell of the neighbouring row, so both coordinates are checked.
    const Cell& CellAt(int column, int row) const {
        if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) {
            throw std::out_of_range("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                    ") is off the screen");
        }
        return Screen()[static_cast<std::size_t>(row) * kScreenColumns + static_cast<std::size_t>(column)];
    }
    // The code-page-437 characters of `length` cells from (column, row), cut
    // at the right edge.
    std::string CellText(int row, int column, int length) const {
        std::string s;
        for (int c = column; c < column + length && c < kScreenColumns; ++c) {
            s += static_cast<char>(CellAt(c, row).ch);
        }
        return s;
    }
    std::uint8_t CharAt(int column, int row) const { return CellAt(column, row).ch; }
    std::uint8_t AttrAt(int column, int row) const { return CellAt(column, row).attr; }
    // The last screen as UTF-8 lines (trailing blanks trimmed), handy in
    // failure messages: EXPECT_...(...) << run.Dump();
    std::string Dump() const { return ScreenText(Screen()); }
    // Whether a row of the last screen holds `text` anywhere.
    bool ScreenHas(std::string_view text) const {
        for (int row = 0; row < kScreenRows; ++row) {
            if (CellText(row, 0, kScreenColumns).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Whether any text screen of the run showed `text`, its rows joined
    // (a message box's text may run on over a row's end).
    bool AnyScreenShowed(std::string_view text) const {
        for (const Presentation& p : console->Presentations()) {
            const auto* screen = std::get_if<TextPresentation>(&p);
            if (screen == nullptr) continue;
            std::string joined = ScreenText(screen->cells);
            std::erase(joined, '\n');
            if (joined.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The pixels of the last graph shown (an empty framebuffer if none was).
    const Framebuffer& LastGraph() const {
        static const Framebuffer kNone;
        const auto& last = console->LastGraphics();
        return last ? last->pixels : kNone;
    }
};

// Called with the running program and the state it names ("menu bar",
// "form field row 3") before each key it reads. The program is valid only
// during the call.
using BeforeKeyHook = std::function<void(const Program&, std::string_view state)>;

struct ScriptRunOptions {
    ScriptedConsole::Options console;
    Machine::Options machine;
    BeforeKeyHook beforeKey;
    StartDesign start;  // a design file to start from (none: the built-in design)
};

namespace detail {

// Hands the program to the hook before every key read, and passes the rest
// through to the scripted console.
class WatchedConsole : public Console {
public:
    WatchedConsole(ScriptedConsole& inner, BeforeKeyHook hook)
        : inner_(inner), hook_(std::move(hook)) {}
    void Started(const Program& p) { program_ = &p; }

    AdapterIdentity IdentifyAdapter() override { return inner_.IdentifyAdapter(); }
    bool AcceptVideoMode(int mode) override { return inner_.AcceptVideoMode(mode); }
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override {
        inner_.PresentText(cells, cursor, blink);
    }
    void PresentGraphics(const Framebuffer& pixels, int mode) override {
        inner_.PresentGraphics(pixels, mode);
    }
    void FlushTypeAhead() override { inner_.FlushTypeAhead(); }
    std::optional<KeyPress> PeekKey() override { return inner_.PeekKey(); }
    KeyPress ReadKey(std::string_view state) override {
        if (program_ != nullptr) hook_(*program_, state);
        return inner_.ReadKey(state);
    }

private:
    ScriptedConsole& inner_;
    BeforeKeyHook hook_;
    const Program* program_ = nullptr;
};

}  // namespace detail

// A malformed script or an unknown adapter name fails the calling test and
// runs nothing (result.status is then -1).
inline ScriptedRun RunScript(std::string_view script, std::string_view adapter = "vga",
                             ScriptRunOptions options = {}) {
    ScriptedRun run;
    ParsedKeyScript parsed = ParseKeyScript(script);
    const auto identity = AdapterByName(adapter);
    if (!parsed.Ok() || !identity) {
        if (!parsed.Ok()) ADD_FAILURE() << "key script: " << parsed.error->ToString();
        if (!identity) ADD_FAILURE() << "unknown adapter: " << adapter;
        run.console = std::make_unique<ScriptedConsole>(KeyScript{}, AdapterIdentity{});
        run.result.status = -1;
        return run;
    }
    run.console = std::make_unique<ScriptedConsole>(std::move(parsed.script), *identity,
                                                    std::move(options.console));
    if (!options.beforeKey) {
        run.machine = std::make_unique<Machine>(*run.console, options.machine);
        run.result = RunOrvane(*run.machine, options.start);
        return run;
    }
    auto watcher = std::make_unique<detail::WatchedConsole>(*run.console,
                                                            std::move(options.beforeKey));
    detail::WatchedConsole& watched = *watcher;
    run.watcher = std::move(watcher);
    run.machine = std::make_unique<Machine>(watched, options.machine);
    run.result = RunOrvane(*run.machine, options.start, [&](const Program& p) { watched.Started(p); });
    return run;
}

}  // namespace orvane
