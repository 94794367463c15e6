#include "network/notch.h"

namespace orvane::network {

Notch NotchFor(const DriverCircuit& c) {
    return {c.re * (1.0 + c.qes / c.qms), c.re * c.re * c.cmes, c.lces / (c.re * c.re)};
}

}  // namespace orvane::network
