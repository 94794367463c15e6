#pragma once

#include <functional>

namespace orvane {

// The rest of a terminal's answer to the start-up queries that came after
// their timeout, read past once its introducer has been seen. `next` gives
// the following character, or -1 when none came in time (the answer is then
// taken as ended). Nothing is kept, so an answer of any length is read whole.

// A private CSI answer (after "ESC [ ?"): parameters up to its final byte.
// True when it was the device-attributes answer (final 'c'), the last answer
// the terminal gives.
bool SkipCsiAnswer(const std::function<int()>& next);

// A kitty graphics answer (after "ESC _ G"): everything up to ESC \.
void SkipKittyAnswer(const std::function<int()>& next);

}  // namespace orvane
