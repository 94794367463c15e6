#pragma once

#include <string>

#include <pthread.h>
#include <termios.h>

namespace orvane {

// How to give the terminal back with nothing but system calls, for when the
// orderly way (curses' endwin and the final screen) cannot be waited for: the
// program is deep in encoding a picture, or blocked writing to a terminal
// that has stopped reading.
//
// It is taken before the program changes anything (the modes and file flags
// the terminal had) and completed once curses knows the terminal (the bytes
// that undo what curses set up).
struct TerminalRescue {
    int inFd = -1;
    int outFd = -1;
    pthread_t driver{};  // the thread that reads and writes the terminal
    bool haveModes = false;
    termios modes{};   // the input modes the terminal had before the program
    int inFlags = -1;  // the file status flags (O_NONBLOCK) the descriptors had
    int outFlags = -1;
    std::string bytes;  // ends any picture, then leaves the program's screen

    // The modes and flags of the descriptors as they are now, taken by the
    // thread that drives the terminal.
    static TerminalRescue Taken(int inFd, int outFd);

    // From another thread, while the driver may be anywhere (in the middle of
    // a curses update, blocked in a write): points the driver's output at
    // /dev/null and knocks it out of any write with `signal` (which must
    // have a handler), drops what the terminal has not read yet (the rest of
    // a picture), writes `bytes`, and puts the modes and flags back. System
    // calls only, no allocation: the process ends right after.
    void Perform(int signal) const;

    // The file status flags back as they were taken (the orderly way: the
    // modes are curses' to restore).
    void RestoreFlags() const;
};

// The sequence that ends a picture the terminal may be in the middle of (the
// string terminator closes a sixel DCS or a kitty APC), for the start of any
// output after a picture was cut short.
inline constexpr const char* kEndPicture = "\x1b\\";

}  // namespace orvane
