// Part values as the parts list and the F4 window show them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "design/three_way_design.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/part_value.h"
#include "network/parts_list.h"
#include "network/parts_text.h"

namespace orvane::network {
namespace {

// What each unit is in henry, farad or ohm, as a power of ten.
int UnitExponent(std::string_view unit) {
    static const std::map<std::string_view, int> exponents{
        {"uH", -6}, {"mH", -3}, {"H", 0},   {"nF", -9},  {"uF", -6},
        {"mF", -3}, {"mohm", -3}, {"ohm", 0}, {"kohm", 3}};
    return exponents.at(unit);
}

// The shown value read back, in long double so that a number shifted
// beyond the largest double still reads.
long double ReadBack(const ShownValue& shown) {
    char* end = nullptr;
    const long double number = std::strtold(shown.number.c_str(), &end);
    EXPECT_EQ(*end, '\0') << shown.number;
    return number * std::pow(10.0L, UnitExponent(shown.unit));
}

TEST(PartValue, EachValueIsShownInTheUnitThatSuitsIt) {
    struct Case {
        Part part;
        double value;
        int digits;
        const char* number;
        const char* unit;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Part::kInductor, 12e-6, 2, "12", "uH"},
        {Part::kInductor, 11.98e-3, 4, "11.98", "mH"},
        {Part::kInductor, 999.96e-6, 4, "1.000", "mH"},  // the unit of the rounded value
        {Part::kInductor, 24.01, 4, "24.01", "H"},
        {Part::kInductor, 1592.0, 4, "1592", "H"},
        {Part::kInductor, 0.5e-6, 4, "0.5000", "uH"},
        {Part::kInductor, 3.001e-14, 4, "3.001e-8", "uH"},
        {Part::kCapacitor, 158.0e-6, 4, "158.0", "uF"},
        {Part::kCapacitor, 2.2e-9, 2, "2.2", "nF"},
        {Part::kCapacitor, 25.32, 4, "25320", "mF"},
        {Part::kCapacitor, 8.44e-13, 4, "8.440e-4", "nF"},
        {Part::kResistor, 0.05216, 4, "52.16", "mohm"},
        {Part::kResistor, 8.2, 2, "8.2", "ohm"},
        {Part::kResistor, 1219.0, 4, "1.219", "kohm"},
        {Part::kResistor, 5e14, 4, "5.000e11", "kohm"},
        {Part::kResistor, 4.7e10, 2, "4.7e7", "kohm"},
        {Part::kResistor, 0.0, 4, "0", "ohm"},
        {Part::kResistor, nan, 4, "?", "ohm"},
    };
    for (const Case& c : cases) {
        const ShownValue shown = InEngineeringUnit(c.part, c.value, c.digits);
        EXPECT_EQ(shown.number, c.number) << c.value;
        EXPECT_EQ(shown.unit, c.unit) << c.value;
    }
}

// From the smallest subnormal to the largest double, every value of every
// kind fits its column, 9 characters at 4 digits and 7 at 2, and reads
// back as itself to those digits.
TEST(PartValue, EveryFiniteValueFitsItsColumnAndReadsBack) {
    std::vector<double> values{std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max()};
    for (int e = -323; e <= 308; ++e) {
        for (double m : {1.0, 1.234567, 4.7, 9.9996}) {
            const double v = m * std::pow(10.0, e);
            if (std::isfinite(v) && v > 0.0) values.push_back(v);
        }
    }
    for (Part part : {Part::kInductor, Part::kCapacitor, Part::kResistor}) {
        for (double v : values) {
            for (int digits : {4, 2}) {
                const ShownValue shown = InEngineeringUnit(part, v, digits);
                const std::size_t width = digits == 4 ? kExactNumberWidth : kRoundedNumberWidth;
                ASSERT_LE(shown.number.size(), width) << v << " " << shown.number;
                ASSERT_LE(shown.unit.size(), kUnitWidth);
                // Half a unit of the last digit, and a little for the
                // decimal rounding of the subnormals' few bits.
                const long double tolerance = (digits == 4 ? 5.01e-4L : 5.01e-2L);
                EXPECT_LE(std::fabs(ReadBack(shown) / v - 1.0L), tolerance)
                    << v << " shown as " << shown.number << " " << shown.unit;
            }
        }
    }
}

// The words of a line split at blanks.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Every part line of the list keeps its six columns at the same places:
// name, placement, the exact value ending in column 20 and its unit from
// 21, the rounded value ending in column 33 and its unit from 34.
void ExpectColumnsKept(const PartsList& list) {
    for (const SectionParts& s : list.sections) {
        for (const PartLine& part : s.parts) {
            const std::string line = PartText(part);
            SCOPED_TRACE(line);
            EXPECT_LE(line.size(), kPartTextWidth);
            ASSERT_EQ(Words(line).size(), 6u);
            EXPECT_EQ(line.substr(0, 4), (part.name + "    ").substr(0, 4));
            EXPECT_NE(line[19], ' ');
            EXPECT_EQ(line[20], ' ');
            EXPECT_NE(line[21], ' ');
            EXPECT_NE(line[32], ' ');
            EXPECT_EQ(line[33], ' ');
            EXPECT_NE(line[34], ' ');
        }
    }
}

// The crossover frequencies as far apart as the three-way form lets them
// be (0.1 Hz and 99999.9 Hz) at the smallest and the largest impedance the
// F4 window takes: resistors from 2e-13 to 5e14 ohm, inductors and
// capacitors beyond their units too, all in their columns.
TEST(PartValue, TheWidestValuesOfAnAcceptedDesignKeepTheirColumns) {
    for (ThreeWayType type : {ThreeWayType::kExact, ThreeWayType::kApproximate, ThreeWayType::kParallel}) {
        Design design = DefaultDesign();
        design.crossover.threeWayType = type;
        design.crossover.order = 4;
        design.crossover.threeWayLowFrequency = 0.1;
        design.crossover.threeWayHighFrequency = 99999.9;
        ASSERT_EQ(DesignThreeWayCrossover(design.crossover), ThreeWayDesignResult::kDesigned);
        for (double ohms : {0.1, 999.9}) {
            SCOPED_TRACE(ohms);
            const PartsList list = MakePartsList(DesignSections(design), {ohms, ohms, ohms});
            ExpectColumnsKept(list);
            for (const SectionParts& s : list.sections) {
                EXPECT_LE(RoundingText(s, PreferredSeries::kE24).size(), kPartTextWidth)
                    << RoundingText(s, PreferredSeries::kE24);
            }
            const std::string text = PartsText(list);
            EXPECT_NE(text.find("e-"), std::string::npos) << "no value beyond the units:\n" << text;
        }
    }
}

}  // namespace
}  // namespace orvane::network

