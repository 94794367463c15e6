#include "optimize/part_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include <nlopt.hpp>

namespace orvane::optimize {

namespace {

// Evaluations each search may take, per free part and in all.
constexpr int kEvaluationsPerPart = 80;
constexpr int kEvaluationsBase = 200;
// How far a restart starts from the best found so far: each free value
// times e^u, u uniform in +-kRestartSpread.
constexpr double kRestartSpread = 0.3;
constexpr int kProgressEvery = 64;

bool IsLocked(const std::vector<bool>& locked, std::size_t k) {
    return k < locked.size() && locked[k];
}

std::vector<std::size_t> FreeParts(std::size_t count, const std::vector<bool>& locked) {
    std::vector<std::size_t> free;
    for (std::size_t k = 0; k < count; ++k) {
        if (!IsLocked(locked, k)) free.push_back(k);
    }
    return free;
}

// A uniform number in [-1, 1) from the generator's bits: the standard
// distributions may differ between libraries, these bits do not.
double Uniform(std::mt19937_64& generator) {
    return static_cast<double>(generator() >> 11) * 0x1.0p-52 - 1.0;
}

// The search's state: the variables (free_variables.h) and the best point
// seen.
class Search {
public:
    // The freedom's start values count as seen, at its start point (where a
    // level's pad follows the pad rule, the point's values may differ from
    // them by round-off, or by a pad not made by the rule).
    Search(const NetworkTarget& target, Freedom freedom, const ProgressFunction& progress, int budget)
        : target_(target), freedom_(std::move(freedom)), progress_(progress), budget_(budget),
          bestX_(StartPoint(freedom_)), best_(freedom_.start) {
        bestSquare_ = Square(best_);
    }

    double Objective(const std::vector<double>& x) {
        PartValues values = ValuesAt(target_, freedom_, x);
        const double square = Square(values);
        ++evaluations_;
        if (square < bestSquare_) {
            bestSquare_ = square;
            best_ = std::move(values);
            bestX_ = x;
        }
        if (progress_ && evaluations_ % kProgressEvery == 0) {
            const SearchProgress p{std::sqrt(bestSquare_), evaluations_,
                                   std::min(1.0, static_cast<double>(evaluations_) / budget_)};
            if (!progress_(p)) stopped_ = true;
        }
        if (stopped_) throw nlopt::forced_stop();
        return square;
    }

    const std::vector<double>& BestPoint() const { return bestX_; }
    const Freedom& Variables() const { return freedom_; }
    bool Stopped() const { return stopped_; }
    int Evaluations() const { return evaluations_; }
    const PartValues& Best() const { return best_; }
    double BestErrorDb() const { return std::sqrt(bestSquare_); }

private:
    // The error's square: smooth at a perfect fit, where the RMS has a
    // cone that the quadratic models of BOBYQA fit badly.
    double Square(const PartValues& values) const {
        const double e = ErrorDb(target_, values);
        return e * e;
    }

