#include "export/finite_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::exporting {

namespace {

bool Separates(char c) {
    constexpr std::string_view kSeparators = ",;:=()[]{}\"'";
    return std::isspace(static_cast<unsigned char>(c)) != 0 ||
           kSeparators.find(c) != std::string_view::npos;
}

std::string Lowered(std::string_view word) {
    std::string lowered(word);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

bool NonFiniteWord(std::string_view word) {
    if (word == "?") return true;
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
    constexpr std::array<std::string_view, 3> kSpellings{"nan", "inf", "infinity"};
    // A nan's payload, "nan(0x8000)", ends at the bracket, a separator.
    return std::find(kSpellings.begin(), kSpellings.end(), Lowered(word)) != kSpellings.end();
}

}  // namespace

std::optional<NotFinite> FindNotFinite(std::string_view file, std::string_view text) {
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') ++line;
        if (Separates(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !Separates(text[i])) ++i;
        const std::string_view word = text.substr(start, i - start);
        if (NonFiniteWord(word)) return NotFinite{std::string(file), line, std::string(word)};
    }
    return std::nullopt;
}

std::string NotFiniteText(const NotFinite& where) {
    return where.file + ": line " + std::to_string(where.line) + " holds " + where.word +
           ", not a finite number; not written";
}

}  // namespace orvane::exporting
