#include "core/form_commands.h"

#include "forms/driver_form.h"
#include "forms/geometry_form.h"
#include "forms/three_way_form.h"
#include "forms/two_way_form.h"

namespace orvane {

void OpenTwoWayForm(Program& p) {
    SystemParameters& sp = p.sp;
    p.machine.SetState("form Two-Way Crossover");
    TwoWayCrossoverForm(p.machine, p.workWindow, sp.xoOrder, sp.xo2Type, sp.xoPolyA,
                        sp.xo2HighPolarity, sp.xo2DipPeak, sp.xo2Frequency, sp.xo2LowUnderlap,
                        sp.xo2HighUnderlap);
}

void OpenThreeWayForm(Program& p) {
    p.machine.SetState("form Three-Way Crossover");
    ThreeWayCrossoverForm(p.machine, p.workWindow, p.sp);
}

void OpenDriverForm(Program& p, int kind) {
    SystemParameters& sp = p.sp;
    switch (kind) {
        case kWooferKind:
            p.machine.SetState("form Woofer");
            DriverForm(p.machine, p.workWindow, kind, sp.woofer, sp.wooferBoxPoly,
                       sp.wooferRollOffPoly);
            break;
        case kMidrangeKind:
            p.machine.SetState("form Midrange");
            DriverForm(p.machine, p.workWindow, kind, sp.midrange, sp.midrangeBoxPoly,
                       sp.midrangeRollOffPoly);
            break;
        case kTweeterKind:
            p.machine.SetState("form Tweeter");
            DriverForm(p.machine, p.workWindow, kind, sp.tweeter, sp.tweeterBoxPoly,
                       sp.tweeterRollOffPoly);
            break;
        default: break;
    }
}

void OpenGeometryForm(Program& p) {
    p.machine.SetState("form Geometry");
    GeometryForm(p.machine, p.workWindow, p.sp.dAppolito, p.sp.threeWay, p.sp.geometry);
}

}  // namespace orvane
