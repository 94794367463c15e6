// The two programs' command lines read into what a run is asked to do.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "runs/export_command_line.h"
#include "runs/script_command_line.h"

namespace orvane::runs {
namespace {

// argv of `words`, the program's name first.
struct Argv {
    std::vector<std::string> words;
    std::vector<char*> pointers;
    explicit Argv(std::vector<std::string> w) : words(std::move(w)) {
        words.insert(words.begin(), "program");
        for (std::string& word : words) pointers.push_back(word.data());
    }
    std::span<char* const> Span() const { return pointers; }
};

TEST(CommandLines, ExportOptionsBecomeTheRequest) {
    const Argv argv({"d.toml", "--out", "dir", "--format", "csv", "--grid", "48", "--polar-frequency", "1234.5",
                     "--set", "woofer.q=0.4", "--set", "three_way.high_frequency=3500", "--parts", "8,6,4",
                     "--summary", "json"});
    const auto parsed = ParseExportCommandLine(argv.Span());
    ASSERT_TRUE(std::holds_alternative<ExportArguments>(parsed));
    const ExportArguments& args = std::get<ExportArguments>(parsed);
    const exporting::ExportRequest& r = args.request;
    EXPECT_EQ(r.designFile, "d.toml");
    EXPECT_EQ(r.out, std::filesystem::path("dir"));
    EXPECT_EQ(r.format, exporting::FileFormat::kCsv);
    EXPECT_EQ(r.pointsPerOctave, 48);
    EXPECT_EQ(r.polarFrequency, 1234.5);
    ASSERT_EQ(r.overrides.size(), 2u);
    EXPECT_EQ(r.overrides[1].key, "three_way.high_frequency");
    EXPECT_EQ(r.overrides[1].value, "3500");
    EXPECT_EQ(r.partsOhms, "8,6,4");
    EXPECT_TRUE(args.jsonSummary);

    const auto plain = std::get<ExportArguments>(ParseExportCommandLine(Argv({"d.toml"}).Span()));
    EXPECT_FALSE(plain.request.out || plain.request.pointsPerOctave || plain.request.polarFrequency ||
                 plain.request.partsOhms || plain.jsonSummary);
    EXPECT_EQ(plain.request.format, exporting::FileFormat::kFrd);
}

TEST(CommandLines, ScriptOptionsBecomeTheArguments) {
    const Argv argv({"--adapter", "ega64", "--ansi", "--text-graphs", "--out", "o", "--parts", "6",
                     "--save", "end.toml", "keys.txt"});
    const auto parsed = ParseScriptCommandLine(argv.Span());
    ASSERT_TRUE(std::holds_alternative<ScriptArguments>(parsed));
    const ScriptArguments& args = std::get<ScriptArguments>(parsed);
    EXPECT_EQ(args.adapter, "ega64");
    EXPECT_TRUE(args.ansi && args.textGraphs && !args.textPng);
    EXPECT_EQ(args.out, std::filesystem::path("o"));
    EXPECT_EQ(args.parts, "6");
    EXPECT_EQ(args.save, "end.toml");
    EXPECT_EQ(args.scriptFile, "keys.txt");
    EXPECT_FALSE(args.keys || args.design);
}

// Both programs refuse impedances outside 0.1 to 1000 ohm the same way,
// before anything runs: the extremes of a double and a negative value too.
TEST(CommandLines, BothRefuseImpedancesOutsideATenthTo1000Ohm) {
    for (const char* ohms : {"8,0", "0", "-8", "5e-324", "1e308", "0.05", "1001"}) {
        SCOPED_TRACE(ohms);
        const auto script = ParseScriptCommandLine(Argv({"--parts", ohms, "--keys", "<Esc>"}).Span());
        const auto exporting = ParseExportCommandLine(Argv({"d.toml", "--out", "o", "--parts", ohms}).Span());
        ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(script));
        ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(exporting));
        for (const CommandLineAnswer& answer : {std::get<CommandLineAnswer>(script), std::get<CommandLineAnswer>(exporting)}) {
            EXPECT_EQ(answer.status, kStatusBadCommandLine);
            EXPECT_NE(answer.err.find("--parts: a driver impedance must be from 0.1 to 1000 ohm"), std::string::npos) << answer.err;
        }
    }
}

// What --optimize cannot be given with: each a usage error in one line.
TEST(CommandLines, TheOptimizersOptionsAreRefusedWhereTheyMeanNothing) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"d.toml", "--save", "t.toml"}, "--save needs --optimize"},
        {{"d.toml", "--seed", "3"}, "--seed needs --tolerance or --optimize"},
        {{"d.toml", "--optimize", "--sweep", "woofer.q=0.5:0.7:3"}, "--optimize optimises one design: not with --batch or --sweep"},
        {{"d.toml", "--optimize", "--batch", "-"}, "--optimize optimises one design: not with --batch or --sweep"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseExportCommandLine(Argv(c.args).Span());
        ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(parsed)) << c.says;
        const CommandLineAnswer& answer = std::get<CommandLineAnswer>(parsed);
        EXPECT_EQ(answer.status, kStatusBadCommandLine);
        EXPECT_NE(answer.err.find(c.says), std::string::npos) << answer.err;
    }
}

}  // namespace
}  // namespace orvane::runs
