#include "platform/terminal/colour_mapping.h"

#include <set>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ColourMapping, VgaColoursTakeTheNearestThemeIndependentXtermIndex) {
    // Cube levels 0,95,135,175,215,255; greys 8+10k. VGA's AAh is nearest 175,
    // 55h nearest 95, but grey AAh and 55h are nearer the grey ramp.
    const std::array<int, 16> expected = {16, 19, 34, 37, 124, 127, 130, 248,
                                          240, 63, 83, 87, 203, 207, 227, 231};
    EXPECT_EQ(TerminalColoursOf(ColourDepth::Full256, VgaPalette()), expected);
}

TEST(ColourMapping, SixteenAndEightColoursFollowAnsiOrder) {
    const std::array<int, 16> ansi16 = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    EXPECT_EQ(TerminalColoursOf(ColourDepth::Sixteen, VgaPalette()), ansi16);
    const std::array<int, 16> ansi8 = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    EXPECT_EQ(TerminalColoursOf(ColourDepth::Eight, VgaPalette()), ansi8);
}

TEST(ColourMapping, DepthNeedsColoursAndPairs) {
    EXPECT_EQ(DepthOfTerminal(256, 65536), ColourDepth::Full256);
    EXPECT_EQ(DepthOfTerminal(256, 64), ColourDepth::Eight);  // too few pairs for 16x16
    EXPECT_EQ(DepthOfTerminal(16, 256), ColourDepth::Sixteen);
    EXPECT_EQ(DepthOfTerminal(8, 64), ColourDepth::Eight);
    EXPECT_EQ(DepthOfTerminal(-1, -1), ColourDepth::Mono);
}

TEST(ColourMapping, BlackOnBlackTakesAPairOfItsOwnOnlyWhereOneIsSpare) {
    struct Case {
        ColourDepth depth;
        int colourPairs;
        bool spare;
    } cases[] = {
        {ColourDepth::Full256, 65536, true},
        {ColourDepth::Full256, 256, false},  // every pair is a PC pair
        {ColourDepth::Sixteen, 256, false},
        {ColourDepth::Eight, 64, false},
        {ColourDepth::Mono, 65536, false},  // no colours at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CursesPairsFor(c.depth, c.colourPairs).spare, c.spare) << c.colourPairs;
    }
    // With a spare pair: black on black below 256, every PC pair on its own
    // curses pair, none on curses pair 0.
    for (const ColourDepth depth : {ColourDepth::Full256, ColourDepth::Eight}) {
        const CursesPairs pairs = CursesPairsFor(depth, 65536);
        EXPECT_LT(pairs.Of(0, depth), 256);
        std::set<int> used;
        for (int pair = 0; pair < PairCount(depth); ++pair) used.insert(pairs.Of(pair, depth));
        EXPECT_EQ(static_cast<int>(used.size()), PairCount(depth));
        EXPECT_EQ(used.count(0), 0u);
    }
    EXPECT_EQ(CursesPairsFor(ColourDepth::Eight, 64).Of(0, ColourDepth::Eight), 0);
}

struct LookCase {
    const char* name;
    std::uint8_t attr;
    bool blink;
    ColourDepth depth;
    CellLook expected;
    PairColours colours;  // of the expected pair
};

TEST(ColourMapping, AttributeBecomesPairAndAttributes) {
    const LookCase cases[] = {
        {"white on blue", 0x1F, false, ColourDepth::Full256, {31}, {15, 1}},
        {"bright background while blink is off", 0xF0, false, ColourDepth::Full256, {240}, {0, 15}},
        {"bit 7 blinks while blink is on", 0xF0, true, ColourDepth::Full256, {112, false, true}, {0, 7}},
        {"black on black is pair 0", 0x00, false, ColourDepth::Sixteen, {0}, {0, 0}},
        {"yellow on green", 0x2E, false, ColourDepth::Sixteen, {46}, {14, 2}},
        // Eight colours: bright text bold, bright background its dark twin.
        {"8: bright text is bold", 0x1E, false, ColourDepth::Eight, {14, true}, {6, 1}},
        {"8: black on white stays black on grey", 0xF0, false, ColourDepth::Eight, {56}, {0, 7}},
        {"8: grey on white would vanish: black", 0xF7, false, ColourDepth::Eight, {56}, {0, 7}},
        {"8: light blue on blue would vanish: grey", 0x19, false, ColourDepth::Eight, {15, true}, {7, 1}},
        {"8: blinking grey on blue", 0x97, true, ColourDepth::Eight, {15, false, true}, {7, 1}},
        {"mono: light on dark", 0x07, false, ColourDepth::Mono, {0}, {0, 0}},
        {"mono: dark on light is reverse", 0x70, false, ColourDepth::Mono, {0, false, false, true}, {0, 0}},
        {"mono: bright text is bold", 0x0F, false, ColourDepth::Mono, {0, true}, {0, 0}},
    };
    for (const auto& c : cases) {
        const CellLook look = LookOfAttribute(c.attr, c.blink, c.depth);
        EXPECT_EQ(look, c.expected) << c.name;
        if (c.depth != ColourDepth::Mono) {
            const PairColours pc = ColoursOfPair(look.pair, c.depth);
            EXPECT_EQ(pc.text, c.colours.text) << c.name;
            EXPECT_EQ(pc.back, c.colours.back) << c.name;
        }
    }
}

TEST(ColourMapping, EveryEightColourCellWithDistinctColoursStaysReadable) {
    for (int attr = 0; attr < 256; ++attr) {
        const int text = attr & 0x0F, back = (attr >> 4) & 0x0F;
        if (text == back) continue;
        const CellLook look = LookOfAttribute(static_cast<std::uint8_t>(attr), false, ColourDepth::Eight);
        const PairColours pc = ColoursOfPair(look.pair, ColourDepth::Eight);
        EXPECT_LT(look.pair, PairCount(ColourDepth::Eight));
        EXPECT_NE(pc.text, pc.back) << "attribute " << attr;
    }
}

}  // namespace
}  // namespace orvane
