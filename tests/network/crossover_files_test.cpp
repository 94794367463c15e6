#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/design.h"
#include "network/crossover_files.h"
#include "network/parts_text.h"
#include "network/spice_netlist.h"

namespace orvane::network {
namespace {

// 0.1 to 1000 ohm: below and above, the synthesis's numbers stop being
// finite long before a double does (5e-324 once wrote "-nan ohm").
TEST(CrossoverFiles, OhmsAreOneToThreeNumbersFromATenthTo1000) {
    struct Case {
        const char* text;
        std::vector<double> ohms;  // empty: refused
        const char* error;
    };
    const Case cases[] = {
        {"8", {8}, ""},
        {"8,6.5,4", {8, 6.5, 4}, ""},
        {"1e1", {10}, ""},
        {"0.1,1000", {0.1, 1000}, ""},
        {"", {}, "'' is not a number of ohms"},
        {"8,", {}, "'' is not a number of ohms"},
        {"8 ", {}, "'8 ' is not a number of ohms"},
        {"8ohm", {}, "'8ohm' is not a number of ohms"},
        {"0", {}, "from 0.1 to 1000 ohm"},
        {"-8", {}, "from 0.1 to 1000 ohm"},
        {"0.09999", {}, "from 0.1 to 1000 ohm"},
        {"1000.001", {}, "from 0.1 to 1000 ohm"},
        {"5e-324", {}, "from 0.1 to 1000 ohm"},
        {"1e308", {}, "from 0.1 to 1000 ohm"},
        {"8,1e308", {}, "from 0.1 to 1000 ohm"},
        {"inf", {}, "from 0.1 to 1000 ohm"},
        {"nan", {}, "from 0.1 to 1000 ohm"},
        {"8,8,8,8", {}, "at most three"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseOhms(c.text);
        if (c.ohms.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
            EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
                << c.text << ": " << std::get<std::string>(parsed);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::vector<double>>(parsed)) << c.text;
            EXPECT_EQ(std::get<std::vector<double>>(parsed), c.ohms) << c.text;
        }
    }
}

// One value is every driver's; otherwise one per section, in the design's
// order, so a two-way design's second value is the tweeter's.
TEST(CrossoverFiles, ImpedancesGoToTheDriversInTheDesignsOrder) {
    Design design = DefaultDesign();
    design.threeWay = false;
    const auto twoWay = DesignSections(design);
    design.threeWay = true;
    const auto threeWay = DesignSections(design);
    const std::vector<double> one{6}, two{8, 4}, three{8, 6, 4};

    EXPECT_EQ(std::get<DriverLoads>(LoadsForSections(one, threeWay)), (DriverLoads{6, 6, 6}));
    EXPECT_EQ(std::get<DriverLoads>(LoadsForSections(two, twoWay)).at(2), 4.0);
    EXPECT_EQ(std::get<DriverLoads>(LoadsForSections(three, threeWay)), (DriverLoads{8, 6, 4}));
    EXPECT_EQ(std::get<std::string>(LoadsForSections(two, threeWay)),
              "the design has 3 drivers: give one impedance for all or one for each");
    EXPECT_TRUE(std::holds_alternative<std::string>(LoadsForSections(three, twoWay)));
}

TEST(CrossoverFiles, ThePartsListAndTheNetlistAtTheImpedancesOrWhyNot) {
    const auto sections = DesignSections(DefaultDesign());
    const auto files = std::get<std::vector<CrossoverFile>>(CrossoverFilesAt("8", sections));
    const PartsList list = MakePartsList(sections, {8, 8, 8});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "parts.txt");
    EXPECT_EQ(files[0].text, PartsText(list));
    EXPECT_EQ(files[1].name, "crossover.cir");
    EXPECT_EQ(files[1].text, SpiceNetlist(list));

    EXPECT_EQ(std::get<std::string>(CrossoverFilesAt("8,0", sections)), "a driver impedance must be from 0.1 to 1000 ohm");
    EXPECT_EQ(std::get<std::string>(CrossoverFilesAt("8,8", sections)),
              "the design has 3 drivers: give one impedance for all or one for each");
}

}  // namespace
}  // namespace orvane::network
