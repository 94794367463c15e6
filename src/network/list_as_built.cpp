#include "network/list_as_built.h"

#include "model/design.h"

namespace orvane::network {

namespace {

const DriverLoad& LoadFor(const DesignLoads& loads, Driver driver) {
    return loads[static_cast<std::size_t>(driver)];
}

}  // namespace

Losses LossesOf(const NetworkLosses& losses) { return {losses.dcrPerMh, losses.esrOhm}; }

bool AllRealisable(const PartsList& list) {
    if (list.sections.empty()) return false;
    for (const SectionParts& s : list.sections) {
        if (!s.exact.realisable) return false;
    }
    return true;
}

std::vector<BuiltWay> BuiltWaysOf(const PartsList& list, const DesignLoads& loads,
                                  NetlistValues values, bool compensated) {
    std::vector<BuiltWay> ways;
    for (const SectionParts& s : list.sections) {
        BuiltWay way;
        way.network = values == NetlistValues::kExact ? s.exact : s.rounded;
        if (compensated) way.across = LoadFor(loads, s.section.driver).Across();
        ways.push_back(std::move(way));
    }
    return ways;
}

std::vector<std::vector<std::complex<double>>> LoadColumns(const PartsList& list,
                                                           const DesignLoads& loads,
                                                           std::span<const double> frequencies) {
    std::vector<std::vector<std::complex<double>>> columns;
    for (const SectionParts& s : list.sections) {
        const DriverLoad& load = LoadFor(loads, s.section.driver);
        std::vector<std::complex<double>> column(frequencies.size());
        for (std::size_t i = 0; i < frequencies.size(); ++i) column[i] = load.At(frequencies[i]);
        columns.push_back(std::move(column));
    }
    return columns;
}

AsBuiltResponse ListAsBuilt(const PartsList& list, const DesignLoads& loads, const Losses& losses,
                            std::span<const double> frequencies, NetlistValues values,
                            bool compensated) {
    const std::vector<BuiltWay> ways = BuiltWaysOf(list, loads, values, compensated);
    return AsBuilt(ways, losses, frequencies, LoadColumns(list, loads, frequencies));
}

std::vector<Departure> AsBuiltDepartures(const PartsList& list, const DesignLoads& loads,
                                         const Losses& losses, bool compensated) {
    const std::vector<double> grid = DepartureGrid();
    const AsBuiltResponse built =
        ListAsBuilt(list, loads, losses, grid, NetlistValues::kRounded, compensated);
    std::vector<Departure> departures;
    for (std::size_t k = 0; k < list.sections.size(); ++k) {
        departures.push_back(DepartureOf(list.sections[k].section.function, grid, built.ways[k]));
    }
    return departures;
}

std::vector<std::complex<double>> DriverImpedances(const DriverLoad& load, const Losses& losses,
                                                   std::span<const double> frequencies,
                                                   bool compensated) {
    const std::vector<SeriesBranch> across = compensated ? load.Across() : std::vector<SeriesBranch>{};
    std::vector<std::complex<double>> z(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        z[i] = WithAcross(load.At(frequencies[i]), across, losses, frequencies[i]);
    }
    return z;
}

}  // namespace orvane::network
