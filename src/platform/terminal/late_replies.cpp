#include "platform/terminal/late_replies.h"

namespace orvane {

namespace {

constexpr int kEscape = 0x1B;

// The bytes of a CSI sequence before its final byte: parameters (0x30-0x3F)
// and intermediates (0x20-0x2F).
bool InsideCsi(int c) { return c >= 0x20 && c <= 0x3F; }

}  // namespace

bool SkipCsiAnswer(const std::function<int()>& next) {
    for (int c = next(); c != -1; c = next()) {
        if (!InsideCsi(c)) return c == 'c';
    }
    return false;
}

void SkipKittyAnswer(const std::function<int()>& next) {
    int previous = -1;
    for (int c = next(); c != -1; c = next()) {
        if (previous == kEscape && c == '\\') return;
        previous = c;
    }
}

}  // namespace orvane
