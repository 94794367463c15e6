#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

namespace {

constexpr int kBand = 6;
constexpr int kColours = 16;

// The source pixels under each target pixel along one axis: [first, end).
// Enlarging, this is exactly the nearest-neighbour pixel floor(t * from / to).
struct Span {
    int first = 0;
    int end = 0;
};

std::vector<Span> SpansOf(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        const int first = static_cast<int>(static_cast<long long>(t) * from / to);
        const int end = static_cast<int>(static_cast<long long>(t + 1) * from / to);
        spans[t] = {first, std::max(first + 1, end)};
    }
    return spans;
}

// Register of each palette index: the first index with the same colour, or
// -1 for black, which is never drawn.
std::array<int, kColours> RegistersOf(const Palette16& palette) {
    std::array<int, kColours> reg{};
    for (int i = 0; i < kColours; ++i) {
        const Rgb c = palette[i];
        if (c == Rgb{0, 0, 0}) {
            reg[i] = -1;
            continue;
        }
        reg[i] = i;
        for (int j = 0; j < i; ++j) {
            if (palette[j] == c) {
                reg[i] = j;
                break;
            }
        }
    }
    return reg;
}

int Percent(std::uint8_t v) { return (v * 100 + 127) / 255; }

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// One run of the same sixel: "!count" pays off from four repeats on.
void AppendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out += '!';
        AppendNumber(out, count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// The register (or -1) of one target row's pixels.
void ScaleRow(const Framebuffer& pixels, const std::array<int, kColours>& reg,
              const std::vector<Span>& columns, Span rows, std::vector<int>& out) {
    const int w = pixels.Width();
    const std::uint8_t* src = pixels.Pixels().data();
    if (rows.end == rows.first + 1 && columns.size() >= static_cast<std::size_t>(w)) {
        // Enlarging: one source pixel per target pixel.
        const std::uint8_t* line = src + static_cast<std::size_t>(rows.first) * w;
        for (std::size_t x = 0; x < columns.size(); ++x) out[x] = reg[line[columns[x].first] & 0x0F];
        return;
    }
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const Span c = columns[x];
        int found = -1;
        for (int sy = rows.first; sy < rows.end && found < 0; ++sy) {
            const std::uint8_t* line = src + static_cast<std::size_t>(sy) * w;
            for (int sx = c.first; sx < c.end; ++sx) {
                const int r = reg[line[sx] & 0x0F];
                if (r >= 0) {
                    found = r;
                    break;
                }
            }
        }
        out[x] = found;
    }
}

}  // namespace

std::string EncodeSixels(const Framebuffer& pixels, const Palette16& palette, int width,
                         int height) {
    if (pixels.Width() <= 0 || pixels.Height() <= 0 || width <= 0 || height <= 0) return {};
    const std::array<int, kColours> reg = RegistersOf(palette);
    const std::vector<Span> columns = SpansOf(pixels.Width(), width);
    const std::vector<Span> rows = SpansOf(pixels.Height(), height);

    // P2=1: pixels no sixel sets keep what is under them (the transparent
    // black); the raster attributes give square pixels and the full size.
    std::string out = "\x1bP0;1;0q\"1;1;";
    AppendNumber(out, width);
    out += ';';
    AppendNumber(out, height);

    std::array<bool, kColours> used{};
    for (std::uint8_t p : pixels.Pixels()) {
        const int r = reg[p & 0x0F];
        if (r >= 0) used[r] = true;
    }
    for (int r = 0; r < kColours; ++r) {
        if (!used[r]) continue;
        out += '#';
        AppendNumber(out, r);
        out += ";2;";
        AppendNumber(out, Percent(palette[r].r));
        out += ';';
        AppendNumber(out, Percent(palette[r].g));
        out += ';';
        AppendNumber(out, Percent(palette[r].b));
    }

    // Per band, the six-bit column masks of each register.
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(kColours) * width);
    std::vector<int> line(static_cast<std::size_t>(width));
    Span scaled{-1, -1};
    for (int top = 0; top < height; top += kBand) {
        if (top > 0) out += '-';
        std::array<bool, kColours> present{};
        std::fill(masks.begin(), masks.end(), 0);
        const int bandRows = std::min(kBand, height - top);
        for (int dy = 0; dy < bandRows; ++dy) {
            // Enlarged rows repeat their source row: scale it once.
            const Span span = rows[top + dy];
            if (span.first != scaled.first || span.end != scaled.end) {
                ScaleRow(pixels, reg, columns, span, line);
                scaled = span;
            }
            const auto bit = static_cast<std::uint8_t>(1u << dy);
            for (int x = 0; x < width; ++x) {
                const int r = line[x];
                if (r < 0) continue;
                masks[static_cast<std::size_t>(r) * width + x] |= bit;
                present[r] = true;
            }
        }
        bool first = true;
        for (int r = 0; r < kColours; ++r) {
            if (!present[r]) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            AppendNumber(out, r);
            const std::uint8_t* m = masks.data() + static_cast<std::size_t>(r) * width;
            // Trailing empty columns are left out: the next '$' or '-' goes
            // back to the left edge anyway.
            int end = width;
            while (end > 0 && m[end - 1] == 0) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && m[x + run] == m[x]) ++run;
                AppendRun(out, static_cast<char>('?' + m[x]), run);
                x += run;
            }
        }
    }
    out += "\x1b\\";
    return out;
}

}  // namespace orvane
