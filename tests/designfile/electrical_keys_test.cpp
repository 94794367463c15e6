// The drivers' electrical data, their compensation and the parts' losses in
// the design file: optional keys (a design without them saves as before),
// read and written back as they stand, refused outside their ranges or
// when the electrical data is not whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "support/design_text.h"

namespace orvane::designfile {
namespace {

using test::BuiltInText;
using test::Edited;

std::string WithElectrical(const std::string& woofer) {
    return Edited(BuiltInText(), {{"piston_diameter = 8.35", "piston_diameter = 8.35\n" + woofer}});
}

constexpr const char* kWoofer = "re = 6.2\nle = 0.9\nqes = 0.42\nqms = 3.9\nzobel = true\nnotch = false";

TEST(ElectricalKeys, ReadAndWrittenBackWithTheNetworkSection) {
    const std::string text = WithElectrical(kWoofer) + "\n[network]\ndcr_per_mh = 0.35\nesr_ohm = 0.02\n";
    const ReadResult r = ReadDesign(text, "design.toml", {});
    ASSERT_TRUE(r.design) << r.error;
    const DriverElectrical& e = r.design->electrical.woofer;
    EXPECT_EQ(e.re, 6.2);
    EXPECT_EQ(e.le, 0.9);
    EXPECT_EQ(e.qes, 0.42);
    EXPECT_EQ(e.qms, 3.9);
    EXPECT_EQ(e.zobel, true);
    EXPECT_EQ(e.notch, false);
    EXPECT_EQ(r.design->losses.dcrPerMh, 0.35);
    EXPECT_EQ(r.design->losses.esrOhm, 0.02);
    const std::string saved = DesignText(*r.design);
    EXPECT_NE(saved.find("zobel = true"), std::string::npos);
    EXPECT_NE(saved.find("[network]"), std::string::npos);
    const ReadResult again = ReadDesign(saved, "design.toml", {});
    ASSERT_TRUE(again.design) << again.error;
    EXPECT_EQ(*again.design, *r.design);
    // Without them, no [network] and the file as before.
    EXPECT_EQ(BuiltInText().find("[network]"), std::string::npos);
    const std::vector<Override> esr{{"network.esr_ohm", "0.1"}};
    const ReadResult set = ReadDesign(BuiltInText(), "design.toml", esr);
    ASSERT_TRUE(set.design) << set.error;
    EXPECT_EQ(set.design->losses.esrOhm, 0.1);
}

TEST(ElectricalKeys, BadValuesAreRefusedWithTheKeyAndTheRange) {
    struct Case {
        std::string woofer;
        const char* message;
    };
    const Case cases[] = {
        {"re = 0\nle = 0.9\nqes = 0.4\nqms = 4", "woofer.re: 0 is refused; accepted: a number above 0"},
        {"re = -2\nle = 0.9\nqes = 0.4\nqms = 4", "woofer.re: -2 is refused"},
        {"re = 6\nle = -0.1\nqes = 0.4\nqms = 4", "woofer.le: -0.1 is refused; accepted: a number from 0"},
        {"re = 6\nle = 0.9\nqes = 0\nqms = 4", "woofer.qes: 0 is refused; accepted: a number above 0"},
        {"re = 6\nle = 0.9\nqes = 0.4\nqms = -1", "woofer.qms: -1 is refused"},
        {"re = 6\nle = 0.9\nqms = 4", "woofer.qes: refused; accepted: re, le, qes and qms together"},
        {"zobel = true", "woofer.zobel: true is refused; accepted: false, or re, le, qes and qms together"},
        {"re = 6\nle = 0\nqes = 0.4\nqms = 4\nzobel = true", "woofer.zobel: true is refused; accepted: false while le is 0"},
        {"notch = 1", "woofer.notch: an integer, not true or false; accepted: true or false"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadDesign(WithElectrical(c.woofer), "design.toml", {});
        EXPECT_FALSE(r.design) << c.woofer;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.woofer << "\n" << r.error;
    }
    const ReadResult losses =
        ReadDesign(BuiltInText() + "\n[network]\ndcr_per_mh = -0.1\n", "design.toml", {});
    EXPECT_NE(losses.error.find("network.dcr_per_mh: -0.1 is refused; accepted: a number from 0"),
              std::string::npos)
        << losses.error;
}

}  // namespace
}  // namespace orvane::designfile
