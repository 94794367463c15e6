#include "sim/acoustic_sum.h"

#include "sim/radiation.h"

namespace orvane {

Placements PlacementsOf(const Design& design) {
    const Geometry& g = design.geometry;
    Placements p;
    if (!design.dAppolito) {
        p.woofer = {true, g.wooferOffset, +g.wooferHeight};
        // Two-way places the tweeter at the woofer's height below the axis.
        const double tweeterBelow = !design.threeWay ? g.wooferHeight : g.tweeterHeight;
        p.tweeter = {true, g.tweeterOffset, -tweeterBelow};
        if (design.threeWay) p.midrange = {true, g.midrangeOffset, 0.0};
    } else {
        p.woofer = {true, g.wooferOffset, +g.wooferHeight};
        p.wooferLower = {true, g.wooferOffset, -g.wooferHeight};
        p.tweeter = {true, g.tweeterOffset, 0.0};
        if (design.threeWay) {
            p.midrange = {true, g.midrangeOffset, +g.midrangeHeight};
            p.midrangeLower = {true, g.midrangeOffset, -g.midrangeHeight};
        }
    }
    return p;
}

ListenerPaths PathsOf(const Design& design, const ListeningDirection& direction) {
    const ListenerPathColumns<1> paths = PathColumnsOf<1>(design, {direction});
    return ListenerPaths{paths.woofer.At(0), paths.wooferLower.At(0), paths.midrange.At(0),
                         paths.midrangeLower.At(0), paths.tweeter.At(0)};
}

ListenerPaths PathsAtAngle(const Design& design, double theta) {
    return PathsOf(design, DirectionOf(theta, design.circularBoundary));
}

AcousticPoint AcousticSum(const Design& design, double f, double theta, const PointResponses& r) {
    return AcousticSum(design, f, PathsAtAngle(design, theta), r);
}

AcousticPoint AcousticSum(const Design& design, double f, const ListenerPaths& p,
                          const PointResponses& r) {
    ResponseColumns<1> responses;
    responses.Set(0, f, r);
    ListenerPathColumns<1> paths;
    paths.Set(0, p);
    return AcousticPointOf<1>(design, AcousticSumColumns<1>(design, responses, paths), 0);
}

}  // namespace orvane
