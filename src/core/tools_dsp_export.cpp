#include "core/tools_dsp_export.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_name_window.h"
#include "core/main_program.h"
#include "core/message_window.h"
#include "export/dsp_files.h"
#include "export/curve_files.h"
#include "files/file_writer.h"
#include "tui/menu.h"
#include "tui/menu_tree.h"

namespace orvane {

namespace {

namespace fs = std::filesystem;

// In the order of DspFormat.
constexpr std::string_view kFormatTexts[] = {"Camilladsp", "Apo", "cSv", "Fir"};

Menu& FormatMenu(Program& p) {
    Menu& menu = PullDownOnce(p.dspFormatMenu, p.machine, p.display,
                              {.left = 50,
                               .top = 3,
                               .right = 61,
                               .bottom = 8,
                               .texts = kFormatTexts,
                               .hotLetters = "casf",
                               .initial = 0,
                               .stateName = "DSP format menu"});
    menu.help = HelpPage::kTools;
    return menu;
}

std::string DefaultFolder(const Program& p) {
    const fs::path folder = fs::path(p.designFile.name).parent_path();
    return folder.empty() ? "." : folder.string();
}

// The files of the folder the export would replace.
std::vector<std::string> Existing(const fs::path& folder,
                                  const std::vector<exporting::OutputFile>& files) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& file : files) {
        if (fs::exists(folder / file.name, error)) names.push_back(file.name);
    }
    return names;
}

bool MayReplace(Program& p, const std::vector<std::string>& names) {
    if (names.empty()) return true;
    const std::string more =
        names.size() > 1 ? " and " + std::to_string(names.size() - 1) + " more" : "";
    return AskYesNo(p, "Replace " + names.front() + more + "? (Y/N)", "replace question") ==
           Answer::kYes;
}

// Writes the files; what went wrong, or an empty text.
std::string WriteAll(const fs::path& folder, const std::vector<exporting::OutputFile>& files) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const auto& file : files) {
        if (const auto failure = files::WriteFile(folder / file.name, file.text, files::kOutputFile)) {
            return files::FailureText(*failure);
        }
    }
    return {};
}

std::string Written(const std::vector<exporting::OutputFile>& files, const fs::path& folder,
                    double rate) {
    std::string names;
    for (const auto& file : files) names += (names.empty() ? "" : ", ") + file.name;
    return "Wrote " + names + " in " + folder.string() + " at " + exporting::ExactNumber(rate) +
           " Hz.";
}

}  // namespace

void OpenDspExport(Program& p) {
    Menu& menu = FormatMenu(p);
    exporting::DspRequest request = exporting::RequestOf(p.design.dsp);
    RedrawMenu(p.machine, menu, static_cast<int>(request.format));
    const int chosen = MenuSelect(p.machine, p.display, menu);
    if (chosen < 0) return;
    const std::string folderName = AskFileName(p, "DSP export folder", DefaultFolder(p));
    if (folderName.empty()) return;
    request.format = static_cast<DspFormat>(chosen);
    const auto made = exporting::DspFiles(p.design, request);
    if (const auto* refusal = std::get_if<std::string>(&made)) {
        Tell(p, "No DSP export: " + *refusal + ".");
        return;
    }
    const auto& files = std::get<std::vector<exporting::OutputFile>>(made);
    const fs::path folder(folderName);
    if (!MayReplace(p, Existing(folder, files))) return;
    const std::string failure = WriteAll(folder, files);
    Tell(p, failure.empty() ? Written(files, folder, request.rate) : failure);
}

}  // namespace orvane
