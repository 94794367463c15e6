#include "platform/terminal/image_form_detection.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/terminal/terminal_signals.h"

namespace orvane {

namespace {

// A 1x1 RGB test image in query mode (a=q): a kitty-protocol terminal answers
// "OK" without showing anything. CSI ? 2 ; 1 S asks for the largest sixel
// picture. The DA1 request last is answered by nearly every terminal, so its
// reply marks the end of the answers.
constexpr std::string_view kQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[?2;1S\x1b[c";

// One "ESC [ ? parameters final" answer.
struct CsiReply {
    std::string_view parameters;
    char final = 0;
};

// The complete private CSI answers in the bytes, in order.
std::vector<CsiReply> CsiReplies(std::string_view bytes) {
    std::vector<CsiReply> replies;
    for (auto at = bytes.find("\x1b[?"); at != std::string_view::npos; at = bytes.find("\x1b[?", at + 1)) {
        std::size_t end = at + 3;
        while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
            ++end;
        }
        if (end < bytes.size()) replies.push_back({bytes.substr(at + 3, end - at - 3), bytes[end]});
    }
    return replies;
}

std::vector<std::string_view> SplitParameters(std::string_view parameters) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= parameters.size()) {
        auto semi = parameters.find(';', start);
        if (semi == std::string_view::npos) semi = parameters.size();
        out.push_back(parameters.substr(start, semi - start));
        start = semi + 1;
    }
    return out;
}

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) {
        if (n > 100000) return n;  // far beyond any picture
        n = n * 10 + (c - '0');
    }
    return n;
}

// "2 ; 0 ; width ; height": item 2 (sixel geometry), status 0 (success).
std::optional<SixelLimit> SixelLimitOf(std::string_view parameters) {
    const auto p = SplitParameters(parameters);
    if (p.size() != 4 || p[0] != "2" || p[1] != "0" || p[2].empty() || p[3].empty()) return std::nullopt;
    const SixelLimit limit{Number(p[2]), Number(p[3])};
    if (limit.width <= 0 || limit.height <= 0) return std::nullopt;
    return limit;
}

bool HasDa1Reply(std::string_view bytes) {
    for (const CsiReply& r : CsiReplies(bytes)) {
        if (r.final == 'c') return true;
    }
    return false;
}

}  // namespace

std::string_view ImageFormQueries() { return kQueries; }

TerminalReplies ParseTerminalReplies(std::string_view bytes) {
    TerminalReplies r;
    for (auto at = bytes.find("\x1b_G"); at != std::string_view::npos;
         at = bytes.find("\x1b_G", at + 1)) {
        const auto end = bytes.find("\x1b\\", at);
        const auto body = bytes.substr(at + 3, end == std::string_view::npos ? end : end - at - 3);
        if (body.find(";OK") != std::string_view::npos) r.kittyImages = true;
    }
    for (const CsiReply& reply : CsiReplies(bytes)) {
        if (reply.final == 'S') {
            if (!r.sixelLimit) r.sixelLimit = SixelLimitOf(reply.parameters);
        } else if (reply.final == 'c' && !r.attributes) {
            r.attributes = true;
            for (std::string_view p : SplitParameters(reply.parameters)) {
                if (p == "4") r.sixels = true;
            }
        }
    }
    return r;
}

EnvironmentGuess GuessFromEnvironment(const std::function<const char*(const char*)>& lookup) {
    auto value = [&](const char* name) -> std::string_view {
        const char* v = lookup(name);
        return v != nullptr ? std::string_view(v) : std::string_view();
    };
    const std::string_view term = value("TERM");
    const std::string_view program = value("TERM_PROGRAM");
    EnvironmentGuess g;
    g.kitty = term == "xterm-kitty" || term == "xterm-ghostty" || !value("KITTY_WINDOW_ID").empty();
    g.iterm2 = program == "iTerm.app" || value("LC_TERMINAL") == "iTerm2" || program == "WezTerm";
    g.sixels = term.starts_with("mlterm") || !value("MLTERM").empty() || term.starts_with("foot") ||
               term.starts_with("contour") || program == "WezTerm";
    return g;
}

EnvironmentGuess GuessFromEnvironment() {
    return GuessFromEnvironment([](const char* name) { return std::getenv(name); });
}

ImageForm ChooseImageForm(const TerminalReplies& replies, const EnvironmentGuess& env, bool insideTmux) {
    if (insideTmux) return ImageForm::Symbols;
    if (replies.kittyImages) return ImageForm::Kitty;
    if (replies.sixels) return ImageForm::Sixel;
    if (env.kitty && !replies.attributes) return ImageForm::Kitty;
    if (env.iterm2) return ImageForm::Iterm2;
    if (env.sixels && !replies.attributes) return ImageForm::Sixel;
    return ImageForm::Symbols;
}

ImageForm ChosenImageForm(GraphicsForm chosen, ImageForm detected) {
    switch (chosen) {
        case GraphicsForm::Auto: return detected;
        case GraphicsForm::Kitty: return ImageForm::Kitty;
        case GraphicsForm::Iterm2: return ImageForm::Iterm2;
        case GraphicsForm::Sixel: return ImageForm::Sixel;
        case GraphicsForm::Text:
        case GraphicsForm::Ascii: return ImageForm::Symbols;
    }
    return detected;
}

ImageForm DetectImageForm(int inFd, int outFd, int timeoutMs, TerminalReplies& replies) {
    replies = {};
    const char* tmux = std::getenv("TMUX");
    const bool insideTmux = tmux != nullptr && *tmux != '\0';
    if (insideTmux) return ImageForm::Symbols;

    termios saved{};
    if (tcgetattr(inFd, &saved) != 0) return ChooseImageForm(replies, GuessFromEnvironment(), false);
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inFd, TCSANOW, &raw);

    std::string answer;
    if (write(outFd, kQueries.data(), kQueries.size()) == static_cast<ssize_t>(kQueries.size())) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // A signal that ends the run cuts the wait short (the poll returns
        // on it); the modes are put back below either way.
        while (!HasDa1Reply(answer) && TerminalSignals::EndRequest() == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd p{inFd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(inFd, buffer, sizeof buffer);
            if (n > 0) {
                answer.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break;  // hung up: no answer can come
            }
        }
    }
    tcsetattr(inFd, TCSANOW, &saved);
    replies = ParseTerminalReplies(answer);
    return ChooseImageForm(replies, GuessFromEnvironment(), false);
}

}  // namespace orvane
