#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "designfile/stored_parts.h"
#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "network/preferred_values.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/window_layer.h"
#include "plot/legend.h"
#include "plot/plot_layout.h"
#include "tui/display.h"
#include "tui/menu_tree.h"

namespace orvane {

// The design file in use: its name as given (empty: none) and the text last
// read from or written to it, which tells unsaved changes.
struct DesignFileState {
    std::string name;
    std::string savedText;
};

// Everything the main program owns for one run: the design, the settings of
// the analysis, the curves and the legend of the graphs, the
// display settings, the seven menus and its windows.
struct Program {
    Program(Machine& m, const DisplayInfo& d) : machine(m), display(d), heapMemory(m.HeapStore()) {}
    Machine& machine;
    DisplayInfo display;
    Design design;
    Analysis analysis;
    // The curves come from the machine's heap at start-up and go back at
    // exit; there are none before and after.
    HeapMemory heapMemory;
    std::optional<CurveStore> curves;
    Legend legend{};
    MenuTree menus;
    PlotLayout plotLayout;
    WindowHandle workWindow = kNoWindow;
    WindowHandle graphWindow = kNoWindow;
    WindowHandle patternWindow = kNoWindow;
    DesignFileState designFile;
    // The crossover's parts the design holds (the [network.stored] table of
    // its file): read with the design, saved with it, set when parts are
    // edited or optimised; none: F4 synthesises them as ever.
    std::optional<designfile::StoredNetwork> storedParts;
    // The drivers' nominal impedances (ohm) the parts window last took:
    // woofer, midrange, tweeter.
    std::array<double, 3> driverImpedances{8.0, 8.0, 8.0};
    // The series the parts window rounds to.
    network::PreferredSeries partsSeries = network::PreferredSeries::kE12;
    // The Tools window (F5) and its pull-downs, each built when first opened.
    Menu toolsMenu;
    Menu dspFormatMenu;
    Menu measurementsMenu;
};

// What a run starts from: without a file, the built-in design; with one, the
// design read from it, or the built-in design when the file does not exist
// yet (`design` empty) and is where it will be saved.
struct StartDesign {
    std::string file;
    std::optional<Design> design;
    std::optional<designfile::StoredNetwork> stored{};  // the file's stored parts
};

// The full-screen window every form works in: light grey on blue, double
// frame, cursor on, created hidden.
WindowDesc WorkWindowDesc();

struct RunResult {
    int status = 0;         // process exit status
    std::string message;    // the one short text of a fatal end; empty otherwise
};

// Runs Orvane on the machine from start-up to exit: the display is identified,
// then the built-in design, the title screen and the command loop until ESC
// on the menu bar. A fatal condition ends the run with a non-zero status and
// its text; the screen is left as the program left it.
RunResult RunOrvane(Machine& machine);

// The same run, showing the program instance to `started` once it exists
// (before start-up), so that a test driving the run through its console can
// look at the record between keys. The reference is valid until the run
// returns.
RunResult RunOrvane(Machine& machine, const std::function<void(const Program&)>& started);

// The same run, also showing the program to `finished` as the run ends
// (normally or by a stop), while its record still holds the design the run
// left: what a tool exports from a scripted run.
RunResult RunOrvane(Machine& machine, const std::function<void(const Program&)>& started,
                    const std::function<void(const Program&)>& finished);

// The same from a design file.
RunResult RunOrvane(Machine& machine, const StartDesign& start,
                    const std::function<void(const Program&)>& started = nullptr,
                    const std::function<void(const Program&)>& finished = nullptr);

}  // namespace orvane
