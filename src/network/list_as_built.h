#pragma once

// A parts list as built: its sections' networks loaded by the design's
// drivers (design_loads.h), with the parts' losses.

#include <complex>
#include <span>
#include <vector>

#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "network/spice_netlist.h"

namespace orvane {
struct NetworkLosses;
}

namespace orvane::network {

Losses LossesOf(const NetworkLosses& losses);

// Whether every section of the list has a network: a list as built needs
// them all (a way without one would be silent).
bool AllRealisable(const PartsList& list);

// Puts each driver's compensation into its section's parts (exact and
// rounded), numbered on from the ladders' parts.
void AddCompensationParts(PartsList& list, const DesignLoads& loads);

// Each section's departure as built into its real driver, with and without
// its compensation (sections of a driver that is only its nominal
// resistance are left alone). Every section must have a network.
void AddAsBuiltDepartures(PartsList& list, const DesignLoads& loads, const Losses& losses);

// The sections' networks (exact or rounded), each with its driver's
// compensation across it when `compensated`.
std::vector<BuiltWay> BuiltWaysOf(const PartsList& list, const DesignLoads& loads,
                                  NetlistValues values, bool compensated);

// Each section's driver impedance at the frequencies.
std::vector<std::vector<std::complex<double>>> LoadColumns(const PartsList& list,
                                                           const DesignLoads& loads,
                                                           std::span<const double> frequencies);

// The list as built at the frequencies: each section's way in the list's
// order. The list must be AllRealisable.
AsBuiltResponse ListAsBuilt(const PartsList& list, const DesignLoads& loads, const Losses& losses,
                            std::span<const double> frequencies, NetlistValues values,
                            bool compensated);

// Each section's departure as built (rounded parts, real loads, losses)
// from its designed section, on DepartureGrid.
std::vector<Departure> AsBuiltDepartures(const PartsList& list, const DesignLoads& loads,
                                         const Losses& losses, bool compensated);

// Each driver alone with what is across it: the impedance it shows its
// network.
std::vector<std::complex<double>> DriverImpedances(const DriverLoad& load, const Losses& losses,
                                                   std::span<const double> frequencies,
                                                   bool compensated);

}  // namespace orvane::network
