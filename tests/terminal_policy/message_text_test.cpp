#include "platform/terminal_policy/message_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace orvane {
namespace {

using namespace std::string_literals;

// What reaches a terminal of a name from outside: printable ASCII as it is,
// every other byte as \xHH, and the original cut after `limit` bytes.
TEST(ShownInMessage, EscapesEveryByteATerminalCouldActOnAndCutsLongNames) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"design 2 (final).toml", 40, "design 2 (final).toml"},
        {"\x1b]2;owned\x07", 40, "\\x1B]2;owned\\x07"},
        {"a\0b"s, 40, "a\\x00b"},
        {"\x7f\x80\xff", 40, "\\x7F\\x80\\xFF"},
        {"caf\xc3\xa9", 40, "caf\\xC3\\xA9"},
        {"tab\there", 40, "tab\\x09here"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        // The limit counts bytes of the original, not of what they show as.
        {"\x1b\x1b\x1b\x1b", 3, "\\x1B\\x1B\\x1B..."},
        {"", 0, ""},
        {"x", 0, "..."},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ShownInMessage(cases[i].text, cases[i].limit), cases[i].shown) << "case " << i;
    }
}

TEST(ShownInMessage, ShowsFortyCharactersUnlessToldOtherwise) {
    const std::string forty(40, 'n');
    EXPECT_EQ(ShownInMessage(forty), forty);
    EXPECT_EQ(ShownInMessage(forty + "z"), forty + "...");
}

}  // namespace
}  // namespace orvane
