#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/font.h"

namespace orvane {

Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::uint8_t Framebuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Framebuffer::Set(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

void Framebuffer::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    drawing_ = DrawingRecord{};
}

namespace {

// Radii beyond this are clamped so the ellipse arithmetic stays within 64
// bits; no screen of any mode comes near it.
constexpr long long kMaxRadius = 16383;

bool Inside(const ClipRect& c, long long x, long long y) {
    return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// Floor of a / b for b > 0.
__int128 FloorDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

}  // namespace

void Graphics::Reset(int width, int height, int cellHeight) {
    if (fb_.Width() == width && fb_.Height() == height) {
        fb_.Clear();  // the same mode again reuses the pixel storage
    } else {
        fb_ = Framebuffer(width, height);
    }
    pattern_ = 0xFFFF;
    clip_ = ClipRect{0, 0, fb_.Width() - 1, fb_.Height() - 1};
    textColour_ = 15;
    textRow_ = 1;
    textColumn_ = 1;
    cellHeight_ = cellHeight;
}

void Graphics::SetLinePattern(std::uint16_t mask) { pattern_ = mask; }

void Graphics::NoteLine(std::uint8_t colour) {
    DrawingRecord& d = fb_.Drawing();
    d.lastLine[colour & 0x0F] = ++d.primitives;
}

void Graphics::NoteMarker(int x, int y, int kind, std::uint8_t colour) {
    fb_.Drawing().markers.push_back({x, y, kind, static_cast<std::uint8_t>(colour & 0x0F), clip_});
}

// The corners may come in any order; the rectangle is cut to the screen, and
// one wholly off the screen leaves nothing to draw in.
void Graphics::SetClipRect(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    clip_ = ClipRect{std::max(x1, 0), std::max(y1, 0), std::min(x2, fb_.Width() - 1),
                     std::min(y2, fb_.Height() - 1)};
}

// Bresenham's line. The pixels are computed from the endpoint with the
// smaller major coordinate, so a line and its reverse cover the same pixels;
// the pattern still counts from (x1, y1). Pixel k of the major axis sits at
// minor offset round(k * dMinor / dMajor), halves rounded towards the start,
// which is what the incremental algorithm gives; computing it directly lets
// the loop cover only the part of the major axis inside the clip rectangle.
void Graphics::Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    NoteLine(colour);
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool steep = std::llabs(dy) > std::llabs(dx);
    // Major axis a, minor axis b, oriented so a grows from (a0, b0).
    long long a0 = steep ? y1 : x1;
    long long b0 = steep ? x1 : y1;
    long long a1 = steep ? y2 : x2;
    long long b1 = steep ? x2 : y2;
    const bool reversed = a1 < a0;
    if (reversed) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const long long da = a1 - a0;
    const long long db = std::llabs(b1 - b0);
    const long long sb = b1 >= b0 ? 1 : -1;

