// Every value the graphs' row mapping receives for the nine layouts (two-
// and three-way, every three-way type, D'Appolito, both boundaries): the
// on-axis curves' levels and the sum's phase, the four off-axis sums, and the
// pattern at the frequency the prompt offers and at 1234.5 Hz, as hex
// floats, bit for bit against golden/graph_values.txt. On a mismatch the
// values are written to graph_values-actual.txt in the build folder, to diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "plot/curve_rows.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string Hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// The mapping hands back, as the row, the index of the value it was given,
// so the rows of each curve say which values it received.
struct ValueLog {
    std::vector<double>* values;
    std::uint16_t operator()(CurveQuantity, double value) const {
        values->push_back(value);
        return static_cast<std::uint16_t>(values->size() - 1);
    }
};

constexpr std::uint16_t kNotMapped = 0xFFFF;

void AddGraphValues(const std::string& name, const Design& design, std::string& out) {
    const Analysis analysis = DefaultAnalysis();
    CurveStore store;
    for (const CurveInfo& info : kCurveTable) store.Rows(info.curve).fill(kNotMapped);
    std::vector<double> values;
    FrequencySweep(design, analysis, store, ValueLog{&values});
    OffAxisSweep(design, analysis, store, ValueLog{&values});
    for (const CurveInfo& info : kCurveTable) {
        const CurveRows& rows = store.Rows(info.curve);
        if (rows[0] == kNotMapped) continue;
        for (int i = 0; i < kGridPoints; ++i) {
            out += name + " " + std::string(info.name) + " " + std::to_string(i) + " " +
                   Hex(values.at(rows[i])) + "\n";
        }
    }
    for (double f : {PatternDefaultFrequency(design), 1234.5}) {
        char frequency[32];
        std::snprintf(frequency, sizeof frequency, "%g", f);
        const PatternLevels pattern = PatternSweepLevels(design, f);
        for (int j = 0; j < kPatternAngles; ++j) {
            out += name + " pattern " + frequency + " " + std::to_string(j) + " " +
                   Hex(pattern[j].angle) + " " + Hex(pattern[j].level) + "\n";
        }
    }
}

TEST(GraphValuesGolden, EveryValueTheRowMappingReceivesIsUnchanged) {
    const fs::path layouts = fs::path(ORVANE_SOURCE_DIR) / "tests/support/layouts";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(layouts)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 9u);
    std::string actual;
    for (const fs::path& file : files) {
        const designfile::ReadResult read = designfile::LoadDesignFile(file.string());
        ASSERT_TRUE(read.design) << read.error;
        AddGraphValues(file.stem().string(), *read.design, actual);
    }
    std::ifstream in(fs::path(ORVANE_SOURCE_DIR) / "tests/sim/golden/graph_values.txt");
    std::stringstream golden;
    golden << in.rdbuf();
    const fs::path written = fs::path(ORVANE_BINARY_DIR) / "graph_values-actual.txt";
    if (actual == golden.str()) {
        fs::remove(written);
        return;
    }
    std::ofstream(written) << actual;
    ADD_FAILURE() << "graph values differ from tests/sim/golden/graph_values.txt; the values are in "
                  << written.string();
}

}  // namespace
}  // namespace orvane
