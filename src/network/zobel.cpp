#include "network/zobel.h"

namespace orvane::network {

Zobel ZobelFor(double re, double le) {
    if (!(re > 0.0) || !(le > 0.0)) return {};
    return {re, le / (re * re)};
}

}  // namespace orvane::network
