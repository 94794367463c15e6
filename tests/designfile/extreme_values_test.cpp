// Values at and past the ends of what a design file accepts: past them, each
// is refused with its key and range; within them, every curve an export
// writes is a finite number. And the woofer's unlisted box answer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "design/box_polynomial.h"
#include "designfile/design_file.h"
#include "export/export_run.h"
#include "files/whole_file.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using designfile::BuiltInDesign;
using designfile::DesignRecord;
using designfile::DesignText;
using designfile::Override;
using designfile::ReadDesign;
using Overrides = std::vector<Override>;

// The built-in design made closed or two-way as the forms would leave it.
DesignRecord Variant(bool threeWay, bool vented) {
    DesignRecord r = BuiltInDesign();
    r.threeWay = threeWay;
    if (!vented) {
        r.drivers.woofer.vented = Enclosure::kClosed;
        r.drivers.woofer.resonance = 40.0;
    }
    for (designfile::Section s : designfile::kSections) EXPECT_TRUE(designfile::DeriveAsForm(s, r));
    return r;
}

const std::string kPositiveRange = "a number from 1e-30 to below 1e12";

TEST(ExtremeValues, PastTheRangeEachIsRefusedWithItsKeyAndRange) {
    const struct {
        bool threeWay;
        bool vented;
        Override value;
        std::string accepted;
    } cases[] = {
        // Tiny and huge inputs, where the numbers would stop being finite.
        {true, true, {"tweeter.q", "5e-324"}, kPositiveRange},
        {true, true, {"woofer.vb", "1e-308"}, kPositiveRange},
        {true, true, {"three_way.low_frequency", "1e-308"}, kPositiveRange},
        {true, true, {"woofer.fs", "1e-31"}, kPositiveRange},
        {true, true, {"woofer.q", "1e12"}, kPositiveRange},
        {false, true, {"two_way.frequency", "1e300"}, kPositiveRange},
        {true, false, {"woofer.resonance", "-1.0"}, kPositiveRange},
        {true, true, {"woofer.vas", "1.7976931348623157e308"}, "a number from 0 to below 1e12"},
        {true, true, {"geometry.woofer_offset", "-1e12"}, "a number above -1e12 and below 1e12"},
        // Derived values that are finite but would overflow the curves.
        {true, true, {"woofer.derived.box_polynomial", "[1e308, 1.0, 1.0, 1.0, 1.0]"},
         "an array of 5 numbers, each from -1e100 to 1e100"},
        {true, true, {"three_way.derived.band_gain", "1e200"}, "a number from -1e100 to 1e100"},
        {false, true, {"two_way.derived.polynomial_a", "[1.0, -1e101, 1.0, 1.0, 1.0]"},
         "an array of 5 numbers, each from -1e100 to 1e100"},
        // A derived value the form takes up as an input when the box changes
        // takes what the input takes.
        {true, false, {"woofer.derived.fb", "-5.0"}, kPositiveRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.key + " = " + c.value.value);
        const Overrides overrides = {c.value};
        const auto read = ReadDesign(DesignText(Variant(c.threeWay, c.vented)), "d.toml", overrides);
        ASSERT_FALSE(read.design);
        EXPECT_NE(read.error.find(c.value.key + ": "), std::string::npos) << read.error;
        EXPECT_TRUE(read.error.ends_with("; accepted: " + c.accepted)) << read.error;
    }
}

// Every real of the file says in its comment what it accepts.
TEST(ExtremeValues, TheFileStatesEachRealsRange) {
    std::istringstream text(DesignText(BuiltInDesign()));
    std::string comment;
    int reals = 0;
    for (std::string line; std::getline(text, line); comment = line) {
        const bool real = std::regex_match(line, std::regex(R"(\w+ = -?[0-9.\[][^"]*)")) &&
                          line.find(" = ", 0) != std::string::npos && line.find("format") != 0 &&
                          line.find('.') != std::string::npos;
        if (!real) continue;
        ++reals;
        EXPECT_NE(comment.find("; accepted: "), std::string::npos) << line << " under " << comment;
    }
    EXPECT_GT(reals, 40);
}

