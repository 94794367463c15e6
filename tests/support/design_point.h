#pragma once

// A design with the working values of its analysis, as the numeric tests
// drive the response steps: both start from the built-in values, and a copy
// is a separate design and point.

#include "model/analysis.h"
#include "model/design.h"

namespace orvane::test {

struct DesignPoint {
    Design design = DefaultDesign();
    Analysis analysis = DefaultAnalysis();
};

}  // namespace orvane::test
