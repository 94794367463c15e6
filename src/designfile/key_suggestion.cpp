#include "designfile/key_suggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace orvane::designfile {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits from one text to the other, a swap of neighbours counting one
// (optimal string alignment distance), letters compared without case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[n][m];
}

}  // namespace

std::optional<std::string_view> NearestKey(std::string_view typed,
                                           std::span<const std::string_view> keys) {
    // A key too long to compare is no misspelling of a short one.
    constexpr std::size_t kLongest = 64;
    if (typed.size() > kLongest) return std::nullopt;
    std::optional<std::string_view> nearest;
    std::size_t best = 0;
    for (std::string_view key : keys) {
        const std::size_t distance = EditDistance(typed, key);
        const std::size_t allowed = std::max<std::size_t>(1, std::min(typed.size(), key.size()) / 3);
        if (distance > allowed || distance == 0) continue;
        if (!nearest || distance < best) {
            nearest = key;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace orvane::designfile
