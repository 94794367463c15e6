#include "core/parts_window.h"

#include <string>
#include <string_view>
#include <vector>

#include "forms/form_window.h"
#include "forms/repeated_question.h"
#include "network/crossover_files.h"
#include "network/design_sections.h"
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
    return lines;
}

// The sections in the two columns: a section that does not fit in what is
// left of a column starts the next one.
std::vector<std::vector<std::string>> ColumnsOf(const PartsList& list) {
    std::vector<std::vector<std::string>> columns(1);
    for (const SectionParts& parts : list.sections) {
        const std::vector<std::string> lines = SectionLines(parts, list.series);
        std::vector<std::string>* column = &columns.back();
        const std::size_t needed = lines.size() + (column->empty() ? 0 : 1);
        if (column->size() + needed > kListRows && std::size(kColumnStarts) > columns.size()) {
            column = &columns.emplace_back();
        }
        if (!column->empty()) column->emplace_back();
        column->insert(column->end(), lines.begin(), lines.end());
    }
    return columns;
}

void ShowList(Program& p, const PartsList& list) {
    WindowLayer& w = p.machine.Windows();
    w.Clear();
    if (list.sections.empty()) {
        w.WriteCells(kColumnStarts[0], kFirstQuestionRow, "The design has no crossover sections.");
        return;
    }
    const auto columns = ColumnsOf(list);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int x = kColumnStarts[c];
        w.WriteCells(x, kHeadingRow, network::PartColumnsHeading(list.series));
        for (std::size_t i = 0; i < columns[c].size() && i < kListRows; ++i) {
            w.WriteCells(x, kFirstListRow + static_cast<int>(i), columns[c][i]);
        }
    }
}

}  // namespace

void OpenPartsWindow(Program& p) {
    WindowLayer& w = p.machine.Windows();
    const auto sections = network::DesignSections(p.design);
    OpenFormWindow(p.machine, p.workWindow, " Crossover Parts ", kWindowBottom);
    AskImpedances(p, sections);
    AskSeries(p, kFirstQuestionRow + static_cast<int>(sections.size()));
    ShowList(p, network::MakePartsList(sections, p.driverImpedances, p.partsSeries));
    // Shown like a message: the cursor off and the way on in the frame.
    w.SetTitle(p.workWindow, "any key continues", TitlePlacement::BottomCentre);
    w.CursorOff();
    p.machine.SetState("parts list");
    while (IsHelpKey(ReadKeyCode(p.machine))) {
        ShowHelp(p.machine, p.display, HelpPage::kParts);
        p.machine.SetState("parts list");
    }
    w.CursorOn();
    w.SetTitle(p.workWindow, "", TitlePlacement::BottomCentre);
    CloseFormWindow(p.machine, p.workWindow);
}

}  // namespace orvane
