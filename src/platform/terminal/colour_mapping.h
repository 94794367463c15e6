#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"

namespace orvane {

// How many colours the terminal gives the text screen. Eight-colour terminals
// have no bright backgrounds; a monochrome one has attributes only.
enum class ColourDepth { Mono, Eight, Sixteen, Full256 };

ColourDepth DepthOfTerminal(int colours, int colourPairs);

// The terminal colour index used for each PC colour (PC order 0-15). With 256
// colours these are the xterm cube and grey-ramp entries nearest the palette,
// never 0-15, so the screen does not follow the user's colour theme.
std::array<int, 16> TerminalColoursOf(ColourDepth depth, const Palette16& palette);

// The xterm index (16-255) whose colour is nearest to `c`.
int NearestXtermIndex(Rgb c);

// How one PC cell is shown: a colour pair (pair 0 is black on black) and the
// attributes on top of it.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellLook&) const = default;
};

// `blink`: attribute bit 7 blinks (true) or selects a bright background.
CellLook LookOfAttribute(std::uint8_t attr, bool blink, ColourDepth depth);

// The PC colours (text, background) of colour pair `pair` for the depth;
// pairs are numbered background * colours-per-depth + text.
struct PairColours {
    int text = 0;
    int back = 0;
};
int PairCount(ColourDepth depth);
PairColours ColoursOfPair(int pair, ColourDepth depth);

// How the pairs above are numbered in curses. Curses returns to its pair 0
// at the end of every update, so giving pair 0 colours of its own (black on
// black, for the cells around the 80x25 screen) costs every update two
// colour changes more. Where the terminal has a pair to spare beyond the PC
// pairs, curses pair 0 keeps the terminal's default colours, black on black
// takes the last PC pair's number and that pair the spare one. Black on
// black stays below 256 because curses clears the screen in the colour of
// the background only for pairs that fit an attribute. Without a spare pair
// the numbers are the PC pairs' own and pair 0 is black on black.
struct CursesPairs {
    bool spare = false;
    int Of(int pcPair, ColourDepth depth) const;
};
CursesPairs CursesPairsFor(ColourDepth depth, int colourPairs);

}  // namespace orvane
