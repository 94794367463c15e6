#pragma once

// The bytes a terminal of the given type sends for a key, from its terminfo
// entry, so that the terminal benchmarks type what that terminal would.
#include <string>

namespace orvane::bench {

// The key capability (such as "kcuf1", cursor right) of terminal type
// `term`; `fallback` when the entry or the capability is missing.
std::string TerminfoKey(const std::string& term, const char* capability, const char* fallback);

}  // namespace orvane::bench
