#include "design/three_way_design.h"

#include <cmath>

#include "design/mat_inv.h"

namespace orvane {

namespace {

constexpr double kStep = 1e-5;       // finite-difference and Newton step
// 1 / (2 * kStep) written out, so the central difference is exactly the
// same scaling every time rather than a rounded quotient.
constexpr double kCentralDifferenceScale = 50000.0;
constexpr int kNewtonIterations = 6;  // fixed: no convergence test

// Exact type, order 1: the band gain that makes the cascade an all-pass, by
// the overall polarity and the first stage's polarity.
double ExactFirstOrderBandGain(double polarityProduct, double stage1Polarity, double r) {
    if (polarityProduct > 0) return stage1Polarity > 0 ? 1.0 : -1.0 - 2.0 / r;
    return stage1Polarity < 0 ? -1.0 : 1.0 - 2.0 / r;
}

// Newton's method on the exact-design residuals with a central-difference
// Jacobian. False, with x part way, when the Jacobian is singular.
bool SolveExact(std::uint16_t order, double polarityProduct, double r, DesignVector& x) {
    const std::uint16_t m = order == 3 ? 5 : 7;
    for (int iteration = 0; iteration < kNewtonIterations; ++iteration) {
        DesignVector c = x;
        DesignVector f{};
        ExactResiduals(order, c, polarityProduct, r, f);

        AugmentedMatrix jacobian{};
        for (int j = 0; j < m; ++j) {
            DesignVector fPlus{};
            DesignVector fMinus{};
            c[j] += kStep;
            ExactResiduals(order, c, polarityProduct, r, fPlus);
            c[j] -= 2 * kStep;
            ExactResiduals(order, c, polarityProduct, r, fMinus);
            c[j] += kStep;
            for (int i = 0; i < m; ++i) {
                jacobian[i][j] = (fPlus[i] - fMinus[i]) * kCentralDifferenceScale;
            }
        }

        if (!InvertMatrix(jacobian, m)) return false;

        MatrixVector residual{};
        for (int i = 0; i < m; ++i) residual[i] = f[i];
        const MatrixVector delta = MultiplyMatrixVector(jacobian, residual, m);
        for (int i = 0; i < m; ++i) x[i] = c[i] - delta[i];
    }
    return true;
}

ThreeWayDesignResult DesignExact(Crossover& xo, double r) {
    FilterPolynomial& a = xo.polynomialA;
    FilterPolynomial& b = xo.polynomialB;
    switch (xo.order) {
        case 1:
            a[1] = 1.0;
            b[1] = 1.0;
            xo.threeWayBandGain =
                ExactFirstOrderBandGain(xo.threeWayPolarityProduct, xo.threeWayStage1Polarity, r);
            break;
        case 2:
            a[1] = 2.0 * std::sqrt((r * r - 1) / (r * r - 2));
            b[1] = 2.0 * (r - 1 / r) / std::sqrt(r * r - 2);
            xo.threeWayBandGain = r * r / (2 - r * r);
            xo.threeWayPolarityProduct = 1.0;
            break;
        case 3: {
            DesignVector x{2.0, 2.0, 2.0, 2.0, xo.threeWayStage1Polarity};
            if (!SolveExact(3, xo.threeWayPolarityProduct, r, x)) {
                return ThreeWayDesignResult::kSingularMatrix;
            }
            a[1] = x[0];
            a[2] = x[1];
            b[1] = x[2];
            b[2] = x[3];
            xo.threeWayBandGain = x[4];
            break;
        }
        case 4: {
            DesignVector x{2.8, 4.0, 2.8, 2.8, 4.0, 2.8, 1.0};
            if (!SolveExact(4, xo.threeWayPolarityProduct, r, x)) {
                return ThreeWayDesignResult::kSingularMatrix;
            }
            for (int k = 0; k < 3; ++k) {
                a[k + 1] = x[k];
                b[k + 1] = x[k + 3];
            }
            xo.threeWayBandGain = x[6];
            xo.threeWayPolarityProduct = 1.0;
            break;
        }
        default:
            return ThreeWayDesignResult::kDesigned;
    }
    xo.threeWayGainRatio = xo.threeWayPolarityProduct / xo.threeWayBandGain;
    return ThreeWayDesignResult::kDesigned;
}

// Standard polynomials in both stages: first order, (1+s)^2, the third-order
// Butterworth and (1+sqrt2 s+s^2)^2, with a band gain of +-1.
void DesignApproximate(Crossover& xo) {
    FilterPolynomial& a = xo.polynomialA;
    FilterPolynomial& b = xo.polynomialB;
    const double sqrt2 = std::sqrt(2.0);
    switch (xo.order) {
        case 1:
            a[1] = b[1] = 1.0;
            xo.threeWayBandGain = xo.threeWayStage1Polarity;
            break;
        case 2:
            a[1] = b[1] = 2.0;
            xo.threeWayBandGain = -1.0;
            xo.threeWayPolarityProduct = 1.0;
            break;
        case 3:
            a[1] = b[1] = 2.0;
            a[2] = b[2] = 2.0;
            xo.threeWayBandGain = xo.threeWayStage1Polarity;
            break;
        case 4:
            a[1] = b[1] = 2 * sqrt2;
            a[2] = b[2] = 4.0;
            a[3] = b[3] = 2 * sqrt2;
            xo.threeWayBandGain = 1.0;
            xo.threeWayPolarityProduct = 1.0;
            break;
        default:
            return;
    }
    xo.threeWayGainRatio = xo.threeWayPolarityProduct / xo.threeWayBandGain;
}

void DesignParallel(Crossover& xo, double r) {
    FilterPolynomial& a = xo.polynomialA;
    const double pb = xo.threeWayBandPolarity;
    switch (xo.order) {
        case 1:
            a[1] = 1.0;
            xo.threeWayParallelGain = pb > 0 ? 1 - 1 / r : -1 - 3 / r;
            break;
        case 2:
            a[1] = 2 * (r - 1) / std::sqrt(r * (r - 2));
            xo.threeWayParallelGain = -((a[1] * a[1] - 4) / r + 1 + 3 / (r * r));
            break;
        case 3: {
            double y = 2.0;
            for (int i = 0; i < kNewtonIterations; ++i) y = ParallelCubicStep(r, y, pb);
            a[2] = y;
            a[1] = y * y / 2;
            const double q = a[1] * a[1] - 2 * a[2];
            const double r3 = r * r * r;
            xo.threeWayParallelGain = pb > 0 ? q / r + 1 + 2 * a[1] / (r * r) - 1 / r3
                                        : -1 - q / r + 2 * a[1] / (r * r) - 3 / r3;
            break;
        }
        case 4: {
            double y = 1.0;
            double z = 0.0;
            for (int i = 0; i < kNewtonIterations; ++i) {
                double gPlus = 0.0, gMinus = 0.0, g0 = 0.0;
                ParallelQuarticResidual(r, y + kStep, gPlus, z);
                ParallelQuarticResidual(r, y - kStep, gMinus, z);
                ParallelQuarticResidual(r, y, g0, z);
                y -= 2 * kStep * g0 / (gPlus - gMinus);
            }
            double g = 0.0;
            ParallelQuarticResidual(r, y, g, z);
            a[3] = std::sqrt(z);
            a[1] = a[3] * y;
            a[2] = a[3] * a[3] / 2;
            xo.threeWayParallelGain = (a[2] * a[2] - 2 * a[1] * a[3] + 2) / 2 - 1 / (r * r * r * r);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ExactResiduals(std::uint16_t order, DesignVector x, double polarityProduct, double r,
                    DesignVector& residuals) {
    const double r2 = r * r;
    const double r3 = r2 * r;
    if (order == 3) {
        const double a1 = x[0], a2 = x[1], b1 = x[2], b2 = x[3], g = x[4];
        const double pA2 = a1 * a1 - 2 * a2;
        const double pA1 = a2 * a2 - 2 * a1;
        const double pB2 = b1 * b1 - 2 * b2;
        const double pB1 = b2 * b2 - 2 * b1;
        residuals[0] = pB2 * r2 + pA2;
        residuals[1] = pB1 * r3 + pA2 * pB2 * r - 2 * polarityProduct * b1;
        residuals[2] = (1 - g * g) * r3 + pA2 * pB1 * r + 2 * polarityProduct - 2 * g;
        residuals[3] = pA2 * r + 2 * g * b2;
        residuals[4] = pA1;
        return;
    }
    if (order == 4) {
        const double r4 = r2 * r2;
        const double a1 = x[0], a2 = x[1], a3 = x[2];
        const double b1 = x[3], b2 = x[4], b3 = x[5], g = x[6];
        const double pA3 = a1 * a1 - 2 * a2;
        const double pA2 = a2 * a2 - 2 * a1 * a3 + 2;
        const double pA1 = a3 * a3 - 2 * a2;
        const double pB3 = b1 * b1 - 2 * b2;
        const double pB2 = b2 * b2 - 2 * b1 * b3 + 2;
        const double pB1 = b3 * b3 - 2 * b2;
        residuals[0] = pB3 * r2 + pA3;
        residuals[1] = pB2 * r4 + pA3 * pB3 * r2 + pA2 - 2 - 2 * g * r4;
        residuals[2] = pB1 * r4 + pA3 * pB2 * r2 + pA2 * pB3 + 2 * b2;
        residuals[3] = (1 - g * g) * r4 + pA3 * pB1 * r2 + pA2 * pB2 - 2 * (g + 1);
        residuals[4] = pA3 * r2 + pA2 * pB1 + 2 * g * b2;
        residuals[5] = pA2 - 2 * g;
        residuals[6] = pA1;
    }
}

double ParallelCubicStep(double r, double y, double bandPolarity) {
    const double pb = bandPolarity;
    const double k = r * r + 4 / r;
    const double l = 4 * r + 4 * (1 - pb) / (r * r);
    const double y2 = y * y;
    const double y3 = y2 * y;
    const double y4 = y3 * y;
    const double y5 = y4 * y;
    const double derivative = 5 * y4 + 3 * pb * k * y2 - 16 * y + l;
    return (4 * y5 + 2 * pb * k * y3 - 8 * y2 + 8 * pb * (r * r + 1 / r)) / derivative;
}

void ParallelQuarticResidual(double r, double y, double& g, double& z) {
    const double u = y * y - 1;
    const double r2 = r * r;
    const double r3 = r2 * r;
    const double rootR = std::sqrt(r);
    z = 4 * (2 * y * r3 + 2 * u * r2 - 4 * y * r + 2) / (r3 - 2 * r);
    const double w = z * z / 4 - 2 * y * z + 2;
    g = u * r2 * rootR + (u + 0.5) * w * rootR + 1 / (r * rootR) - 2 * y / (r2 * rootR);
}

ThreeWayDesignResult DesignThreeWayCrossover(Crossover& xo) {
    const double r = xo.threeWayHighFrequency / xo.threeWayLowFrequency;
    switch (xo.threeWayType) {
        case ThreeWayType::kExact: return DesignExact(xo, r);
        case ThreeWayType::kApproximate: DesignApproximate(xo); break;
        case ThreeWayType::kParallel: DesignParallel(xo, r); break;
    }
    return ThreeWayDesignResult::kDesigned;
}

ThreeWayPolarities AskedPolarities(ThreeWayType type, std::uint16_t order) {
    if (order != 1 && order != 3) return ThreeWayPolarities::kNone;
    return type == ThreeWayType::kParallel ? ThreeWayPolarities::kBand
                                           : ThreeWayPolarities::kStages;
}

void SetPolynomialEnds(Crossover& xo) {
    xo.polynomialA[0] = 1.0;
    xo.polynomialB[0] = 1.0;
    xo.polynomialA[xo.order] = 1.0;
    xo.polynomialB[xo.order] = 1.0;
}

double StagePolarityProduct(const Crossover& xo) {
    if (AskedPolarities(xo.threeWayType, xo.order) != ThreeWayPolarities::kStages) {
        return xo.threeWayPolarityProduct;
    }
    return xo.threeWayStage1Polarity * xo.threeWayStage2Polarity;
}

ThreeWayDesignResult DeriveThreeWayCrossover(Crossover& xo) {
    SetPolynomialEnds(xo);
    xo.threeWayPolarityProduct = StagePolarityProduct(xo);
    return DesignThreeWayCrossover(xo);
}

}  // namespace orvane
