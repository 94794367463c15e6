#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The picture's bytes after those already in `bytes`, written through a
// pointer into room made beforehand: a graph is tens of thousands of short
// pieces, and checking the capacity of each one cost more than making them.
class SixelBytes {
public:
    explicit SixelBytes(std::string& bytes) : bytes_(bytes), size_(bytes.size()) {}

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
    // Drops the room not written.
    void Finish() { bytes_.resize(size_); }

    // The most a run can take: "!", ten digits and the sixel.
    static constexpr std::size_t kRunRoom = 12;

private:
    std::string& bytes_;
    std::size_t size_;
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

// Every source row's drawn pixels (not black), left to right, with their
// registers, and which registers the picture uses. Most of a graph is black
// (index 0): it is skipped 32 pixels at a time.
class DrawnPixels {
public:
    std::vector<int> rowStart;  // row y's pixels are [rowStart[y], rowStart[y + 1])
    std::vector<int> column;
    std::vector<std::int8_t> reg;
    std::array<bool, kColours> used{};

    DrawnPixels(const Framebuffer& pixels, const std::array<int, kColours>& regs) {
        const int w = pixels.Width();
        const int h = pixels.Height();
        rowStart.reserve(static_cast<std::size_t>(h) + 1);
        column.reserve(pixels.Pixels().size() / 16);
        reg.reserve(pixels.Pixels().size() / 16);
        for (int y = 0; y < h; ++y) {
            rowStart.push_back(static_cast<int>(column.size()));
            const std::uint8_t* line = pixels.Pixels().data() + static_cast<std::size_t>(y) * w;
            int x = 0;
            if (regs[0] < 0) {
                for (; x + 32 <= w; x += 32) {
                    std::uint64_t eight[4];
                    std::memcpy(eight, line + x, sizeof eight);
                    if ((eight[0] | eight[1] | eight[2] | eight[3]) == 0) continue;
                    for (int k = 0; k < 4; ++k) NoteEight(x + 8 * k, line + x + 8 * k, eight[k], regs);
                }
                for (std::uint64_t eight; x + 8 <= w; x += 8) {
                    std::memcpy(&eight, line + x, sizeof eight);
                    NoteEight(x, line + x, eight, regs);
                }
            }
            for (; x < w; ++x) Note(x, regs[line[x] & 0x0F]);
        }
        rowStart.push_back(static_cast<int>(column.size()));
    }

private:
    // Eight pixels from column x, read as the word `eight`: those not index
    // 0 are noted, found through the top bit of each byte of `set`, which is
    // on where the byte is not 0 (the first pixel is the lowest byte).
    void NoteEight(int x, const std::uint8_t* pixel, std::uint64_t eight, const std::array<int, kColours>& regs) {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
            for (std::uint64_t set = (((eight & kLow7) + kLow7) | eight) & ~kLow7; set != 0; set &= set - 1) {
                const int k = std::countr_zero(set) / 8;
                Note(x + k, regs[pixel[k] & 0x0F]);
            }
        } else if (eight != 0) {
            for (int k = 0; k < 8; ++k) {
                if (pixel[k] != 0) Note(x + k, regs[pixel[k] & 0x0F]);
            }
        }
    }
    void Note(int x, int r) {
        if (r < 0) return;
        column.push_back(x);
        reg.push_back(static_cast<std::int8_t>(r));
        used[r] = true;
    }
};

// Per band, the six-bit masks of each register and, as bits, the columns it
// has drawn, so a register's line visits only those. Register r's masks are
// row r.
class BandMasks {
public:
    explicit BandMasks(int width)
        : width_(width),
          words_((width + 63) / 64),
          masks_(static_cast<std::size_t>(kColours) * width),
          drawn_(static_cast<std::size_t>(kColours) * words_) {
        lastWord_.fill(-1);
    }

    int Width() const { return width_; }
    bool Present(int r) const { return lastWord_[r] >= 0; }
    std::uint8_t Mask(int r, int column) const { return masks_[Index(r, column)]; }

    void Mark(int r, int column, std::uint8_t bits) {
        masks_[Index(r, column)] |= bits;
        const int word = column / 64;
        drawn_[static_cast<std::size_t>(r) * words_ + word] |= std::uint64_t{1} << (column % 64);
        lastWord_[r] = std::max(lastWord_[r], word);
    }

