// F4 with a design file that stores its parts ([network.stored]).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "designfile/design_file.h"
#include "designfile/stored_parts.h"
#include "export/optimize_run.h"
#include "files/file_writer.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "core/main_program.h"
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

struct StoredRun {
    ScriptedRun run;
    std::string lastState;
    std::optional<designfile::StoredNetwork> stored;  // the program's, at the last key
};

// A run from a design file holding the built-in design and `stored`
// (none: no [network.stored] table).
StoredRun RunWith(const std::string& file, const std::optional<designfile::StoredNetwork>& stored,
                  const std::string& keys) {
    std::string text = designfile::DesignText(DefaultDesign());
    if (stored) text += designfile::StoredNetworkText(*stored);
    EXPECT_FALSE(files::WriteFile(file, text, files::kDesignFile));
    const auto read = designfile::LoadDesignFile(file);
    EXPECT_TRUE(read.design) << read.error;
    StoredRun out;
    ScriptRunOptions options;
    options.start = StartDesign{file, read.design, designfile::LoadStoredNetwork(file).network};
    options.beforeKey = [&out](const Program& p, std::string_view state) {
        out.lastState = state;
        out.stored = p.storedParts;
    };
    out.run = RunScript(keys, "vga", std::move(options));
    return out;
}

network::PartsList BuiltInList() {
    return network::MakePartsList(network::DesignSections(DefaultDesign()), {8, 8, 8});
}

constexpr std::string_view kStaleQuestion =
    "The stored parts were made for another crossover. Synthesise afresh? (Y/N)";

// Made for this crossover, the stored values and locks are the list's
// parts, with no question.
TEST(PartsWindowStored, ListsTheStoredPartsWithTheirLocks) {
    test::TempFolder folder{"orvane-parts-stored"};
    network::PartsList list = BuiltInList();
    auto stored = StoredTenPercentUp(list, exporting::CrossoverInputsPrint(list));
    stored.parts[1].locked = true;

    const StoredRun taken = RunWith(folder.File("stored.toml"), stored, "<F4> <Enter*4>");
    ASSERT_EQ(taken.lastState, "parts list") << taken.run.Dump();
    ASSERT_EQ(exporting::TakeStoredParts(list, stored), exporting::StoredFit::kTaken);
    for (const network::SectionParts& s : list.sections) {
        for (const network::PartLine& part : s.parts) {
            EXPECT_TRUE(taken.run.ScreenHas(network::PartText(part))) << network::PartText(part) << "\n"
                                                                       << taken.run.Dump();
        }
    }
    // 12 mH and 150 uF, each 10 % up: shown as stored, not at two digits.
    EXPECT_EQ(taken.run.CellText(4, 2, 36), "L1  series     11.98 mH      13.2 mH") << taken.run.Dump();
    EXPECT_EQ(taken.run.CellText(5, 2, 36), "C1  shunt      158.0 uF      *165 uF");
    EXPECT_FALSE(taken.run.AnyScreenShowed(kStaleQuestion));
    EXPECT_EQ(taken.stored, stored);
}

// Made for another crossover, the stored parts bring the question: Y
// drops them and lists the parts synthesised afresh, which may then be
// changed; N or ESC keeps them untouched, lists the synthesised parts, and
// refuses a change (it would replace the kept parts).
TEST(PartsWindowStored, StalePartsAreDroppedOnlyOnAYes) {
    test::TempFolder folder{"orvane-parts-stale"};
    const std::string file = folder.File("stale.toml");
    designfile::StoredNetwork stale = StoredTenPercentUp(BuiltInList(), "0000000000000000");

    const StoredRun asked = RunWith(file, stale, "<F4> <Enter*4>");
    EXPECT_EQ(asked.lastState, "stale parts question");
    EXPECT_TRUE(asked.run.ScreenHas(std::string(kStaleQuestion))) << asked.run.Dump();

    const StoredRun yes = RunWith(file, stale, "<F4> <Enter*4> y");
    EXPECT_EQ(yes.lastState, "parts list") << yes.run.Dump();
    EXPECT_FALSE(yes.stored);
    EXPECT_EQ(yes.run.CellText(4, 2, 36), "L1  series     11.98 mH        12 mH") << yes.run.Dump();
    const StoredRun remade = RunWith(file, stale, "<F4> <Enter*4> Y <Down> 1 5 <Enter>");
    ASSERT_TRUE(remade.stored);
    EXPECT_EQ(remade.stored->inputs, exporting::CrossoverInputsPrint(BuiltInList()));
    EXPECT_EQ(remade.stored->parts[0].value, 0.015);

    for (const char* answer : {"n", "<Esc>"}) {
        SCOPED_TRACE(answer);
        const StoredRun kept = RunWith(file, stale, std::string("<F4> <Enter*4> ") + answer);
        EXPECT_EQ(kept.lastState, "parts list") << kept.run.Dump();
        EXPECT_EQ(kept.stored, stale);
        EXPECT_EQ(kept.run.CellText(4, 2, 36), "L1  series     11.98 mH        12 mH") << kept.run.Dump();
        const StoredRun refused = RunWith(file, stale, std::string("<F4> <Enter*4> ") + answer + " <Down> L");
        EXPECT_TRUE(refused.run.AnyScreenShowed("The design keeps its stored parts for another crossover"))
            << refused.run.Dump();
        EXPECT_EQ(refused.stored, stale);
    }
}

// A change in F4 is saved by F2 with the design, and F4 lists it from the
// file the next time.
TEST(PartsWindowStored, F2SavesTheChangedPartsAndF4ListsThemAgain) {
    test::TempFolder folder{"orvane-parts-saved"};
    const std::string file = folder.File("saved.toml");
    const StoredRun edited = RunWith(file, std::nullopt, "<F4> <Enter*4> <Down> 1 5 <Enter> L x <F2>");
    EXPECT_TRUE(edited.run.AnyScreenShowed("Saved")) << edited.run.Dump();
    const designfile::StoredRead read = designfile::LoadStoredNetwork(file);
    ASSERT_TRUE(read.network) << read.error;
    EXPECT_EQ(read.network->inputs, exporting::CrossoverInputsPrint(BuiltInList()));
    ASSERT_EQ(read.network->parts.size(), 18u);
    EXPECT_EQ(read.network->parts[0],
              (designfile::StoredPart{"woofer", "inductor", "series", 0.015, "E12", true}));

    // Unsaved, a change is asked about as the design leaves.
    const StoredRun unsaved =
        RunWith(folder.File("unsaved.toml"), std::nullopt, "<F4> <Enter*4> <Down> L x <Esc>");
    EXPECT_EQ(unsaved.lastState, "save question") << unsaved.run.Dump();

    std::optional<designfile::StoredNetwork> saved = read.network;
    ScriptRunOptions options;
    options.start = StartDesign{file, designfile::LoadDesignFile(file).design, saved};
    const ScriptedRun again = RunScript("<F4> <Enter*4>", "vga", std::move(options));
    EXPECT_EQ(again.CellText(4, 2, 36), "L1  series     11.98 mH       *15 mH") << again.Dump();
}

}  // namespace
}  // namespace orvane
