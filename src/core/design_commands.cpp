#include "core/design_commands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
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
    // Saved to its own file, the design keeps that file's text as the
    // designer wrote it, with only the changed values rewritten.
    std::optional<std::filesystem::path> loadedFrom;
    if (name == p.designFile.name) loadedFrom = name;
    if (const auto failure = designfile::SaveDesignFile(name, p.design, loadedFrom, p.storedParts)) {
        Tell(p, "Cannot save " + name + ": " + failure->reason + ". The file is as it was.");
        return false;
    }
    p.designFile = DesignFileState{name, DesignFileText(p)};
    ShowStatusName(p.machine, p.menus, name);
    if (tellSuccess) Tell(p, "Saved " + name);
    return true;
}

bool HasUnsavedChanges(const Program& p) {
    return !p.designFile.name.empty() && DesignFileText(p) != p.designFile.savedText;
}

bool IsDesignsOwnFile(const Program& p, const std::string& name) {
    std::error_code ec;
    return !p.designFile.name.empty() && std::filesystem::equivalent(name, p.designFile.name, ec);
}

// The question a save onto `name` must have a Y to first, or none: a file
// that is there and is not the design's own, or that is read-only, would be
// replaced; one with other hard links keeps its old design under them (the
// save puts a new file under this name only).
std::optional<std::string> QuestionBeforeSaving(const Program& p, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(name, ec);
    if (ec || !fs::is_regular_file(status)) return std::nullopt;  // new, or told by the write
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const bool readOnly = (status.permissions() & writable) == fs::perms::none;
    const std::string shown = ShortName(name, 40);
    if (readOnly || !IsDesignsOwnFile(p, name)) return "Replace " + shown + "? (Y/N)";
    if (fs::hard_link_count(name, ec) > 1 && !ec) {
        return "Saving breaks the hard link of " + ShortName(name, 24) + ". Save? (Y/N)";
    }
    return std::nullopt;
}

// Saves under `name`, or under a name the designer types when `askName` (or
// when a question about the file is answered N: back to the name). False when
// nothing was saved.
bool SaveWithQuestions(Program& p, std::string name, bool askName, bool tellSuccess) {
    for (;;) {
        if (askName) name = AskFileName(p, " Save Design ", name);
        if (name.empty()) return false;
        const std::optional<std::string> question = QuestionBeforeSaving(p, name);
        if (!question) return SaveTo(p, name, tellSuccess);
        switch (AskYesNo(p, *question, "replace question")) {
            case Answer::kYes: return SaveTo(p, name, tellSuccess);
            case Answer::kNo: askName = true; break;
            case Answer::kBack: return false;
        }
    }
}

// Before the design is left (the run ends, another design replaces it):
// false when it is to stay. `escapeLeaves`: what ESC on the question does.
bool ChangesSettled(Program& p, bool escapeLeaves) {
    if (!HasUnsavedChanges(p)) return true;
    switch (AskYesNo(p, "Save changes to " + ShortName(p.designFile.name, 40) + "? (Y/N)")) {
        case Answer::kYes: return SaveWithQuestions(p, p.designFile.name, false, false);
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
    designfile::StoredRead stored = designfile::LoadStoredNetwork(file);
    if (!stored.error.empty()) return {std::nullopt, ShownInMessage(stored.error, std::string_view::npos)};
    return {StartDesign{file, std::move(read.design), std::move(stored.network)}, {}};
}

std::string DesignFileText(const Program& p) {
    std::string text = designfile::DesignText(p.design);
    if (p.storedParts) text += designfile::StoredNetworkText(*p.storedParts);
    return text;
}

void UseDesignFile(Program& p, const Design& design, const std::string& name,
                   const std::optional<designfile::StoredNetwork>& stored) {
    designfile::CopyDesign(design, p.design);
    p.storedParts = stored;
    p.designFile = DesignFileState{name, DesignFileText(p)};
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
    SaveWithQuestions(p, p.designFile.name, p.designFile.name.empty(), true);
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
    const designfile::StoredRead stored = designfile::LoadStoredNetwork(name);
    if (!stored.error.empty()) {
        Tell(p, stored.error);
        return;
    }
    UseDesignFile(p, *read.design, name, stored.network);
    Tell(p, "Opened " + name);
}

// ESC stays what it always was on the bar, the way out: ESC twice ends the
// run as N does.
bool MayEndRun(Program& p) { return ChangesSettled(p, true); }

}  // namespace orvane
