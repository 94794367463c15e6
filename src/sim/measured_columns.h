#pragma once

// A measured driver at each frequency of a column: its curve read at each
// frequency, referred to the reference level, delayed by its delay and
// signed by its polarity, in place of the modelled driver.

#include <cmath>
#include <numbers>

#include "design/measured_driver.h"
#include "measurement/log_curve.h"
#include "numeric/columns.h"

namespace orvane {

template <int N>
ComplexColumn<N> MeasuredDriverColumn(const DriverData& d, double referenceSpl, const Column<N>& f) {
    const double delay = d.measured.delayUs.value_or(0.0) * 1e-6;
    ComplexColumn<N> out;
    for (int i = 0; i < N; ++i) {
        const measurement::CurvePoint p = measurement::Interpolate(d.measured.curve, f[i]);
        const double magnitude =
            d.polarity * std::exp((p.level - referenceSpl) * (std::numbers::ln10 / 20.0));
        const double phase = p.phase - 2.0 * std::numbers::pi * f[i] * delay;
        out.Set(i, Complex{magnitude * std::cos(phase), magnitude * std::sin(phase)});
    }
    return out;
}

}  // namespace orvane
