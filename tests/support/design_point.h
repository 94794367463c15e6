#pragma once

// A design with the values of one point worked out on it, as the numeric
// tests drive the response steps: the design starts from the built-in
// values, and a copy is a separate design and point.

#include "model/design.h"
#include "sim/acoustic_columns.h"
#include "sim/responses.h"

namespace orvane::test {

struct DesignPoint {
    Design design = DefaultDesign();
    PointResponses responses{};
    AcousticPoint acoustic{};
};

}  // namespace orvane::test
