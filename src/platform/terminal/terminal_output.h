#pragma once

#include <string_view>

namespace orvane {

// How a write to the terminal ended.
enum class WriteEnd {
    kWhole,    // every byte was written
    kStopped,  // a request to end the run came first; the rest was not written
    kFailed,   // the terminal refused the bytes (it has gone away)
};

// Writes every byte to the terminal. A non-blocking descriptor is waited on
// (poll for POLLOUT) rather than losing what does not fit at once. With
// `stopOnEnd`, a signal that ends the run stops the write between two chunks,
// so a picture the terminal takes slowly does not hold the program up.
WriteEnd WriteToTerminal(int fd, std::string_view bytes, bool stopOnEnd);

// Clears O_NONBLOCK (which the terminal may have been left with by another
// program), so curses' own reads and writes wait for the terminal too.
void MakeBlocking(int fd);

// Whether the terminal behind the descriptor has hung up or failed, so no key
// can come from it any more.
bool TerminalGone(int fd);

}  // namespace orvane
