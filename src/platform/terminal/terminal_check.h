#pragma once

#include <string>

namespace orvane {

// Why the program cannot run on these descriptors and $TERM, as one line for
// the user; empty when it can: both must be terminals, and the terminal type
// must be known and able to address the cursor.
std::string TerminalRefusal(int inFd, int outFd);

}  // namespace orvane
