#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// The register (or -1) of one target row's pixels, shrinking across: each
// takes the first pixel that is not black in the source block under it.
void ScaleRow(const Framebuffer& pixels, const std::array<int, kColours>& reg,
              const std::vector<Span>& columns, Span rows, std::vector<int>& out) {
    const int w = pixels.Width();
    const std::uint8_t* src = pixels.Pixels().data();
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

// The register (or -1) of each source column over the source rows under one
// target row: the first of them that is not black in that column. With
// columns enlarged, this is what every target pixel taking that column shows.
void SourceRow(const Framebuffer& pixels, const std::array<int, kColours>& reg, Span rows,
               std::vector<int>& out) {
    const int w = pixels.Width();
    const std::uint8_t* src = pixels.Pixels().data();
    const std::uint8_t* line = src + static_cast<std::size_t>(rows.first) * w;
    int x = 0;
    if (reg[0] < 0) {
        // Most of a graph is black (index 0): eight pixels at a time.
        for (std::uint64_t eight; x + 8 <= w; x += 8) {
            std::memcpy(&eight, line + x, sizeof eight);
            if (eight != 0) {
                for (int k = 0; k < 8; ++k) out[x + k] = reg[line[x + k] & 0x0F];
            } else {
                std::fill_n(out.begin() + x, 8, -1);
            }
        }
    }
    for (; x < w; ++x) out[x] = reg[line[x] & 0x0F];
    for (int sy = rows.first + 1; sy < rows.end; ++sy) {
        line = src + static_cast<std::size_t>(sy) * w;
        for (int x = 0; x < w; ++x) {
            if (out[x] < 0) out[x] = reg[line[x] & 0x0F];
        }
    }
}

// Where each mask column's run of target columns starts: column x stands for
// the target columns [start[x], start[x + 1]). At the target width that is
// x itself; at the source width, the columns that take source column x.
std::vector<int> ColumnStarts(const std::vector<Span>& columns, int maskWidth) {
    std::vector<int> start(static_cast<std::size_t>(maskWidth) + 1);
    if (static_cast<int>(columns.size()) == maskWidth) {
        for (int x = 0; x <= maskWidth; ++x) start[x] = x;
        return start;
    }
    for (const Span& c : columns) ++start[c.first + 1];
    for (int x = 0; x < maskWidth; ++x) start[x + 1] += start[x];
    return start;
}

// The columns of a scaled line that are drawn (not black), with their
// registers, gathered from the dense line.
struct DrawnColumns {
    std::vector<int> column;
    std::vector<int> reg;
    void Gather(const std::vector<int>& line, int width) {
        column.clear();
        reg.clear();
        for (int x = 0; x < width; ++x) {
            if (line[x] < 0) continue;
            column.push_back(x);
            reg.push_back(line[x]);
        }
    }
};

// Per band, the six-bit masks of each register and which registers it has,
// at the width of the rows given to it. Register r's masks are row r + 1;
// row 0 collects black, which is never drawn.
struct BandMasks {
    int width = 0;
    std::vector<std::uint8_t> masks;
    std::array<bool, kColours> present{};

    explicit BandMasks(int w) : width(w), masks(static_cast<std::size_t>(kColours) * w) {}
    std::uint8_t* Row(int r) { return masks.data() + static_cast<std::size_t>(r) * width; }
    const std::uint8_t* Row(int r) const { return masks.data() + static_cast<std::size_t>(r) * width; }
    void Clear() {
        for (int r = 0; r < kColours; ++r) {
            if (present[r]) std::fill_n(Row(r), width, 0);
        }
        present.fill(false);
    }
    // The band rows in `bits` all show this line.
    void AddRow(const DrawnColumns& drawn, std::uint8_t bits) {
        for (std::size_t k = 0; k < drawn.column.size(); ++k) {
            Row(drawn.reg[k])[drawn.column[k]] |= bits;
            present[drawn.reg[k]] = true;
        }
    }
};

// The first column from `x` on (before `end`) whose mask is not `m[x]`,
// eight columns at a time where they match.
int RunEnd(const std::uint8_t* m, int x, int end) {
    std::uint64_t same;
    std::memset(&same, m[x], sizeof same);
    int next = x + 1;
    for (std::uint64_t eight; next + 8 <= end; next += 8) {
        std::memcpy(&eight, m + next, sizeof eight);
        if (eight != same) break;
    }
    while (next < end && m[next] == m[x]) ++next;
    return next;
}

// One register's sixels across the band: runs of equal masks, mask column x
// standing for the target columns from start[x] to start[x + 1]. Trailing
// empty columns are left out: the next '$' or '-' goes back to the left edge
// anyway.
void AppendRegisterRow(std::string& out, const std::uint8_t* m, int width, const int* start) {
    int end = width;
    while (end > 0 && m[end - 1] == 0) --end;
    for (int x = 0; x < end;) {
        const int next = RunEnd(m, x, end);
        AppendRun(out, static_cast<char>('?' + m[x]), start[next] - start[x]);
        x = next;
    }
}

void AppendBand(std::string& out, const BandMasks& band, const int* start) {
    bool first = true;
    for (int r = 0; r < kColours; ++r) {
        if (!band.present[r]) continue;
        if (!first) out += '$';
        first = false;
        out += '#';
        AppendNumber(out, r);
        AppendRegisterRow(out, band.Row(r), band.width, start);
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

    // Which palette indices occur, eight pixels at a time through black.
    std::array<bool, kColours> seen{};
    const std::vector<std::uint8_t>& all = pixels.Pixels();
    std::size_t at = 0;
    for (std::uint64_t eight; at + 8 <= all.size(); at += 8) {
        std::memcpy(&eight, all.data() + at, sizeof eight);
        if (eight == 0) {
            seen[0] = true;
            continue;
        }
        for (std::size_t k = 0; k < 8; ++k) seen[all[at + k] & 0x0F] = true;
    }
    for (; at < all.size(); ++at) seen[all[at] & 0x0F] = true;
    std::array<bool, kColours> used{};
    for (int i = 0; i < kColours; ++i) {
        if (seen[i] && reg[i] >= 0) used[reg[i]] = true;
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

    // Enlarging across, each source column shows as a run of equal target
    // columns: the masks are kept at the source picture's width and each
    // column stands for its run, which gives the same bytes for a fraction of
    // the work. Shrinking across, a target pixel covers several source
    // columns and the masks are made at the target width.
    const bool atSource = width >= pixels.Width();
    BandMasks band(atSource ? pixels.Width() : width);
    const std::vector<int> start = ColumnStarts(columns, band.width);
    std::vector<int> line(static_cast<std::size_t>(band.width));
    DrawnColumns drawn;
    for (int top = 0; top < height; top += kBand) {
        if (top > 0) out += '-';
        band.Clear();
        const int bandRows = std::min(kBand, height - top);
        // Enlarged rows repeat their source row: the rows of the band that
        // show the same one are added at once.
        for (int dy = 0; dy < bandRows;) {
            const Span span = rows[top + dy];
            auto bits = static_cast<std::uint8_t>(1u << dy);
            for (++dy; dy < bandRows && rows[top + dy].first == span.first &&
                       rows[top + dy].end == span.end;
                 ++dy) {
                bits = static_cast<std::uint8_t>(bits | 1u << dy);
            }
            if (atSource) {
                SourceRow(pixels, reg, span, line);
            } else {
                ScaleRow(pixels, reg, columns, span, line);
            }
            drawn.Gather(line, band.width);
            band.AddRow(drawn, bits);
        }
        AppendBand(out, band, start.data());
    }
    out += "\x1b\\";
    return out;
}

}  // namespace orvane
