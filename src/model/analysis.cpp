#include "model/analysis.h"

#include "numeric/complex.h"

namespace orvane {

Analysis DefaultAnalysis() {
    Analysis a;
    // 0, -15, +15 and +30 degrees, to six decimals as the form shows them.
    a.offAxisAngles = {0.0, -0.261799, 0.261799, 0.523598};
    a.gridRatio = Power(2000.0, 1.0 / 64.0);
    for (int i = 0; i < kGridPoints; ++i) a.grid[i] = 10.0 * Power(a.gridRatio, static_cast<double>(i));
    return a;
}

}  // namespace orvane
