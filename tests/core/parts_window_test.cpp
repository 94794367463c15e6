// The parts window (F4 on the menu bar) run through the real program.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/main_program.h"
#include "design/three_way_design.h"
#include "design/two_way_design.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

struct PartsRun {
    ScriptedRun run;
    std::string lastState;  // what the program was doing at its last key
    std::array<double, 3> impedances{};
};

PartsRun RunParts(const std::string& keys, std::optional<Design> start = std::nullopt) {
    PartsRun parts;
    ScriptRunOptions options;
    if (start) options.start = StartDesign{"widest.toml", start};  // never written
    options.beforeKey = [&parts](const Program& p, std::string_view state) {
        parts.lastState = state;
        parts.impedances = p.driverImpedances;
    };
    parts.run = RunScript(keys, "vga", std::move(options));
    return parts;
}

// The built-in design is three-way: three questions, each 8 ohm unless
// changed, and the series (E12), then the list of every section's parts as the parts list of the
// network library makes them, with the way back in the frame.
TEST(PartsWindow, AsksEachDriverThenListsTheBuiltInDesignsParts) {
    const PartsRun asked = RunParts("<F4> <Enter> <Enter>");
    EXPECT_EQ(asked.lastState, "form field row 4");
    EXPECT_EQ(asked.run.CellText(0, 31, 17), " Crossover Parts ") << asked.run.Dump();
    EXPECT_EQ(asked.run.CellText(2, 2, 35), "Woofer nominal impedance in ohms is");
    EXPECT_EQ(asked.run.CellText(2, 50, 5), "  8.0");
    EXPECT_EQ(asked.run.CellText(3, 2, 37), "Midrange nominal impedance in ohms is");
    EXPECT_EQ(asked.run.CellText(4, 2, 36), "Tweeter nominal impedance in ohms is");

    const PartsRun listed = RunParts("<F4> <Enter> <Enter> 4 <Enter> <Enter>");
    EXPECT_EQ(listed.lastState, "parts list");
    EXPECT_EQ(listed.impedances, (std::array<double, 3>{8.0, 8.0, 4.0}));
    const ScriptedRun& run = listed.run;
    EXPECT_EQ(run.CellText(23, 31, 17), "any key continues") << run.Dump();

    const Design design = DefaultDesign();
    const network::PartsList list = network::MakePartsList(network::DesignSections(design), {8, 8, 4});
    ASSERT_EQ(list.sections.size(), 3u);
    EXPECT_TRUE(run.ScreenHas("Woofer low-pass, 8.00 ohm")) << run.Dump();
    EXPECT_TRUE(run.ScreenHas("Midrange band-pass, 8.00 ohm"));
    EXPECT_TRUE(run.ScreenHas("Tweeter high-pass, 4.00 ohm"));
    int parts = 0;
    for (const network::SectionParts& s : list.sections) {
        ASSERT_TRUE(s.exact.realisable) << s.exact.reason;
        EXPECT_TRUE(run.ScreenHas(network::RoundingText(s, network::PreferredSeries::kE12)))
            << run.Dump();
        for (const network::PartLine& part : s.parts) {
            EXPECT_TRUE(run.ScreenHas(network::PartText(part))) << part.name << "\n" << run.Dump();
            ++parts;
        }
    }
    EXPECT_EQ(parts, 4 + 10 + 4);
    // Each value in the unit that suits it, as the eye reads them.
    EXPECT_TRUE(run.ScreenHas("L1  series     11.98 mH        12 mH"));
    EXPECT_TRUE(run.ScreenHas("C1  shunt      158.0 uF       150 uF"));
    EXPECT_TRUE(run.ScreenHas("R2  shunt      1.219 kohm     1.2 kohm"));
}