    const NetworkTarget& target_;
    Freedom freedom_;
    const ProgressFunction& progress_;
    int budget_;
    std::vector<double> bestX_;
    PartValues best_;
    double bestSquare_ = 0.0;
    int evaluations_ = 0;
    bool stopped_ = false;
};

double Trampoline(const std::vector<double>& x, std::vector<double>& gradient, void* data) {
    (void)gradient;  // BOBYQA asks for none
    return static_cast<Search*>(data)->Objective(x);
}

// One bounded local search (NLopt's BOBYQA: derivative free, from its
// MIT-licensed part) from x, within the variables' bounds.
void LocalSearch(Search& search, std::vector<double> x, int maxEvaluations) {
    const std::vector<Variable>& variables = search.Variables().variables;
    const std::size_t n = x.size();
    std::vector<double> lower(n), upper(n), step(n), tolerance(n);
    for (std::size_t j = 0; j < n; ++j) {
        lower[j] = variables[j].lower;
        upper[j] = variables[j].upper;
        step[j] = 0.1 * variables[j].unit;
        tolerance[j] = 1e-7 * variables[j].unit;
        x[j] = std::clamp(x[j], lower[j], upper[j]);
    }
    nlopt::opt opt(n >= 2 ? nlopt::LN_BOBYQA : nlopt::LN_SBPLX, static_cast<unsigned>(n));
    opt.set_lower_bounds(lower);
    opt.set_upper_bounds(upper);
    opt.set_min_objective(Trampoline, &search);
    opt.set_initial_step(step);
    opt.set_xtol_abs(tolerance);
    opt.set_ftol_abs(1e-14);
    opt.set_maxeval(maxEvaluations);
    opt.set_stopval(0.0);
    double value = 0.0;
    try {
        opt.optimize(x, value);
    } catch (const std::exception&) {
        // A forced stop, or one the method ends with at round-off: the best
        // point seen is kept by the search either way.
    }
}

// A part's candidates: the series values below and above its value.
struct Candidates {
    double below = 0.0;
    double above = 0.0;
    bool up = false;  // the one chosen
    double Chosen() const { return up ? above : below; }
};

}  // namespace

SeriesNeighbours NeighboursInSeries(double value, network::PreferredSeries series) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    SeriesNeighbours n{0.0, INFINITY};
    constexpr double kSame = 1e-9;
    for (double scale : {0.1, 1.0, 10.0}) {
        for (double m : network::SeriesMantissas(series)) {
            // Through RoundToSeries, so that a value it gives is one of these
            // to the last bit.
            const double candidate = network::RoundToSeries(m * decade * scale, series);
            if (candidate <= value * (1.0 + kSame)) n.below = std::max(n.below, candidate);
            if (candidate >= value * (1.0 - kSame)) n.above = std::min(n.above, candidate);
        }
    }
    return n;
}

namespace {

FreedomSettings FreedomSettingsOf(const NetworkTarget& target, const SearchSettings& settings) {
    return {settings.locked, settings.lowerFactor, settings.upperFactor, target.freeLevels,
            settings.freeCrossovers};
}

// Why a start cannot be searched from, or nothing: one value per part, each
// a positive number, but for a pad left out (series 0 ohm, shunt open).
std::string StartProblem(const NetworkTarget& target, const PartValues& start) {
    std::size_t at = 0;
    for (const WayTarget& way : target.ways) {
        for (std::size_t k = 0; k < way.elements.size(); ++k, ++at) {
            if (at >= start.size()) break;
            const bool padLeftOut = k >= way.reactive && start[at] == 0.0 &&
                                    k + 1 < way.elements.size() && std::isinf(start[at + 1]);
            if (padLeftOut) {
                ++k;
                ++at;
                continue;
            }
            if (!PartPresent(start[at])) return "a part's start value is not positive";
        }
    }
    if (at != start.size()) return "the start's parts are not those of the crossover";
    return {};
}

}  // namespace

std::string RefusalOf(const NetworkTarget& target, const SearchSettings& settings) {
    if (target.ways.empty()) return "the design has no crossover sections to optimize";
    if (target.ways.size() > kMostWays) return "the design has more than three ways";
    if (FreedomOf(target, StartValues(target), FreedomSettingsOf(target, settings)).variables.empty()) {
        return "every part is locked: there is nothing to optimize";
    }
    if (!(settings.lowerFactor > 0.0) || !(settings.lowerFactor <= 1.0) ||
        !(settings.upperFactor >= 1.0) || !std::isfinite(settings.upperFactor)) {
        char text[160];
        std::snprintf(text, sizeof text, "the bounds %gx to %gx of the start exclude the start",
                      settings.lowerFactor, settings.upperFactor);
        return text;
    }
    if (settings.restarts < 0) return "the number of restarts is negative";
    if (!(target.phaseWeight >= 0.0) || !std::isfinite(target.phaseWeight)) {
        return "the phase weight is not a number of 0 or more";
    }
    return {};
}

