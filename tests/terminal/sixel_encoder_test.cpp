#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "platform/terminal/image_encoder.h"
#include "sixel_decoder.h"
#include "tests_terminal_fixture.h"

namespace orvane {
namespace {

// Sixel colours are given in percent: a channel comes back within 255/200.
bool SameColour(Rgb a, Rgb b) {
    auto near = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

// What the terminal shows at target pixel (x, y) when the picture is enlarged
// by nearest neighbour: the palette colour, or nothing for black.
bool ShowsNearestNeighbour(const DecodedSixels& d, const Framebuffer& fb, const Palette16& palette,
                           std::string& why) {
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const Rgb want = palette[fb.At(x * fb.Width() / d.width, y * fb.Height() / d.height)];
            const int reg = d.At(x, y);
            const bool black = want == Rgb{0, 0, 0};
            if (black ? reg != -1 : reg == -1 || !SameColour(d.registers.at(reg), want)) {
                why = "pixel " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    }
    return true;
}

// The encoding worked the plain way, at the target size: each target pixel
// takes the first pixel that is not black in the block of source pixels
// under it (row by row); per band of six rows, one line of sixels for each
// register it holds; a run of four or more as "!n"; a line's trailing empty
// sixels dropped. Registers: black none, a colour seen before that one.
std::string PlainSixels(const Framebuffer& fb, const Palette16& palette, int width, int height) {
    auto reg = [&](int index) {
        if (palette[index] == Rgb{0, 0, 0}) return -1;
        for (int j = 0; j < index; ++j) {
            if (palette[j] == palette[index]) return j;
        }
        return index;
    };
    auto block = [](int t, int from, int to) {
        const int first = static_cast<int>(static_cast<long long>(t) * from / to);
        const int end = static_cast<int>(static_cast<long long>(t + 1) * from / to);
        return std::pair{first, std::max(first + 1, end)};
    };
    std::vector<int> columnFirst(width), columnEnd(width);
    for (int x = 0; x < width; ++x) std::tie(columnFirst[x], columnEnd[x]) = block(x, fb.Width(), width);
    auto shown = [&](int x, int y) {
        const auto [y0, y1] = block(y, fb.Height(), height);
        for (int sy = y0; sy < y1; ++sy) {
            for (int sx = columnFirst[x]; sx < columnEnd[x]; ++sx) {
                if (reg(fb.At(sx, sy)) >= 0) return reg(fb.At(sx, sy));
            }
        }
        return -1;
    };
    auto percent = [](int v) { return std::to_string((v * 100 + 127) / 255); };

    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (int r = 0; r < 16; ++r) {
        bool used = false;
        for (int y = 0; y < fb.Height() && !used; ++y) {
            for (int x = 0; x < fb.Width() && !used; ++x) used = reg(fb.At(x, y)) == r;
        }
        if (used) {
            out += "#" + std::to_string(r) + ";2;" + percent(palette[r].r) + ";" +
                   percent(palette[r].g) + ";" + percent(palette[r].b);
        }
    }
    std::vector<int> band(static_cast<std::size_t>(6) * width);
    for (int top = 0; top < height; top += 6) {
        if (top > 0) out += "-";
        const int rows = std::min(6, height - top);
        for (int dy = 0; dy < rows; ++dy) {
            for (int x = 0; x < width; ++x) band[dy * width + x] = shown(x, top + dy);
        }
        std::string lines;
        for (int r = 0; r < 16; ++r) {
            std::string sixels;
            for (int x = 0; x < width; ++x) {
                int bits = 0;
                for (int dy = 0; dy < rows; ++dy) bits |= (band[dy * width + x] == r) << dy;
                sixels += static_cast<char>('?' + bits);
            }
            if (sixels.find_first_not_of('?') == std::string::npos) continue;
            sixels.erase(sixels.find_last_not_of('?') + 1);
            lines += lines.empty() ? "#" : "$#";
            lines += std::to_string(r);
            for (std::size_t x = 0; x < sixels.size();) {
                std::size_t run = 1;
                while (x + run < sixels.size() && sixels[x + run] == sixels[x]) ++run;
                if (run > 3) {
                    lines += "!" + std::to_string(run);
                    lines += sixels[x];
                } else {
                    lines.append(run, sixels[x]);
                }
                x += run;
            }
        }
        out += lines;
    }
    return out + "\x1b\\";
}

TEST(SixelEncoder, SameBytesAsThePlainEncodingAtEveryTerminalSize) {
    // Terminal sizes in cells and cell pixels, with the largest sixel picture
    // the terminal takes: the picture is enlarged across (the usual case,
    // masks kept at the source width), shrunk to the terminal's limit, and
    // at 8x16 cells shrunk across (masks at the target width).
    struct Case {
        int columns, rows, cellWidth, cellHeight, limit;
    };
    const Case cases[] = {
        {80, 25, 10, 20, 1000},  {100, 30, 9, 18, 1000},   {200, 60, 10, 20, 1000},
        {200, 60, 20, 40, 4096}, {400, 120, 10, 20, 4096}, {80, 25, 8, 16, 1000},
    };
    const Framebuffer fb = SampleGraph(640, 480);
    const Palette16 palette = PaletteOfMode(kModeVga);
    for (const Case& c : cases) {
        const ImageGeometry g = FitImage(c.columns, c.rows, c.columns * c.cellWidth,
                                         c.rows * c.cellHeight, ImageForm::Sixel,
                                         SixelLimit{c.limit, c.limit});
        const int width = g.pixelWidth > 0 ? g.pixelWidth : g.columns * g.cellWidth;
        const int tall = g.pixelHeight > 0 ? g.pixelHeight : g.rows * g.cellHeight;
        const int height = tall - tall % 6;
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " cells of " +
                     std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight) + ": " +
                     std::to_string(width) + "x" + std::to_string(height));
        EXPECT_EQ(EncodeSixels(fb, palette, width, height), PlainSixels(fb, palette, width, height));
    }
}

TEST(SixelEncoder, DecodesBackToTheNearestNeighbourPicture) {
    struct Case {
        int fbWidth, fbHeight, mode;
        int columns, rows, pixelWidth, pixelHeight;
    };
    const Case cases[] = {
        {640, 480, kModeVga, 100, 30, 900, 540},      // 9x18 cells
        {640, 480, kModeVga, 200, 60, 2000, 1200},    // 10x20 cells
        {640, 350, kModeEga, 120, 40, 1200, 720},     // EGA, not a multiple of the source
        {640, 200, kModeCga, 100, 30, 900, 540},      // two colours: one register
        {720, 348, kModeHercules, 133, 41, 1330, 820},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " mode " +
                     std::to_string(c.mode));
        const Framebuffer fb = SampleGraph(c.fbWidth, c.fbHeight);
        const ImageGeometry g = FitImage(c.columns, c.rows, c.pixelWidth, c.pixelHeight, ImageForm::Sixel);
        const int height = g.rows * g.cellHeight - g.rows * g.cellHeight % 6;
        ASSERT_GE(g.columns * g.cellWidth, c.fbWidth);
        ASSERT_GE(height, c.fbHeight);
        const Palette16 palette = PaletteOfMode(c.mode);
        const std::string out = EncodeSixels(fb, palette, g.columns * g.cellWidth, height);
        const DecodedSixels d = DecodeSixels(out);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, g.columns * g.cellWidth);
        EXPECT_EQ(d.height, height);
        EXPECT_EQ(d.bands, height / 6);  // '-' only between bands
        std::string why;
        EXPECT_TRUE(ShowsNearestNeighbour(d, fb, palette, why)) << why;
        // No register is defined twice, and black never is.
        for (const auto& [reg, rgb] : d.registers) EXPECT_NE(rgb, (Rgb{0, 0, 0})) << reg;
        if (c.mode == kModeCga || c.mode == kModeHercules) {
            EXPECT_EQ(d.registers.size(), 1u);
        }
    }
}

