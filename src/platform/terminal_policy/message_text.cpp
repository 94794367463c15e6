#include "platform/terminal_policy/message_text.h"

#include <cstdio>

namespace orvane {

std::string ShownInMessage(std::string_view text, std::size_t limit) {
    std::string shown;
    const std::size_t kept = text.size() > limit ? limit : text.size();
    for (std::size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        }
    }
    if (kept < text.size()) shown += "...";
    return shown;
}

}  // namespace orvane
