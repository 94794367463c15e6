#include "tolerance/tolerance_run.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace orvane::tolerance {

namespace {

void WorkBuild(const BuildModel& model, BuildRecords& records, std::size_t b) {
    const std::vector<double> changes = DrawBuild(model, b);
    const std::vector<double> levels = BuildLevels(model, changes);
    std::copy(levels.begin(), levels.end(), records.levels.begin() + static_cast<std::ptrdiff_t>(b * records.frequencies));
    std::copy(changes.begin(), changes.end(), records.changes.begin() + static_cast<std::ptrdiff_t>(b * records.variables));
}

// The points of the grid in the band.
std::vector<std::size_t> BandPoints(std::span<const double> frequencies) {
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (frequencies[i] >= kBandLow && frequencies[i] <= kBandHigh) points.push_back(i);
    }
    return points;
}

struct Percentiles {
    std::vector<double> p5, p50, p95;
};

Percentiles PercentileCurves(const BuildRecords& r) {
    Percentiles out;
    std::vector<double> column(r.done);
    for (std::size_t i = 0; i < r.frequencies; ++i) {
        for (std::size_t b = 0; b < r.done; ++b) column[b] = r.levels[b * r.frequencies + i];
        std::sort(column.begin(), column.end());
        out.p5.push_back(Quantile(column, 0.05));
        out.p50.push_back(Quantile(column, 0.50));
        out.p95.push_back(Quantile(column, 0.95));
    }
    return out;
}

double LargestDifference(std::span<const double> a, std::span<const double> b,
                         std::span<const std::size_t> band) {
    double largest = 0.0;
    for (std::size_t i : band) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

double ShareWithin(const BuildRecords& r, std::span<const double> nominal,
                   std::span<const std::size_t> band, double window) {
    std::size_t within = 0;
    for (std::size_t b = 0; b < r.done; ++b) {
        if (LargestDifference(r.LevelsOf(b), nominal, band) <= window) ++within;
    }
    return static_cast<double>(within) / static_cast<double>(r.done);
}

std::optional<double> PairDifference(const BuildRecords& r, std::span<const std::size_t> band) {
    if (r.done < 2) return std::nullopt;
    std::vector<double> pairs;
    for (std::size_t b = 0; b + 1 < r.done; b += 2) {
        pairs.push_back(LargestDifference(r.LevelsOf(b), r.LevelsOf(b + 1), band));
    }
    std::sort(pairs.begin(), pairs.end());
    return Quantile(pairs, 0.95);
}

// The first-order share of each variable in the band's mean-square
// departure from the nominal: at each point of the band the departure's
// slope on the variable (their covariance over its variance, from the
// builds themselves: the draws are independent), whose square times the
// variable's variance is the part of the departure's variance it explains;
// summed over the band, and as a share of the sum over every variable.
std::vector<Cause> Causes(const BuildModel& model, const BuildRecords& r,
                          std::span<const double> nominal, std::span<const std::size_t> band) {
    const double n = static_cast<double>(r.done);
    const std::size_t nb = band.size();
    // The departures in the band and their means.
    std::vector<double> departure(r.done * nb);
    std::vector<double> meanDeparture(nb, 0.0);
    for (std::size_t b = 0; b < r.done; ++b) {
        const std::span<const double> levels = r.LevelsOf(b);
        for (std::size_t k = 0; k < nb; ++k) {
            departure[b * nb + k] = levels[band[k]] - nominal[band[k]];
            meanDeparture[k] += departure[b * nb + k];
        }
    }
    for (double& m : meanDeparture) m /= n;
    std::vector<double> explained(r.variables, 0.0);
    std::vector<double> covariance(nb);
    for (std::size_t j = 0; j < r.variables; ++j) {
        double mean = 0.0;
        for (std::size_t b = 0; b < r.done; ++b) mean += r.changes[b * r.variables + j];
        mean /= n;
        double variance = 0.0;
        std::fill(covariance.begin(), covariance.end(), 0.0);
        for (std::size_t b = 0; b < r.done; ++b) {
            const double x = r.changes[b * r.variables + j] - mean;
            variance += x * x;
            const double* d = departure.data() + b * nb;
            for (std::size_t k = 0; k < nb; ++k) covariance[k] += x * (d[k] - meanDeparture[k]);
        }
        if (variance <= 0.0) continue;
        double sum = 0.0;
        for (double c : covariance) sum += c * c;
        explained[j] = sum / variance / n;
    }
    double total = 0.0;
    for (double e : explained) total += e;
    std::vector<Cause> causes;
    if (!(total > 0.0)) return causes;
    for (std::size_t j = 0; j < r.variables; ++j) {
        if (explained[j] > 0.0) causes.push_back({model.variables[j].name, explained[j] / total});
    }
    std::stable_sort(causes.begin(), causes.end(),
                     [](const Cause& a, const Cause& b) { return a.share > b.share; });
    return causes;
}

bool AllFinite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

BuildRecords EmptyRecords(const BuildModel& model, std::size_t builds) {
    BuildRecords r;
    r.frequencies = model.frequencies.size();
    r.variables = model.variables.size();
    r.levels.resize(builds * r.frequencies);
    r.changes.resize(builds * r.variables);
    return r;
}

void RunBuilds(const BuildModel& model, BuildRecords& records, std::size_t count,
               unsigned threads) {
    const std::size_t room = records.frequencies == 0 ? 0 : records.levels.size() / records.frequencies;
    const std::size_t first = records.done;
    const std::size_t last = std::min(room, first + count);
    if (last <= first) return;
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, last - first);
    if (workers == 1) {
        for (std::size_t b = first; b < last; ++b) WorkBuild(model, records, b);
    } else {
        // Each thread works its own run of builds into their own slots; the
        // model is only read.
        std::vector<std::jthread> pool;
        const std::size_t each = (last - first + workers - 1) / workers;
        for (std::size_t t = 0; t < workers; ++t) {
            const std::size_t from = first + t * each;
            const std::size_t to = std::min(last, from + each);
            if (from >= to) break;
            pool.emplace_back([&model, &records, from, to] {
                for (std::size_t b = from; b < to; ++b) WorkBuild(model, records, b);
            });
        }
    }
    records.done = last;
}

