#include "forms/editors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "tui/help_window.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr std::size_t kCharsKept = 81;       // what EditChars keeps for Escape
constexpr int kCardinalText = 13;            // working text of EditCardinal
constexpr int kRealText = 21;                // working text of EditReal
constexpr const char* kTextTooLong = "Internal error: number does not fit its field";

bool IsEditingKey(std::uint8_t scan) {
    return scan == kScanF1 || scan == kScanHome || scan == kScanLeft || scan == kScanRight ||
           scan == kScanEnd;
}

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }

// The frame every editor runs in: the field's window is the current output
// window while it edits; the previous one is current again afterwards.
class FieldFrame {
public:
    FieldFrame(Machine& machine, WindowHandle window, int row)
        : machine_(machine), w_(machine.Windows()), noted_(w_.UsedWindow()),
          notedTop_(w_.TopWindow()), state_("form field row ") {
        // Appended rather than made with const char* + string, which g++ 12
        // warns about falsely (stringop-overflow) once link-time inlining
        // reaches it.
        state_ += std::to_string(row);
        w_.Use(window);
    }
    ~FieldFrame() {
        // Making a window current shows it and raises it: a hidden one stays
        // hidden, and the window that was on top goes back on top, so the
        // field is not covered by the window given back.
        if (w_.IsShown(noted_)) w_.Use(noted_);
        if (notedTop_ != kRootWindow && notedTop_ != kNoWindow) w_.PutOnTop(notedTop_);
    }
    FieldFrame(const FieldFrame&) = delete;
    FieldFrame& operator=(const FieldFrame&) = delete;

    // F1 shows the fields' help and is then taken as the editing key it
    // always was, which moves nothing.
    FormKey NextKey() {
        w_.CursorOn();
        machine_.SetState(state_);
        const FormKey key = ReadKey(machine_);
        w_.CursorOff();
        if (!key.ordinary && key.code == kScanF1) {
            ShowHelp(machine_, IdentifyDisplay(machine_), HelpPage::kField);
        }
        return key;
    }
    WindowLayer& Windows() { return w_; }

private:
    Machine& machine_;
    WindowLayer& w_;
    WindowHandle noted_;
    WindowHandle notedTop_;
    std::string state_;
};

// The cursor position after `p` for the typing and Right rules: the next
// position, or the first after the last.
int Advance(int p, int last) { return p >= last ? 0 : p + 1; }

// Moves p for Home, End, Left and Right over a text whose '.' (if any) the
// cursor never rests on. `wrapLeft` is where Left from position 0 goes.
int MoveCursor(std::uint8_t scan, int p, int last, int wrapLeft, const std::string& text) {
    auto isDot = [&](int q) { return q >= 0 && q < static_cast<int>(text.size()) && text[q] == '.'; };
    switch (scan) {
        case kScanHome: return isDot(0) ? 1 : 0;
        case kScanEnd: return isDot(last) ? last - 1 : last;
        case kScanLeft:
            if (p <= 0) return wrapLeft;
            --p;
            if (isDot(p)) p = p == 0 ? last : p - 1;
            return p;
        case kScanRight:
            if (p >= last) return 0;
            ++p;
            if (isDot(p)) p = p == last ? 0 : p + 1;
            return p;
        default: return p;  // F1
    }
}

void DrawField(WindowLayer& w, int column, int row, std::string_view text, int cursorAt) {
    w.GotoXY(column, row);
    w.WriteString(text);
    w.GotoXY(column + cursorAt, row);
}

// Writes the character at position p (if the text has one) where the cursor
// stands.
void WriteAt(WindowLayer& w, const std::string& text, int p) {
    if (p >= 0 && p < static_cast<int>(text.size())) w.WriteChar(static_cast<std::uint8_t>(text[p]));
}

// The unsigned number of an EditCardinal text: digits only, at most 65535.
bool ReadCardinal(const std::string& text, std::uint16_t& out) {
    if (text.empty()) return false;
    unsigned long n = 0;
    for (char c : text) {
        if (!IsDigit(static_cast<std::uint8_t>(c))) return false;
        n = n * 10 + static_cast<unsigned long>(c - '0');
        if (n > 65535) return false;
    }
    out = static_cast<std::uint16_t>(n);
    return true;
}

