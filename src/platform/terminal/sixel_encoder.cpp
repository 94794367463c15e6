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

// The picture's bytes, written through a pointer into room made beforehand:
// a graph is tens of thousands of short pieces, and checking the capacity of
// each one cost more than making them.
class SixelBytes {
public:
    // Room for `more` bytes after those written.
    void MakeRoom(std::size_t more) {
        if (size_ + more > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), size_ + more));
    }
    void Put(char c) { bytes_[size_++] = c; }
    void Put(std::string_view s) {
        std::memcpy(bytes_.data() + size_, s.data(), s.size());
        size_ += s.size();
    }
    void PutNumber(int n) {
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (count > 0) Put(digits[--count]);
    }
    // One run of the same sixel: "!count" pays off from four repeats on.
    void PutRun(char sixel, int count) {
        if (count > 3) {
            Put('!');
            PutNumber(count);
            Put(sixel);
        } else {
            for (int k = 0; k < count; ++k) Put(sixel);
        }
    }
    std::string Take() {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

    // The most a run can take: "!", ten digits and the sixel.
    static constexpr std::size_t kRunRoom = 12;

private:
    std::string bytes_;
    std::size_t size_ = 0;
};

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

// The mask column of each source column: the column itself at the source
// width; shrunk across, the target column whose span holds it (the spans do
// not overlap and cover every source column).
std::vector<int> MaskColumnsOf(const std::vector<Span>& columns, int sourceWidth, bool atSource) {
    std::vector<int> of(static_cast<std::size_t>(sourceWidth));
    if (atSource) {
        for (int x = 0; x < sourceWidth; ++x) of[x] = x;
        return of;
    }
    for (std::size_t t = 0; t < columns.size(); ++t) {
        for (int x = columns[t].first; x < columns[t].end; ++x) of[x] = static_cast<int>(t);
    }
    return of;
}

// Per band, the six-bit masks of each register and the columns each has
// drawn, first to last. Register r's masks are row r.
struct BandMasks {
    int width = 0;
    std::vector<std::uint8_t> masks;
    std::array<int, kColours> first{};
    std::array<int, kColours> last{};

    explicit BandMasks(int w) : width(w), masks(static_cast<std::size_t>(kColours) * w) { Forget(); }
    std::uint8_t* Row(int r) { return masks.data() + static_cast<std::size_t>(r) * width; }
    const std::uint8_t* Row(int r) const { return masks.data() + static_cast<std::size_t>(r) * width; }
    bool Present(int r) const { return first[r] <= last[r]; }
    void Mark(int r, int column, std::uint8_t bits) {
        Row(r)[column] |= bits;
        first[r] = std::min(first[r], column);
        last[r] = std::max(last[r], column);
    }
    void Clear() {
        for (int r = 0; r < kColours; ++r) {
            if (Present(r)) std::fill(Row(r) + first[r], Row(r) + last[r] + 1, 0);
        }
        Forget();
    }

private:
    void Forget() {
        first.fill(width);
        last.fill(-1);
    }
};

// Adds the source rows of one target row span to the band rows in `bits`.
// A mask column that several source pixels fall into (shrunk across, or
// several source rows under one target row) shows the first of them that is
// not black, row by row: `taken` holds the columns given so far, as the
// number of the span that gave them. Most of a graph is black (index 0),
// skipped eight pixels at a time.
class RowAdder {
public:
    RowAdder(const Framebuffer& pixels, const std::array<int, kColours>& reg, std::vector<int> maskColumn,
             int maskWidth)
        : pixels_(pixels), reg_(reg), maskColumn_(std::move(maskColumn)),
          taken_(static_cast<std::size_t>(maskWidth), 0) {}