// The parts are rounded to the series chosen (E12 unless changed); a choice
// not offered is asked again, and the choice is kept for the next time.
TEST(PartsWindow, RoundsToTheSeriesChosen) {
    const PartsRun asked = RunParts("<F4> <Enter*3>");
    EXPECT_EQ(asked.run.CellText(5, 2, 36), "Parts series (1=E6, 2=E12, 3=E24) is");
    EXPECT_EQ(asked.run.CellText(5, 54, 1), "2");

    const PartsRun e24 = RunParts("<F4> <Enter*3> 3 <Enter>");
    ASSERT_EQ(e24.lastState, "parts list") << e24.run.Dump();
    const Design design = DefaultDesign();
    const network::PartsList list = network::MakePartsList(network::DesignSections(design), {8, 8, 8},
                                                           network::PreferredSeries::kE24);
    for (const network::SectionParts& s : list.sections) {
        EXPECT_TRUE(e24.run.ScreenHas(network::RoundingText(s, network::PreferredSeries::kE24)))
            << e24.run.Dump();
        for (const network::PartLine& part : s.parts) {
            EXPECT_TRUE(e24.run.ScreenHas(network::PartText(part))) << part.name;
        }
    }
    EXPECT_TRUE(e24.run.ScreenHas("C1  shunt      158.0 uF       160 uF"));

    EXPECT_EQ(RunParts("<F4> <Enter*3> 4 <Enter>").lastState, "form field row 5");
    EXPECT_EQ(RunParts("<F4> <Enter*3> 0 <Enter>").lastState, "form field row 5");
    const PartsRun kept = RunParts("<F4> <Enter*3> 1 <Enter> x <F4> <Enter*3>");
    EXPECT_EQ(kept.run.CellText(5, 54, 1), "1") << kept.run.Dump();
}

// Any key ends the window; the bar and the screen are exactly as they were
// before F4, and the impedances are kept for the next time.
TEST(PartsWindow, AnyKeyReturnsToTheBarWithTheScreenAsBefore) {
    const ScriptedRun before = RunScript("");
    for (const char* key : {"x", "<Esc>", "<F4>", "<Enter>"}) {
        SCOPED_TRACE(key);
        const PartsRun after = RunParts(std::string("<F4> 6 <Enter> <Enter> <Enter> <Enter> ") + key);
        EXPECT_EQ(after.lastState, "menu bar");
        EXPECT_TRUE(after.run.LastText() == before.LastText()) << after.run.Dump();
    }
    const PartsRun again = RunParts("<F4> 6 <Enter> <Enter> <Enter> <Enter> x <F4>");
    EXPECT_EQ(again.run.CellText(2, 50, 5), "  6.0") << again.run.Dump();
    // A menu opened afterwards works as ever.
    const PartsRun menu = RunParts("<F4> <Enter*4> x w");
    EXPECT_EQ(menu.lastState, "Ways menu");
}

// A 0 is asked again, silently, until a value above 0 is given; Escape on a
// question keeps the value it had.
TEST(PartsWindow, ZeroIsAskedAgain) {
    const PartsRun zero = RunParts("<F4> 0 <Enter>");
    EXPECT_EQ(zero.lastState, "form field row 2");
    EXPECT_EQ(zero.impedances[0], 8.0);
    const PartsRun twice = RunParts("<F4> 0 <Enter> <Home> 0 0 0 <Enter>");
    EXPECT_EQ(twice.lastState, "form field row 2") << twice.run.Dump();
    const PartsRun then = RunParts("<F4> 0 <Enter> 6 <Enter>");
    EXPECT_EQ(then.lastState, "form field row 3");
    EXPECT_EQ(then.impedances[0], 6.0);
    const PartsRun escaped = RunParts("<F4> 0 <Enter> <Esc>");
    EXPECT_EQ(escaped.lastState, "form field row 3");
    EXPECT_EQ(escaped.impedances[0], 8.0);
}

// A two-way design has a woofer and a tweeter to ask about.
TEST(PartsWindow, TwoWayDesignAsksTwoDrivers) {
    const PartsRun run = RunParts("w w <Enter*5> <F4> <Enter> 6 <Enter> <Enter>");
    EXPECT_EQ(run.lastState, "parts list") << run.run.Dump();
    EXPECT_TRUE(run.run.ScreenHas("Woofer low-pass, 8.00 ohm")) << run.run.Dump();
    EXPECT_TRUE(run.run.ScreenHas("Tweeter high-pass, 6.00 ohm"));
    EXPECT_FALSE(run.run.ScreenHas("Midrange"));
}

