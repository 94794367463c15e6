#include "network/list_as_built.h"

#include "model/design.h"

namespace orvane::network {

namespace {

const DriverLoad& LoadFor(const DesignLoads& loads, Driver driver) {
    return loads[static_cast<std::size_t>(driver)];
}

char Letter(Part part) {
    switch (part) {
        case Part::kInductor: return 'L';
        case Part::kCapacitor: return 'C';
        case Part::kResistor: return 'R';
    }
    return '?';
}

// The next free number of each kind of part in the list.
std::array<int, 3> PartCounts(const PartsList& list) {
    std::array<int, 3> counts{};
    for (const SectionParts& s : list.sections) {
        for (const auto* group : {&s.parts, &s.zobel, &s.notch}) {
            for (const PartLine& p : *group) ++counts[static_cast<std::size_t>(p.exact.part)];
        }
    }
    return counts;
}

PartLine LineOf(Part part, double value, PreferredSeries series, std::array<int, 3>& counts) {
    const int number = ++counts[static_cast<std::size_t>(part)];
    return {Letter(part) + std::to_string(number), {part, Placement::kShunt, value},
            RoundToSeries(value, series)};
}

SeriesBranch Rounded(SeriesBranch b, PreferredSeries series) {
    b.resistance = RoundToSeries(b.resistance, series);
    if (b.inductance > 0.0) b.inductance = RoundToSeries(b.inductance, series);
    if (b.capacitance > 0.0) b.capacitance = RoundToSeries(b.capacitance, series);
    return b;
}

}  // namespace

void AddCompensationParts(PartsList& list, const DesignLoads& loads) {
    std::array<int, 3> counts = PartCounts(list);
    for (SectionParts& s : list.sections) {
        const DriverLoad& load = LoadFor(loads, s.section.driver);
        if (load.zobel) {
            s.zobel = {LineOf(Part::kResistor, load.zobel->resistance, list.series, counts),
                       LineOf(Part::kCapacitor, load.zobel->capacitance, list.series, counts)};
        }
        if (load.notch) {
            s.notch = {LineOf(Part::kResistor, load.notch->resistance, list.series, counts),
                       LineOf(Part::kInductor, load.notch->inductance, list.series, counts),
                       LineOf(Part::kCapacitor, load.notch->capacitance, list.series, counts)};
        }
    }
}

void AddAsBuiltDepartures(PartsList& list, const DesignLoads& loads, const Losses& losses) {
    if (!AllRealisable(list)) return;
    const std::vector<Departure> with = AsBuiltDepartures(list, loads, losses, true);
    const std::vector<Departure> without = AsBuiltDepartures(list, loads, losses, false);
    for (std::size_t k = 0; k < list.sections.size(); ++k) {
        SectionParts& s = list.sections[k];
        if (!LoadFor(loads, s.section.driver).Real()) continue;
        s.asBuiltKnown = true;
        s.asBuiltDb = with[k].db;
        s.asBuiltHz = with[k].hz;
        s.uncompensatedDb = without[k].db;
        s.uncompensatedHz = without[k].hz;
    }
}

Losses LossesOf(const NetworkLosses& losses) {
    return {losses.dcrPerMh.value_or(0.0), losses.esrOhm.value_or(0.0)};
}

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
        // As built, the compensation is of the series' values too.
        if (values == NetlistValues::kRounded) {
            for (SeriesBranch& b : way.across) b = Rounded(b, list.series);
        }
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
