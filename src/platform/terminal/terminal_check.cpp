#include "platform/terminal/terminal_check.h"

#include <cstdlib>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

namespace orvane {

namespace {

// The terminal type as it may be shown: control characters from the
// environment are not passed on to the user's terminal.
std::string Printable(const char* s) {
    std::string out;
    for (; *s != '\0' && out.size() < 64; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return out;
}

bool HasString(const char* capability) {
    const char* s = tigetstr(capability);
    return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

}  // namespace

std::string TerminalRefusal(int inFd, int outFd) {
    if (isatty(inFd) == 0) return "orvane: standard input is not a terminal";
    if (isatty(outFd) == 0) return "orvane: standard output is not a terminal";
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return "orvane: TERM is not set";

    TERMINAL* previous = cur_term;
    int status = 0;
    if (setupterm(term, outFd, &status) != OK || status != 1) {
        set_curterm(previous);
        return "orvane: unknown terminal type \"" + Printable(term) + "\"";
    }
    const bool addressable = HasString("cup") && tigetflag("hc") <= 0;
    TERMINAL* probe = cur_term;
    set_curterm(previous);
    del_curterm(probe);
    if (!addressable) {
        return "orvane: terminal \"" + Printable(term) + "\" cannot position the cursor";
    }
    return {};
}

}  // namespace orvane
