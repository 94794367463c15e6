#include "designfile/value_units.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

#include "design/units.h"

namespace orvane::designfile {

namespace {

// One unit of a form unit: a number in it is (number * multiply) / divide
// in the form's unit. Each factor is the exact definition (1 in = 25.4 mm,
// 1 ft3 = 28.316846592 l), one of the two 1, so that a conversion is one
// correctly rounded operation.
struct UnitFactor {
    std::string_view name;
    double multiply = 1.0;
    double divide = 1.0;
};

constexpr UnitFactor kHertzUnits[] = {{"Hz", 1.0, 1.0}, {"kHz", 1000.0, 1.0}};
constexpr UnitFactor kInchUnits[] = {
    {"in", 1.0, 1.0}, {"mm", 1.0, 25.4}, {"cm", 1.0, 2.54}, {"m", 1.0, 0.0254},
    {"ft", kInchesPerFoot, 1.0}};
constexpr UnitFactor kFootUnits[] = {
    {"ft", 1.0, 1.0}, {"in", 1.0, kInchesPerFoot}, {"mm", 1.0, 304.8}, {"cm", 1.0, 30.48},
    {"m", 1.0, 0.3048}};
constexpr UnitFactor kCubicFootUnits[] = {
    {"ft3", 1.0, 1.0}, {"l", 1.0, 28.316846592}, {"m3", 1.0, 0.028316846592},
    {"in3", 1.0, 1728.0}};

std::span<const UnitFactor> UnitsOf(FormUnit formUnit) {
    switch (formUnit) {
        case FormUnit::kHertz: return kHertzUnits;
        case FormUnit::kInches: return kInchUnits;
        case FormUnit::kFeet: return kFootUnits;
        case FormUnit::kCubicFeet: return kCubicFootUnits;
        case FormUnit::kNone: break;
    }
    return {};
}

const UnitFactor* FindUnit(FormUnit formUnit, std::string_view unit) {
    for (const UnitFactor& u : UnitsOf(formUnit)) {
        if (u.name == unit) return &u;
    }
    return nullptr;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double FromForm(const UnitFactor& u, double formValue) { return formValue * u.divide / u.multiply; }
double ToForm(const UnitFactor& u, double number) { return number * u.multiply / u.divide; }

// `v` to `decimals` places, or in full where places do not suit its size.
std::string Digits(double v, int decimals) {
    char text[64];
    if (std::fabs(v) >= 1e-6 && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
    } else {
        std::snprintf(text, sizeof text, "%.17g", v);
    }
    return text;
}

}  // namespace

std::optional<UnitText> ParseUnitText(std::string_view text) {
    text = Trimmed(text);
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop == text.data()) return std::nullopt;
    std::string_view rest(stop, static_cast<std::size_t>(end - stop));
    const std::string_view unit = Trimmed(rest);
    if (unit.empty() || unit.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    // A unit is letters and digits ("ft3"), so "1e" or "2.5.1" is no number and unit.
    if (!std::isalpha(static_cast<unsigned char>(unit.front()))) return std::nullopt;
    UnitText parsed;
    parsed.number = number;
    parsed.separator = std::string(rest.substr(0, rest.size() - unit.size()));
    parsed.unit = std::string(unit);
    return parsed;
}

std::optional<double> InFormUnit(FormUnit formUnit, double number, std::string_view unit) {
    const UnitFactor* u = FindUnit(formUnit, unit);
    if (u == nullptr) return std::nullopt;
    return ToForm(*u, number);
}

std::string AcceptedUnits(FormUnit formUnit) {
    const auto units = UnitsOf(formUnit);
    std::string list;
    for (std::size_t i = 0; i < units.size(); ++i) {
        list += i == 0 ? "" : i + 1 == units.size() ? " or " : ", ";
        list += units[i].name;
    }
    return list;
}

std::string UnitsComment() {
    const std::pair<FormUnit, const char*> kinds[] = {
        {FormUnit::kHertz, "frequencies"},
        {FormUnit::kInches, "lengths in inches"},
        {FormUnit::kFeet, "the listening distance"},
        {FormUnit::kCubicFeet, "volumes"},
    };
    std::string text;
    for (const auto& [unit, what] : kinds) {
        text += "#   ";
        text += what;
        text += ": " + AcceptedUnits(unit) + "\n";
    }
    return text;
}

std::optional<std::string> TextInUnit(FormUnit formUnit, double formValue, const UnitText& as) {
    const UnitFactor* u = FindUnit(formUnit, as.unit);
    if (u == nullptr || !std::isfinite(formValue)) return std::nullopt;
    const auto written = [&](const std::string& digits) { return digits + as.separator + as.unit; };
    // The fewest digits that read back exactly, then the neighbours of the
    // nearest number, since a conversion may step over the value itself.
    const double nearest = FromForm(*u, formValue);
    for (int decimals = 0; decimals <= 24; ++decimals) {
        const std::string digits = Digits(nearest, decimals);
        if (ToForm(*u, std::strtod(digits.c_str(), nullptr)) == formValue) return written(digits);
    }
    double below = nearest;
    double above = nearest;
    for (int step = 0; step < 4; ++step) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        for (double candidate : {below, above}) {
            if (ToForm(*u, candidate) == formValue) return written(Digits(candidate, 24));
        }
    }
    return std::nullopt;
}

}  // namespace orvane::designfile
