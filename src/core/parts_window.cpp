#include "core/parts_window.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_name_window.h"
#include "core/parts_editor.h"
#include "export/optimize_run.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"
#include "network/crossover_files.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"

namespace orvane {

namespace {

// The window takes the screen down to the row above the status line.
constexpr int kWindowBottom = 23;
constexpr int kFirstQuestionRow = 2;
constexpr int kImpedanceColumn = 50;
constexpr int kImpedanceWidth = 5;
constexpr int kImpedanceDecimals = 1;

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

// Asked when the design's stored parts were made for another crossover.
constexpr std::string_view kStaleQuestion =
    "The stored parts were made for another crossover. Synthesise afresh? (Y/N)";

// The stored parts in place of the synthesised ones while they were made
// for this crossover. Stale ones are dropped from the design only on a Y;
// on N (or ESC) the design keeps them untouched, the list shows the parts
// synthesised afresh, and a change in it is refused (it would replace the
// kept parts).
std::string TakeStoredParts(Program& p, network::PartsList& list) {
    if (exporting::TakeStoredParts(list, p.storedParts) != exporting::StoredFit::kStale) return {};
    if (AskYesNo(p, kStaleQuestion, "stale parts question") == Answer::kYes) {
        p.storedParts.reset();
        return {};
    }
    return "The design keeps its stored parts for another crossover: press F4 again and answer Y "
           "to change these.";
}

}  // namespace

void OpenPartsWindow(Program& p) {
    const auto sections = network::DesignSections(p.design);
    OpenFormWindow(p.machine, p.workWindow, " Crossover Parts ", kWindowBottom);
    AskImpedances(p, sections);
    AskSeries(p, kFirstQuestionRow + static_cast<int>(sections.size()));
    network::PartsList list = network::MakePartsList(sections, p.driverImpedances, p.partsSeries);
    PartsEditing editing{network::LoadsOf(p.design, p.driverImpedances),
                         network::LossesOf(p.design.losses), TakeStoredParts(p, list)};
    // Stored parts are every section's: a crossover with a section that
    // has no ladder cannot store its parts.
    if (!network::AllRealisable(list)) {
        editing.refusal = "Parts can be changed only while every section has a passive ladder.";
    }
    // A design with electrical data also shows its compensation and how it
    // departs as built; one without shows its list as ever.
    network::AddCompensationParts(list, editing.loads);
    network::AddAsBuiltDepartures(list, editing.loads, editing.losses);
    BrowsePartsList(p, list, &editing);
    CloseFormWindow(p.machine, p.workWindow);
}

void ShowPartsList(Program& p, const network::PartsList& list, std::string_view title) {
    OpenFormWindow(p.machine, p.workWindow, title, kWindowBottom);
    network::PartsList shown = list;
    BrowsePartsList(p, shown, nullptr);
    CloseFormWindow(p.machine, p.workWindow);
}

}  // namespace orvane
