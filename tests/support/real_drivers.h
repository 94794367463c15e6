#pragma once

// The built-in three-way into its drivers' model impedances (Re, Le in mH,
// Qes, Qms) with lossy parts (0.3 ohm a mH of coil, 0.05 ohm a capacitor):
// the real loads the optimizer's tests take, with or without a Zobel on
// each driver.

#include "model/design.h"

namespace orvane::test {

inline Design RealDriversDesign(bool zobels) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5};
    design.electrical.midrange = {5.8, 0.25, 0.5, 3.0};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5};
    if (zobels) {
        for (DriverElectrical* e : {&design.electrical.woofer, &design.electrical.midrange,
                                    &design.electrical.tweeter}) {
            e->zobel = true;
            e->notch = false;
        }
    }
    design.losses.dcrPerMh = 0.3;
    design.losses.esrOhm = 0.05;
    return design;
}

}  // namespace orvane::test
