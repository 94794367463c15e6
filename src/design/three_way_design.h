#pragma once

#include <array>
#include <cstdint>

#include "model/design.h"

namespace orvane {

// Designs the three-way crossover from threeWayType, order, the polarities
// and the spread r = threeWayHighFrequency / threeWayLowFrequency: fills
// polynomialA (all types), polynomialB, threeWayBandGain, threeWayGainRatio
// and threeWayPolarityProduct (exact and approximate) or
// threeWayParallelGain (parallel). Entries 0 and n of both polynomials are
// expected to be 1 already (SetPolynomialEnds). Fields a type does not
// produce are left as they are.
// A singular Jacobian in the exact orders 3 and 4 stops the design before
// it writes anything and is reported as kSingularMatrix; the caller decides
// what that means for the run.
enum class ThreeWayDesignResult { kDesigned, kSingularMatrix };
[[nodiscard]] ThreeWayDesignResult DesignThreeWayCrossover(Crossover& xo);

// Which polarities the three-way form asks: odd orders leave the sign of a
// section free, both stages of the cascade types, the band-pass of the
// parallel type; even orders none.
enum class ThreeWayPolarities { kNone, kStages, kBand };
ThreeWayPolarities AskedPolarities(ThreeWayType type, std::uint16_t order);

// Entries 0 and n of both polynomials are 1; the design fills the
// coefficients between.
void SetPolynomialEnds(Crossover& xo);

// The overall polarity of the cascade is the product of the two stages'
// when they were asked; otherwise it is left as the design last made it.
double StagePolarityProduct(const Crossover& xo);

// What the three-way form derives from its answers: the polynomials' ends,
// the polarity product, then the design.
[[nodiscard]] ThreeWayDesignResult DeriveThreeWayCrossover(Crossover& xo);

// Unknowns and residuals of the exact third- and fourth-order designs: order
// 3 uses a1, a2, b1, b2, g (5 entries), order 4 a1..a3, b1..b3, g (7).
using DesignVector = std::array<double, 10>;

// The all-pass conditions of the exact cascade at spread r, as residuals F.
void ExactResiduals(std::uint16_t order, DesignVector x, double polarityProduct, double r,
                    DesignVector& residuals);

// One Newton step for the parallel third-order variable y.
double ParallelCubicStep(double r, double y, double bandPolarity);

// Residual g of the parallel fourth-order condition at y, and the auxiliary z
// from which the coefficients follow.
void ParallelQuarticResidual(double r, double y, double& g, double& z);

}  // namespace orvane
