#pragma once

#include <array>

namespace orvane {

// Four legend words of up to five characters; a shorter word ends with a zero.
using LegendWord = std::array<char, 5>;
using Legend = std::array<LegendWord, 4>;

}  // namespace orvane
