// Apart from the benchmarks themselves: <term.h> defines names such as
// `columns` and `lines` as macros.
#include "terminfo_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace orvane::bench {

std::string TerminfoKey(const std::string& term, const char* capability, const char* fallback) {
    const int fd = open("/dev/null", O_WRONLY);
    int status = 0;
    TERMINAL* saved = cur_term;
    std::string key = fallback;
    if (setupterm(term.c_str(), fd, &status) == OK) {
        const char* value = tigetstr(capability);
        if (value != nullptr && value != reinterpret_cast<char*>(-1)) key = value;
        del_curterm(cur_term);
    }
    set_curterm(saved);
    if (fd >= 0) close(fd);
    return key;
}

}  // namespace orvane::bench
