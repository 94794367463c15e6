#include "forms/geometry_form.h"

#include <initializer_list>

#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"

namespace orvane {

namespace {

constexpr double kInchesPerFoot = 12.0;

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

// The listening distance is refused when it is 0, or when it puts the
// listener level with a driver's acoustic centre (offset + distance = 0):
// the radiation divides by both the axial distance and the path length.
// The old distance may be refused too, for offsets just entered: Escape then
// keeps the nearest distance further out that is accepted.
void AskListenerDistance(Machine& m, WindowHandle w, int row, int column,
                         std::initializer_list<double> offsetsFeet, double& distance) {
    const auto accept = [offsetsFeet](double d) {
        if (d == 0.0) return false;
        for (double a : offsetsFeet) {
            if (a + d == 0.0) return false;
        }
        return true;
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
    AskListenerDistance(m, w, 5, 56,
                        {in.wooferOffset / kInchesPerFoot, in.midrangeOffset / kInchesPerFoot,
                         in.tweeterOffset / kInchesPerFoot},
                        g.listenerDistance);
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
    g.wooferHeight = in.wooferHeight / kInchesPerFoot;
    // Standard heights are measured from the midrange, D'Appolito heights
    // from the tweeter.
    if (!dAppolito) {
        g.midrangeHeight = 0.0;
        g.tweeterHeight = in.tweeterHeight / kInchesPerFoot;
    } else {
        g.midrangeHeight = in.midrangeHeight / kInchesPerFoot;
        g.tweeterHeight = 0.0;
    }
}

// The Standard two-way layout keeps half the tweeter/woofer distance (the
// listening axis runs midway between them), D'Appolito the whole; the
// question always shows and takes the whole distance.
void TwoWayQuestions(Machine& m, WindowHandle w, bool dAppolito, InchValues& in, Geometry& g) {
    const double heightScale = !dAppolito ? 2.0 : 1.0;
    double distance = g.wooferHeight * kInchesPerFoot * heightScale;

    AskLength(m, w, 2, "Baffle/woofer acoustic center distance (in.)", in.wooferOffset, 56, 6,
              true);
    AskLength(m, w, 3, "Baffle/tweeter acoustic center distance (in.)", in.tweeterOffset, 55, 6,
              true);
    AskListenerDistance(m, w, 4, 55,
                        {in.wooferOffset / kInchesPerFoot, in.tweeterOffset / kInchesPerFoot},
                        g.listenerDistance);
    AskLength(m, w, 5, "Tweeter/woofer vertical distance (in.)", distance, 55, 6, false);

    g.wooferOffset = in.wooferOffset / kInchesPerFoot;
    g.tweeterOffset = in.tweeterOffset / kInchesPerFoot;
    g.wooferHeight = distance / kInchesPerFoot / heightScale;
    g.midrangeOffset = 0.0;
    g.midrangeHeight = 0.0;
    g.tweeterHeight = 0.0;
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
