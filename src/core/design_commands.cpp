#include "core/design_commands.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_name_window.h"
#include "core/message_window.h"
#include "designfile/design_file.h"
#include "files/file_writer.h"
#include "platform/terminal_policy/message_text.h"
#include "tui/keyboard.h"
#include "tui/menu.h"

namespace orvane {

namespace {

// Writes the design to `name`; a failure is told, a success only when asked.
bool SaveTo(Program& p, const std::string& name, bool tellSuccess) {
    // The text written is the one kept as saved, made once.
    const std::string text = designfile::DesignText(p.design);
    if (const auto failure = files::WriteFile(name, text, files::kDesignFile)) {
        Tell(p, "Cannot save " + name + ": " + failure->reason + ". The file is as it was.");
        return false;
    }
    p.designFile = DesignFileState{name, text};
    ShowStatusName(p.machine, p.menus, name);
    if (tellSuccess) Tell(p, "Saved " + name);
    return true;
}

bool HasUnsavedChanges(const Program& p) {
    return !p.designFile.name.empty() && designfile::DesignText(p.design) != p.designFile.savedText;
}

// Before the design is left (the run ends, another design replaces it):
// false when it is to stay. `escapeLeaves`: what ESC on the question does.
bool ChangesSettled(Program& p, bool escapeLeaves) {
    if (!HasUnsavedChanges(p)) return true;
    switch (AskYesNo(p, "Save changes to " + ShortName(p.designFile.name, 40) + "? (Y/N)")) {
        case Answer::kYes: return SaveTo(p, p.designFile.name, false);
        case Answer::kNo: return true;
        case Answer::kBack: return escapeLeaves;
    }
    return false;
}

}  // namespace

StartRead ReadStartDesign(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !std::filesystem::is_symlink(file, ec)) {
        return {StartDesign{file, std::nullopt}, {}};
    }
    designfile::ReadResult read = designfile::LoadDesignFile(file);
    // The message goes to standard error: the file's name, keys and strings
    // in it are shown escaped, whole, so that none of them reaches the
    // terminal as a control sequence.
    if (!read.design) return {std::nullopt, ShownInMessage(read.error, std::string_view::npos)};
    return {StartDesign{file, std::move(read.design)}, {}};
}

void UseDesignFile(Program& p, const Design& design, const std::string& name) {
    designfile::CopyDesign(design, p.design);
    p.designFile = DesignFileState{name, designfile::DesignText(p.design)};
    MenuTree& m = p.menus;
    m.waysMenu.current = p.design.threeWay ? ways_item::kThree : ways_item::kTwo;
    m.configurationMenu.current =
        p.design.dAppolito ? configuration_item::kDAppolito : configuration_item::kStandard;
    m.boundaryMenu.current =
        p.design.circularBoundary ? boundary_item::kCircular : boundary_item::kLinear;
    if (p.design.threeWay) {
        EnableItem(p.machine, m.driverMenu, kMidrangeItem);
    } else {
        DisableItem(p.machine, m.driverMenu, kMidrangeItem);
    }
    ShowStatusName(p.machine, m, name);
}

void SaveDesignCommand(Program& p) {
    std::string name = p.designFile.name;
    if (name.empty()) name = AskFileName(p, " Save Design ");
    if (name.empty()) return;
    SaveTo(p, name, true);
}

void OpenDesignCommand(Program& p) {
    if (!ChangesSettled(p, false)) return;
    const std::string name = AskFileName(p, " Open Design ");
    if (name.empty()) return;
    const designfile::ReadResult read = designfile::LoadDesignFile(name);
    if (!read.design) {
        Tell(p, read.error);
        return;
    }
    UseDesignFile(p, *read.design, name);
    Tell(p, "Opened " + name);
}

// ESC stays what it always was on the bar, the way out: ESC twice ends the
// run as N does.
bool MayEndRun(Program& p) { return ChangesSettled(p, true); }

}  // namespace orvane