unsigned MachineThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

double Quantile(std::span<const double> sorted, double p) {
    const double position = p * static_cast<double>(sorted.size() - 1);
    const std::size_t low = static_cast<std::size_t>(position);
    if (low + 1 >= sorted.size()) return sorted.back();
    const double t = position - static_cast<double>(low);
    const double a = sorted[low];
    const double b = sorted[low + 1];
    return a == b ? a : a + t * (b - a);
}

SummaryOutcome Summarise(const BuildModel& model, const BuildRecords& records) {
    if (records.done == 0) return {std::nullopt, "no build was worked"};
    const std::vector<std::size_t> band = BandPoints(model.frequencies);
    if (band.empty()) return {std::nullopt, "no point of the grid lies from 100 Hz to 15 kHz"};
    const std::vector<double> changes(model.variables.size(), 0.0);
    ToleranceSummary s;
    s.nominal = BuildLevels(model, changes);
    const std::span<const double> levels(records.levels.data(), records.done * records.frequencies);
    if (!AllFinite(s.nominal) || !AllFinite(levels)) {
        return {std::nullopt, "a build's level is not a finite number"};
    }
    s.builds = records.done;
    s.seed = model.settings.seed;
    s.windowDb = model.settings.windowDb;
    s.frequencies = model.frequencies;
    Percentiles p = PercentileCurves(records);
    s.p5 = std::move(p.p5);
    s.p50 = std::move(p.p50);
    s.p95 = std::move(p.p95);
    s.shareWithin = ShareWithin(records, s.nominal, band, s.windowDb);
    s.pairDifferenceDb = PairDifference(records, band);
    s.causes = Causes(model, records, s.nominal, band);
    return {std::move(s), ""};
}

}  // namespace orvane::tolerance
