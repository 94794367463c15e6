#pragma once

// What loads each way's network in a design: the driver's impedance (its
// measured impedance, else its equivalent circuit from its electrical data,
// else the nominal resistance the parts were made for) and the compensation
// across it.

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "network/as_built.h"
#include "network/driver_impedance.h"
#include "network/measured_impedance.h"
#include "network/notch.h"
#include "network/parts_list.h"
#include "network/zobel.h"

namespace orvane {
struct Design;
struct DriverElectrical;
}

namespace orvane::network {

struct DriverLoad {
    double nominal = 8.0;  // ohm
    std::optional<DriverCircuit> circuit;
    std::optional<MeasuredImpedance> measured;
    std::optional<Zobel> zobel;
    std::optional<Notch> notch;

    // Whether the driver is more than its nominal resistance.
    bool Real() const { return circuit.has_value() || measured.has_value(); }
    bool Compensated() const { return zobel.has_value() || notch.has_value(); }
    // The driver alone at f: measured, else its circuit, else nominal.
    std::complex<double> At(double f) const;
    // The compensation across it, as series branches.
    std::vector<SeriesBranch> Across() const;
};

// By Driver: woofer, midrange, tweeter.
using DesignLoads = std::array<DriverLoad, 3>;
using MeasuredImpedances = std::array<std::optional<MeasuredImpedance>, 3>;

// The equivalent circuit of a driver of the design from its electrical
// data (none without it): the woofer's in its box, closed or vented.
std::optional<DriverCircuit> CircuitOf(const Design& design, Driver driver);

// Every driver's load: `nominal` the ohms the parts were made for,
// `measured` the impedance files read (they win over the circuit).
DesignLoads LoadsOf(const Design& design, const DriverLoads& nominal,
                    const MeasuredImpedances& measured = {});

// Whether any driver of the design has more than its nominal resistance.
bool AnyReal(const DesignLoads& loads);

// One line for each driver whose electrical Q and mechanical Q do not make
// its total Q: qes qms / (qes + qms) more than 5 % from the `q` that shapes
// its response (a warning: the response keeps `q`).
std::vector<std::string> ElectricalNotes(const Design& design);

// The electrical data of one driver of the design.
const DriverElectrical& ElectricalOf(const Design& design, Driver driver);

}  // namespace orvane::network
