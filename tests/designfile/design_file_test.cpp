#include "designfile/design_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "support/design_text.h"
#include "forms/driver_form.h"
#include "forms/form_window.h"
#include "forms/three_way_form.h"
#include "sim/sweeps.h"
#include "../forms/form_harness.h"

namespace orvane {
namespace {

using designfile::BuiltInDesign;
using designfile::DesignRecord;
using designfile::DesignText;
using designfile::Override;
using designfile::ReadDesign;
using test::BuiltInText;
using test::Edited;
using test::kTwoWayEdits;
using test::FieldKeys;
using test::LineEdits;
using test::LineOf;

// Every number the graphs are drawn from: every curve at the 65 grid
// points (levels and phases) and the pattern at the frequency it is offered at.
std::vector<std::uint64_t> CurveBits(const DesignRecord& design) {
    const CurveSweep sweep = SweepCurves(design, GridSweep(DefaultAnalysis(), kEveryCurve));
    std::vector<std::uint64_t> bits;
    for (const CurveInfo& info : kCurveTable) {
        const CurveValues& curve = sweep[info.curve];
        for (double v : curve.level) bits.push_back(std::bit_cast<std::uint64_t>(v));
        for (double v : curve.phase) bits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    for (const PatternLevel& p : PatternSweepLevels(design, PatternDefaultFrequency(design))) {
        bits.push_back(std::bit_cast<std::uint64_t>(p.level));
    }
    return bits;
}

DesignRecord Read(const std::string& text, std::vector<Override> overrides = {}) {
    const designfile::ReadResult r = ReadDesign(text, "design.toml", overrides);
    EXPECT_TRUE(r.design.has_value()) << r.error;
    return r.design.value_or(BuiltInDesign());
}

struct RoundTripCase {
    const char* name;
    LineEdits edits;
    std::vector<Override> overrides;
};

// Designs other than the built-in one, written as a designer edits the
// built-in file: their sections are derived from the inputs on the way in.
const std::vector<RoundTripCase> kRoundTrips = {
    {"built-in", {}, {}},
    {"two-way compromise",
     kTwoWayEdits,
     {{"two_way.order", "3"}, {"two_way.type", "compromise"}, {"two_way.dip_peak", "1.5"},
      {"two_way.frequency", "2200"}}},
    {"D'Appolito three-way, exact third order",
     {{"layout = \"standard\"", "layout = \"dappolito\""},
      {"mid_woofer_distance = 8.75", "tweeter_woofer_distance = 9.0"},
      {"mid_tweeter_distance = 5.75", "tweeter_mid_distance = 4.25"}},
     {{"three_way.type", "exact"}, {"three_way.order", "3"}, {"three_way.stage2_polarity", "-1"},
      {"three_way.low_frequency", "400"}, {"three_way.high_frequency", "4000"}}},
    {"closed-box two-way D'Appolito",
     {{"ways = 3", "ways = 2"},
      {"layout = \"standard\"", "layout = \"dappolito\""},
      {"system = \"vented\"", "system = \"closed\""},
      {"fs = 23.0", "resonance = 48.5"},
      {"ql = 7.0", ""}, {"fb = 30.0", ""}, {"vas = 5.78", ""}, {"vb = 2.2", ""},
      {"midrange_offset = 1.75", ""},
      {"mid_woofer_distance = 8.75", "tweeter_woofer_distance = 6.125"},
      {"mid_tweeter_distance = 5.75", ""}},
     {{"woofer.q", "0.707"}, {"two_way.order", "4"}, {"two_way.low_underlap", "12.5"}}},
};

TEST(DesignFile, SavedDesignsLoadBackToTheSameCurvesAndTheSameFile) {
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        const DesignRecord design = Read(Edited(BuiltInText(), c.edits), c.overrides);
        const std::string saved = DesignText(design);
        const DesignRecord loaded = Read(saved);
        EXPECT_EQ(CurveBits(loaded), CurveBits(design));
        EXPECT_EQ(DesignText(loaded), saved);
        if (!c.edits.empty()) {
            EXPECT_NE(CurveBits(design), CurveBits(BuiltInDesign()));
        }
    }
}

TEST(DesignFile, BuiltInDesignKeepsItsOwnDerivedValues) {
    const DesignRecord loaded = Read(BuiltInText());
    EXPECT_EQ(CurveBits(loaded), CurveBits(BuiltInDesign()));
    // The woofer form would derive 26.268 Hz from these inputs.
    EXPECT_EQ(loaded.drivers.woofer.resonance, 23.0);
    EXPECT_EQ(loaded.drivers.woofer.pistonRadius, 0.347917);
    EXPECT_EQ(loaded.geometry.wooferOffset, 0.395833);
}

TEST(DesignFile, ShowsLengthsAndDiametersAsTheFormsDo) {
    const std::string text = BuiltInText();
    EXPECT_GT(LineOf(text, "piston_diameter = 8.35"), 0);
    EXPECT_GT(LineOf(text, "woofer_offset = 4.75"), 0);
    EXPECT_GT(LineOf(text, "mid_woofer_distance = 8.75"), 0);
    EXPECT_GT(LineOf(text, "format = 1"), 0);
    // Every key has a comment line above it.
    std::size_t keys = 0;
    std::string previous;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (!line.empty() && line[0] != '#' && line[0] != '[') {
            ++keys;
            EXPECT_EQ(previous.substr(0, 2), "# ") << line;
        }
        previous = line;
    }
    EXPECT_GT(keys, 80u);
}

// What typing into a form gives, against the same change made in the file.
struct HandEditCase {
    const char* name;
    LineEdits edits;
    std::string keys;
    void (*form)(Machine&, WindowHandle&, DesignRecord&);
};

void WooferForm(Machine& m, WindowHandle& w, DesignRecord& design) {
    DriverForm(m, w, kWooferKind, design.drivers);
}

void ThreeWayForm(Machine& m, WindowHandle& w, DesignRecord& design) {
    ThreeWayCrossoverForm(m, w, design.crossover);
}

const std::vector<HandEditCase> kHandEdits = {
    {"woofer Qts",
     {{"q = 0.375", "q = 0.42"}},
     "<Enter> " + FieldKeys("0.420") + "<Enter> <Enter*6> <Enter*4>",
     WooferForm},
    {"three-way high frequency",
     {{"high_frequency = 3000.0", "high_frequency = 4250.0"}},
     "<Enter*3> " + FieldKeys(" 4250.0") + "<Enter>",
     ThreeWayForm},
};

TEST(DesignFile, HandEditedInputTakesEffectAsIfTypedIntoItsForm) {
    for (const HandEditCase& c : kHandEdits) {
        SCOPED_TRACE(c.name);
        DesignRecord typed = BuiltInDesign();
        const test::FormRun run = test::RunForm(
            c.keys, [&](Machine& m, WindowHandle w) { c.form(m, w, typed); });
        ASSERT_FALSE(run.stopped) << run.Dump();
        // The woofer form reads the diameter back from its two decimals; the
        // file keeps an input left as it was exactly.
        typed.drivers.woofer.pistonRadius = BuiltInDesign().drivers.woofer.pistonRadius;
        const DesignRecord loaded = Read(Edited(BuiltInText(), c.edits));
        EXPECT_EQ(DesignText(loaded), DesignText(typed));
        EXPECT_EQ(CurveBits(loaded), CurveBits(typed));
    }
}

TEST(DesignFile, ChangedDiameterReplacesTheExactRadiusAndDerivesItsDriver) {
    const DesignRecord loaded =
        Read(Edited(BuiltInText(), {{"piston_diameter = 8.35", "piston_diameter = 10.0"}}));
    EXPECT_EQ(loaded.drivers.woofer.pistonRadius, 10.0 / 24.0);
    // As the woofer form does on its way to the diameter question.
    EXPECT_NEAR(loaded.drivers.woofer.resonance, 26.268, 0.0005);
    EXPECT_EQ(loaded.geometry.wooferOffset, 0.395833);
}

TEST(DesignFile, SectionWithoutDerivedTableIsDerivedFromItsInputs) {
    std::string text = BuiltInText();
    const auto from = text.find("[woofer.derived]");
    const auto to = text.find("# Midrange form");
    text.erase(from, to - from);
    const DesignRecord loaded = Read(text);
    EXPECT_NEAR(loaded.drivers.woofer.resonance, 26.268, 0.0005);  // what the woofer form derives
    EXPECT_EQ(loaded.drivers.woofer.tuningRatio, 30.0 / 23.0);
}

struct BadFileCase {
    const char* name;
    std::string text;
    std::string message;
};

std::string At(const std::string& text, std::string_view line) {
    return "design.toml:" + std::to_string(LineOf(text, line)) + ": ";
}

std::vector<BadFileCase> BadFiles() {
    const std::string t = BuiltInText();
    auto edit = [&t](std::string from, std::string to) { return Edited(t, {{from, to}}); };
    std::vector<BadFileCase> cases;
    auto add = [&cases](const char* name, std::string text, std::string_view line,
                        std::string message) {
        const std::string where = line.empty() ? "" : At(text, line);
        cases.push_back({name, text, where + message});
    };
    add("zero Q", edit("q = 0.375", "q = 0.0"), "q = 0.0",
        "woofer.q: 0 is refused; accepted: a number above 0");
    add("zero frequency", edit("frequency = 2500.0", "frequency = 0"), "frequency = 0",
        "two_way.frequency: 0 is refused; accepted: a number above 0");
    add("order out of range", edit("order = 4", "order = 5"), "order = 5",
        "two_way.order: 5 is refused; accepted: a whole number from 1 to 4");
    add("ripple not in the table", edit("roll_off_ripple = 0", "roll_off_ripple = 2"),
        "roll_off_ripple = 2", "woofer.roll_off_ripple: 2 is refused; accepted: one of 0, 1, 3");
    add("polarity", edit("polarity = 1", "polarity = 0"), "polarity = 0",
        "woofer.polarity: 0 is refused; accepted: +1 or -1");
    add("spread too narrow", edit("high_frequency = 3000.0", "high_frequency = 250.0"),
        "high_frequency = 250.0",
        "three_way.high_frequency: 250 is refused; accepted: at least 300.0 Hz with "
        "low_frequency 200.0 (a larger spread)");
    add("missing key", edit("fb = 30.0", ""), "[woofer]",
        "woofer.fb: missing key; accepted: a number above 0 (Hz, box tuning frequency)");
    add("unknown key", edit("vb = 2.2", "vb = 2.2\ncolour = 3"), "colour = 3",
        "woofer.colour: unknown key; accepted: derived, system, q, fs, ql, fb, vas, vb, polarity, "
        "roll_off_order, roll_off_frequency, roll_off_ripple, piston_diameter, response_file, "
        "impedance_file, phase, delay_us, level_db, re, le, qes, qms, zobel, notch");
    add("wrong type", edit("vas = 5.78", "vas = \"large\""), "vas = \"large\"",
        "woofer.vas: a string, not a number; accepted: a number from 0 up");
    add("whole number as a float", edit("roll_off_order = 2", "roll_off_order = 2.5"),
        "roll_off_order = 2.5",
        "woofer.roll_off_order: a number, not a whole number; accepted: a whole number from 1 to 4");
    add("not finite", edit("vb = 2.2", "vb = inf"), "vb = inf",
        "woofer.vb: inf is not a finite number; accepted: a number above 0");
    add("not a number", edit("q = 0.707", "q = nan"), "q = nan",
        "midrange.q: nan is not a finite number; accepted: a number above 0");
    add("unknown choice", edit("type = \"parallel\"", "type = \"serial\""), "type = \"serial\"",
        "three_way.type: \"serial\" is not known; accepted: \"exact\", \"approximate\" or "
        "\"parallel\"");
    add("listener level with a driver", edit("listener_distance = 10.0", "listener_distance = -0.125"),
        "listener_distance = -0.125",
        "geometry.listener_distance: -0.125 is refused; accepted: a number above 0");
    add("unknown version", edit("format = 1", "format = 2"), "format = 2",
        "format: version 2 is not known; accepted: 1");
    add("missing version", edit("format = 1", ""), "", "design.toml:1: format: missing key; accepted: 1");
    const std::string cut = t.substr(0, t.find("[tweeter]") + 5);
    add("truncated", cut, "",
        "design.toml:" + std::to_string(LineOf(t, "[tweeter]")) +
            ": not a design file: Error while parsing table header: encountered "
            "end-of-file");
    add("binary", std::string("\x7f" "ELF\x02\x01\x01\x00\x00", 9), "",
        "design.toml:1: not a text file (a zero byte); accepted: a design file");
    add("empty", "", "", "design.toml:1: empty file; accepted: a design file (format = 1)");
    return cases;
}

TEST(DesignFile, BadFileIsRefusedWithOneMessageNamingLineKeyAndRange) {
    for (const BadFileCase& c : BadFiles()) {
        SCOPED_TRACE(c.name);
        const designfile::ReadResult r = ReadDesign(c.text, "design.toml");
        EXPECT_FALSE(r.design.has_value());
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(DesignFile, OverridesAreReadAsTheFilesValues) {
    const std::string t = BuiltInText();
    const DesignRecord set = Read(t, {{"three_way.high_frequency", "4250"}});
    EXPECT_EQ(DesignText(set), DesignText(Read(Edited(t, {{"high_frequency = 3000.0",
                                                            "high_frequency = 4250.0"}}))));
    // A bare word is the name it spells.
    EXPECT_EQ(Read(t, {{"configuration.boundary", "circular"}}).circularBoundary, 1);
    const struct {
        Override set;
        const char* message;
    } refused[] = {
        {{"woofer.q", "0"}, "--set woofer.q: woofer.q: 0 is refused; accepted: a number above 0"},
        {{"woofer.size", "3"}, "--set woofer.size: woofer.size: unknown key; accepted: derived, "
                               "system, q, fs, ql, fb, vas, vb, polarity, roll_off_order, "
                               "roll_off_frequency, roll_off_ripple, piston_diameter, response_file, "
                               "impedance_file, phase, delay_us, level_db, re, le, qes, qms, zobel, notch"},
        {{"cabinet.q", "3"}, "--set cabinet.q: no such key; accepted: a key of the design file, as "
                             "section.key"},
    };
    for (const auto& c : refused) {
        const designfile::ReadResult r = ReadDesign(t, "design.toml", std::vector{c.set});
        EXPECT_FALSE(r.design.has_value());
        EXPECT_EQ(r.error, c.message);
    }
}

}  // namespace
}  // namespace orvane
