#include "designfile/syntax_error_text.h"

namespace orvane::designfile {

namespace {

// What each kind of error the reader describes means, by a piece of its
// description; the first that matches counts.
struct Meaning {
    std::string_view found;
    std::string_view meaning;
};

constexpr Meaning kMeanings[] = {
    {"encountered end-of-file", "the file ends in the middle of a value or a [section] line"},
    {"cannot redefine existing table", "a [section] appears twice"},
    {"cannot redefine existing", "a key appears twice in its section"},
    {"expected '=', saw", "a key without '= value' (each key is written: key = value)"},
    {"expected ']', saw", "a [section] line without its closing ']'"},
    {"expected comma or closing ']'", "a list of numbers without a ',' between two of them"},
    {"expected a comment or whitespace", "more after a value on its line (one key = value a line)"},
    {"expected value-terminator", "more after a value on its line (one key = value a line)"},
    {"unescaped control characters", "a string without its closing '\"' on its line"},
    {"Error while parsing string", "a string that cannot be read (a '\\' must be written '\\\\')"},
    {"expected keys, tables", "a line that is no key = value, [section] or # comment"},
    {"expected bare key", "a key that is not a name (letters, digits, '_' and '-')"},
    {"Error while parsing boolean", "a value that is no number; a name is written in quotes (\"closed\")"},
    {"could not determine value type", "a value that is no number; a name is written in quotes (\"closed\")"},
    {"expected value, saw", "a key without a value after its '='"},
    {"leading zeroes", "a number with a leading zero (write 7, not 07)"},
    {"Error while parsing floating-point", "a number that is not written as TOML writes one (2.0, 0.5, 1e3)"},
    {"Error while parsing decimal integer", "a number that is not written as TOML writes one (2.0, 0.5, 1e3)"},
};

}  // namespace

std::string SyntaxErrorText(std::string_view readerDescription) {
    std::string_view meaning = "text that is not TOML";
    for (const Meaning& m : kMeanings) {
        if (readerDescription.find(m.found) != std::string_view::npos) {
            meaning = m.meaning;
            break;
        }
    }
    return "syntax error: " + std::string(meaning) + "; the TOML reader says: " +
           std::string(readerDescription);
}

}  // namespace orvane::designfile
