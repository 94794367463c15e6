// F4 with a design file that stores its parts ([network.stored]).
#include <gtest/gtest.h>

#include <string>

#include "designfile/design_file.h"
#include "designfile/stored_parts.h"
#include "export/optimize_run.h"
#include "files/file_writer.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

constexpr std::string_view kKinds[] = {"inductor", "capacitor", "resistor"};
constexpr std::string_view kWays[] = {"woofer", "midrange", "tweeter"};

// The built-in design's parts at 8 ohm, each 10 % above its series value
// (so that they are not what F4 rounds to), stored for `inputs`.
designfile::StoredNetwork StoredTenPercentUp(const network::PartsList& list, std::string inputs) {
    designfile::StoredNetwork stored{std::move(inputs), {}};
    for (const network::SectionParts& s : list.sections) {
        for (const network::PartLine& part : s.parts) {
            stored.parts.push_back(
                {std::string(kWays[static_cast<int>(s.section.driver)]),
                 std::string(kKinds[static_cast<int>(part.exact.part)]),
                 part.exact.placement == network::Placement::kSeries ? "series" : "shunt",
                 part.rounded * 1.1, "E12", false});
        }
    }
    return stored;
}

ScriptedRun RunF4With(const test::TempFolder& folder, const designfile::StoredNetwork& stored) {
    const Design design = DefaultDesign();
    const std::string file = folder.File("stored.toml");
    EXPECT_FALSE(files::WriteFile(file,
                                  designfile::DesignText(design) + designfile::StoredNetworkText(stored),
                                  files::kDesignFile));
    const auto read = designfile::LoadDesignFile(file);
    EXPECT_TRUE(read.design) << read.error;
    ScriptRunOptions options;
    options.start = StartDesign{file, read.design, designfile::LoadStoredNetwork(file).network};
    return RunScript("<F4> <Enter*4>", "vga", std::move(options));
}

bool ScreenHas(const ScriptedRun& run, const std::string& text) {
    for (int row = 0; row < kScreenRows; ++row) {
        if (run.CellText(row, 0, kScreenColumns).find(text) != std::string::npos) return true;
    }
    return false;
}

// Made for this crossover, the stored values are the list's parts; made
// for another, F4 says so and lists the parts synthesised afresh.
TEST(PartsWindowStored, ListsTheStoredPartsAndSaysWhenTheyAreStale) {
    test::TempFolder folder{"orvane-parts-stored"};
    network::PartsList list = network::MakePartsList(network::DesignSections(DefaultDesign()), {8, 8, 8});
    const auto stored = StoredTenPercentUp(list, exporting::CrossoverInputsPrint(list));

    const ScriptedRun taken = RunF4With(folder, stored);
    ASSERT_EQ(exporting::TakeStoredParts(list, stored), exporting::StoredFit::kTaken);
    for (const network::SectionParts& s : list.sections) {
        for (const network::PartLine& part : s.parts) {
            EXPECT_TRUE(ScreenHas(taken, network::PartText(part))) << network::PartText(part) << "\n"
                                                                   << taken.Dump();
        }
    }
    EXPECT_FALSE(ScreenHas(taken, "stale"));

    designfile::StoredNetwork stale = stored;
    stale.inputs = "0000000000000000";
    const ScriptedRun told = RunF4With(folder, stale);
    EXPECT_TRUE(ScreenHas(told, "are stale")) << told.Dump();
}

}  // namespace
}  // namespace orvane
