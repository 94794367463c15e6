#include "forms/geometry_form.h"

#include "design/geometry_rules.h"
#include "design/units.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"

namespace orvane {

namespace {

// The lengths on the cabinet as the form shows them, in inches.
struct InchValues {
    double wooferOffset;
    double midrangeOffset;
    double tweeterOffset;
    double wooferHeight;
    double midrangeHeight;
    double tweeterHeight;
};

void AskLength(Machine& m, WindowHandle w, int row, std::string_view prompt, double& value,
               int column, int width, bool isSigned) {
    WritePrompt(m, row, prompt);
    EditReal(m, w, value, column, row, width, 3, isSigned);
}

// The offsets just entered, in feet, as the record will keep them.
Geometry OffsetsInFeet(const InchValues& in) {
    Geometry g;
    g.wooferOffset = in.wooferOffset / kInchesPerFoot;
    g.midrangeOffset = in.midrangeOffset / kInchesPerFoot;
    g.tweeterOffset = in.tweeterOffset / kInchesPerFoot;
    return g;
}

// The listening distance is asked again while the design rule refuses it.
// The old distance may be refused too, for offsets just entered: Escape then
// keeps the nearest distance further out that is accepted.
void AskListenerDistance(Machine& m, WindowHandle w, int row, int column, bool threeWay,
                         const InchValues& in, double& distance) {
    const Geometry offsets = OffsetsInFeet(in);
    const auto accept = [offsets, threeWay](double d) {
        return ListenerDistanceAccepted(d, offsets, threeWay);
    };
    AskRealUntil(m, w, row, "Distance from speakers to listener in feet", distance, column, 6, 3,
                 accept, [&](double d) { return NextAcceptedStep(d, 3, accept); });
}

void ThreeWayQuestions(Machine& m, WindowHandle w, bool dAppolito, InchValues& in, Geometry& g) {
    AskLength(m, w, 2, "Baffle/woofer acoustic center distance (in.)", in.wooferOffset, 56, 6,
              true);
    AskLength(m, w, 3, "Baffle/mid acoustic center distance (in.)", in.midrangeOffset, 55, 7,
              true);
    AskLength(m, w, 4, "Baffle/tweeter acoustic center distance (in.)", in.tweeterOffset, 55, 7,
              true);
    AskListenerDistance(m, w, 5, 56, true, in, g.listenerDistance);
    if (!dAppolito) {
        AskLength(m, w, 6, "Mid/woofer vertical distance (in.)", in.wooferHeight, 55, 7, false);
        AskLength(m, w, 7, "Mid/tweeter vertical distance (in.)", in.tweeterHeight, 56, 6, false);
    } else {
        AskLength(m, w, 6, "Tweeter/woofer vertical distance (in.)", in.wooferHeight, 55, 6,
                  false);
        AskLength(m, w, 7, "Tweeter/mid vertical distance (in.)", in.midrangeHeight, 56, 6, false);
    }

    g.wooferOffset = in.wooferOffset / kInchesPerFoot;
    g.midrangeOffset = in.midrangeOffset / kInchesPerFoot;
    g.tweeterOffset = in.tweeterOffset / kInchesPerFoot;
    g.wooferHeight = in.wooferHeight / WooferHeightInchesPerFoot(true, dAppolito);
    g.midrangeHeight = in.midrangeHeight / kInchesPerFoot;
    g.tweeterHeight = in.tweeterHeight / kInchesPerFoot;
    ZeroUnusedLengths(true, dAppolito, g);
}

// The question always shows and takes the whole tweeter/woofer distance,
// whatever part of it the layout keeps.
void TwoWayQuestions(Machine& m, WindowHandle w, bool dAppolito, InchValues& in, Geometry& g) {
    const double inchesPerFoot = WooferHeightInchesPerFoot(false, dAppolito);
    double distance = g.wooferHeight * inchesPerFoot;

    AskLength(m, w, 2, "Baffle/woofer acoustic center distance (in.)", in.wooferOffset, 56, 6,
              true);
    AskLength(m, w, 3, "Baffle/tweeter acoustic center distance (in.)", in.tweeterOffset, 55, 6,
              true);
    AskListenerDistance(m, w, 4, 55, false, in, g.listenerDistance);
    AskLength(m, w, 5, "Tweeter/woofer vertical distance (in.)", distance, 55, 6, false);

    g.wooferOffset = in.wooferOffset / kInchesPerFoot;
    g.tweeterOffset = in.tweeterOffset / kInchesPerFoot;
    g.wooferHeight = distance / inchesPerFoot;
    ZeroUnusedLengths(false, dAppolito, g);
}

}  // namespace

void GeometryForm(Machine& machine, WindowHandle& window, bool dAppolito, bool threeWay,
                  Geometry& geometry) {
    OpenFormWindow(machine, window, " Geometric Data ", 9);
    InchValues in{geometry.wooferOffset * kInchesPerFoot,   geometry.midrangeOffset * kInchesPerFoot,
                  geometry.tweeterOffset * kInchesPerFoot,  geometry.wooferHeight * kInchesPerFoot,
                  geometry.midrangeHeight * kInchesPerFoot, geometry.tweeterHeight * kInchesPerFoot};
    if (threeWay) {
        ThreeWayQuestions(machine, window, dAppolito, in, geometry);
    } else {
        TwoWayQuestions(machine, window, dAppolito, in, geometry);
    }
    CloseFormWindow(machine, window);
}

}  // namespace orvane
