// The command line of `orvane`: a design file, --graphics, --help and --version, anything
// else refused with one line before the terminal is touched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/orvane_command_line.h"

namespace orvane {
namespace {

std::variant<OrvaneOptions, CommandLineAnswer> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "orvane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOrvaneCommandLine(argv);
}

TEST(OrvaneCommandLine, NoArgumentsRunTheProgram) {
    EXPECT_TRUE(std::holds_alternative<OrvaneOptions>(Parse({})));
}

TEST(OrvaneCommandLine, OneDesignFileIsTheDesignToStartFrom) {
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({"speaker.toml"})).designFile, "speaker.toml");
    // After "--" a name that reads like an option is a file name.
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({"--", "--help"})).designFile, "--help");
}

TEST(OrvaneCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    const auto help = std::get<CommandLineAnswer>(Parse({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, testing::HasSubstr("Usage: orvane [OPTIONS]"));
    EXPECT_THAT(help.out, testing::HasSubstr("--version"));
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(std::get<CommandLineAnswer>(Parse({"-h"})).out, help.out);
    // The keys, the function keys among them, each with what it does.
    for (const char* key : {"  F1  help for the place it is pressed\n", "  F2  saves the design",
                            "  F3  opens another design file\n", "  F4  the crossover's parts list\n",
                            "  F5  the Tools window", "ESC closes a pull-down"}) {
        EXPECT_THAT(help.out, testing::HasSubstr(key));
    }

    const auto version = std::get<CommandLineAnswer>(Parse({"--version"}));
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("orvane ") + ORVANE_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(OrvaneCommandLine, AnythingElseIsRefusedWithOneLineNamingIt) {
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"-x"}, {"one.toml", "two.toml"}, {"-"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto answer = std::get<CommandLineAnswer>(Parse(args));
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        EXPECT_THAT(answer.err, testing::StartsWith("orvane: "));
        EXPECT_THAT(answer.err, testing::HasSubstr(args.back()));
        EXPECT_EQ(std::count(answer.err.begin(), answer.err.end(), '\n'), 1);
        EXPECT_THAT(answer.err, testing::EndsWith("(see orvane --help)\n"));
    }
}

TEST(OrvaneCommandLine, GraphicsTakesOneOfItsFormsAndRefusesAnyOtherNamingThem) {
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({})).graphics, std::nullopt);
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({"--graphics", "text"})).graphics, GraphicsForm::Text);
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({"--graphics=sixel"})).graphics, GraphicsForm::Sixel);
    EXPECT_EQ(std::get<OrvaneOptions>(Parse({"--graphics", "auto"})).graphics, GraphicsForm::Auto);
    EXPECT_THAT(std::get<CommandLineAnswer>(Parse({"--help"})).out, testing::HasSubstr("--graphics FORM"));
    for (const auto& args : std::vector<std::vector<std::string>>{{"--graphics", "braille"}, {"--graphics"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto answer = std::get<CommandLineAnswer>(Parse(args));
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(std::count(answer.err.begin(), answer.err.end(), '\n'), 1);
        EXPECT_THAT(answer.err, testing::StartsWith("orvane: --graphics: "));
    }
    EXPECT_THAT(std::get<CommandLineAnswer>(Parse({"--graphics", "braille"})).err,
                testing::HasSubstr("'braille'; accepted: auto, kitty, iterm2, sixel, text, ascii"));
}

}  // namespace
}  // namespace orvane
