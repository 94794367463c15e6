#include <gtest/gtest.h>

#include <string>

#include "designfile/design_file.h"
#include "designfile/stored_parts.h"
#include "export/export_run.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "support/temp_folder.h"

namespace orvane::exporting {
namespace {

// A two-way design with its drivers' electrical data, in a file.
std::string TwoWayFile(const test::TempFolder& folder) {
    Design design = designfile::BuiltInDesign();
    design.threeWay = false;
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5};
    const std::string path = folder.File("two-way.toml");
    EXPECT_FALSE(files::WriteFile(path, designfile::DesignText(design), files::kDesignFile));
    return path;
}

// --optimize --seed 7, and --save where `save` is not empty.
ExportResult Optimize(const std::string& file, const std::string& save) {
    ExportRequest r;
    r.designFile = file;
    r.optimize = ExportRequest::Optimize{7, std::nullopt};
    if (!save.empty()) r.optimize->save = save;
    return RunExport(r);
}

std::string Text(const std::string& path) { return *files::ReadWholeFile(path).text; }

// Optimised and saved; read back, the stored parts are the start (their
// error is the rounded error found), the design is the same, and the same
// seed writes the same file.
TEST(OptimizeExport, SavesThePartsAndStartsFromThemAgain) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    const ExportResult first = Optimize(file, folder.File("a.toml"));
    ASSERT_EQ(first.error, "");
    ASSERT_TRUE(first.optimize);
    EXPECT_LT(first.optimize->roundedErrorDb, first.optimize->errorBeforeDb);
    EXPECT_LE(first.optimize->errorAfterDb, first.optimize->roundedErrorDb);
    EXPECT_GT(first.optimize->evaluations, 0);
    SummaryExtras extras;
    extras.impedance = first.impedance;
    extras.optimize = first.optimize;
    EXPECT_NE(SummaryJson(file, {}, first.summary, extras)
                  .find(",\"optimize\":{\"error_before_db\":"),
              std::string::npos);

    const auto saved = designfile::LoadDesignFile(folder.File("a.toml"));
    ASSERT_TRUE(saved.design) << saved.error;
    EXPECT_EQ(*saved.design, *designfile::LoadDesignFile(file).design);
    const auto stored = designfile::ReadStoredNetwork(Text(folder.File("a.toml")), "a.toml");
    ASSERT_TRUE(stored.network) << stored.error;
    EXPECT_EQ(stored.network->parts.size(), 8u);  // two fourth-order ladders

    const ExportResult again = Optimize(folder.File("a.toml"), folder.File("b.toml"));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.optimize->errorBeforeDb, first.optimize->roundedErrorDb);
    EXPECT_LE(again.optimize->roundedErrorDb, first.optimize->roundedErrorDb);
    EXPECT_EQ(again.notes, first.notes);

    EXPECT_EQ(Optimize(file, folder.File("c.toml")).error, "");
    EXPECT_EQ(Text(folder.File("a.toml")), Text(folder.File("c.toml")));
}

// Stored parts all locked are refused in one line, with nothing written;
// parts made for another crossover are set aside with a note.
TEST(OptimizeExport, RefusesLockedPartsAndSetsStaleOnesAside) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    ASSERT_EQ(Optimize(file, folder.File("a.toml")).error, "");
    const std::string text = Text(folder.File("a.toml"));

    std::string locked = text;
    for (auto at = locked.find("locked = false"); at != std::string::npos;
         at = locked.find("locked = false")) {
        locked.replace(at, 14, "locked = true");
    }
    ASSERT_FALSE(files::WriteFile(folder.File("locked.toml"), locked, files::kDesignFile));
    const ExportResult refused = Optimize(folder.File("locked.toml"), folder.File("out.toml"));
    EXPECT_EQ(refused.error, "--optimize: every part is locked: there is nothing to optimize");
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.toml")));

    std::string stale = text;
    const auto at = stale.find("inputs = \"", stale.find("[network.stored]"));
    stale[at + 10] = stale[at + 10] == '0' ? '1' : '0';
    ASSERT_FALSE(files::WriteFile(folder.File("stale.toml"), stale, files::kDesignFile));
    const ExportResult fresh = Optimize(folder.File("stale.toml"), "");
    EXPECT_EQ(fresh.error, "");
    ASSERT_FALSE(fresh.notes.empty());
    EXPECT_NE(fresh.notes.back().find("made for another crossover"), std::string::npos);
}

TEST(OptimizeExport, ABadStoredPartIsRefusedWithItsLine) {
    const std::string text = std::string("format = 1\n") +
                             "[network.stored]\ninputs = \"x\"\n[[network.stored.parts]]\n"
                             "way = \"woofer\"\nkind = \"coil\"\nplacement = \"series\"\n"
                             "value = 1e-3\nseries = \"E12\"\n";
    const auto read = designfile::ReadStoredNetwork(text, "d.toml");
    EXPECT_FALSE(read.network);
    EXPECT_EQ(read.error,
              "d.toml:6: network.stored.parts[1].kind: not one of inductor, capacitor, resistor");
}

}  // namespace
}  // namespace orvane::exporting