// Whether a text holds a number that is not one.
bool HoldsNanOrInf(const std::string& text) {
    static const std::regex kNotANumber(R"((^|[^A-Za-z])(nan|inf)([^A-Za-z]|$))", std::regex::icase);
    return std::regex_search(text, kNotANumber);
}

// Designs at the ends of the ranges, alone and all together, and derived
// values at theirs: the export of each writes finite numbers only.
TEST(ExtremeValues, WithinTheRangesAnExportHoldsNoNanOrInf) {
    const std::string least = "1e-30";
    const std::string most = "999999999999.99";
    const std::vector<std::string> positive = {
        "woofer.q", "woofer.fs", "woofer.ql", "woofer.fb", "woofer.vb", "woofer.roll_off_frequency",
        "midrange.q", "midrange.resonance", "midrange.roll_off_frequency", "tweeter.q",
        "tweeter.resonance", "tweeter.roll_off_frequency", "two_way.frequency"};
    std::vector<std::pair<DesignRecord, Overrides>> mutants;
    for (const bool threeWay : {true, false}) {
        const DesignRecord base = Variant(threeWay, true);
        Overrides low, high, mixed;
        for (std::size_t i = 0; i < positive.size(); ++i) {
            if (!threeWay && positive[i].starts_with("midrange")) continue;
            mutants.push_back({base, {{positive[i], least}}});
            mutants.push_back({base, {{positive[i], most}}});
            low.push_back({positive[i], least});
            high.push_back({positive[i], most});
            mixed.push_back({positive[i], i % 2 == 0 ? least : most});
        }
        for (const Overrides& all : {low, high, mixed}) mutants.push_back({base, all});
        mutants.push_back({base, {{"woofer.vas", most}, {"woofer.vb", least}, {"woofer.fb", most}}});
        mutants.push_back({base, {{"woofer.q", least}, {"woofer.ql", least}, {"woofer.fs", least},
                                  {"woofer.fb", most}, {"woofer.vas", most}, {"woofer.vb", least}}});
        mutants.push_back({base, {{"woofer.q", least}, {"woofer.ql", least}, {"woofer.fs", most},
                                  {"woofer.fb", least}, {"woofer.vas", most}, {"woofer.vb", least}}});
        mutants.push_back({base, {{"three_way.low_frequency", least}, {"three_way.high_frequency", most}}});
        mutants.push_back({base, {{"two_way.low_underlap", most}, {"two_way.high_underlap", most}}});
        mutants.push_back({base, {{"two_way.type", "\"compromise\""}, {"two_way.order", "3"},
                                  {"two_way.low_underlap", most}, {"two_way.dip_peak", "3.0"}}});
        mutants.push_back({base, {{"geometry.woofer_offset", "-999999999999.0"},
                                  {"geometry.tweeter_offset", "999999999999.0"},
                                  {"geometry.listener_distance", most}}});
        for (const std::string v : {"1e100", "-1e100", "1e-100", "0.0"}) {
            const std::string five = "[" + v + ", " + v + ", " + v + ", " + v + ", " + v + "]";
            const std::string first = "[" + v + ", 1.0, 1.0, 1.0, 1.0]";
            mutants.push_back({base, {{"woofer.derived.box_polynomial", five}}});
            mutants.push_back({base, {{"woofer.derived.roll_off_polynomial", first}}});
            mutants.push_back({base, {{"tweeter.derived.roll_off_polynomial", five}}});
            mutants.push_back({base, {{threeWay ? "three_way.derived.polynomial_a" : "two_way.derived.polynomial_a", first}}});
            mutants.push_back({base, {{"woofer.derived.tuning_ratio", v}, {"woofer.derived.compliance", v}}});
        }
    }
    test::TempFolder folder("orvane-extremes");
    int accepted = 0;
    for (std::size_t m = 0; m < mutants.size(); ++m) {
        const auto& [base, overrides] = mutants[m];
        std::string what;
        for (const Override& o : overrides) what += " " + o.key + "=" + o.value;
        SCOPED_TRACE(what);
        const std::string file = folder.File("design.toml");
        std::ofstream(file) << DesignText(base);
        exporting::ExportRequest request;
        request.designFile = file;
        request.overrides = overrides;
        request.out = folder.path / ("out" + std::to_string(m));
        const exporting::ExportResult result = exporting::RunExport(request);
        if (!result.computed) continue;  // refused across keys (a spread, a distance)
        ++accepted;
        // What the forms derive from it is within the derived ranges: saved,
        // it opens again as the same design.
        const auto read = ReadDesign(DesignText(base), "d.toml", overrides);
        ASSERT_TRUE(read.design) << read.error;
        const auto again = ReadDesign(DesignText(*read.design), "saved.toml");
        ASSERT_TRUE(again.design) << again.error;
        EXPECT_TRUE(*again.design == *read.design);
        const exporting::SumSummary& sum = result.summary;
        EXPECT_TRUE(std::isfinite(sum.meanDb) && std::isfinite(sum.largestDeviationDb) &&
                    std::isfinite(sum.rmsDeviationDb));
        if (sum.notch) {
            EXPECT_TRUE(std::isfinite(sum.notch->hz) && std::isfinite(sum.notch->depthDb));
        }
        for (const std::filesystem::path& written : result.written) {
            const auto text = files::ReadWholeFile(written).text;
            ASSERT_TRUE(text.has_value());
            EXPECT_FALSE(HoldsNanOrInf(*text)) << written;
        }
    }
    EXPECT_GT(accepted, static_cast<int>(mutants.size()) * 3 / 4);
}

