#include "core/parts_window.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_window.h"
#include "designfile/stored_parts.h"
#include "export/optimize_run.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"
#include "network/crossover_files.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "tui/help_window.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

using network::PartsList;
using network::SectionParts;

// The window takes the screen down to the row above the status line.
constexpr int kWindowBottom = 23;
constexpr int kFirstQuestionRow = 2;
constexpr int kImpedanceColumn = 50;
constexpr int kImpedanceWidth = 5;
constexpr int kImpedanceDecimals = 1;

// The list runs in two columns of the window's 78, each with its heading
// line and 21 lines under it. A column is as wide as the longest part line
// (the widest values with the widest units), with a blank between the
// columns, so no value or unit is ever cut or runs into the next column.
constexpr int kColumnWidth = static_cast<int>(network::kPartTextWidth);
constexpr int kColumnStarts[] = {2, 2 + kColumnWidth + 1};
static_assert(kColumnStarts[1] + kColumnWidth <= kScreenColumns - 1, "the columns fit inside the frame");
constexpr int kHeadingRow = 1;
constexpr int kFirstListRow = 2;
constexpr int kLastListRow = kWindowBottom - 1;
constexpr std::size_t kListRows = kLastListRow - kFirstListRow + 1;

std::string ImpedancePrompt(network::Driver driver) {
    return std::string(network::DriverName(driver)) + " nominal impedance in ohms is";
}

// One question per driver of the design; a value outside the impedances
// --parts takes too is asked again. The field holds 0.0 to 999.9 and no
// sign, so only 0 is ever refused; the rule is the one range all the same.
void AskImpedances(Program& p, const std::vector<network::DesignSection>& sections) {
    const auto inRange = [](double ohms) { return network::OhmsInRange(ohms); };
    int row = kFirstQuestionRow;
    for (const network::DesignSection& s : sections) {
        // Asked into a copy, so the program keeps only an accepted value.
        double& kept = p.driverImpedances[static_cast<std::size_t>(s.driver)];
        double ohms = kept;
        AskRealUntil(p.machine, p.workWindow, row++, ImpedancePrompt(s.driver), ohms,
                     kImpedanceColumn, kImpedanceWidth, kImpedanceDecimals, inRange,
                     [&](double v) { return NextAcceptedStep(v, kImpedanceDecimals, inRange); });
        kept = ohms;
    }
}

// The series the parts are rounded to, as a choice of one digit.
constexpr std::string_view kSeriesPrompt = "Parts series (1=E6, 2=E12, 3=E24) is";
constexpr network::PreferredSeries kSeriesChoices[] = {
    network::PreferredSeries::kE6, network::PreferredSeries::kE12, network::PreferredSeries::kE24};

void AskSeries(Program& p, int row) {
    std::uint16_t choice = 1;
    for (std::uint16_t k = 0; k < std::size(kSeriesChoices); ++k) {
        if (kSeriesChoices[k] == p.partsSeries) choice = static_cast<std::uint16_t>(k + 1);
    }
    const auto last = static_cast<std::uint16_t>(std::size(kSeriesChoices));
    AskCardinalUntil(
        p.machine, p.workWindow, row, kSeriesPrompt, choice, kImpedanceColumn + kImpedanceWidth - 1,
        [last](std::uint16_t c) { return c >= 1 && c <= last; },
        [last](std::uint16_t c) { return NearestInRange(c, 1, last); });
    p.partsSeries = kSeriesChoices[choice - 1];
}

// `text` cut into lines of at most `width` characters at blanks.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.emplace_back(text);
    return lines;
}

// A section's lines: its name and load, then the wiring and the departure
// of the rounded parts, then one line a part; or why it has no network.
std::vector<std::string> SectionLines(const SectionParts& parts, network::PreferredSeries series) {
    std::vector<std::string> lines{network::SectionName(parts)};
    if (!parts.exact.realisable) {
        for (std::string& line : Wrapped("no passive ladder: " + parts.exact.reason, kColumnWidth)) {
            lines.push_back(std::move(line));
        }
        return lines;
    }
    lines.push_back(network::RoundingText(parts, series));
    for (const network::PartLine& part : parts.parts) lines.push_back(network::PartText(part));
    if (const std::string note = network::PadNote(parts); !note.empty()) lines.push_back(note);
    for (std::string& line : network::CompensationLines(parts)) lines.push_back(std::move(line));
    for (std::string& line : network::AsBuiltLines(parts)) lines.push_back(std::move(line));
    return lines;
}

// The sections in columns: a section that does not fit in what is left of
// a column starts the next one; a section longer than a column runs on.
std::vector<std::vector<std::string>> ColumnsOf(const PartsList& list) {
    std::vector<std::vector<std::string>> columns(1);
    for (const SectionParts& parts : list.sections) {
        const std::vector<std::string> lines = SectionLines(parts, list.series);
        const std::size_t needed = lines.size() + (columns.back().empty() ? 0 : 1);
        if (columns.back().size() + needed > kListRows) columns.emplace_back();
        if (!columns.back().empty()) columns.back().emplace_back();
        for (const std::string& line : lines) {
            if (columns.back().size() == kListRows) columns.emplace_back();
            columns.back().push_back(line);
        }
    }
    return columns;
}

