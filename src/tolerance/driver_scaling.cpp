#include "tolerance/driver_scaling.h"

#include "design/box_polynomial.h"

namespace orvane::tolerance {

void ChangeDriver(DriverData& d, std::span<double> boxPoly, DriverChange change) {
    if (change.resonance == 0.0 && change.q == 0.0) return;
    if (d.boxOrder == 4) {
        d.fs *= 1.0 + change.resonance;
        d.q *= 1.0 + change.q;
        d.tuningRatio = d.fb / d.fs;
        SetVentedBoxPolynomial(d, boxPoly.first<5>());
        return;
    }
    d.resonance *= 1.0 + change.resonance;
    d.fs *= 1.0 + change.resonance;
    d.fb *= 1.0 + change.resonance;
    d.q *= 1.0 + change.q;
    SetClosedBoxPolynomial(d.q, boxPoly);
}

}  // namespace orvane::tolerance