    // Calls visit(column) for register r's drawn columns, left to right.
    template <typename Visit>
    void ForEachDrawn(int r, Visit&& visit) const {
        const std::uint64_t* words = drawn_.data() + static_cast<std::size_t>(r) * words_;
        for (int w = 0; w <= lastWord_[r]; ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                visit(w * 64 + std::countr_zero(bits));
            }
        }
    }

    void Clear() {
        for (int r = 0; r < kColours; ++r) {
            if (!Present(r)) continue;
            ForEachDrawn(r, [&](int column) { masks_[Index(r, column)] = 0; });
            std::fill_n(drawn_.begin() + static_cast<std::ptrdiff_t>(r) * words_, lastWord_[r] + 1, 0);
            lastWord_[r] = -1;
        }
    }

private:
    std::size_t Index(int r, int column) const {
        return static_cast<std::size_t>(r) * width_ + static_cast<std::size_t>(column);
    }

    int width_;
    int words_;
    std::vector<std::uint8_t> masks_;
    std::vector<std::uint64_t> drawn_;
    std::array<int, kColours> lastWord_{};
};

// Adds the source rows of one target row span to the band rows in `bits`.
// A mask column that several source pixels fall into (shrunk across, or
// several source rows under one target row) shows the first of them that is
// not black, row by row: `taken` holds the columns given so far, as the
// number of the span that gave them.
class RowAdder {
public:
    RowAdder(const DrawnPixels& drawn, std::vector<int> maskColumn, int maskWidth)
        : drawn_(drawn), maskColumn_(std::move(maskColumn)),
          taken_(static_cast<std::size_t>(maskWidth), 0) {}

    void Add(Span rows, std::uint8_t bits, BandMasks& band) {
        ++span_;
        const int end = drawn_.rowStart[rows.end];
        for (int k = drawn_.rowStart[rows.first]; k < end; ++k) {
            const int column = maskColumn_[drawn_.column[k]];
            if (taken_[column] == span_) continue;
            taken_[column] = span_;
            band.Mark(drawn_.reg[k], column, bits);
        }
    }

private:
    const DrawnPixels& drawn_;
    std::vector<int> maskColumn_;
    std::vector<std::uint32_t> taken_;
    std::uint32_t span_ = 0;
};

// One register's sixels across the band: runs of equal masks, mask column x
// standing for the target columns from start[x] to start[x + 1]. The empty
// columns between drawn ones are one run each; those after the last drawn
// column are left out: the next '$' or '-' goes back to the left edge anyway.
void PutRegisterRow(SixelBytes& out, const BandMasks& band, int r, const int* start) {
    int runFirst = 0;  // the run being gathered: mask columns [runFirst, runEnd)
    int runEnd = 0;
    std::uint8_t runMask = 0;
    band.ForEachDrawn(r, [&](int x) {
        const std::uint8_t mask = band.Mask(r, x);
        if (x == runEnd && mask == runMask) {
            ++runEnd;
            return;
        }
        out.MakeRoom(2 * SixelBytes::kRunRoom);
        if (runEnd > runFirst) out.PutRun(static_cast<char>('?' + runMask), start[runEnd] - start[runFirst]);
        if (x > runEnd) out.PutRun('?', start[x] - start[runEnd]);
        runFirst = x;
        runEnd = x + 1;
        runMask = mask;
    });
    out.MakeRoom(SixelBytes::kRunRoom);
    out.PutRun(static_cast<char>('?' + runMask), start[runEnd] - start[runFirst]);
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

}  // namespace

std::string EncodeSixels(const Framebuffer& pixels, const Palette16& palette, int width,
                         int height) {
    std::string out;
    AppendSixels(out, pixels, palette, width, height);
    return out;
}

void AppendSixels(std::string& bytes, const Framebuffer& pixels, const Palette16& palette, int width,
                  int height) {
    if (pixels.Width() <= 0 || pixels.Height() <= 0 || width <= 0 || height <= 0) return;
    const std::array<int, kColours> reg = RegistersOf(palette);
    const std::vector<Span> columns = SpansOf(pixels.Width(), width);
    const std::vector<Span> rows = SpansOf(pixels.Height(), height);

    // P2=1: pixels no sixel sets keep what is under them (the transparent
    // black); the raster attributes give square pixels and the full size.
    SixelBytes out(bytes);
    out.MakeRoom(64 + kColours * 24);
    out.Put("\x1bP0;1;0q\"1;1;");
    out.PutNumber(width);
    out.Put(';');
    out.PutNumber(height);
    const DrawnPixels drawn(pixels, reg);
    for (int r = 0; r < kColours; ++r) {
        if (!drawn.used[r]) continue;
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
    const std::vector<int> start = ColumnStarts(columns, band.Width());
    RowAdder adder(drawn, MaskColumnsOf(columns, pixels.Width(), atSource), band.Width());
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
    out.Finish();
}

}  // namespace orvane
