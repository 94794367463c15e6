#pragma once

// The last guard of every text the export programs write: a number in it
// that is not finite (a nan or an infinity that got past the design file's
// refusals) stops the text from being written, with the reason named.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::exporting {

// Where a text holds a number that is not finite: its file (or "the
// summary"), the line and the word as written.
struct NotFinite {
    std::string file;
    int line = 0;
    std::string word;
};

// The first word of `text` that is a non-finite number as the writers spell
// one: "nan" or "inf" in any case and with any sign (std::to_chars and
// printf), "infinity", and the "?" a parts list writes for a value that is
// not a number. Words are what lies between blanks and the separators of
// the formats written (",;:=()[]{}" and quotes), so a name that merely holds
// those letters ("infinite.frd") is no such word.
std::optional<NotFinite> FindNotFinite(std::string_view file, std::string_view text);

// The first of a list of files ({name, text}) that holds one.
template <class Files>
std::optional<NotFinite> FindNotFiniteIn(const Files& files) {
    for (const auto& file : files) {
        if (auto found = FindNotFinite(file.name, file.text)) return found;
    }
    return std::nullopt;
}

// "listener-sum.frd: line 4 holds -nan, not a finite number; not written".
std::string NotFiniteText(const NotFinite& where);

}  // namespace orvane::exporting