    const long long clipLow = steep ? clip_.y1 : clip_.x1;
    const long long clipHigh = steep ? clip_.y2 : clip_.x2;
    const long long from = std::max(a0, clipLow);
    const long long to = std::min(a1, clipHigh);
    for (long long a = from; a <= to; ++a) {
        const long long k = a - a0;
        const long long i = reversed ? da - k : k;  // index from (x1, y1)
        if ((pattern_ & (0x8000u >> (i % 16))) == 0) continue;
        long long offset = 0;
        if (da != 0) {
            offset = static_cast<long long>(
                -FloorDiv(-(static_cast<__int128>(2) * k * db - da), static_cast<__int128>(2) * da));
        }
        const long long b = b0 + sb * offset;
        const long long x = steep ? b : a;
        const long long y = steep ? a : b;
        if (Inside(clip_, x, y)) fb_.Set(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void Graphics::HorizontalLine(int x1, int y, int x2, std::uint8_t colour) { Line(x1, y, x2, y, colour); }

// The four edges clockwise from the top-left corner, each a line of its own
// in the pattern. A filled rectangle (never asked for by the program) is
// filled solid.
void Graphics::Rectangle(int x1, int y1, int x2, int y2, bool fill, std::uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fill) {
        NoteLine(colour);
        for (int y = std::max(y1, clip_.y1); y <= std::min(y2, clip_.y2); ++y) {
            for (int x = std::max(x1, clip_.x1); x <= std::min(x2, clip_.x2); ++x) fb_.Set(x, y, colour);
        }
        return;
    }
    Line(x1, y1, x2, y1, colour);
    Line(x2, y1, x2, y2, colour);
    Line(x2, y2, x1, y2, colour);
    Line(x1, y2, x1, y1, colour);
}

// The midpoint ellipse, solid whatever the line pattern, plotted in the four
// quadrants from the same points so it is symmetric about its centre. A
// filled ellipse (never asked for) is filled solid between its edges.
void Graphics::Ellipse(int cx, int cy, int rx, int ry, bool fill, std::uint8_t colour) {
    NoteLine(colour);
    const long long rxx = std::min(std::llabs(rx), kMaxRadius);
    const long long ryy = std::min(std::llabs(ry), kMaxRadius);
    auto plot = [&](long long x, long long y) {
        if (Inside(clip_, x, y)) fb_.Set(static_cast<int>(x), static_cast<int>(y), colour);
    };
    auto span = [&](long long x, long long y) {
        if (fill) {
            for (long long px = cx - x; px <= cx + x; ++px) {
                plot(px, cy + y);
                plot(px, cy - y);
            }
        } else {
            plot(cx + x, cy + y);
            plot(cx - x, cy + y);
            plot(cx + x, cy - y);
            plot(cx - x, cy - y);
        }
    };
    if (rxx == 0 || ryy == 0) {  // degenerates to a line through the centre
        for (long long x = -rxx; x <= rxx; ++x) plot(cx + x, cy);
        for (long long y = -ryy; y <= ryy; ++y) plot(cx, cy + y);
        return;
    }
    const long long rx2 = rxx * rxx;
    const long long ry2 = ryy * ryy;
    long long x = 0;
    long long y = ryy;
    // Decision values are kept four times their true size to stay integral.
    long long dx = 0;             // 2 * ry2 * x
    long long dy = 2 * rx2 * y;   // 2 * rx2 * y
    long long d = 4 * ry2 - 4 * rx2 * ryy + rx2;
    while (dx < dy) {  // region 1: slope above -1, step in x
        span(x, y);
        ++x;
        dx += 2 * ry2;
        if (d < 0) {
            d += 4 * (dx + ry2);
        } else {
            --y;
            dy -= 2 * rx2;
            d += 4 * (dx - dy + ry2);
        }
    }
    d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {  // region 2: step in y
        span(x, y);
        --y;
        dy -= 2 * rx2;
        if (d > 0) {
            d += 4 * (rx2 - dy);
        } else {
            ++x;
            dx += 2 * ry2;
            d += 4 * (dx - dy + rx2);
        }
    }
}

void Graphics::SetTextColour(std::uint8_t colour) { textColour_ = colour; }

void Graphics::SetTextCursor(int row, int column) {
    textRow_ = row;
    textColumn_ = column;
}

// Only the glyph's set pixels are drawn; the background shows through.
void Graphics::WriteText(std::string_view text) {
    const std::string_view shown = text.substr(0, std::min(text.find('\0'), text.size()));
    fb_.Drawing().texts.push_back(
        DrawnText{textRow_, textColumn_, cellHeight_, textColour_, clip_, std::string(shown)});
    const int rows = GlyphHeight(cellHeight_);
    for (char c : text) {
        if (c == '\0') break;
        const std::uint8_t* glyph = GlyphRows(cellHeight_, static_cast<std::uint8_t>(c));
        const long long left = (static_cast<long long>(textColumn_) - 1) * kGlyphWidth;
        const long long top = (static_cast<long long>(textRow_) - 1) * cellHeight_;
        for (int r = 0; r < rows; ++r) {
            for (int bit = 0; bit < kGlyphWidth; ++bit) {
                if ((glyph[r] & (0x80 >> bit)) == 0) continue;
                const long long x = left + bit;
                const long long y = top + r;
                if (Inside(clip_, x, y)) fb_.Set(static_cast<int>(x), static_cast<int>(y), textColour_);
            }
        }
        ++textColumn_;
    }
}

}  // namespace orvane
