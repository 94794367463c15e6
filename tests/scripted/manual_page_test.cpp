// orvane-script's manual page names every key of the key script language, so
// a key added to the language without its documentation fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/scripted/key_script.h"

namespace orvane {
namespace {

// The page's text in lower case, roff escapes reduced to the characters they
// stand for ("\-" is a hyphen), so names can be looked for as written.
std::string ManualPageText() {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/docs/man/orvane-script.1");
    std::ostringstream raw;
    raw << in.rdbuf();
    std::string text;
    for (char c : raw.str()) {
        if (c != '\\') text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return text;
}

bool HasWord(const std::string& text, std::string_view word) {
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !isNameChar(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool endsWord = end == text.size() || !isNameChar(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

TEST(OrvaneScriptManualPage, NamesEveryKeyOfTheScriptLanguage) {
    const std::string page = ManualPageText();
    ASSERT_FALSE(page.empty()) << "docs/man/orvane-script.1 is missing";
    for (std::string_view name : KeyNames()) {
        EXPECT_TRUE(HasWord(page, name)) << "<" << name << "> is not in orvane-script(1)";
    }
    if (ParseKeyScript("<Alt-x>").Ok()) {
        EXPECT_NE(page.find("<alt-"), std::string::npos) << "Alt keys are not in orvane-script(1)";
    }
}

}  // namespace
}  // namespace orvane
