#include "design/box_polynomial.h"

#include <cmath>

namespace orvane {

namespace {

constexpr double kNoCompliance = 1e-20;
constexpr double kNoBoxLosses = 10000.0;

}  // namespace

void SetClosedBoxPolynomial(double q, std::span<double> boxPoly) {
    boxPoly[0] = 1.0;
    boxPoly[1] = 1.0 / q;
    boxPoly[2] = 1.0;
}

void SetVentedBoxPolynomial(DriverData& d, std::span<double, 5> boxPoly) {
    const double h = d.tuningRatio;
    const double alpha = d.compliance;
    const double qts = d.q;
    const double ql = d.ql;
    const double rootH = std::sqrt(h);

    d.boxOrder = 4;
    boxPoly[0] = 1.0;
    boxPoly[4] = 1.0;
    d.resonance = d.fs * rootH;
    boxPoly[1] = (h * ql + qts) / (qts * ql * rootH);
    boxPoly[2] = 1.0 / (ql * qts) + (alpha + 1.0 + h * h) / h;
    boxPoly[3] = (ql + h * qts) / (qts * ql * rootH);
}

void DeriveClosedBox(DriverData& d, std::span<double> boxPoly) {
    d.tuningRatio = 1.0;
    d.boxOrder = 2;
    SetClosedBoxPolynomial(d.q, boxPoly);
    d.compliance = kNoCompliance;
    d.ql = kNoBoxLosses;
}

void DeriveClosedWoofer(DriverData& d, std::span<double> boxPoly) {
    d.fs = d.resonance;
    d.fb = d.resonance;
    d.vas = 1.0;
    d.vb = 1.0;
    DeriveClosedBox(d, boxPoly);
}

void DeriveVentedWoofer(DriverData& d, std::span<double, 5> boxPoly) {
    d.tuningRatio = d.fb / d.fs;
    d.compliance = d.vas / d.vb;
    SetVentedBoxPolynomial(d, boxPoly);
}

void DeriveWoofer(DriverData& d, std::span<double, 5> boxPoly) {
    if (d.vented == Enclosure::kClosed) {
        DeriveClosedWoofer(d, boxPoly);
    } else if (d.vented == Enclosure::kVented) {
        DeriveVentedWoofer(d, boxPoly);
    }
}

void DeriveSmallDriver(DriverData& d, std::span<double> boxPoly) {
    d.vented = Enclosure::kClosed;
    DeriveClosedBox(d, boxPoly);
}

}  // namespace orvane
