// libFuzzer target: the input picks an adapter and a key sequence, the whole
// program runs it on the scripted console followed by Escapes, and every
// invariant of the soak must hold. A finding prints its key script and
// aborts, so that libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "soak/soak_harness.h"

using namespace orvane;
using namespace orvane::soak;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto adapters = NamedAdapters();
    const std::string_view adapter = adapters[data[0] % adapters.size()].name;
    std::vector<std::string> tokens;
    tokens.reserve(size - 1);
    for (std::size_t i = 1; i < size; ++i) {
        tokens.emplace_back(kKeyMix[data[i] % kKeyMix.size()].token);
    }
    const SoakOutcome out = RunSoak(adapter, tokens);
    if (!out.finding.Found()) return 0;
    std::fprintf(stderr, "finding on %.*s: %s\nkeys (then Escapes): %s\n",
                 static_cast<int>(adapter.size()), adapter.data(), out.finding.what.c_str(),
                 JoinTokens(DeliveredTokens(out)).c_str());
    std::abort();
}
