#include "network/design_loads.h"

#include <cmath>
#include <cstdio>

#include "model/design.h"

namespace orvane::network {

namespace {

constexpr double kHenryPerMh = 1e-3;

const DriverData& DataOf(const Design& design, Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return design.drivers.woofer;
        case Driver::kMidrange: return design.drivers.midrange;
        case Driver::kTweeter: return design.drivers.tweeter;
    }
    return design.drivers.woofer;
}

ElectricalData InSi(const DriverElectrical& e) {
    return {*e.re, *e.le * kHenryPerMh, *e.qes, *e.qms};
}

// The driver's table in a design file.
const char* SectionKey(Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return "woofer";
        case Driver::kMidrange: return "midrange";
        case Driver::kTweeter: return "tweeter";
    }
    return "";
}

}  // namespace

const DriverElectrical& ElectricalOf(const Design& design, Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return design.electrical.woofer;
        case Driver::kMidrange: return design.electrical.midrange;
        case Driver::kTweeter: return design.electrical.tweeter;
    }
    return design.electrical.woofer;
}

std::complex<double> DriverLoad::At(double f) const {
    if (measured) return measured->At(f);
    if (circuit) return CircuitImpedance(*circuit, f);
    return nominal;
}

std::vector<SeriesBranch> DriverLoad::Across() const {
    std::vector<SeriesBranch> across;
    if (zobel) across.push_back({zobel->resistance, 0.0, zobel->capacitance});
    if (notch) across.push_back({notch->resistance, notch->inductance, notch->capacitance});
    return across;
}

std::optional<DriverCircuit> CircuitOf(const Design& design, Driver driver) {
    const DriverElectrical& e = ElectricalOf(design, driver);
    if (!e.Given()) return std::nullopt;
    const DriverData& d = DataOf(design, driver);
    if (driver != Driver::kWoofer) return FreeAirCircuit(InSi(e), d.resonance);
    if (d.vented == Enclosure::kVented) {
        return VentedBoxCircuit(InSi(e), d.fs, {d.fb, d.compliance, d.ql});
    }
    return ClosedBoxCircuit(InSi(e), d.resonance);
}

DesignLoads LoadsOf(const Design& design, const DriverLoads& nominal,
                    const MeasuredImpedances& measured) {
    DesignLoads loads;
    for (Driver driver : {Driver::kWoofer, Driver::kMidrange, Driver::kTweeter}) {
        const auto k = static_cast<std::size_t>(driver);
        DriverLoad& load = loads[k];
        load.nominal = nominal[k];
        load.circuit = CircuitOf(design, driver);
        load.measured = measured[k];
        const DriverElectrical& e = ElectricalOf(design, driver);
        if (load.circuit && e.zobel.value_or(false) && load.circuit->le > 0.0) {
            load.zobel = ZobelFor(load.circuit->re, load.circuit->le);
        }
        if (load.circuit && e.notch.value_or(false)) load.notch = NotchFor(*load.circuit);
    }
    return loads;
}

std::vector<std::string> ElectricalNotes(const Design& design) {
    constexpr double kQTolerance = 0.05;
    std::vector<std::string> notes;
    for (Driver driver : {Driver::kWoofer, Driver::kMidrange, Driver::kTweeter}) {
        if (driver == Driver::kMidrange && !design.threeWay) continue;
        const DriverElectrical& e = ElectricalOf(design, driver);
        const double q = DataOf(design, driver).q;
        if (!e.Given() || !(*e.qes > 0.0) || !(*e.qms > 0.0) || !(q > 0.0)) continue;
        const double total = *e.qes * *e.qms / (*e.qes + *e.qms);
        if (std::fabs(total - q) <= kQTolerance * q) continue;
        char text[200];
        std::snprintf(text, sizeof text,
                      "%s: qes and qms make a total Q of %.3g, %.0f %% from its q of %.3g; the "
                      "response keeps q",
                      SectionKey(driver), total, 100.0 * std::fabs(total - q) / q, q);
        notes.emplace_back(text);
    }
    return notes;
}

bool AnyReal(const DesignLoads& loads) {
    for (const DriverLoad& l : loads) {
        if (l.Real()) return true;
    }
    return false;
}

}  // namespace orvane::network