namespace {

// The neighbour search from `chosen` (each free part at one of the series
// values either side of its value in `values`).
RoundedParts NeighbourSearch(const NetworkTarget& target, const PartValues& values,
                             const PartValues& chosen, const std::vector<bool>& locked,
                             network::PreferredSeries series) {
    int evaluations = 0;
    const std::vector<std::size_t> free = FreeParts(values.size(), locked);
    std::vector<Candidates> c(free.size());
    PartValues rounded = values;
    for (std::size_t j = 0; j < free.size(); ++j) {
        const SeriesNeighbours n = NeighboursInSeries(values[free[j]], series);
        c[j] = {n.below, n.above, chosen[free[j]] == n.above};
        rounded[free[j]] = c[j].Chosen();
    }
    auto errorWith = [&](std::size_t a, std::size_t b) {
        PartValues trial = rounded;
        trial[free[a]] = c[a].up ? c[a].below : c[a].above;
        if (b != a) trial[free[b]] = c[b].up ? c[b].below : c[b].above;
        ++evaluations;
        return ErrorDb(target, trial);
    };
    double best = ErrorDb(target, rounded);
    ++evaluations;
    // Each round moves the single part or the pair that lowers the error
    // most; a part whose value is in the series has one candidate only.
    for (;;) {
        double roundBest = best;
        std::size_t bestA = 0, bestB = 0;
        bool found = false;
        for (std::size_t a = 0; a < free.size(); ++a) {
            if (c[a].below == c[a].above) continue;
            for (std::size_t b = a; b < free.size(); ++b) {
                if (c[b].below == c[b].above) continue;
                const double e = errorWith(a, b);
                if (e < roundBest) {
                    roundBest = e;
                    bestA = a;
                    bestB = b;
                    found = true;
                }
            }
        }
        if (!found) break;
        best = roundBest;
        c[bestA].up = !c[bestA].up;
        rounded[free[bestA]] = c[bestA].Chosen();
        if (bestB != bestA) {
            c[bestB].up = !c[bestB].up;
            rounded[free[bestB]] = c[bestB].Chosen();
        }
    }
    return {rounded, evaluations};
}

// Each free part in turn to whichever of its two series neighbours leaves
// the lowest error once the parts not yet rounded are fitted again (a short
// search within kRefitRange of their values): a rounded part's error is
// then taken up by the others instead of added to theirs.
constexpr double kRefitRange = 1.25;
constexpr int kRefitEvaluationsPerPart = 30;
constexpr int kRefitEvaluationsBase = 50;

// The rounded values, the values each part was rounded from, and the
// evaluations that took.
struct Refitted {
    PartValues rounded;
    PartValues from;
    int evaluations = 0;
};

Refitted RoundWithRefits(const NetworkTarget& target, const PartValues& values,
                         const std::vector<bool>& locked, network::PreferredSeries series) {
    int evaluations = 0;
    const std::vector<std::size_t> free = FreeParts(values.size(), locked);
    std::vector<bool> fixed(values.size(), false);
    for (std::size_t k = 0; k < values.size(); ++k) fixed[k] = IsLocked(locked, k);
    PartValues current = values;
    PartValues from = values;
    const ProgressFunction none;
    for (std::size_t k : free) {
        fixed[k] = true;
        from[k] = current[k];
        const SeriesNeighbours n = NeighboursInSeries(current[k], series);
        PartValues best;
        double bestError = INFINITY;
        for (double candidate : {n.below, n.above}) {
            if (!best.empty() && candidate == n.below) continue;
            PartValues trial = current;
            trial[k] = candidate;
            const std::size_t rest = FreeParts(values.size(), fixed).size();
            Search refit(target, FreedomOf(target, trial, {fixed, 1.0 / kRefitRange, kRefitRange}),
                         none, 1);
            if (rest > 0) {
                LocalSearch(refit, StartPoint(refit.Variables()),
                            kRefitEvaluationsBase + kRefitEvaluationsPerPart * static_cast<int>(rest));
            }
            evaluations += refit.Evaluations() + 1;
            if (refit.BestErrorDb() < bestError) {
                bestError = refit.BestErrorDb();
                best = refit.Best();
            }
        }
        current = best;
    }
    return {current, from, evaluations};
}

// Whether every part a rounding would round is of the series already.
bool OnSeries(const PartValues& values, const std::vector<bool>& kept,
              network::PreferredSeries series) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!kept[k] && network::RoundToSeries(values[k], series) != values[k]) return false;
    }
    return true;
}

}  // namespace

