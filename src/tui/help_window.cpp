#include "tui/help_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr std::array<FunctionKey, 5> kFunctionKeys = {{
    {"F1", "Help", "help for the place it is pressed"},
    {"F2", "Save", "saves the design to its file (asks a name if none)"},
    {"F3", "Open", "opens another design file"},
    {"F4", "Parts", "the crossover's parts list"},
    {"F5", "Tools", "the Tools window: the additions"},
}};

// The pages, one line a row; no line is longer than a message box takes.
constexpr std::string_view kMenuBarLines[] = {
    "Left, Right, Up, Down  move the highlight (they wrap round)",
    "Enter                  chooses the highlighted item",
    "a capital letter       chooses its item at once",
    "ESC                    closes a pull-down; on the bar, ends",
    "",
    "On the menu bar:",
};

constexpr std::string_view kFieldLines[] = {
    "A form asks its questions one after the other.",
    "",
    "digits         type over the value",
    "a blank or 0   clears a leading digit",
    "Home End       go to the first or last digit",
    "Left Right     move over the digits (the '.' stays put)",
    "Home, then -   makes a signed value negative",
    "Enter          accepts the value",
    "ESC            keeps the value it had",
    "",
    "A choice takes one digit and a polarity '+' or '-', as",
    "the prompt lists. A value that cannot work (a zero Q,",
    "frequency or volume) is asked for again.",
};

constexpr std::string_view kGraphLines[] = {
    "Any key but F1 goes back to the Graph menu.",
    "",
    "Drivers    each driver alone and their plain sum",
    "Crossover  the crossover sections and their sum",
    "Sum        each way at the listener and the acoustic sum",
    "Phase      the phase of the acoustic sum",
    "pOlar      the pattern at one frequency, 40 dB range",
    "off Axis   the sum at 0, -15, +15 and +30 degrees",
    "",
    "The magnitudes run from -18 to +6 dB, 10 Hz to 20 kHz.",
};

constexpr std::string_view kPartsLines[] = {
    "PgDn PgUp      turn the pages of a longer list",
    "Up Down        choose a part, in the list's order",
    "Left Right     the nearest part in the other column",
    "a digit        types the chosen part's value, in its unit;",
    "               Enter takes it, ESC keeps the old value",
    "L              locks or frees it (* before its value): the",
    "               optimizer keeps a locked part's value",
    "any other key  goes back to the menu bar",
    "A change is kept with the design, and F2 saves it.",
    "",
    "Each section's parts are listed from the amplifier to",
    "the driver: a series part joins a point to the next, a",
    "shunt part goes from the point to the return line.",
    "exact    the value the design asks for",
    "E6-E24   the nearest value of the series chosen, or the",
    "         value typed or stored with the design",
    "departs  the largest level difference of the rounded",
    "         parts from the design, 10 Hz to 20 kHz",
    "\"connect reversed\": wire the driver the other way round.",
};

constexpr std::string_view kToolsLines[] = {
    "The Tools window lists the additions to the program.",
    "",
    "Up, Down          move the highlight",
    "Enter or letter   opens the item",
    "ESC               closes the window",
};

constexpr std::string_view kOptimizeLines[] = {
    "The window says what the search may change, the band and",
    "the target its error is taken over, the bounds, the",
    "series the parts are rounded to and the parts it starts",
    "from (the design's stored parts when they fit).",
    "",
    "Enter    starts the search",
    "ESC      goes back; nothing is changed",
    "",
    "While the bar runs, ESC stops the search and keeps the",
    "best found so far. The parts found are listed, then Y",
    "keeps them in the design (F2 saves them), N does not.",
};

// A page: its title, its lines, and whether the function keys follow them.
struct Page {
    HelpPage page;
    std::string_view title;
    std::span<const std::string_view> lines;
    bool functionKeys;
};
constexpr Page kPages[] = {
    {HelpPage::kMenuBar, " Help: Menu bar ", kMenuBarLines, true},
    {HelpPage::kField, " Help: Forms ", kFieldLines, false},
    {HelpPage::kGraph, " Help: Graphs ", kGraphLines, false},
    {HelpPage::kParts, " Help: Crossover Parts ", kPartsLines, false},
    {HelpPage::kTools, " Help: Tools ", kToolsLines, false},
    {HelpPage::kOptimize, " Help: Optimize ", kOptimizeLines, false},
};

const Page& PageOf(HelpPage page) {
    for (const Page& p : kPages) {
        if (p.page == page) return p;
    }
    return kPages[0];
}

}  // namespace

std::span<const FunctionKey> FunctionKeys() { return kFunctionKeys; }

std::vector<std::string> HelpLines(HelpPage page) {
    const Page& p = PageOf(page);
    std::vector<std::string> lines(p.lines.begin(), p.lines.end());
    if (p.functionKeys) {
        for (const FunctionKey& k : kFunctionKeys) {
            lines.push_back(std::string(k.key) + "  " + std::string(k.does));
        }
    }
    return lines;
}

void ShowHelp(Machine& machine, const DisplayInfo& display, HelpPage page) {
    const std::vector<std::string> lines = HelpLines(page);
    const std::string_view title = PageOf(page).title;
    std::size_t width = title.size();
    for (const std::string& line : lines) width = std::max(width, line.size());
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const int count = static_cast<int>(views.size());
    // Centred on the 80x25 screen, frame and margins included.
    const int column = (kScreenColumns - static_cast<int>(width) - 4) / 2;
    const int row = (kScreenRows - count - 2) / 2;
    machine.SetState("help window");
    ShowMessageBox(machine, display, views, static_cast<int>(width), column, row, title);
}

}  // namespace orvane
