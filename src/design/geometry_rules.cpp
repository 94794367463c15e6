#include "design/geometry_rules.h"

#include "design/units.h"

namespace orvane {

double WooferHeightInchesPerFoot(bool threeWay, bool dAppolito) {
    return !threeWay && !dAppolito ? 2.0 * kInchesPerFoot : kInchesPerFoot;
}

void ZeroUnusedLengths(bool threeWay, bool dAppolito, Geometry& g) {
    if (!threeWay) {
        g.midrangeOffset = 0.0;
        g.midrangeHeight = 0.0;
        g.tweeterHeight = 0.0;
    } else if (!dAppolito) {
        g.midrangeHeight = 0.0;
    } else {
        g.tweeterHeight = 0.0;
    }
}

bool ListenerDistanceAccepted(double distance, const Geometry& g, bool threeWay) {
    if (distance == 0.0) return false;
    if (g.wooferOffset + distance == 0.0 || g.tweeterOffset + distance == 0.0) return false;
    return !(threeWay && g.midrangeOffset + distance == 0.0);
}

}  // namespace orvane
