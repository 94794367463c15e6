#pragma once

// The design file of a run: F2 saves the design, F3 opens another, and ESC
// on the bar asks whether to save changes first. Without a file in use the
// program behaves as it always has.

#include <optional>
#include <string>

#include "core/main_program.h"

namespace orvane {

// The extended keys of the menu bar for design files.
inline constexpr std::uint8_t kScanSaveDesign = kScanF1 + 1;  // F2
inline constexpr std::uint8_t kScanOpenDesign = kScanF1 + 2;  // F3

// The design a run given `file` starts from: the file's design, or the
// built-in one when the file does not exist yet; `error` (with nothing to
// start from) when the file is refused, with control characters escaped
// (\x1B) for standard error.
struct StartRead {
    std::optional<StartDesign> start;
    std::string error;
};
StartRead ReadStartDesign(const std::string& file);

// Makes `design` (with the parts its file stores) the design being edited,
// read from or to be saved in `name`: the menus and the status line follow it.
void UseDesignFile(Program& p, const Design& design, const std::string& name,
                   const std::optional<designfile::StoredNetwork>& stored = std::nullopt);

// The text the design's file would hold: the design and its stored parts.
// A change to either is a change not saved.
std::string DesignFileText(const Program& p);

// F2: writes the design to its file, asking for a name when it has none, and
// answers in a message box. A file that is there and not the design's own,
// or is read-only, is replaced only after "Replace NAME? (Y/N)" (N goes back
// to the name); a design file with other hard links is said to lose them.
void SaveDesignCommand(Program& p);

// F3: asks for a file name and opens that design, or tells why not; the
// design stays as it is on a refusal. Unsaved changes are asked about first
// as on ESC, ESC on that question going back to the bar.
void OpenDesignCommand(Program& p);

// ESC on the bar: whether the run may end. With a file in use and changes
// not saved, asks "Save changes to NAME? (Y/N)": Y saves (a failed save
// keeps the run going), N or ESC ends without saving.
bool MayEndRun(Program& p);

}  // namespace orvane
