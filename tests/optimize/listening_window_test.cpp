#include <gtest/gtest.h>

#include <cmath>

#include "model/design.h"
#include "network/design_sections.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"
#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"
#include "sim/spin_curves.h"

namespace orvane::optimize {
namespace {

struct Problem {
    network::PartsList list;
    network::DesignLoads loads;
};

Problem ProblemOf(const Design& design) {
    return {network::MakePartsList(network::DesignSections(design), {8, 8, 8},
                                   network::PreferredSeries::kE24),
            network::LoadsOf(design, {8, 8, 8})};
}

ErrorSettings WindowSettings() {
    ErrorSettings s;
    s.listeningWindow = true;
    return s;
}

// The window's target is the spin set's listening-window curve of the
// designed crossover (the sweep of 70 directions and its own averaging),
// and the synthesised network, being that crossover, starts at 0 error.
// The ways' targets stay those on the axis.
TEST(ListeningWindowTarget, IsTheSpinSetsCurveOfTheDesign) {
    for (const bool threeWay : {true, false}) {
        Design design = DefaultDesign();
        design.threeWay = threeWay;
        const Problem p = ProblemOf(design);
        const NetworkTarget onAxis = TargetOf(design, p.list, p.loads, {});
        const NetworkTarget window = TargetOf(design, p.list, p.loads, WindowSettings());
        const SpinSet spin = SweepSpin(design, window.grid);
        double widest = 0.0;
        for (std::size_t i = 0; i < window.grid.size(); ++i) {
            EXPECT_NEAR(window.sumDb[i], spin[SpinCurve::kListeningWindow][i], 1e-9) << window.grid[i];
            widest = std::max(widest, std::fabs(window.sumDb[i] - onAxis.sumDb[i]));
        }
        // The built-in drivers beam: the window is not the axis.
        EXPECT_GT(widest, 1.0) << threeWay;
        EXPECT_NEAR(ErrorDb(window, StartValues(window)), 0.0, 1e-6) << threeWay;
        for (std::size_t w = 0; w < onAxis.ways.size(); ++w) {
            EXPECT_EQ(window.ways[w].section, onAxis.ways[w].section);
        }
    }
}

// The error as built follows the window: parts that leave the axis sum as
// designed but not the window are counted by the window's error only. Here
// the tweeter's polarity reversed: the ways then meet their level targets,
// and both sums depart.
TEST(ListeningWindowTarget, TheErrorIsTakenOverTheWindow) {
    const Design design = DefaultDesign();
    const Problem p = ProblemOf(design);
    NetworkTarget window = TargetOf(design, p.list, p.loads, WindowSettings());
    NetworkTarget onAxis = TargetOf(design, p.list, p.loads, {});
    window.ways.back().reversed = !window.ways.back().reversed;
    onAxis.ways.back().reversed = !onAxis.ways.back().reversed;
    const double w = ErrorDb(window, StartValues(window));
    const double a = ErrorDb(onAxis, StartValues(onAxis));
    EXPECT_GT(w, 0.5);
    EXPECT_GT(a, 0.5);
    EXPECT_NE(w, a);
}

// The spin set's listening window of a crossover as built: the sim's own
// sum in each of the 70 directions with the ways' voltages in place of the
// designed sections, then the spin set's averaging.
std::vector<double> AsBuiltWindowDb(const Design& design, const NetworkTarget& target,
                                    const PartValues& values, const network::PartsList& list) {
    const auto voltages = WayVoltages(target, values);
    const auto directions = SpinListeningDirections();
    DirectionLevels levels(target.grid, kSpinDirectionCount);
    for (std::size_t i = 0; i < target.grid.size(); ++i) {
        PointResponses r = ResponsesAt(design, target.grid[i]);
        for (std::size_t w = 0; w < voltages.size(); ++w) {
            const Complex v{voltages[w][i].real(), voltages[w][i].imag()};
            switch (list.sections[w].section.driver) {
                case SectionDriver::kWoofer: r.xoLowPass = v; break;
                case SectionDriver::kMidrange: r.xoBandPass = v; break;
                case SectionDriver::kTweeter: r.xoHighPass = v; break;
            }
        }
        for (int k = 0; k < kSpinDirectionCount; ++k) {
            const AcousticPoint a = AcousticSum(
                design, target.grid[i], PathsOf(design, directions[static_cast<std::size_t>(k)]), r);
            levels.RowToWrite(k)[i] = Decibels(a.sum);
        }
    }
    const SpinSet spin = SpinFromDirections(levels);
    const auto lw = spin[SpinCurve::kListeningWindow];
    return {lw.begin(), lw.end()};
}

// The searched parts' window as the spin set works it out departs from its
// target by what the error counts for the sum: the error with the ways'
// terms left out is that departure's RMS; and the search brings it down.
TEST(ListeningWindowTarget, TheResultsWindowIsWhatTheErrorCounts) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5, true, false};
    design.electrical.midrange = {5.8, 0.25, 0.5, 3.0, true, false};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5, true, false};
    const Problem p = ProblemOf(design);
    const NetworkTarget target = TargetOf(design, p.list, p.loads, WindowSettings());
    SearchSettings settings;
    settings.series = network::PreferredSeries::kE24;
    const auto found = SearchParts(target, StartValues(target), settings);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(found));
    const SearchResult& r = std::get<SearchResult>(found);
    NetworkTarget sumOnly = target;
    for (WayTarget& way : sumOnly.ways) way.weight.assign(way.weight.size(), 0.0);
    for (const PartValues* values : {&r.start, &r.rounded}) {
        const std::vector<double> built = AsBuiltWindowDb(design, target, *values, p.list);
        double squares = 0.0;
        for (std::size_t i = 0; i < built.size(); ++i) {
            squares += (built[i] - target.sumDb[i]) * (built[i] - target.sumDb[i]);
        }
        EXPECT_NEAR(std::sqrt(squares / built.size()), ErrorDb(sumOnly, *values), 1e-6);
    }
    EXPECT_LT(ErrorDb(sumOnly, r.rounded), ErrorDb(sumOnly, r.start) / 2.0);
    EXPECT_LT(r.roundedErrorDb, r.errorBeforeDb);
}

