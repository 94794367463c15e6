#include "dsp/digital_crossover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::dsp {
namespace {

network::SectionFunction LowPass(const FilterPolynomial& c, std::uint16_t degree, double corner) {
    network::SectionFunction s;
    s.factors.push_back({c, degree, corner, false});
    return s;
}

std::vector<Biquad> StagesOf(const network::SectionFunction& s, double rate) {
    auto made = DigitalStages(s, rate);
    EXPECT_TRUE(std::holds_alternative<std::vector<Biquad>>(made));
    return std::get<std::vector<Biquad>>(made);
}

TEST(DigitalStages, SecondOrderButterworthLowPassAtOneKilohertz) {
    const auto stages = StagesOf(LowPass({1.0, std::numbers::sqrt2, 1.0}, 2, 1000.0), 48000.0);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_NEAR(stages[0].b0, 0.00391613, 1e-8);
    EXPECT_NEAR(stages[0].b1, 0.00783225, 1e-8);
    EXPECT_NEAR(stages[0].b2, 0.00391613, 1e-8);
    EXPECT_NEAR(stages[0].a1, -1.81534108, 1e-8);
    EXPECT_NEAR(stages[0].a2, 0.83100559, 1e-8);
}

// Third order: a real root and a pair; a repeated pair (fourth-order
// Linkwitz-Riley); a reversed polarity, which rides in the first stage.
TEST(DigitalStages, EachRealFactorIsOneStageAndTheGainRidesInTheFirst) {
    struct Case {
        FilterPolynomial c;
        std::uint16_t degree;
        std::size_t stages;
        std::array<int, 4> orders;
    };
    const double r2 = std::numbers::sqrt2;
    const Case cases[] = {{{1, 2, 2, 1, 0}, 3, 2, {1, 2}},            // (x + 1)(x^2 + x + 1)
                          {{1, 2 * r2, 4, 2 * r2, 1}, 4, 2, {2, 2}},  // (x^2 + sqrt2 x + 1)^2
                          {{1, 1, 0, 0, 0}, 1, 1, {1}}};
    for (const Case& c : cases) {
        auto section = LowPass(c.c, c.degree, 500.0);
        section.gain = -2.0;
        const auto stages = StagesOf(section, 48000.0);
        ASSERT_EQ(stages.size(), c.stages);
        int orders = 0;
        for (std::size_t k = 0; k < stages.size(); ++k) orders += stages[k].order;
        EXPECT_EQ(orders, c.degree);
        // At 10 Hz every stage passes; the product is the section's gain.
        EXPECT_NEAR(std::real(CascadeResponse(stages, 1.0, 48000.0)), -2.0, 1e-4);
    }
}

TEST(DigitalStages, UnstableOrTooHighFactorsAreRefused) {
    // x^2 - x + 1 has its roots in the right half-plane.
    EXPECT_TRUE(std::holds_alternative<std::string>(
        DigitalStages(LowPass({1.0, -1.0, 1.0}, 2, 1000.0), 48000.0)));
    // A corner of 30 kHz lies above the Nyquist frequency of 48 kHz.
    const auto high = DigitalStages(LowPass({1.0, std::numbers::sqrt2, 1.0}, 2, 30000.0), 48000.0);
    ASSERT_TRUE(std::holds_alternative<std::string>(high));
    EXPECT_NE(std::get<std::string>(high).find("Nyquist"), std::string::npos);
}

}  // namespace
}  // namespace orvane::dsp
