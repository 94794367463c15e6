#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "network/ladder.h"

namespace orvane::network {

// A part's value as a list shows it: the number and its unit, the unit
// chosen for this value (uH, mH or H; nF, uF or mF; mohm, ohm or kohm) so
// that the number lies from 1 to below 1000 where one of them allows.
struct ShownValue {
    std::string number;
    std::string_view unit;
};

// The widest number a ShownValue holds at 4 and at 2 significant digits,
// and the widest unit: every finite value fits, so columns of these widths
// never run together.
inline constexpr std::size_t kExactNumberWidth = 9;
inline constexpr std::size_t kRoundedNumberWidth = 7;
inline constexpr std::size_t kUnitWidth = 4;

// `value` (henry, farad or ohm) to `significant` digits (4 or 2) in the
// unit that suits it, the number at most kExactNumberWidth (4 digits) or
// kRoundedNumberWidth (2 digits) wide. A value beyond the units' reach is
// written with an exponent ("4.941e-318", or "4941e-321" where the point
// does not fit); one not finite is "?".
ShownValue InEngineeringUnit(Part part, double value, int significant);

// The unit InEngineeringUnit shows `value` in: its name and the power of
// ten of henry, farad or ohm it is (the middle unit for 0 and for a value
// not finite).
struct ValueUnit {
    std::string_view name;
    int exponent = 0;
};
ValueUnit UnitShown(Part part, double value, int significant);

// A number in `unit` as henry, farad or ohm, and back: scaled by the exact
// power of ten (12 in mH is 12 / 1000, as closely as a double holds it).
double FromUnit(double number, const ValueUnit& unit);
double InUnit(double value, const ValueUnit& unit);

// A rounded part's value as the list shows it: 2 significant digits, as
// every series value has, or 3 or 4 where a value typed by hand needs them
// and they fit kRoundedNumberWidth, so that the list never shows a typed
// 1.35 mH as 1.4.
ShownValue RoundedShown(Part part, double value);
int RoundedDigits(Part part, double value);

// `value` to `significant` digits in at most `width` characters: plain
// decimals where they fit, else with an exponent (the mantissa's point
// dropped where that makes it fit, digits dropped only where nothing else
// does). `width` is at least 7.
std::string CompactNumber(double value, int significant, std::size_t width);

}  // namespace orvane::network
