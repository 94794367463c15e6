#include "sim/responses.h"

namespace orvane {

PointResponses ResponsesAt(const Design& design, double f) {
    return ResponseColumnsAt<1>(design, {f}).At(0);
}

}  // namespace orvane
