// A --set that switches the layout (the woofer's box, the number of ways,
// the driver layout) takes the keys the new layout asks as its forms offer
// them, as making the same choice in the program and going through its
// forms with Enter does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/file_values.h"
#include "sim/sweeps.h"
#include "support/design_text.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

using designfile::DesignRecord;
using designfile::DesignText;
using designfile::Override;

// The design the program holds when the script has run out.
DesignRecord DesignAfterKeys(const std::string& keys) {
    DesignRecord design;
    ScriptRunOptions options;
    options.beforeKey = [&](const Program& p, std::string_view) { design = p.design; };
    const ScriptedRun run = RunScript(keys, "vga", options);
    EXPECT_EQ(run.result.status, 3) << run.result.message;  // out of keys on the bar
    return design;
}

// A form reads a length or a diameter back from the digits it shows, where a
// file keeps the exact value while its shown digits are unchanged.
void TakeExactTwins(DesignRecord& typed, const DesignRecord& read) {
    for (const designfile::FieldInfo& f : designfile::DesignFields()) {
        if (f.derived || f.scale == 1.0 || !designfile::IsPresent(f, read)) continue;
        if (designfile::ShownValue(f, typed) == designfile::ShownValue(f, read)) f.set(typed, f.get(read));
    }
}

bool AllCurvesFinite(const DesignRecord& design) {
    const CurveSweep sweep = SweepCurves(design, GridSweep(DefaultAnalysis(), kEveryCurve));
    for (const CurveInfo& info : kCurveTable) {
        for (double v : sweep[info.curve].level) {
            if (!std::isfinite(v)) return false;
        }
    }
    return true;
}

struct SwitchCase {
    const char* name;
    std::vector<Override> set;
    const char* keys;  // the same choice made in the program, each form's questions answered with Enter
    const char* note;
};

const SwitchCase kSwitches[] = {
    {"closed box",
     {{"woofer.system", "closed"}},
     "d <Enter> 1 <Enter> <Enter*3> <Enter*4>",
     "--set woofer.system=closed: takes woofer.resonance = 23.0 as its form offers it; leaves out "
     "woofer.fb, woofer.fs, woofer.ql, woofer.vas, woofer.vb"},
    {"two ways",
     {{"configuration.ways", "2"}},
     "w w <Enter*5> e e <Enter*4>",
     "--set configuration.ways=2: takes geometry.tweeter_woofer_distance = 17.5 as its form offers "
     "it; leaves out geometry.mid_tweeter_distance, geometry.mid_woofer_distance, "
     "geometry.midrange_offset"},
    {"D'Appolito",
     {{"configuration.layout", "dappolito"}},
     // A section that follows the layout is derived afresh when it changes,
     // as typing its form again does: the three-way crossover too.
     "c d w r <Enter*4> e e <Enter*6>",
     "--set configuration.layout=dappolito: takes geometry.tweeter_woofer_distance = 8.75, "
     "geometry.tweeter_mid_distance = 0.0 as their forms offer them; leaves out "
     "geometry.mid_tweeter_distance, geometry.mid_woofer_distance"},
    {"two-way D'Appolito with a closed box",
     {{"configuration.ways", "2"}, {"configuration.layout", "dappolito"}, {"woofer.system", "closed"}},
     "w w <Enter*5> c d d <Enter> 1 <Enter> <Enter*3> <Enter*4> e e <Enter*4>",
     "--set configuration.ways=2, configuration.layout=dappolito, woofer.system=closed: takes "
     "woofer.resonance = 23.0, geometry.tweeter_woofer_distance = 8.75 as their forms offer them; "
     "leaves out woofer.fb, woofer.fs, woofer.ql, woofer.vas, woofer.vb, geometry.mid_tweeter_distance, "
     "geometry.mid_woofer_distance, geometry.midrange_offset"},
};

TEST(LayoutSwitch, SetTakesTheNewLayoutsKeysAsItsFormsOfferThem) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        const designfile::ReadResult read = designfile::ReadDesign(test::BuiltInText(), "design.toml", c.set);
        ASSERT_TRUE(read.design) << read.error;
        EXPECT_EQ(read.note, c.note);
        DesignRecord typed = DesignAfterKeys(c.keys);
        TakeExactTwins(typed, *read.design);
        EXPECT_EQ(DesignText(*read.design), DesignText(typed));
        EXPECT_TRUE(AllCurvesFinite(*read.design));
    }
}

TEST(LayoutSwitch, KeysTheFileHasAndOtherSettingsCountAsUsual) {
    const std::string closed = test::Edited(test::BuiltInText(), {{"system = \"vented\"", "system = \"closed\""},
                                                                 {"fs = 23.0", "resonance = 40.0"},
                                                                 {"ql = 7.0", ""}, {"fb = 30.0", ""},
                                                                 {"vas = 5.78", ""}, {"vb = 2.2", ""}});
    // Back to vented: the keys the closed box does not ask come from what it
    // derived (fs and fb its resonance, QL 10000, Vas and Vb 1), and a --set
    // of one of them wins.
    const designfile::ReadResult read = designfile::ReadDesign(
        closed, "design.toml", std::vector<Override>{{"woofer.system", "vented"}, {"woofer.vb", "2.5"}});
    ASSERT_TRUE(read.design) << read.error;
    EXPECT_EQ(read.design->drivers.woofer.fs, 40.0);
    EXPECT_EQ(read.design->drivers.woofer.fb, 40.0);
    EXPECT_EQ(read.design->drivers.woofer.ql, 10000.0);
    EXPECT_EQ(read.design->drivers.woofer.vas, 1.0);
    EXPECT_EQ(read.design->drivers.woofer.vb, 2.5);
    EXPECT_EQ(read.note,
              "--set woofer.system=vented: takes woofer.fs = 40.0, woofer.ql = 10000.0, woofer.fb = 40.0, "
              "woofer.vas = 1.0 as their forms offer them; leaves out woofer.resonance");
    // A switch to the layout the file has takes nothing; a file the switch
    // cannot mend is refused as it would be without it.
    const auto same = designfile::ReadDesign(test::BuiltInText(), "design.toml",
                                             std::vector<Override>{{"configuration.ways", "3"}});
    ASSERT_TRUE(same.design) << same.error;
    EXPECT_EQ(same.note, "");
    const auto refused = designfile::ReadDesign(
        test::Edited(test::BuiltInText(), {{"q = 0.375", "q = 0"}}), "design.toml",
        std::vector<Override>{{"woofer.system", "closed"}});
    EXPECT_NE(refused.error.find("woofer.q: 0 is refused"), std::string::npos) << refused.error;
    const auto unknown = designfile::ReadDesign(test::BuiltInText(), "design.toml",
                                                std::vector<Override>{{"configuration.ways", "4"}});
    EXPECT_EQ(unknown.error, "--set configuration.ways: configuration.ways: 4 is refused; accepted: a whole "
                             "number from 2 to 3");
}

}  // namespace
}  // namespace orvane