TEST(SixelEncoder, RunsColoursAndBandsOfASmallPicture) {
    // Row 0 white, column 2 red in every row, row 7 light red: two bands, red
    // drawn first in each, runs of four and more compressed, trailing empty
    // columns left out, black left out.
    Framebuffer fb(10, 12);
    for (int x = 0; x < 10; ++x) fb.Set(x, 0, 15);
    for (int x = 0; x < 10; ++x) fb.Set(x, 7, 12);
    for (int y = 0; y < 12; ++y) fb.Set(2, y, 4);
    fb.Set(9, 7, 0);
    EXPECT_EQ(EncodeSixels(fb, VgaPalette(), 10, 12),
              "\x1bP0;1;0q\"1;1;10;12"
              "#4;2;67;0;0#12;2;100;33;33#15;2;100;100;100"
              "#4??~$#15@@?!7@"
              "-#4??~$#12AA?!6A"
              "\x1b\\");
}

TEST(SixelEncoder, AnAllBlackBandIsOnlyItsSeparator) {
    Framebuffer fb(4, 18);
    fb.Set(0, 0, 15);
    fb.Set(3, 17, 15);
    EXPECT_EQ(EncodeSixels(fb, VgaPalette(), 4, 18),
              "\x1bP0;1;0q\"1;1;4;18#15;2;100;100;100#15@--#15???_\x1b\\");
}

TEST(SixelEncoder, ThinLinesSurviveShrinking) {
    // 640x480 shown at 512x384: nearest neighbour alone would drop every
    // fifth source row and column, and with them any line drawn there.
    Framebuffer fb(640, 480);
    for (int x = 0; x < 640; ++x) fb.Set(x, 4, 14);   // a row the mapping skips
    for (int y = 0; y < 480; ++y) fb.Set(9, y, 10);   // a column it skips
    const DecodedSixels d = DecodeSixels(EncodeSixels(fb, VgaPalette(), 512, 384));
    ASSERT_TRUE(d.ok) << d.error;
    int yellow = 0, green = 0;
    for (int x = 0; x < d.width; ++x) yellow += d.At(x, 3) == 14;
    for (int y = 0; y < d.height; ++y) green += d.At(7, y) == 10;
    EXPECT_GE(yellow, d.width - 1);  // the crossing pixel may go to the other line
    EXPECT_GE(green, d.height - 1);
}

TEST(SixelEncoder, ImageIsPlacedAtItsCellsAndEndsOnAWholeBand) {
    const Framebuffer fb = SampleGraph(640, 480);
    const ImageGeometry g{7, 1, 64, 23, 8, 17};  // 391 pixel rows: 65 whole bands
    const std::string out = EncodeImage(fb, kModeVga, ImageForm::Sixel, g);
    EXPECT_EQ(out.rfind("\x1b" "7\x1b[2;8H\x1bP0;1;0q\"1;1;512;390#", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b\\\x1b" "8");
}

}  // namespace
}  // namespace orvane
