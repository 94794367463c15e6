#include "platform/terminal/colour_mapping.h"

#include "platform/text_screen.h"

namespace orvane {

namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int SquaredDistance(Rgb a, int r, int g, int b) {
    const int dr = a.r - r, dg = a.g - g, db = a.b - b;
    return dr * dr + dg * dg + db * db;
}

// Text colours that are light enough to read on a dark background.
bool IsLightBackground(int colour) { return colour == 2 || colour == 3 || colour == 6 || colour == 7; }

}  // namespace

ColourDepth DepthOfTerminal(int colours, int colourPairs) {
    if (colours >= 256 && colourPairs >= 256) return ColourDepth::Full256;
    if (colours >= 16 && colourPairs >= 256) return ColourDepth::Sixteen;
    if (colours >= 8 && colourPairs >= 64) return ColourDepth::Eight;
    return ColourDepth::Mono;
}

int NearestXtermIndex(Rgb c) {
    int best = 16;
    int bestDistance = SquaredDistance(c, 0, 0, 0);
    for (int i = 0; i < 216; ++i) {
        const int d = SquaredDistance(c, kCubeLevels[i / 36], kCubeLevels[(i / 6) % 6], kCubeLevels[i % 6]);
        if (d < bestDistance) {
            bestDistance = d;
            best = 16 + i;
        }
    }
    for (int i = 0; i < 24; ++i) {
        const int level = 8 + 10 * i;
        const int d = SquaredDistance(c, level, level, level);
        if (d < bestDistance) {
            bestDistance = d;
            best = 232 + i;
        }
    }
    return best;
}

std::array<int, 16> TerminalColoursOf(ColourDepth depth, const Palette16& palette) {
    std::array<int, 16> out{};
    for (int pc = 0; pc < 16; ++pc) {
        switch (depth) {
            case ColourDepth::Full256: out[pc] = NearestXtermIndex(palette[pc]); break;
            case ColourDepth::Sixteen: out[pc] = kAnsiOfPc[pc & 7] + (pc & 8); break;
            case ColourDepth::Eight: out[pc] = kAnsiOfPc[pc & 7]; break;
            case ColourDepth::Mono: out[pc] = 0; break;
        }
    }
    return out;
}

int PairCount(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Full256:
        case ColourDepth::Sixteen: return 256;
        case ColourDepth::Eight: return 64;
        case ColourDepth::Mono: return 1;
    }
    return 1;
}

CursesPairs CursesPairsFor(ColourDepth depth, int colourPairs) {
    return CursesPairs{depth != ColourDepth::Mono && colourPairs > PairCount(depth)};
}

int CursesPairs::Of(int pcPair, ColourDepth depth) const {
    if (!spare) return pcPair;
    const int last = PairCount(depth) - 1;
    if (pcPair == 0) return last;
    if (pcPair == last) return last + 1;
    return pcPair;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
    const int n = depth == ColourDepth::Eight ? 8 : 16;
    return PairColours{pair % n, pair / n};
}

CellLook LookOfAttribute(std::uint8_t attr, bool blink, ColourDepth depth) {
    const CellColours colours = ColoursOfAttr(attr, blink);
    const int text = colours.text;
    const int back = colours.back;
    CellLook look;
    look.blink = colours.blinking;
    switch (depth) {
        case ColourDepth::Full256:
        case ColourDepth::Sixteen: look.pair = back * 16 + text; break;
        case ColourDepth::Eight: {
            // No bright colours: bright text becomes bold, a bright background
            // its dark twin. Where text and background then coincide, the text
            // takes the contrasting grey or black so the cell stays readable.
            look.bold = (text & 8) != 0;
            int lowText = text & 7;
            const int lowBack = back & 7;
            if (lowText == lowBack && text != back) lowText = IsLightBackground(lowBack) ? 0 : 7;
            look.pair = lowBack * 8 + lowText;
            break;
        }
        case ColourDepth::Mono: {
            // Light backgrounds under dark text show as reverse video; bright
            // text as bold.
            const bool lightBack = (back & 7) == 7 || (back & 8) != 0;
            look.reverse = lightBack && (text & 7) != 7;
            look.bold = (text & 8) != 0;
            look.pair = 0;
            break;
        }
    }
    return look;
}

}  // namespace orvane
