#pragma once

// Values given with a unit in a design file ("62 l", "21 cm", "3 m"): the
// units each form unit takes, the conversion into the form's unit, and the
// way back for a value saved in the unit it was written in.

#include <optional>
#include <string>
#include <string_view>

#include "designfile/design_fields.h"

namespace orvane::designfile {

// A string value split into its number and its unit, with what stood between
// them, so that a value written back keeps its spelling ("62 l", "62l").
struct UnitText {
    double number = 0.0;
    std::string separator;
    std::string unit;
};

// "62 l" as its parts; nothing unless the text is a number and a unit.
std::optional<UnitText> ParseUnitText(std::string_view text);

// The number in the form's unit; nothing when the unit is not one the form
// unit takes.
std::optional<double> InFormUnit(FormUnit formUnit, double number, std::string_view unit);

// The units a form unit takes, as a list for a message ("ft3, in3, l or m3").
std::string AcceptedUnits(FormUnit formUnit);

// The header comment's lines that name every unit a file may use.
std::string UnitsComment();

// The text of `formValue` in `unit` (separator and unit as given) that reads
// back as exactly `formValue`; nothing when no number in that unit does.
std::optional<std::string> TextInUnit(FormUnit formUnit, double formValue, const UnitText& as);

}  // namespace orvane::designfile
