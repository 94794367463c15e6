#include "platform/scripted/key_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

KeyPress Ch(char c) { return KeyForChar(static_cast<std::uint8_t>(c)); }
KeyPress Ext(std::uint8_t scan) { return ExtendedKey(scan); }
const KeyPress kEnter{0x0D, 0x1C};
const KeyPress kEsc{0x1B, 0x01};

// Every step of the script flattened, with a marker where a burst starts, so
// one table shows both the keys and how they group.
std::vector<std::vector<KeyPress>> Steps(std::string_view text) {
    const ParsedKeyScript parsed = ParseKeyScript(text);
    EXPECT_TRUE(parsed.Ok()) << text << ": " << (parsed.Ok() ? "" : parsed.error->ToString());
    std::vector<std::vector<KeyPress>> steps;
    for (const KeyStep& step : parsed.script.steps) steps.push_back(step.keys);
    return steps;
}

struct ParseCase {
    std::string_view script;
    std::vector<std::vector<KeyPress>> steps;
};

TEST(KeyScript, ReadsKeysAsTheyAreTyped) {
    const ParseCase cases[] = {
        {"g <Down> <Enter> <Esc>", {{Ch('g')}, {Ext(0x50)}, {kEnter}, {kEsc}}},
        {"", {}},
        {"  \n\t # only a comment\n", {}},
        {"gA1", {{{'g', 0x22}}, {{'A', 0x1E}}, {{'1', 0x02}}}},
        {"-+.", {{{'-', 0x0C}}, {{'+', 0x0D}}, {{'.', 0x34}}}},
        {"<enter><ESC><Escape>", {{kEnter}, {kEsc}, {kEsc}}},
        {"<Space><Tab><Backspace>", {{{' ', 0x39}}, {{0x09, 0x0F}}, {{0x08, 0x0E}}}},
        {"<Up><Down><Left><Right>", {{Ext(0x48)}, {Ext(0x50)}, {Ext(0x4B)}, {Ext(0x4D)}}},
        {"<Home><End><PgUp><PgDn>", {{Ext(0x47)}, {Ext(0x4F)}, {Ext(0x49)}, {Ext(0x51)}}},
        {"<Ins><Del><Insert><Delete>", {{Ext(0x52)}, {Ext(0x53)}, {Ext(0x52)}, {Ext(0x53)}}},
        {"<F1><f10>", {{Ext(0x3B)}, {Ext(0x44)}}},
        {"<Hash><Lt><Gt><LBrace><RBrace>", {{Ch('#')}, {Ch('<')}, {Ch('>')}, {Ch('{')}, {Ch('}')}}},
        {"<#><<><{><}><A>", {{Ch('#')}, {Ch('<')}, {Ch('{')}, {Ch('}')}, {Ch('A')}}},
        {"> *", {{Ch('>')}, {Ch('*')}}},
        {"<Enter*3>", {{kEnter}, {kEnter}, {kEnter}}},
        {"<x*2><**2>", {{Ch('x')}, {Ch('x')}, {Ch('*')}, {Ch('*')}}},
        {"a # rest ignored <Nonsense> {\nb", {{Ch('a')}, {Ch('b')}}},
        {"{<Down><Down>} <Esc>", {{Ext(0x50), Ext(0x50)}, {kEsc}}},
        {"{ a\n b <Up*2> }", {{Ch('a'), Ch('b'), Ext(0x48), Ext(0x48)}}},
        {"{x}{y}", {{Ch('x')}, {Ch('y')}}},
        // Alt: character 0 and the PC's Alt code.
        {"<Alt-x><alt-X><ALT-1><Alt-0>", {{Ext(0x2D)}, {Ext(0x2D)}, {Ext(0x78)}, {Ext(0x81)}}},
        {"<Alt-F1><Alt-f10><Alt-Up><Alt-Del>", {{Ext(0x68)}, {Ext(0x71)}, {Ext(0x98)}, {Ext(0xA3)}}},
        // * is the 8 key shifted: Alt+8.
        {"<Alt-*><Alt-<><Alt-Gt><Alt-x*2>", {{Ext(0x7F)}, {Ext(0x33)}, {Ext(0x34)}, {Ext(0x2D)}, {Ext(0x2D)}}},
        {"<Alt-Space>{<Alt-q> q}", {{Ch(' ')}, {Ext(0x10), Ch('q')}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Steps(c.script), c.steps) << "script: " << c.script;
    }
}

struct ErrorCase {
    std::string script;
    std::size_t line;
    std::size_t column;
    std::string message;
};

// A script of `repeats` times <x*10000>, one a line.
std::string Repeats(std::size_t repeats) {
    std::string text;
    for (std::size_t i = 0; i < repeats; ++i) text += "<x*10000>\n";
    return text;
}

TEST(KeyScript, ReportsAMalformedScriptAtItsPositionAndYieldsNoKeys) {
    const ErrorCase cases[] = {
        {"a <Bogus> b", 1, 3, "unknown key <Bogus>"},
        {"a\n  <Down", 2, 3, "'<' without '>'"},
        {"<Down\n>", 1, 1, "'<' without '>'"},
        {"<Enter *2>", 1, 1, "blank inside <...>"},
        {"<Enter* 2>", 1, 1, "blank inside <...>"},
        {"<Enter*2", 1, 1, "'<' without '>'"},
        {"<>", 1, 1, "unknown key <>"},
        {"<Shift>", 1, 1, "unknown key <Shift>"},
        {"<Alt-Enter>", 1, 1, "unknown key <Alt-Enter>"},
        {"<Alt-Esc>", 1, 1, "unknown key <Alt-Esc>"},
        {"<Alt->", 1, 1, "unknown key <Alt->"},
        {"<Alt-Bogus>", 1, 1, "unknown key <Alt-Bogus>"},
        {"<Alt x>", 1, 1, "blank inside <...>"},
        {"<Enter*0>", 1, 1, "repeat count"},
        {"<Enter*>", 1, 1, "repeat count"},
        {"<Enter*x2>", 1, 1, "repeat count"},
        {"<Enter*10001>", 1, 1, "repeat count"},
        {"<Enter*99999999999999>", 1, 1, "repeat count"},
        {"ab }", 1, 4, "'}' without '{'"},
        {"x\n{ a b", 2, 1, "'{' without '}'"},
        {"{ a { b } }", 1, 5, "'{' inside a burst"},
        {"q { } q", 1, 3, "empty burst"},
        {"ok \x01", 1, 4, "character no key types"},
        {"caf\xc3\xa9", 1, 4, "character no key types"},
        // More keys than a script may hold: the line where the limit is passed.
        {Repeats(kMaxScriptKeys / 10000) + "q", kMaxScriptKeys / 10000 + 1, 1, "more than 1000000 keys in all"},
        {"{" + Repeats(kMaxScriptKeys / 10000 + 1) + "}", kMaxScriptKeys / 10000 + 1, 1, "keys in all"},
        // Script text in a message never reaches the terminal as a sequence
        // or is cut short by a NUL, and a long name is cut.
        {"<\x1b]2;owned\x07>", 1, 1, "unknown key <\\x1B]2;owned\\x07>"},
        {std::string("<a\0b>", 5), 1, 1, "unknown key <a\\x00b>"},
        {"<" + std::string(5000, 'n') + ">", 1, 1, "unknown key <" + std::string(40, 'n') + "...>"},
        {"<x*\x1b[2J>", 1, 1, "repeat count must be 1 to 10000: <x*\\x1B[2J>"},
    };
    for (const ErrorCase& c : cases) {
        const ParsedKeyScript parsed = ParseKeyScript(c.script);
        ASSERT_FALSE(parsed.Ok()) << "script: " << c.script;
        EXPECT_EQ(parsed.error->line, c.line) << "script: " << c.script;
        EXPECT_EQ(parsed.error->column, c.column) << "script: " << c.script;
        EXPECT_THAT(parsed.error->message, testing::HasSubstr(std::string(c.message)))
            << "script: " << c.script;
        EXPECT_TRUE(parsed.script.steps.empty()) << "a malformed script is not run in part";
    }
}

TEST(KeyScript, ErrorTextNamesLineAndColumn) {
    const ParsedKeyScript parsed = ParseKeyScript("\n\n   <Nope>");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.error->ToString(), "line 3, column 4: unknown key <Nope>");
}

}  // namespace
}  // namespace orvane
