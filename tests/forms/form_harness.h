#pragma once

// Runs one form on a scripted console, with the work window the main program
// gives every form, so a test types what a designer types and then looks at
// the record and the screen. A script that ends while the form still waits
// for a key stops the form there (`stopped`), which is how a test looks at
// the screen in the middle of a form: the last presented screen is the one
// the form was waiting on.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_program.h"
#include "platform/machine.h"
#include "platform/program_stop.h"
#include "platform/render/screen_dump.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"

namespace orvane::test {

struct FormRun {
    std::unique_ptr<ScriptedConsole> console;
    std::unique_ptr<Machine> machine;
    WindowHandle work = kNoWindow;
    bool stopped = false;  // the script ran out while the form waited

    const TextCells& Screen() const { return console->LastText()->cells; }
    ScreenCursor Cursor() const { return console->LastText()->cursor; }
    // `length` characters of the last presented screen from (column, row);
    // the work window's text area starts at screen cell (1, 1), so window
    // positions and screen positions coincide.
    std::string Text(int column, int row, int length) const {
        std::string s;
        for (int c = column; c < column + length; ++c) {
            s += static_cast<char>(Screen()[static_cast<std::size_t>(row) * kScreenColumns + c].ch);
        }
        return s;
    }
    std::string Dump() const { return console->LastText() ? ScreenText(Screen()) : "(none)"; }
};

// One question as the screen shows it: the prompt from column 2 of its row,
// and the field's text from its column.
struct PromptLine {
    int row;
    const char* prompt;
    int column;
    const char* field;
};

// Checks every question of a form's screen, the window's title centred in the
// top frame line and the frame's bottom-left corner on `bottomRow`.
inline void ExpectFormScreen(const FormRun& run, const std::vector<PromptLine>& lines,
                             std::string_view title, int bottomRow) {
    for (const PromptLine& l : lines) {
        EXPECT_EQ(run.Text(2, l.row, static_cast<int>(std::strlen(l.prompt))), l.prompt);
        EXPECT_EQ(run.Text(l.column, l.row, static_cast<int>(std::strlen(l.field))), l.field)
            << run.Dump();
    }
    const int titleLength = static_cast<int>(title.size());
    EXPECT_EQ(run.Text((kScreenColumns - titleLength) / 2, 0, titleLength), title) << run.Dump();
    EXPECT_EQ(run.Screen()[static_cast<std::size_t>(bottomRow) * kScreenColumns].ch, 0xC8);
}

// `form(machine, workWindow)` runs the form under test.
template <class Form>
FormRun RunForm(std::string_view script, Form&& form) {
    FormRun run;
    ParsedKeyScript parsed = ParseKeyScript(script);
    EXPECT_TRUE(parsed.Ok()) << (parsed.error ? parsed.error->ToString() : "");
    run.console = std::make_unique<ScriptedConsole>(std::move(parsed.script), *AdapterByName("vga"));
    run.machine = std::make_unique<Machine>(*run.console);
    run.work = run.machine->Windows().Open(WorkWindowDesc());
    try {
        form(*run.machine, run.work);
    } catch (const ProgramStop&) {
        run.stopped = true;
    }
    return run;
}

// The keys that overwrite a whole real field from its first position with
// `text` (as wide as the field; a blank is typed as a blank, the '.' is
// stepped over by the editor).
inline std::string FieldKeys(std::string_view text) {
    std::string keys = "<Home>";
    for (char c : text) {
        if (c == '.') continue;
        keys += c == ' ' ? std::string(" <Space>") : std::string(" ") + c;
    }
    return keys + " ";
}

}  // namespace orvane::test
