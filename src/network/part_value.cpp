#include "network/part_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "network/parts_list.h"

namespace orvane::network {

namespace {

// A unit of a kind of part: its name and what a value in henry, farad or
// ohm is multiplied by to be in it (decimal literals, so that 12e-6 H
// shows as 12 uH, not 11.99...).
struct Unit {
    std::string_view name;
    int exponent;  // the unit is 10^exponent of the base unit
    double scale;
};

using Units = std::array<Unit, 3>;

constexpr Units kInductorUnits{{{"uH", -6, 1e6}, {"mH", -3, 1e3}, {"H", 0, 1.0}}};
constexpr Units kCapacitorUnits{{{"nF", -9, 1e9}, {"uF", -6, 1e6}, {"mF", -3, 1e3}}};
constexpr Units kResistorUnits{{{"mohm", -3, 1e3}, {"ohm", 0, 1.0}, {"kohm", 3, 1e-3}}};

const Units& UnitsOf(Part part) {
    switch (part) {
        case Part::kInductor: return kInductorUnits;
        case Part::kCapacitor: return kCapacitorUnits;
        case Part::kResistor: return kResistorUnits;
    }
    return kResistorUnits;
}

// printf's %e to `significant` digits (which rounds in decimal), taken
// apart: the mantissa's digits and point, and the power of ten.
struct Scientific {
    std::string mantissa;
    int exponent = 0;
};

Scientific ScientificOf(double value, int significant) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", significant - 1, value);
    const std::string s = text;
    const std::size_t e = s.find('e');
    return {s.substr(0, e), std::stoi(s.substr(e + 1))};
}

// value x 10^shift as "1.235e9", and with `point` false "1235e6".
std::string WithExponent(double value, int shift, int significant, bool point) {
    Scientific s = ScientificOf(value, significant);
    s.exponent += shift;
    if (!point) {
        const std::size_t dot = s.mantissa.find('.');
        if (dot != std::string::npos) {
            s.exponent -= static_cast<int>(s.mantissa.size() - dot - 1);
            s.mantissa.erase(dot, 1);
        }
    }
    return s.mantissa + "e" + std::to_string(s.exponent);
}

// Plain decimals only while they read at a glance (0.001 to 99999); a
// longer run of zeros is easier read as an exponent.
bool PlainDecimalsRead(double value) {
    const double size = std::fabs(value);
    return size >= 1e-3 && size < 1e5;
}

// value x 10^shift in at most `width` characters; plain decimals only
// unshifted (a shift is asked for only where the value itself would not
// be finite, far beyond plain decimals).
std::string Compact(double value, int shift, int significant, std::size_t width) {
    if (!std::isfinite(value)) return "?";
    if (value == 0.0) return "0";
    if (shift == 0 && PlainDecimalsRead(value)) {
        std::string plain = FormatSignificant(value, significant);
        if (plain.size() <= width) return plain;
    }
    for (int digits = significant; digits > 1; --digits) {
        for (const bool point : {true, false}) {
            std::string text = WithExponent(value, shift, digits, point);
            if (text.size() <= width) return text;
        }
    }
    return WithExponent(value, shift, 1, false);
}

// The unit of a value: by the value as rounded to the digits shown, so
// that 999.96 uH shows as 1.000 mH rather than 1000 uH.
const Unit& UnitOfValue(const Units& units, double value, int significant) {
    if (!std::isfinite(value) || value == 0.0) return units[1];
    const int decade = ScientificOf(value, significant).exponent;
    const Unit* unit = &units.front();
    for (const Unit& u : units) {
        if (u.exponent <= decade) unit = &u;
    }
    return *unit;
}

double PowerOfTen(int exponent) {
    double p = 1.0;
    for (int k = 0; k < std::abs(exponent); ++k) p *= 10.0;
    return p;
}

// The number of a ShownValue read back in its unit; nothing for "?".
std::optional<double> NumberOf(const ShownValue& shown) {
    double number = 0.0;
    const char* end = shown.number.data() + shown.number.size();
    const auto [at, ec] = std::from_chars(shown.number.data(), end, number);
    if (ec != std::errc{} || at != end) return std::nullopt;
    return number;
}

}  // namespace

std::string CompactNumber(double value, int significant, std::size_t width) {
    return Compact(value, 0, significant, width);
}

ValueUnit UnitShown(Part part, double value, int significant) {
    const Unit& unit = UnitOfValue(UnitsOf(part), value, significant);
    return {unit.name, unit.exponent};
}

double FromUnit(double number, const ValueUnit& unit) {
    const double scale = PowerOfTen(unit.exponent);
    return unit.exponent < 0 ? number / scale : number * scale;
}

double InUnit(double value, const ValueUnit& unit) {
    const double scale = PowerOfTen(unit.exponent);
    return unit.exponent < 0 ? value * scale : value / scale;
}

int RoundedDigits(Part part, double value) {
    int digits = 2;
    for (; digits < 4; ++digits) {
        const std::optional<double> number = NumberOf(InEngineeringUnit(part, value, digits));
        if (!number) break;
        const double back = FromUnit(*number, UnitShown(part, value, digits));
        if (std::fabs(back - value) <= 1e-12 * std::fabs(value)) break;
        if (InEngineeringUnit(part, value, digits + 1).number.size() > kRoundedNumberWidth) break;
    }
    return digits;
}

ShownValue RoundedShown(Part part, double value) {
    return InEngineeringUnit(part, value, RoundedDigits(part, value));
}

ShownValue InEngineeringUnit(Part part, double value, int significant) {
    const Units& units = UnitsOf(part);
    const std::size_t width = significant >= 4 ? kExactNumberWidth : kRoundedNumberWidth;
    if (!std::isfinite(value) || value == 0.0) {
        return {CompactNumber(value, significant, width), units[1].name};
    }
    const Unit* unit = &UnitOfValue(units, value, significant);
    // A value near the largest double may have no double in a smaller unit:
    // its digits are then shifted as text.
    const double scaled = value * unit->scale;
    if (!std::isfinite(scaled)) return {Compact(value, -unit->exponent, significant, width), unit->name};
    return {CompactNumber(scaled, significant, width), unit->name};
}

}  // namespace orvane::network
