#pragma once

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/palette.h"

namespace orvane {

// A sixel picture read back: the colour of every pixel a sixel set, and
// which pixels were never set (left to show what is under them).
struct DecodedSixels {
    bool ok = false;
    std::string error;
    int width = 0;    // from the raster attributes
    int height = 0;
    std::vector<int> setBy;  // register per pixel, -1 where none was set
    std::map<int, Rgb> registers;  // from "#n;2;r;g;b", in percent, back to 0-255
    int bands = 1;

    int At(int x, int y) const { return setBy[static_cast<std::size_t>(y) * width + x]; }
};

// Reads one device control string "ESC P ... q ... ESC \": raster attributes,
// colour definitions, colour selection, sixels with '!' repeats, '$' and '-'.
// Anything else, or a sixel outside the raster size, is an error.
inline DecodedSixels DecodeSixels(std::string_view s) {
    DecodedSixels d;
    auto fail = [&](const std::string& why) {
        d.ok = false;
        d.error = why;
        return d;
    };
    const auto start = s.find("\x1bP");
    if (start == std::string_view::npos) return fail("no DCS");
    std::size_t at = s.find('q', start);
    if (at == std::string_view::npos) return fail("no q");
    ++at;
    auto number = [&]() {
        int n = 0;
        if (at >= s.size() || !std::isdigit(static_cast<unsigned char>(s[at]))) return -1;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) n = n * 10 + (s[at++] - '0');
        return n;
    };
    auto numbers = [&]() {
        std::vector<int> v{number()};
        while (at < s.size() && s[at] == ';') {
            ++at;
            v.push_back(number());
        }
        return v;
    };
    if (at >= s.size() || s[at] != '"') return fail("no raster attributes");
    ++at;
    const auto raster = numbers();
    if (raster.size() != 4) return fail("raster attributes");
    d.width = raster[2];
    d.height = raster[3];
    d.setBy.assign(static_cast<std::size_t>(d.width) * d.height, -1);
    int colour = -1, x = 0, top = 0;
    while (at < s.size()) {
        const char c = s[at];
        if (c == '\x1b') {
            if (s.substr(at, 2) != "\x1b\\") return fail("bad terminator");
            d.ok = true;
            return d;
        }
        if (c == '#') {
            ++at;
            const auto v = numbers();
            if (v.size() == 5 && v[1] == 2) {
                auto back = [](int p) { return static_cast<std::uint8_t>((p * 255 + 50) / 100); };
                d.registers[v[0]] = Rgb{back(v[2]), back(v[3]), back(v[4])};
            } else if (v.size() != 1 || v[0] < 0) {
                return fail("colour");
            }
            colour = v[0];
            continue;
        }
        if (c == '$') { x = 0; ++at; continue; }
        if (c == '-') { x = 0; top += 6; ++d.bands; ++at; continue; }
        int count = 1;
        if (c == '!') {
            ++at;
            count = number();
            if (count <= 0 || at >= s.size()) return fail("repeat");
        }
        const char sixel = s[at++];
        if (sixel < '?' || sixel > '~') return fail(std::string("unexpected byte ") + sixel);
        if (!d.registers.count(colour)) return fail("sixel before a defined colour");
        const int bits = sixel - '?';
        for (int i = 0; i < count; ++i, ++x) {
            for (int b = 0; b < 6; ++b) {
                if (!(bits & (1 << b))) continue;
                if (x >= d.width || top + b >= d.height) return fail("sixel outside the raster");
                d.setBy[static_cast<std::size_t>(top + b) * d.width + x] = colour;
            }
        }
    }
    return fail("no terminator");
}

}  // namespace orvane
