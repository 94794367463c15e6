#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// Code page 437, the PC's character set. Every byte is a glyph: 01h-1Fh and
// 7Fh are the PC's symbols (smileys, card suits, arrows), not controls, and
// 00h shows as a blank.

// The Unicode character a code-page-437 byte shows.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The nearest printable ASCII character: ASCII as itself, single and double
// line drawing as '+' (corners and junctions), '-' and '|', blocks and shades
// as '#', accented letters as their base letter, 248 (degree) as 'o', and '?'
// where nothing reads alike.
char Cp437ToAscii(std::uint8_t ch);

// The code-page-437 byte that shows the given character; 0 when none does.
std::uint8_t UnicodeToCp437(char32_t c);

// Appends the UTF-8 encoding of a Unicode character, for the screens shown
// as Unicode text (screen dumps, the terminal).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace orvane
