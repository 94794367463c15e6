#include "platform/scripted/key_script.h"

#include <array>
#include <charconv>

#include "platform/terminal_policy/message_text.h"

namespace orvane {

std::size_t KeyScript::KeyCount() const {
    std::size_t n = 0;
    for (const KeyStep& step : steps) n += step.keys.size();
    return n;
}

std::string ScriptError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           message;
}

namespace {

constexpr int kMaxRepeat = 10000;
constexpr std::string_view kAltPrefix = "alt-";

struct NamedKeyEntry {
    std::string_view name;
    KeyPress key;
};

const std::array<NamedKeyEntry, 33>& NamedKeys() {
    static const std::array<NamedKeyEntry, 33> table = {{
        {"enter", KeyForChar(kCharEnter)},
        {"esc", KeyForChar(kCharEscape)},
        {"escape", KeyForChar(kCharEscape)},
        {"space", KeyForChar(' ')},
        {"tab", KeyForChar(0x09)},
        {"backspace", KeyForChar(0x08)},
        {"up", ExtendedKey(kScanUp)},
        {"down", ExtendedKey(kScanDown)},
        {"left", ExtendedKey(kScanLeft)},
        {"right", ExtendedKey(kScanRight)},
        {"home", ExtendedKey(kScanHome)},
        {"end", ExtendedKey(kScanEnd)},
        {"pgup", ExtendedKey(kScanPgUp)},
        {"pgdn", ExtendedKey(kScanPgDn)},
        {"ins", ExtendedKey(kScanInsert)},
        {"insert", ExtendedKey(kScanInsert)},
        {"del", ExtendedKey(kScanDelete)},
        {"delete", ExtendedKey(kScanDelete)},
        {"f1", ExtendedKey(kScanF1 + 0)},
        {"f2", ExtendedKey(kScanF1 + 1)},
        {"f3", ExtendedKey(kScanF1 + 2)},
        {"f4", ExtendedKey(kScanF1 + 3)},
        {"f5", ExtendedKey(kScanF1 + 4)},
        {"f6", ExtendedKey(kScanF1 + 5)},
        {"f7", ExtendedKey(kScanF1 + 6)},
        {"f8", ExtendedKey(kScanF1 + 7)},
        {"f9", ExtendedKey(kScanF1 + 8)},
        {"f10", ExtendedKey(kScanF1 + 9)},
        {"hash", KeyForChar('#')},
        {"lt", KeyForChar('<')},
        {"gt", KeyForChar('>')},
        {"lbrace", KeyForChar('{')},
        {"rbrace", KeyForChar('}')},
    }};
    return table;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A printable ASCII character: exactly the characters the US keyboard types
// with a key of its own (KeyForChar gives each its scan code).
bool IsTypable(char c) { return c > ' ' && c < 0x7F; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParsedKeyScript Run() {
        ParsedKeyScript result;
        while (!error_ && pos_ < text_.size()) Step(result.script);
        if (!error_ && inBurst_) Fail(burstLine_, burstColumn_, "'{' without '}'");
        if (error_) {
            result.script = KeyScript{};
            result.error = error_;
        }
        return result;
    }

private:
    void Step(KeyScript& script) {
        const char c = text_[pos_];
        if (IsBlank(c)) {
            Advance();
        } else if (c == '#') {
            while (pos_ < text_.size() && text_[pos_] != '\n') Advance();
        } else if (c == '{') {
            if (inBurst_) return Fail(line_, column_, "'{' inside a burst");
            inBurst_ = true;
            burstLine_ = line_;
            burstColumn_ = column_;
            burst_.keys.clear();
            Advance();
        } else if (c == '}') {
            if (!inBurst_) return Fail(line_, column_, "'}' without '{'");
            if (burst_.keys.empty()) return Fail(burstLine_, burstColumn_, "empty burst");
            script.steps.push_back(burst_);
            inBurst_ = false;
            Advance();
        } else if (c == '<') {
            Bracketed(script);
        } else if (IsTypable(c)) {
            Emit(script, KeyForChar(static_cast<std::uint8_t>(c)), 1);
            Advance();
        } else {
            Fail(line_, column_, "character no key types (byte " +
                                     std::to_string(static_cast<unsigned char>(c)) + ")");
        }
    }

    // <Name> or <Name*N>; the name never spans a blank or a line.
    void Bracketed(KeyScript& script) {
        const std::size_t line = line_, column = column_;
        const std::size_t start = pos_ + 1;
        std::size_t end = start;
        // The first character after '<' (or after "Alt-") belongs to the
        // name whatever it is, so that <<>, <*...> and <Alt-*> are read as a
        // name rather than as syntax.
        if (EqualsIgnoringCase(text_.substr(start, kAltPrefix.size()), kAltPrefix)) {
            end += kAltPrefix.size();
        }
        if (end < text_.size() && !IsBlank(text_[end]) && text_[end] != '>') ++end;
        while (end < text_.size() && text_[end] != '>' && text_[end] != '*' &&
               !IsBlank(text_[end])) {
            ++end;
        }
        if (end >= text_.size() || text_[end] == '\n' || text_[end] == '\r') {
            return Fail(line, column, "'<' without '>'");
        }
        if (IsBlank(text_[end])) return Fail(line, column, "blank inside <...>");
        const std::string_view name = text_.substr(start, end - start);
        int repeat = 1;
        if (text_[end] == '*') {
            const std::size_t countStart = end + 1;
            std::size_t countEnd = countStart;
            while (countEnd < text_.size() && text_[countEnd] != '>' && !IsBlank(text_[countEnd])) {
                ++countEnd;
            }
            if (countEnd >= text_.size() || text_[countEnd] == '\n' || text_[countEnd] == '\r') {
                return Fail(line, column, "'<' without '>'");
            }
            if (text_[countEnd] != '>') return Fail(line, column, "blank inside <...>");
            const std::string_view count = text_.substr(countStart, countEnd - countStart);
            const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), repeat);
            if (count.empty() || ec != std::errc{} || ptr != count.data() + count.size() ||
                repeat < 1 || repeat > kMaxRepeat) {
                return Fail(line, column, "repeat count must be 1 to " +
                                              std::to_string(kMaxRepeat) + ": <" +
                                              ShownInMessage(text_.substr(start, countEnd - start)) + ">");
            }
            end = countEnd;
        }
        const auto key = BracketedKey(name);
        if (!key) return Fail(line, column, "unknown key <" + ShownInMessage(name) + ">");
        Emit(script, *key, repeat);
        while (pos_ <= end) Advance();
    }

