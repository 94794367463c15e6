#pragma once

// Reading FRD and ZMA files as measurement programs and driver makers write
// them. Before the data: comment lines (starting with *, #, ;, " or ') and a
// header row of words; blank lines and comment lines anywhere. Cells are
// separated by blanks, tabs or commas, or, on a line with a semicolon, by
// semicolons, a comma then being the decimal point ("1000,5;88,2;-12,0").
// Two or three numeric columns (frequency, value, phase; a fourth and later
// are ignored), CRLF or LF, a UTF-8 byte-order mark, exponents. Frequencies
// rise; a repeated frequency is dropped, the first kept, and said once in
// the notes; a third column of zeros only is no phase (said too).
//
// Refused, with "FILE:LINE: reason" and no points: no data, fewer than 8
// points, or fewer than 3 in the first or the last octave (the end slopes
// are fitted there); a frequency at or below 0 Hz or falling; a value that
// is not finite; a text cell among the data; a row of one cell; an
// impedance at or below 0 ohm; a file over 16 MB.

#include <filesystem>
#include <string_view>

#include "measurement/measured_points.h"

namespace orvane::measurement {

// The largest measurement file read.
inline constexpr std::size_t kLargestMeasurementFile = 16u << 20;

// The fewest points a file may have, and in each of its end octaves.
inline constexpr std::size_t kFewestPoints = 8;
inline constexpr std::size_t kFewestInEndOctave = 3;

// A response file (levels in dB) and an impedance file (ohms, above 0).
MeasurementRead ReadFrdFile(const std::filesystem::path& path);
MeasurementRead ReadZmaFile(const std::filesystem::path& path);

// The same from a text already read; `fileName` names it in messages.
MeasurementRead ParseFrd(std::string_view text, std::string_view fileName);
MeasurementRead ParseZma(std::string_view text, std::string_view fileName);

}  // namespace orvane::measurement
