#include "sim/responses.h"

#include <gtest/gtest.h>

#include "design/filter_polynomial.h"

namespace orvane {
namespace {

SystemParameters Defaults() {
    SystemParameters sp;
    SetDefaultDesign(sp);
    return sp;
}

void ExpectSame(Complex actual, Complex expected, const char* what) {
    EXPECT_NEAR(actual.re, expected.re, 1e-14) << what;
    EXPECT_NEAR(actual.im, expected.im, 1e-14) << what;
}

void ExpectZero(Complex z, const char* what) {
    EXPECT_EQ(z.re, 0.0) << what;
    EXPECT_EQ(z.im, 0.0) << what;
}

TEST(DriverResponses, EachDriverIsItsBoxHighPassTimesItsRollOff) {
    SystemParameters sp = Defaults();
    const double f = 1000.0;  // the tweeter's resonance
    DriverResponses(sp, f);
    const Complex tweeterExpected = ComplexMul(
        AllPoleResponse(2, {1, 1.414427157, 1, 0, 0}, -1.0),
        AllPoleResponse(1, sp.tweeterRollOffPoly, f / 25000.0));
    ExpectSame(sp.tweeterResponse, tweeterExpected, "tweeter");
    const Complex wooferExpected = ComplexMul(AllPoleResponse(4, sp.wooferBoxPoly, -23.0 / f),
                                              AllPoleResponse(2, sp.wooferRollOffPoly, 1.0));
    ExpectSame(sp.wooferResponse, wooferExpected, "woofer");
    const Complex midExpected = ComplexMul(AllPoleResponse(2, {1, 1.414427157, 1, 0, 0}, -0.11),
                                           AllPoleResponse(2, sp.midrangeRollOffPoly, 0.2));
    ExpectSame(sp.midrangeResponse, midExpected, "midrange");
}

TEST(DriverResponses, TwoWayHasNoMidrange) {
    SystemParameters sp = Defaults();
    sp.threeWay = 0;
    sp.midrangeResponse = {5, 5};
    DriverResponses(sp, 440.0);
    ExpectZero(sp.midrangeResponse, "midrange");
}

TEST(DriverResponses, NegativePolarityNegatesEveryDriverInEitherMode) {
    // The woofer's polarity counts in three-way as well: the woofer form asks
    // for it in every mode.
    for (std::uint8_t threeWay : {0, 1}) {
        SystemParameters plain = Defaults();
        plain.threeWay = threeWay;
        SystemParameters inverted = plain;
        inverted.woofer.polarity = inverted.midrange.polarity = inverted.tweeter.polarity = -1.0;
        DriverResponses(plain, 300.0);
        DriverResponses(inverted, 300.0);
        ExpectSame(inverted.wooferResponse, ComplexScale(-1, plain.wooferResponse), "woofer");
        ExpectSame(inverted.midrangeResponse, ComplexScale(-1, plain.midrangeResponse), "mid");
        ExpectSame(inverted.tweeterResponse, ComplexScale(-1, plain.tweeterResponse), "tweeter");
    }
}

TEST(ResponsesOutsideTheModes, WriteNothing) {
    SystemParameters sp = Defaults();
    sp.threeWay = 2;
    const Complex marker{3, 4};
    sp.wooferResponse = sp.midrangeResponse = sp.tweeterResponse = marker;
    sp.xoLowPass = sp.xoBandPass = sp.xoHighPass = marker;
    DriverResponses(sp, 100.0);
    CrossoverResponses(sp, 100.0);
    for (Complex z : {sp.wooferResponse, sp.midrangeResponse, sp.tweeterResponse, sp.xoLowPass,
                      sp.xoBandPass, sp.xoHighPass}) {
        EXPECT_EQ(z.re, 3.0);
        EXPECT_EQ(z.im, 4.0);
    }
    sp.threeWay = 1;
    sp.xo3Type = 3;
    CrossoverResponses(sp, 100.0);
    EXPECT_EQ(sp.xoLowPass.re, 3.0);
}

SystemParameters TwoWay(double lowUnderlap, double highUnderlap, double highPolarity) {
    SystemParameters sp = Defaults();
    sp.threeWay = 0;
    sp.xoOrder = 3;
    sp.xoPolyA = {1, 2, 2, 1, 0};
    sp.xo2LowUnderlap = lowUnderlap;
    sp.xo2HighUnderlap = highUnderlap;
    sp.xo2HighPolarity = highPolarity;
    sp.xoBandPass = {5, 5};
    return sp;
}

TEST(CrossoverResponses, TwoWaySectionsAtTheCornerAndWithUnderlap) {
    const double fc = 2500.0;
    SystemParameters sp = TwoWay(0, 0, 1);
    CrossoverResponses(sp, fc);
    ExpectSame(sp.xoLowPass, AllPoleResponse(3, sp.xoPolyA, 1.0), "low at fc");
    ExpectSame(sp.xoHighPass, AllPoleResponse(3, sp.xoPolyA, -1.0), "high at fc");
    ExpectZero(sp.xoBandPass, "band-pass");

    // A 10 % low underlap moves the low-pass corner down: its value at f is
    // the plain value at 1.1 f. The high underlap moves the high-pass up.
    SystemParameters under = TwoWay(0.1, 0.2, -1);
    SystemParameters plainLow = TwoWay(0, 0, 1);
    SystemParameters plainHigh = TwoWay(0, 0, 1);
    CrossoverResponses(under, 1000.0);
    CrossoverResponses(plainLow, 1100.0);
    CrossoverResponses(plainHigh, 1000.0 / 1.2);
    ExpectSame(under.xoLowPass, plainLow.xoLowPass, "low underlap");
    ExpectSame(under.xoHighPass, ComplexScale(-1, plainHigh.xoHighPass), "high underlap");
}

TEST(CrossoverResponses, ThreeWayParallelSections) {
    SystemParameters sp = Defaults();  // parallel, order 4, 200 and 3000 Hz
    sp.xo3ParallelGain = 1.0;
    const double f = 700.0;
    CrossoverResponses(sp, f);
    FilterPolynomial rev{};
    ReversePolynomial(4, sp.xoPolyA, rev);
    ExpectSame(sp.xoLowPass, AllPoleResponse(4, sp.xoPolyA, f / 200.0), "low");
    ExpectSame(sp.xoHighPass, AllPoleResponse(4, sp.xoPolyA, -3000.0 / f), "high");
    ExpectSame(sp.xoBandPass,
               ComplexMul(AllPoleResponse(4, rev, -200.0 / f), AllPoleResponse(4, rev, f / 3000.0)),
               "band");
}

TEST(CrossoverResponses, ThreeWayCascadeSections) {
    SystemParameters sp = Defaults();
    sp.xo3Type = 0;
    sp.xoOrder = 3;
    sp.xoPolyA = {1, 1.6, 1.8, 1, 0};
    sp.xoPolyB = {1, 2.0, 2.1, 1, 0};
    sp.xo3BandGain = 0.9;
    sp.xo3GainRatio = -1.2;
    const double f = 1234.0;
    CrossoverResponses(sp, f);
    FilterPolynomial revA{}, revB{};
    ReversePolynomial(3, sp.xoPolyA, revA);
    ReversePolynomial(3, sp.xoPolyB, revB);
    const Complex h1 = ComplexScale(0.9, AllPoleResponse(3, revA, -200.0 / f));
    ExpectSame(sp.xoLowPass, AllPoleResponse(3, sp.xoPolyA, f / 200.0), "low");
    ExpectSame(sp.xoBandPass, ComplexMul(h1, AllPoleResponse(3, sp.xoPolyB, f / 3000.0)), "band");
    ExpectSame(sp.xoHighPass,
               ComplexScale(-1.2 * 0.9, ComplexMul(AllPoleResponse(3, revB, -3000.0 / f),
                                                   AllPoleResponse(3, revA, -200.0 / f))),
               "high");
}

}  // namespace
}  // namespace orvane