    static std::optional<KeyPress> NameToKey(std::string_view name) {
        if (name.size() == 1 && IsTypable(name[0])) {
            return KeyForChar(static_cast<std::uint8_t>(name[0]));
        }
        return NamedKey(name);
    }

    // <Alt-x>: Alt held with the key named after "Alt-", where the PC has
    // a pair for it.
    static std::optional<KeyPress> BracketedKey(std::string_view name) {
        if (name.size() > kAltPrefix.size() &&
            EqualsIgnoringCase(name.substr(0, kAltPrefix.size()), kAltPrefix)) {
            const auto key = NameToKey(name.substr(kAltPrefix.size()));
            return key ? AltKey(*key) : std::nullopt;
        }
        return NameToKey(name);
    }

    // Called at the key's position, before it is passed.
    void Emit(KeyScript& script, KeyPress key, int repeat) {
        const auto count = static_cast<std::size_t>(repeat);
        if (count > kMaxScriptKeys - keys_) {
            return Fail(line_, column_, "more than " + std::to_string(kMaxScriptKeys) + " keys in all");
        }
        keys_ += count;
        for (int i = 0; i < repeat; ++i) {
            if (inBurst_) {
                burst_.keys.push_back(key);
            } else {
                script.steps.push_back(KeyStep{{key}});
            }
        }
    }

    void Advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }

    void Fail(std::size_t line, std::size_t column, std::string message) {
        if (!error_) error_ = ScriptError{line, column, std::move(message)};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;  // as wide as the text's length: no line is too long to count
    std::size_t column_ = 1;
    std::size_t keys_ = 0;  // emitted so far, in bursts too
    bool inBurst_ = false;
    std::size_t burstLine_ = 0;
    std::size_t burstColumn_ = 0;
    KeyStep burst_;
    std::optional<ScriptError> error_;
};

}  // namespace

std::optional<KeyPress> NamedKey(std::string_view name) {
    for (const NamedKeyEntry& entry : NamedKeys()) {
        if (EqualsIgnoringCase(name, entry.name)) return entry.key;
    }
    return std::nullopt;
}

std::vector<std::string_view> KeyNames() {
    std::vector<std::string_view> names;
    for (const NamedKeyEntry& entry : NamedKeys()) names.push_back(entry.name);
    return names;
}

ParsedKeyScript ParseKeyScript(std::string_view text) { return Parser(text).Run(); }

}  // namespace orvane