    void Add(Span rows, std::uint8_t bits, BandMasks& band) {
        ++span_;
        const int w = pixels_.Width();
        for (int sy = rows.first; sy < rows.end; ++sy) {
            const std::uint8_t* line = pixels_.Pixels().data() + static_cast<std::size_t>(sy) * w;
            int x = 0;
            if (reg_[0] < 0) {
                for (std::uint64_t eight; x + 8 <= w; x += 8) {
                    std::memcpy(&eight, line + x, sizeof eight);
                    if (eight == 0) continue;
                    for (int k = 0; k < 8; ++k) {
                        if (line[x + k] != 0) Take(x + k, line[x + k], bits, band);
                    }
                }
            }
            for (; x < w; ++x) Take(x, line[x], bits, band);
        }
    }

private:
    void Take(int x, std::uint8_t index, std::uint8_t bits, BandMasks& band) {
        const int r = reg_[index & 0x0F];
        if (r < 0) return;
        const int column = maskColumn_[x];
        if (taken_[column] == span_) return;
        taken_[column] = span_;
        band.Mark(r, column, bits);
    }

    const Framebuffer& pixels_;
    const std::array<int, kColours>& reg_;
    std::vector<int> maskColumn_;
    std::vector<std::uint32_t> taken_;
    std::uint32_t span_ = 0;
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
// standing for the target columns from start[x] to start[x + 1]. The empty
// columns before its first drawn one are one run; those after its last are
// left out: the next '$' or '-' goes back to the left edge anyway.
void PutRegisterRow(SixelBytes& out, const BandMasks& band, int r, const int* start) {
    const std::uint8_t* m = band.Row(r);
    const int end = band.last[r] + 1;
    out.MakeRoom(SixelBytes::kRunRoom * static_cast<std::size_t>(end - band.first[r] + 1));
    if (band.first[r] > 0) out.PutRun('?', start[band.first[r]] - start[0]);
    for (int x = band.first[r]; x < end;) {
        const int next = RunEnd(m, x, end);
        out.PutRun(static_cast<char>('?' + m[x]), start[next] - start[x]);
        x = next;
    }
}

void PutBand(SixelBytes& out, const BandMasks& band, const int* start) {
    bool first = true;
    for (int r = 0; r < kColours; ++r) {
        if (!band.Present(r)) continue;
        out.MakeRoom(4);
        if (!first) out.Put('$');
        first = false;
        out.Put('#');
        out.PutNumber(r);
        PutRegisterRow(out, band, r, start);
    }
}

// Which registers the picture uses, eight pixels at a time through black.
std::array<bool, kColours> UsedRegisters(const Framebuffer& pixels, const std::array<int, kColours>& reg) {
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
    return used;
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
    SixelBytes out;
    out.MakeRoom(64 + kColours * 24);
    out.Put("\x1bP0;1;0q\"1;1;");
    out.PutNumber(width);
    out.Put(';');
    out.PutNumber(height);
    const std::array<bool, kColours> used = UsedRegisters(pixels, reg);
    for (int r = 0; r < kColours; ++r) {
        if (!used[r]) continue;
        out.Put('#');
        out.PutNumber(r);
        out.Put(";2;");
        out.PutNumber(Percent(palette[r].r));
        out.Put(';');
        out.PutNumber(Percent(palette[r].g));
        out.Put(';');
        out.PutNumber(Percent(palette[r].b));
    }

    // Enlarging across, each source column shows as a run of equal target
    // columns: the masks are kept at the source picture's width and each
    // column stands for its run, which gives the same bytes for a fraction of
    // the work. Shrinking across, a target pixel covers several source
    // columns and the masks are made at the target width.
    const bool atSource = width >= pixels.Width();
    BandMasks band(atSource ? pixels.Width() : width);
    const std::vector<int> start = ColumnStarts(columns, band.width);
    RowAdder adder(pixels, reg, MaskColumnsOf(columns, pixels.Width(), atSource), band.width);
    for (int top = 0; top < height; top += kBand) {
        if (top > 0) {
            out.MakeRoom(1);
            out.Put('-');
        }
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
            adder.Add(span, bits, band);
        }
        PutBand(out, band, start.data());
    }
    out.MakeRoom(2);
    out.Put("\x1b\\");
    return out.Take();
}

}  // namespace orvane
