#pragma once

#include <string_view>
#include <vector>

#include "design/crossover_sections.h"
#include "network/section_function.h"

namespace orvane {
struct Design;
}

namespace orvane::network {

// The driver a section feeds, as the crossover description names it.
using Driver = SectionDriver;

// One crossover section of the design and the driver it feeds.
struct DesignSection {
    Driver driver = Driver::kWoofer;
    std::string_view name;  // "low-pass", "band-pass", "high-pass"
    SectionFunction function;
};

std::string_view DriverName(Driver driver);

// The sections of the current design, in the order woofer, midrange,
// tweeter: two for a two-way design, three for a three-way one, none for a
// crossover order outside 1 to 4. They are the design's crossover
// description (DescribeCrossover) with each section's gain the product of
// its factors' shares; the synthesis works on the plain factors and gains.
std::vector<DesignSection> DesignSections(const Design& design);

}  // namespace orvane::network
