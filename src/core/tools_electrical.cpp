#include "core/tools_electrical.h"

#include <string>
#include <vector>

#include "core/main_program.h"
#include "core/message_window.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"
#include "network/design_loads.h"
#include "network/design_sections.h"

namespace orvane {

namespace {

constexpr int kWindowBottom = 23;
constexpr int kFirstRow = 2;
constexpr int kValueColumn = 44;
constexpr int kValueWidth = 7;

// The choice of one digit the compensation questions take.
constexpr std::uint16_t kNo = 1;
constexpr std::uint16_t kYes = 2;

DriverElectrical& ElectricalOf(Design& d, network::Driver driver) {
    switch (driver) {
        case network::Driver::kWoofer: return d.electrical.woofer;
        case network::Driver::kMidrange: return d.electrical.midrange;
        case network::Driver::kTweeter: return d.electrical.tweeter;
    }
    return d.electrical.woofer;
}

// One real question; the value is kept only when accepted.
double AskReal(Program& p, int& row, const std::string& prompt, double value, int decimals,
               const std::function<bool(double)>& accept) {
    AskRealUntil(p.machine, p.workWindow, row++, prompt, value, kValueColumn, kValueWidth, decimals,
                 accept, [&](double v) { return NextAcceptedStep(v, decimals, accept); });
    return value;
}

bool AskYesNo(Program& p, int& row, const std::string& prompt, bool value, bool allowed) {
    std::uint16_t choice = value && allowed ? kYes : kNo;
    AskCardinalUntil(
        p.machine, p.workWindow, row++, prompt, choice, kValueColumn + kValueWidth - 1,
        [allowed](std::uint16_t c) { return c == kNo || (c == kYes && allowed); },
        [allowed](std::uint16_t c) { return allowed ? NearestInRange(c, kNo, kYes) : kNo; });
    return choice == kYes;
}

// A driver's questions: Re first; 0 clears the driver's data and skips the rest.
void AskDriver(Program& p, network::Driver driver, int& row) {
    DriverElectrical& e = ElectricalOf(p.design, driver);
    const std::string name(network::DriverName(driver));
    const auto above0 = [](double v) { return v > 0.0; };
    const double re = AskReal(p, row, name + " Re in ohms (0 = no data) is", e.re.value_or(0.0), 2,
                              [](double v) { return v >= 0.0; });
    if (!(re > 0.0)) {
        e = DriverElectrical{};
        row += 5;
        return;
    }
    e.re = re;
    e.le = AskReal(p, row, "  Le in mH is", e.le.value_or(0.0), 3, [](double v) { return v >= 0.0; });
    e.qes = AskReal(p, row, "  Qes is", e.qes.value_or(0.4), 3, above0);
    e.qms = AskReal(p, row, "  Qms is", e.qms.value_or(4.0), 2, above0);
    e.zobel = AskYesNo(p, row, "  Zobel across it (1=no, 2=yes) is", e.zobel.value_or(false),
                       *e.le > 0.0);
    e.notch = AskYesNo(p, row, "  Notch across it (1=no, 2=yes) is", e.notch.value_or(false), true);
}

}  // namespace

void OpenElectricalData(Program& p) {
    OpenFormWindow(p.machine, p.workWindow, " Electrical Data ", kWindowBottom);
    int row = kFirstRow;
    for (const network::DesignSection& s : network::DesignSections(p.design)) AskDriver(p, s.driver, row);
    CloseFormWindow(p.machine, p.workWindow);
    std::string notes;
    for (const std::string& note : network::ElectricalNotes(p.design)) notes += note + " ";
    if (!notes.empty()) Tell(p, notes);
}

}  // namespace orvane