constexpr std::size_t kColumnsAPage = std::size(kColumnStarts);

std::size_t PageCount(const std::vector<std::vector<std::string>>& columns) {
    return (columns.size() + kColumnsAPage - 1) / kColumnsAPage;
}

void ShowPage(Program& p, const PartsList& list, const std::vector<std::vector<std::string>>& columns,
              std::size_t page) {
    WindowLayer& w = p.machine.Windows();
    w.Clear();
    if (list.sections.empty()) {
        w.WriteCells(kColumnStarts[0], kFirstQuestionRow, "The design has no crossover sections.");
        return;
    }
    for (std::size_t k = 0; k < kColumnsAPage; ++k) {
        const std::size_t c = page * kColumnsAPage + k;
        if (c >= columns.size()) break;
        const int x = kColumnStarts[k];
        w.WriteCells(x, kHeadingRow, network::PartColumnsHeading(list.series));
        for (std::size_t i = 0; i < columns[c].size() && i < kListRows; ++i) {
            w.WriteCells(x, kFirstListRow + static_cast<int>(i), columns[c][i]);
        }
    }
}

// The way on, in the frame: a list of more than one page says how to turn.
std::string_view PageTitle(std::size_t page, std::size_t pages) {
    if (pages <= 1) return "any key continues";
    if (page == 0) return "PgDn next page, any other key continues";
    if (page + 1 == pages) return "PgUp previous page, any other key continues";
    return "PgDn next, PgUp previous, any other key continues";
}

bool TurnsPage(const KeyPress& key) {
    return key.ch == 0 && (key.scan == kScanPgDn || key.scan == kScanPgUp);
}

// Shows the list a page at a time: PgDn and PgUp turn the pages of a list
// of more than one, any other key ends it.
void BrowseList(Program& p, const PartsList& list) {
    WindowLayer& w = p.machine.Windows();
    const auto columns = ColumnsOf(list);
    const std::size_t pages = std::max<std::size_t>(1, PageCount(columns));
    std::size_t page = 0;
    w.CursorOff();
    for (;;) {
        ShowPage(p, list, columns, page);
        // Shown like a message: the cursor off and the way on in the frame.
        w.SetTitle(p.workWindow, PageTitle(page, pages), TitlePlacement::BottomCentre);
        p.machine.SetState(page == 0 ? std::string("parts list")
                                     : "parts list page " + std::to_string(page + 1));
        const KeyPress key = ReadKeyCode(p.machine);
        if (IsHelpKey(key)) {
            ShowHelp(p.machine, p.display, HelpPage::kParts);
            continue;
        }
        if (!TurnsPage(key) || pages == 1) break;
        if (key.scan == kScanPgDn && page + 1 < pages) ++page;
        if (key.scan == kScanPgUp && page > 0) --page;
    }
    w.CursorOn();
    w.SetTitle(p.workWindow, "", TitlePlacement::BottomCentre);
}

// The stored parts in place of the synthesised ones while they were made
// for this crossover; said when they were not.
void TakeStoredParts(Program& p, PartsList& list) {
    const exporting::StoredFit fit = exporting::TakeStoredParts(list, p.storedParts);
    if (fit == exporting::StoredFit::kStale) {
        Tell(p, "The parts stored in " + p.designFile.name +
                    " are stale: they were made for another crossover. The list shows the "
                    "parts synthesised afresh.");
    }
}

}  // namespace

void OpenPartsWindow(Program& p) {
    const auto sections = network::DesignSections(p.design);
    OpenFormWindow(p.machine, p.workWindow, " Crossover Parts ", kWindowBottom);
    AskImpedances(p, sections);
    AskSeries(p, kFirstQuestionRow + static_cast<int>(sections.size()));
    network::PartsList list = network::MakePartsList(sections, p.driverImpedances, p.partsSeries);
    TakeStoredParts(p, list);
    // A design with electrical data also shows its compensation and how it
    // departs as built; one without shows its list as ever.
    const network::DesignLoads loads = network::LoadsOf(p.design, p.driverImpedances);
    network::AddCompensationParts(list, loads);
    network::AddAsBuiltDepartures(list, loads, network::LossesOf(p.design.losses));
    BrowseList(p, list);
    CloseFormWindow(p.machine, p.workWindow);
}

void ShowPartsList(Program& p, const network::PartsList& list, std::string_view title) {
    OpenFormWindow(p.machine, p.workWindow, title, kWindowBottom);
    BrowseList(p, list);
    CloseFormWindow(p.machine, p.workWindow);
}

}  // namespace orvane