// An answer the woofer's box question does not list is kept as "unlisted"
// with the number the form stored, and loads back to the same design.
TEST(ExtremeValues, AnUnlistedBoxIsSavedWithItsNumberAndLoadsBackTheSame) {
    for (const int stored : {2, 6, 255}) {
        SCOPED_TRACE(stored);
        DesignRecord design = BuiltInDesign();
        design.drivers.woofer.vented = static_cast<Enclosure>(stored);
        const std::string text = DesignText(design);
        EXPECT_NE(text.find("\nsystem = \"unlisted\"\n"), std::string::npos);
        EXPECT_NE(text.find("\nsystem_number = " + std::to_string(stored) + "\n"), std::string::npos);
        const auto read = ReadDesign(text, "d.toml");
        ASSERT_TRUE(read.design) << read.error;
        EXPECT_TRUE(*read.design == design);
        EXPECT_EQ(DesignText(*read.design), text);
    }
    // The form derives nothing for it: the box data stays as it was.
    DesignRecord design = BuiltInDesign();
    design.drivers.woofer.vented = static_cast<Enclosure>(6);
    const DesignRecord before = design;
    DeriveWoofer(design.drivers.woofer, design.drivers.wooferBoxPoly);
    EXPECT_TRUE(design == before);
    // A number the form cannot store is refused with its range.
    const Overrides one = {{"woofer.system_number", "1"}};
    const auto refused = ReadDesign(DesignText(before), "d.toml", one);
    ASSERT_FALSE(refused.design);
    EXPECT_TRUE(refused.error.ends_with("accepted: a whole number from 2 to 255")) << refused.error;
}

// The smallest values the classic forms hold load, as do values just below
// the top that a form reaches by typing over the largest digits.
TEST(ExtremeValues, EveryValueAFormHoldsIsAccepted) {
    const Overrides values = {{"woofer.q", "0.001"},        {"woofer.fs", "0.001"},
                              {"woofer.vb", "0.001"},       {"woofer.fb", "999999999999.999"},
                              {"midrange.resonance", "0.001"}, {"tweeter.q", "0.001"},
                              {"woofer.roll_off_frequency", "0.01"}};
    const auto read = ReadDesign(DesignText(BuiltInDesign()), "d.toml", values);
    EXPECT_TRUE(read.design) << read.error;
    const Overrides crossover = {{"configuration.ways", "2"}, {"two_way.frequency", "0.1"}};
    const auto two = ReadDesign(DesignText(Variant(false, true)), "d.toml", crossover);
    EXPECT_TRUE(two.design) << two.error;
}

}  // namespace
}  // namespace orvane