RoundedParts RoundToSeries(const NetworkTarget& target, const PartValues& values,
                           const std::vector<bool>& locked, network::PreferredSeries series) {
    PartValues nearest = values;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!IsLocked(locked, k)) nearest[k] = network::RoundToSeries(values[k], series);
    }
    const Refitted refitted = RoundWithRefits(target, values, locked, series);
    // The neighbour search from the better of the two starts.
    RoundedParts r = ErrorDb(target, refitted.rounded) < ErrorDb(target, nearest)
                         ? NeighbourSearch(target, refitted.from, refitted.rounded, locked, series)
                         : NeighbourSearch(target, values, nearest, locked, series);
    r.evaluations += refitted.evaluations + 2;
    return r;
}

std::variant<SearchResult, std::string> SearchParts(const NetworkTarget& target,
                                                    const PartValues& start,
                                                    const SearchSettings& settings,
                                                    const ProgressFunction& progress) {
    if (std::string refusal = RefusalOf(target, settings); !refusal.empty()) return refusal;
    if (std::string problem = StartProblem(target, start); !problem.empty()) return problem;
    const auto began = std::chrono::steady_clock::now();
    SearchResult result;
    result.start = start;
    result.errorBeforeDb = ErrorDb(target, start);
    if (!std::isfinite(result.errorBeforeDb)) {
        return std::string("the start's error cannot be worked out");
    }
    Freedom freedom = FreedomOf(target, start, FreedomSettingsOf(target, settings));
    const std::vector<Variable> variables = freedom.variables;
    const int perSearch = kEvaluationsBase + kEvaluationsPerPart * static_cast<int>(variables.size());
    Search search(target, std::move(freedom), progress, perSearch * (settings.restarts + 1));
    LocalSearch(search, search.BestPoint(), perSearch);
    std::mt19937_64 generator(settings.seed);
    for (int r = 0; r < settings.restarts && !search.Stopped(); ++r) {
        std::vector<double> x = search.BestPoint();
        for (std::size_t j = 0; j < x.size(); ++j) {
            x[j] = std::clamp(x[j] + kRestartSpread * variables[j].unit * Uniform(generator),
                              variables[j].lower, variables[j].upper);
        }
        LocalSearch(search, x, perSearch);
    }
    // A last search from the best point polishes what a restart found.
    if (!search.Stopped() && settings.restarts > 0) {
        LocalSearch(search, search.BestPoint(), perSearch);
    }
    result.continuous = search.Best();
    result.errorAfterDb = search.BestErrorDb();
    result.evaluations = search.Evaluations();
    result.stopped = search.Stopped();
    const PartValues from = WithNegligiblePadsLeftOut(target, search.Variables(), result.continuous);
    // Left out before the rounding, so that the others are rounded around
    // its absence, and after it, where the series' values made a pad
    // negligible.
    RoundedParts rounded =
        RoundToSeries(target, from, KeptParts(target, search.Variables(), from), settings.series);
    result.evaluations += rounded.evaluations;
    result.rounded = WithNegligiblePadsLeftOut(target, search.Variables(), std::move(rounded.values));
    result.roundedErrorDb = ErrorDb(target, result.rounded);
    // A start of the series already (parts a design file stores) is itself
    // a rounded set: the result is no worse than it.
    if (OnSeries(start, KeptParts(target, search.Variables(), start), settings.series) &&
        result.errorBeforeDb < result.roundedErrorDb) {
        result.rounded = start;
        result.roundedErrorDb = result.errorBeforeDb;
    }
    // The rounding's refits may leave the search's basin for a better one:
    // the rounded values are then the best continuous values found too.
    if (result.roundedErrorDb < result.errorAfterDb) {
        result.continuous = result.rounded;
        result.errorAfterDb = result.roundedErrorDb;
    }
    result.ways = WaysFound(target, search.Variables(), result.rounded);
    result.phaseBeforeDeg = PhaseErrorDeg(target, start);
    result.phaseRoundedDeg = PhaseErrorDeg(target, result.rounded);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace orvane::optimize