// A first-order parallel design with the band reversed asks more of the
// band-pass than a passive ladder gives: the section says why, with no
// parts, and the other two are listed as ever.
TEST(PartsWindow, ASectionWithoutALadderGivesTheReasonInsteadOfParts) {
    const PartsRun run = RunParts("w r 3 <Enter> 1 <Enter> - <Enter> <Enter*2> <F4> <Enter*4>");
    ASSERT_EQ(run.lastState, "parts list") << run.run.Dump();
    EXPECT_EQ(run.run.CellText(3, 2, 35), "normal, E12 0.57 dB off at 1.97 kHz") << run.run.Dump();
    EXPECT_EQ(run.run.CellText(6, 2, 28), "Midrange band-pass, 8.00 ohm") << run.run.Dump();
    EXPECT_EQ(run.run.CellText(7, 2, 37), "no passive ladder: its gain of 1.2 is");
    EXPECT_EQ(run.run.CellText(8, 2, 38), "above the 1.067 a passive ladder gives");
    EXPECT_EQ(run.run.CellText(9, 2, 15), "(1.02 dB short)");
    EXPECT_TRUE(run.run.ScreenHas("L1  series     6.366 mH       6.8 mH"));
    EXPECT_TRUE(run.run.ScreenHas("C1  series     6.631 uF       6.8 uF"));
    EXPECT_FALSE(run.run.ScreenHas("L2")) << "the band-pass has no parts";
}

// Whether `text` stands at the start of one of the list's two columns
// (cells 2 and 41) with the blank between the columns after it untouched.
bool InAColumn(const ScriptedRun& run, const std::string& text) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int x : {2, 41}) {
            if (run.CellText(row, x, static_cast<int>(text.size())) != text) continue;
            if (x == 2 && run.CellText(row, 40, 1) != " ") return false;
            return true;
        }
    }
    return false;
}

// The crossover frequencies as far apart as the three-way form lets them
// be, at the smallest and the largest impedance the window takes: values
// far beyond the units' reach, each whole in its column.
TEST(PartsWindow, TheWidestValuesShowWholeInTheirColumns) {
    Design design = DefaultDesign();
    design.crossover.threeWayType = ThreeWayType::kExact;
    design.crossover.threeWayLowFrequency = 0.1;
    design.crossover.threeWayHighFrequency = 99999.9;
    ASSERT_EQ(DesignThreeWayCrossover(design.crossover), ThreeWayDesignResult::kDesigned);
    struct Case {
        const char* ohmKeys;
        double ohms;
    };
    for (const Case& c : {Case{"0 . 1", 0.1}, Case{"<Home> 9 9 9 . 9", 999.9}}) {
        SCOPED_TRACE(c.ohms);
        const std::string typed = std::string(c.ohmKeys) + " <Enter> ";
        const PartsRun run = RunParts("<F4> " + typed + typed + typed + "<Enter>", design);
        ASSERT_EQ(run.lastState, "parts list") << run.run.Dump();
        ASSERT_EQ(run.impedances, (std::array<double, 3>{c.ohms, c.ohms, c.ohms}));
        const network::PartsList list =
            network::MakePartsList(network::DesignSections(design), run.impedances);
        int beyond = 0;
        for (const network::SectionParts& s : list.sections) {
            for (const network::PartLine& part : s.parts) {
                const std::string line = network::PartText(part);
                EXPECT_TRUE(InAColumn(run.run, line)) << line << "\n" << run.run.Dump();
                beyond += line.find('e') != std::string::npos ? 1 : 0;
            }
        }
        EXPECT_GT(beyond, 0) << "no value beyond the units";
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// With electrical data F4 lists each driver's compensation and how its
// section departs as built, with and without it; the list then runs past
// the two columns, and PgDn and PgUp turn its pages.
TEST(PartsWindow, RealDriversAddTheirCompensationOnPagesOfTheirOwn) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, true};
    design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, true, true};
    design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, true};
    const PartsRun first = RunParts("<F4> <Enter*4>", design);
    EXPECT_EQ(first.lastState, "parts list") << first.run.Dump();
    EXPECT_TRUE(first.run.ScreenHas("Zobel across the driver")) << first.run.Dump();
    EXPECT_TRUE(first.run.ScreenHas("notch across the driver"));
    EXPECT_TRUE(first.run.ScreenHas("as built "));
    EXPECT_TRUE(first.run.ScreenHas("without both "));
    EXPECT_EQ(first.run.CellText(23, 20, 39), "PgDn next page, any other key continues")
        << first.run.Dump();
    const PartsRun second = RunParts("<F4> <Enter*4> <PgDn>", design);
    EXPECT_EQ(second.lastState, "parts list page 2") << second.run.Dump();
    EXPECT_TRUE(second.run.ScreenHas("Tweeter high-pass")) << second.run.Dump();
    EXPECT_EQ(RunParts("<F4> <Enter*4> <PgDn> <PgUp>", design).lastState, "parts list");
    EXPECT_EQ(RunParts("<F4> <Enter*4> <PgDn> x", design).lastState, "menu bar");
}

}  // namespace
}  // namespace orvane