// An optional sign, digits, an optional '.' with digits, an optional
// exponent; at least one digit. Read without the locale, whose decimal
// separator may not be '.'.
bool ReadRealText(std::string_view s, double& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(static_cast<std::uint8_t>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(static_cast<std::uint8_t>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(static_cast<std::uint8_t>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes no '+' and needs a digit before a leading '.'.
    std::string body(s.substr(mantissa));
    if (body[0] == '.') body.insert(body.begin(), '0');
    double v = 0.0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec != std::errc{} || end != body.data() + body.size() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

// What Enter reads from an EditReal text.
bool ReadRealField(std::string text, bool isSigned, double& out) {
    std::string sign;
    if (isSigned && !text.empty()) {
        if (text[0] == ' ') {
            text.erase(0, 1);
        } else if (text[0] == '-') {
            sign = "-";
            text.erase(0, 1);
        }
    }
    const std::size_t start = text.find_first_not_of(" 0");
    text.erase(0, start == std::string::npos ? text.size() : start);
    double v = 0.0;
    if (!text.empty() && !ReadRealText(sign + text, v)) return false;
    out = v == 0.0 ? 0.0 : v;  // never a negative zero
    return true;
}

// The text an EditReal field starts from: the value in fixed point, blanks
// in front up to the width; `k` is where the number starts. A value that
// cannot be shown in the working text is an internal error, never an overrun.
std::string RealFieldText(Machine& machine, double value, int width, int decimals,
                          bool isSigned, int& k) {
    char buffer[64];
    const auto conv = std::isfinite(value)
                          ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, std::max(decimals, 0))
                          : std::to_chars_result{buffer, std::errc::value_too_large};
    if (conv.ec != std::errc{} || conv.ptr - buffer > kRealText) machine.Fatal(kTextTooLong);
    std::string text(buffer, conv.ptr);
    k = 0;
    if (static_cast<int>(text.size()) < width) {
        k = width - static_cast<int>(text.size());
        text.insert(0, static_cast<std::size_t>(k), ' ');
    }
    // A signed field's first position is its sign. A number that would fill
    // it with a digit gets a blank sign in front, so the digit stays a digit
    // and the text read at Enter is the text shown.
    if (isSigned && text[0] != ' ' && text[0] != '-') {
        text.insert(text.begin(), ' ');
        k = 1;
    }
    if (static_cast<int>(text.size()) > kRealText) machine.Fatal(kTextTooLong);
    return text;
}

// The text an EditCardinal field starts from: the digits, blanks in front
// up to the width.
std::string CardinalFieldText(std::uint16_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

CharSet MakeCharSet(std::string_view members) {
    CharSet set;
    for (char c : members) set.set(static_cast<unsigned char>(c));
    return set;
}

bool EditChars(Machine& machine, WindowHandle window, std::span<char> text, int length,
               int column, int row, const CharSet& allowed) {
    FieldFrame frame(machine, window, row);
    WindowLayer& w = frame.Windows();
    length = std::clamp(length, 0, static_cast<int>(text.size()));
    const std::string kept(text.data(), std::min(text.size(), kCharsKept));
    const std::string_view shown(text.data(), strnlen(text.data(), text.size()));
    DrawField(w, column, row, shown, 0);
    int p = 0;
    const int last = length - 1;
    for (;;) {
        const FormKey key = frame.NextKey();
        if (key.ordinary && key.code == kCharEnter) return true;
        if (key.ordinary && key.code == kCharEscape) {
            std::copy(kept.begin(), kept.end(), text.begin());
            return false;
        }
        if (key.ordinary) {
            if (!allowed.test(key.code) || length == 0) continue;
            text[static_cast<std::size_t>(p)] = static_cast<char>(key.code);
            w.WriteChar(key.code);
            p = Advance(p, last);
        } else {
            if (!IsEditingKey(key.code) || length == 0) continue;
            // No '.' is stepped over here: the plain moves apply.
            p = MoveCursor(key.code, p, last, last, std::string());
        }
        w.GotoXY(column + p, row);
    }
}

bool EditCardinal(Machine& machine, WindowHandle window, std::uint16_t& value, int column,
                  int row, int width) {
    FieldFrame frame(machine, window, row);
    WindowLayer& w = frame.Windows();
    width = std::clamp(width, 1, kCardinalText);
    std::string text = CardinalFieldText(value, width);
    DrawField(w, column, row, text, 0);
    int p = 0;
    const int last = width - 1;
    for (;;) {
        const FormKey key = frame.NextKey();
        if (key.ordinary && key.code == kCharEnter) {
            std::uint16_t typed = 0;
            if (ReadCardinal(text, typed)) value = typed;
            return true;
        }
        if (key.ordinary && key.code == kCharEscape) return false;
        if (key.ordinary) {
            const bool blankAllowed = p == 0 || text[static_cast<std::size_t>(p - 1)] == ' ';
            if (!IsDigit(key.code) && !(key.code == ' ' && blankAllowed)) continue;
            text[static_cast<std::size_t>(p)] = static_cast<char>(key.code);
            w.WriteChar(key.code);
            p = Advance(p, last);
        } else {
            if (!IsEditingKey(key.code)) continue;
            p = MoveCursor(key.code, p, last, last, std::string());
        }
        w.GotoXY(column + p, row);
    }
}

bool EditReal(Machine& machine, WindowHandle window, double& value, int column, int row,
              int width, int decimals, bool isSigned, std::optional<FormKey> firstKey) {
    width = std::clamp(width, 1, kRealText);
    int k = 0;
    std::string text = RealFieldText(machine, value, width, decimals, isSigned, k);

    FieldFrame frame(machine, window, row);
    WindowLayer& w = frame.Windows();
    DrawField(w, column, row, text, k);
    const int size = static_cast<int>(text.size());
    const std::size_t dot = text.find('.');
    const int integerEnd = dot == std::string::npos ? size : static_cast<int>(dot);
    int p = k;
    const int last = isSigned ? width : width - 1;
    auto onlyBlanksOrZerosBefore = [&](int q) {
        return std::all_of(text.begin(), text.begin() + q, [](char c) { return c == ' ' || c == '0'; });
    };
    for (;;) {
        const FormKey key = firstKey ? *std::exchange(firstKey, std::nullopt) : frame.NextKey();
        if (key.ordinary && key.code == kCharEnter) {
            double typed = 0.0;
            if (ReadRealField(text, isSigned, typed)) value = typed;
            return true;
        }
        if (key.ordinary && key.code == kCharEscape) return false;
        if (!key.ordinary) {
            if (!IsEditingKey(key.code)) continue;
            p = MoveCursor(key.code, p, last, width - 1, text);
        } else if (isSigned && p == 0) {
            // The sign position takes '-'; a digit, a blank or '+' makes the
            // number positive.
            const bool positive = IsDigit(key.code) || key.code == ' ' || key.code == '+';
            if (key.code != '-' && !positive) continue;
            text[0] = key.code == '-' ? '-' : ' ';
            WriteAt(w, text, 0);
            p = 1;
        } else {
            if (!IsDigit(key.code) && key.code != ' ') continue;
            // Past the end of the text (the cell after a signed field) and
            // on the '.' nothing is stored: the key only moves the cursor on.
            if (p < size && text[static_cast<std::size_t>(p)] != '.') {
                const bool leading = p < integerEnd && onlyBlanksOrZerosBefore(p);
                char ch = static_cast<char>(key.code);
                if (ch == '0' && leading) ch = ' ';
                if (ch != ' ' || leading) text[static_cast<std::size_t>(p)] = ch;
            }
            WriteAt(w, text, p);
            p = Advance(p, last);
            if (p < size && text[static_cast<std::size_t>(p)] == '.') p = Advance(p, last);
        }
        w.GotoXY(column + p, row);
    }
}

void ShowCardinal(Machine& machine, WindowHandle window, std::uint16_t value, int column,
                  int row, int width) {
    FieldFrame frame(machine, window, row);
    frame.Windows().WriteCells(column, row,
                               CardinalFieldText(value, std::clamp(width, 1, kCardinalText)));
}

void ShowReal(Machine& machine, WindowHandle window, double value, int column, int row,
              int width, int decimals, bool isSigned) {
    int k = 0;
    const std::string text =
        RealFieldText(machine, value, std::clamp(width, 1, kRealText), decimals, isSigned, k);
    FieldFrame frame(machine, window, row);
    frame.Windows().WriteCells(column, row, text);
}

}  // namespace orvane
