#include "core/form_commands.h"

#include "forms/driver_form.h"
#include "forms/geometry_form.h"
#include "forms/three_way_form.h"
#include "forms/two_way_form.h"

namespace orvane {

void OpenTwoWayForm(Program& p) {
    p.machine.SetState("form Two-Way Crossover");
    TwoWayCrossoverForm(p.machine, p.workWindow, p.design.crossover);
}

void OpenThreeWayForm(Program& p) {
    p.machine.SetState("form Three-Way Crossover");
    ThreeWayCrossoverForm(p.machine, p.workWindow, p.design.crossover);
}

void OpenDriverForm(Program& p, int kind) {
    switch (kind) {
        case kWooferKind: p.machine.SetState("form Woofer"); break;
        case kMidrangeKind: p.machine.SetState("form Midrange"); break;
        case kTweeterKind: p.machine.SetState("form Tweeter"); break;
        default: return;
    }
    DriverForm(p.machine, p.workWindow, kind, p.design.drivers);
}

void OpenGeometryForm(Program& p) {
    p.machine.SetState("form Geometry");
    GeometryForm(p.machine, p.workWindow, p.design.dAppolito, p.design.threeWay, p.design.geometry);
}

}  // namespace orvane