namespace orvane::network {
namespace {

// A section whose parts overflow (a corner of 1e-320 Hz makes inductors of
// infinite henry) is listed with the reason, never with "?" for a value:
// the F4 window and the parts list show only numbers, and the next
// section's parts are numbered from L1 as if it had none. At 1e-300 Hz the
// parts are huge but numbers, and listed.
TEST(PartsList, ASectionWhosePartsAreNotFiniteIsListedWithTheReason) {
    const FilterPolynomial butterworth{1.0, 1.4142135623730951, 1.0, 0.0, 0.0};
    const auto lowPass = [&](Driver driver, double corner) {
        return DesignSection{driver, "low-pass",
                             SectionFunction{1.0, {PoleFactor{butterworth, 2, corner, false}}}};
    };
    for (const double corner : {1e-320, 1e-300}) {
        SCOPED_TRACE(corner);
        const PartsList list =
            MakePartsList({lowPass(Driver::kWoofer, corner), lowPass(Driver::kMidrange, 1000.0)}, {8, 8, 8});
        ASSERT_EQ(list.sections.size(), 2u);
        const SectionParts& s = list.sections[0];
        for (const PartLine& part : s.parts) {
            EXPECT_TRUE(std::isfinite(part.exact.value) && std::isfinite(part.rounded)) << part.name;
        }
        EXPECT_TRUE(std::isfinite(s.departureDb));
        EXPECT_EQ(PartsText(list).find('?'), std::string::npos) << PartsText(list);
        EXPECT_EQ(s.exact.realisable, corner > 1e-310);
        if (corner < 1e-310) {
            EXPECT_EQ(s.exact.reason, "its part values are not finite numbers");
            EXPECT_TRUE(s.parts.empty());
            ASSERT_FALSE(list.sections[1].parts.empty());
            EXPECT_EQ(list.sections[1].parts[0].name, "L1");
        }
    }
}

}  // namespace
}  // namespace orvane::network

namespace orvane::network {
namespace {

// A value typed or stored by hand shows the digits it has (up to 4, where
// they fit the column), a series value its two; a locked part has its mark
// right before the value. Shown from the blank after the exact unit on.
TEST(PartValue, HandSetValuesShowTheirDigitsAndALockedPartItsMark) {
    struct Case {
        Part part;
        double value;
        bool locked;
        const char* shown;
    };
    const Case cases[] = {
        {Part::kInductor, 12e-3, false, "      12 mH"},
        {Part::kInductor, 12e-3, true, "     *12 mH"},
        {Part::kInductor, 13.2e-3, false, "    13.2 mH"},
        {Part::kInductor, 1.35e-3, false, "    1.35 mH"},
        {Part::kInductor, 1.2346e-3, false, "   1.235 mH"},
        {Part::kInductor, 820e-6, false, "     820 uH"},
        {Part::kCapacitor, 165e-6, true, "    *165 uF"},
        {Part::kResistor, 0.5, false, "     500 mohm"},
        {Part::kResistor, 4.7e10, true, "  *4.7e7 kohm"},
    };
    for (const Case& c : cases) {
        PartLine line{"L1", {c.part, Placement::kSeries, c.value}, c.value, c.locked};
        const std::string text = PartText(line);
        ASSERT_EQ(RoundedValueOffset(), 26u);
        EXPECT_EQ(text.substr(25), c.shown) << text;
    }
}

// Every part of the widest lists, locked and moved off its series value,
// still fits the column.
TEST(PartValue, LockedHandSetPartsOfTheWidestListsFitTheColumn) {
    Design design = DefaultDesign();
    design.crossover.threeWayType = ThreeWayType::kExact;
    design.crossover.order = 4;
    design.crossover.threeWayLowFrequency = 0.1;
    design.crossover.threeWayHighFrequency = 99999.9;
    ASSERT_EQ(DesignThreeWayCrossover(design.crossover), ThreeWayDesignResult::kDesigned);
    for (double ohms : {0.1, 8.0, 999.9}) {
        PartsList list = MakePartsList(DesignSections(design), {ohms, ohms, ohms});
        for (SectionParts& s : list.sections) {
            for (PartLine& part : s.parts) {
                part.rounded *= 1.01234;
                part.locked = true;
                const std::string text = PartText(part);
                EXPECT_LE(text.size(), kPartTextWidth) << text;
                const std::size_t mark = text.find(kLockedMark);
                ASSERT_NE(mark, std::string::npos) << text;
                EXPECT_GE(mark, RoundedValueOffset() - 1) << text;
                EXPECT_NE(text[mark + 1], ' ') << text;
            }
        }
    }
}

}  // namespace
}  // namespace orvane::network
