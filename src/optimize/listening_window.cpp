/*
 * Adds the ways' pressures in each direction of the listening window and averages the directions
 * as power into one level. WindowResponsesOf fills the table once per design and grid;
 * WindowLevelDb then only reads it, so trying new gains repeats no acoustic work. The gains must
 * follow the way order of wayDrivers.
 */
#include "optimize/listening_window.h"

#include <array>

#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"
#include "sim/spin_curves.h"

namespace orvane::optimize {

namespace {

constexpr std::size_t kWindowDirections = static_cast<std::size_t>(kListeningWindow.count);

std::complex<double> DriverOf(const AcousticPoint& a, int driver) {
    const Complex c = driver == 0 ? a.wooferAtListener
                      : driver == 1 ? a.midrangeAtListener
                                    : a.tweeterAtListener;
    return {c.re, c.im};
}

}  // namespace

WindowResponses WindowResponsesOf(const Design& design, std::span<const int> wayDrivers,
                                  std::span<const double> grid) {
    WindowResponses w;
    w.points = grid.size();
    w.responses.assign(wayDrivers.size(),
                       std::vector<std::complex<double>>(kWindowDirections * grid.size()));
    const std::span<const SpinDirection> members = kListeningWindow.Members();
    // Paths depend on the direction but not the frequency, so they are built once, in the order of
    // Members().
    std::vector<ListenerPaths> paths;
    for (const SpinDirection& d : members) paths.push_back(PathsOf(design, ListeningDirectionOf(d)));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const PointResponses r = ResponsesAt(design, grid[i]);
        for (std::size_t d = 0; d < paths.size(); ++d) {
            // The drivers as they radiate, before any crossover: what the
            // way's voltage multiplies.
            const AcousticPoint a = AcousticSum(design, grid[i], paths[d], r);
            for (std::size_t way = 0; way < wayDrivers.size(); ++way) {
                // Points of one direction lie together: with 100 grid points, direction 2 at point
                // 5 is entry 205.
                w.responses[way][d * grid.size() + i] = DriverOf(a, wayDrivers[way]);
            }
        }
    }
    return w;
}

double WindowLevelDb(const WindowResponses& window, std::span<const std::complex<double>> gains,
                     std::size_t i) {
    std::array<double, kWindowDirections> powers{};
    for (std::size_t d = 0; d < kWindowDirections; ++d) {
        std::complex<double> sum = 0.0;
        // Bounded by the table's ways, so gains may be a longer fixed buffer whose extra entries
        // are ignored.
        for (std::size_t way = 0; way < window.responses.size(); ++way) {
            sum += gains[way] * window.responses[way][d * window.points + i];
        }
        // Squared magnitude drops the phase, so ways can cancel within a direction but directions
        // cannot cancel each other.
        powers[d] = std::norm(sum);
    }
    return PowerDecibels(GroupMeanPower(kListeningWindow, powers));
}

}  // namespace orvane::optimize