// Drivers that radiate alike in every direction (pistons of a millimetre,
// below 1 kHz where the paths differ by little of a wavelength) have a
// window that is the axis: both choices count any parts alike and their
// searches end as well. (The tweeter's parts are barely seen below 800 Hz,
// so which of them a search rounds to is left open.)
TEST(ListeningWindowTarget, OmnidirectionalDriversGiveTheSameResult) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5, true, false};
    design.electrical.midrange = {5.8, 0.25, 0.5, 3.0, true, false};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5, true, false};
    for (DriverData* d : {&design.drivers.woofer, &design.drivers.midrange, &design.drivers.tweeter}) {
        d->pistonRadius = 0.001 / 0.3048;
    }
    const Problem p = ProblemOf(design);
    ErrorSettings axis;
    axis.lowHz = 50.0;
    axis.highHz = 800.0;
    ErrorSettings window = axis;
    window.listeningWindow = true;
    const NetworkTarget a = TargetOf(design, p.list, p.loads, axis);
    const NetworkTarget w = TargetOf(design, p.list, p.loads, window);
    for (std::size_t i = 0; i < a.grid.size(); ++i) EXPECT_NEAR(w.sumDb[i], a.sumDb[i], 0.05);
    SearchSettings settings;
    settings.series = network::PreferredSeries::kE24;
    const auto fa = SearchParts(a, StartValues(a), settings);
    const auto fw = SearchParts(w, StartValues(w), settings);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(fa));
    ASSERT_TRUE(std::holds_alternative<SearchResult>(fw));
    const SearchResult& ra = std::get<SearchResult>(fa);
    const SearchResult& rw = std::get<SearchResult>(fw);
    for (const PartValues* values : {&ra.rounded, &rw.rounded}) {
        EXPECT_NEAR(ErrorDb(w, *values), ErrorDb(a, *values), 0.02);
    }
    EXPECT_NEAR(rw.errorBeforeDb, ra.errorBeforeDb, 0.02);
    EXPECT_NEAR(rw.roundedErrorDb, ra.roundedErrorDb, 0.02);
}

}  // namespace
}  // namespace orvane::optimize
