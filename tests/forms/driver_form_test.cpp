#include "forms/driver_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "form_harness.h"
#include "model/design.h"

namespace orvane {
namespace {

using test::ExpectFormScreen;
using test::FieldKeys;
using test::FormRun;
using test::PromptLine;
using test::RunForm;

struct DriverCase {
    Design design = DefaultDesign();
};

FormRun RunWoofer(std::string_view script, Design& design) {
    return RunForm(
        script, [&](Machine& m, WindowHandle w) { DriverForm(m, w, kWooferKind, design.drivers); });
}

FormRun RunSmall(std::string_view script, int kind, Design& design) {
    return RunForm(script,
                   [&](Machine& m, WindowHandle w) { DriverForm(m, w, kind, design.drivers); });
}

TEST(DriverForm, AcceptingTheWooferDefaultsDerivesTheVentedBox) {
    DriverCase d;
    const FormRun run = RunWoofer("<Enter*8> <Enter*4>", d.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    const DriverData& w = d.design.drivers.woofer;
    EXPECT_NEAR(w.resonance, 26.268, 0.0005);
    EXPECT_EQ(w.boxOrder, 4);
    EXPECT_NEAR(w.tuningRatio, 30.0 / 23.0, 1e-12);
    EXPECT_NEAR(w.compliance, 5.78 / 2.2, 1e-12);
    const double expected[] = {1, 3.170632955, 4.466209297, 2.49807444988, 1};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(d.design.drivers.wooferBoxPoly[k], expected[k], 1e-6) << k;
    // The piston diameter is shown as 8.35 and read back from that text.
    EXPECT_DOUBLE_EQ(w.pistonRadius, 8.35 / 24.0);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferRollOffPoly[1], std::sqrt(2.0));
    EXPECT_FALSE(run.machine->Windows().IsShown(run.work));
}

TEST(DriverForm, ClosedWooferIsSecondOrderAndKeepsTheUpperElements) {
    DriverCase d;
    // System 1, Qtc 0.707 (cursor starts on the 0 of 0.375), resonance 50.
    const FormRun run =
        RunWoofer("1 <Enter> <Right> 7 0 7 <Enter> 5 0 <Enter> <Enter> <Enter*4>", d.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    const DriverData& w = d.design.drivers.woofer;
    EXPECT_EQ(w.vented, Enclosure::kClosed);
    EXPECT_EQ(w.boxOrder, 2);
    EXPECT_DOUBLE_EQ(w.q, 0.707);
    EXPECT_DOUBLE_EQ(w.fs, 50.0);
    EXPECT_DOUBLE_EQ(w.fb, 50.0);
    EXPECT_DOUBLE_EQ(w.vas, 1.0);
    EXPECT_DOUBLE_EQ(w.vb, 1.0);
    EXPECT_DOUBLE_EQ(w.ql, 10000.0);
    EXPECT_DOUBLE_EQ(w.compliance, 1e-20);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferBoxPoly[0], 1.0);
    EXPECT_NEAR(d.design.drivers.wooferBoxPoly[1], 1.4144, 5e-5);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferBoxPoly[2], 1.0);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferBoxPoly[3], 2.49807444988);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferBoxPoly[4], 1.0);
}

// The entry minus 1 is kept as a byte (0 wraps to 255) and shown plus 1 in
// byte arithmetic at the next call, so a 0 shows as 0 again.
TEST(DriverForm, AnotherSystemTypeSkipsTheBoxData) {
    struct Case {
        const char* entry;
        std::uint8_t vented;
        const char* shownNext;
    };
    for (const Case c : {Case{"3", 2, "3"}, Case{"0", 255, "0"}}) {
        SCOPED_TRACE(c.entry);
        DriverCase d;
        const DriverData before = d.design.drivers.woofer;
        const auto polyBefore = d.design.drivers.wooferBoxPoly;
        FormRun run = RunWoofer(std::string(c.entry) + " <Enter> <Enter*4>", d.design);
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(d.design.drivers.woofer.vented, static_cast<Enclosure>(c.vented));
        EXPECT_EQ(d.design.drivers.woofer.resonance, before.resonance);
        EXPECT_EQ(d.design.drivers.woofer.q, before.q);
        EXPECT_EQ(d.design.drivers.woofer.polarity, before.polarity);
        EXPECT_EQ(d.design.drivers.woofer.boxOrder, before.boxOrder);
        EXPECT_EQ(d.design.drivers.wooferBoxPoly, polyBefore);

        run = RunWoofer("", d.design);
        ASSERT_TRUE(run.stopped);
        const int length = static_cast<int>(std::strlen(c.shownNext));
        EXPECT_EQ(run.Text(52, 2, length + 1), std::string(c.shownNext) + " ") << run.Dump();
    }
}

// Page 2 starts on a cleared window: nothing of the vented woofer's page 1
// (rows 2 to 9, fields from column 50) is left beside its questions.
TEST(DriverForm, RollOffPageStartsOnAClearedWindow) {
    DriverCase d;
    const FormRun run = RunWoofer("<Enter*8> <Enter*3>", d.design);
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(50, 2, 4), "    ") << run.Dump();
    EXPECT_EQ(run.Text(50, 4, 4), "    ") << run.Dump();
    for (int row = 6; row <= 9; ++row) {
        EXPECT_EQ(run.Text(1, row, 78), std::string(78, ' ')) << row << run.Dump();
    }
}

TEST(DriverForm, SmallDriverPageSetsTheClosedBoxStandIns) {
    DriverCase d;
    // Q 0.500, resonance 500, polarity '-'.
    const FormRun run = RunSmall("<Right> 5 0 0 <Enter> 5 0 0 <Enter> - <Enter> <Enter*4>",
                                 kMidrangeKind, d.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    const DriverData& t = d.design.drivers.midrange;
    EXPECT_DOUBLE_EQ(t.q, 0.5);
    EXPECT_DOUBLE_EQ(t.resonance, 500.0);
    EXPECT_DOUBLE_EQ(t.polarity, -1.0);
    EXPECT_EQ(t.boxOrder, 2);
    EXPECT_EQ(t.vented, Enclosure::kClosed);
    EXPECT_DOUBLE_EQ(t.tuningRatio, 1.0);
    EXPECT_DOUBLE_EQ(t.ql, 10000.0);
    EXPECT_EQ(d.design.drivers.midrangeBoxPoly, (BoxPolynomial2{1.0, 2.0, 1.0}));
}

TEST(DriverForm, RefusedOrderAndRippleComeBackShowingTheEntry) {
    DriverCase d;
    const std::string page1 = "<Enter*3> ";
    // Order 5: the order question again, its field showing 5.
    FormRun run = RunSmall(page1 + "5 <Enter>", kMidrangeKind, d.design);
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(54, 2, 1), "5");
    EXPECT_EQ(run.Cursor().row, 2);
    EXPECT_EQ(run.Cursor().column, 54);

    // Ripple 2: the ripple question again, showing 2.
    DriverCase d2;
    run = RunSmall(page1 + "3 <Enter> <Enter> 2 <Enter>", kMidrangeKind, d2.design);
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(54, 4, 1), "2");
    EXPECT_EQ(run.Cursor().row, 4);

    // Then valid entries: order 3, ripple 1 gives the table's polynomial.
    DriverCase d3;
    run = RunSmall(page1 + "5 <Enter> 3 <Enter> <Enter> 2 <Enter> 1 <Enter> <Enter>", kMidrangeKind,
                   d3.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(d3.design.drivers.midrange.rollOffOrder, 3);
    EXPECT_EQ(d3.design.drivers.midrange.rollOffRipple, 1);
    const double expected[] = {1, 1.3209, 1.9503, 1, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(d3.design.drivers.midrangeRollOffPoly[k], expected[k], 5e-5) << k;
}

TEST(DriverForm, PistonIsAskedAsTheDiameterInInches) {
    DriverCase d;
    FormRun run = RunSmall("<Enter*3> <Enter*3>", kMidrangeKind, d.design);
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(53, 5, 5), " 3.00");
    DriverCase d2;
    run = RunSmall("<Enter*3> <Enter*3> 8 <Enter>", kMidrangeKind, d2.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_NEAR(d2.design.drivers.midrange.pistonRadius, 0.3333, 5e-5);
}

// A zero that the derived values or the simulation would divide by brings
// the same question back; the form goes on once a non-zero value is typed.
TEST(DriverForm, ZeroDivisorsAreAskedAgain) {
    struct Case {
        int kind;
        const char* before;  // keys up to the question
        const char* zero;    // the field overwritten with zero
        int row;
    };
    const Case cases[] = {
        {kWooferKind, "<Enter>", "0.000", 3},                                   // Qts
        {kWooferKind, "<Enter*2>", "  0.000", 4},                               // fs
        {kWooferKind, "<Enter*3>", "  0.000", 5},                               // QL
        {kWooferKind, "<Enter*4>", "  0.000", 6},                               // Fb
        {kWooferKind, "<Enter*6>", "  0.000", 8},                               // Vb
        {kWooferKind, "1 <Enter>", "0.000", 3},                                 // Qtc
        {kWooferKind, "1 <Enter> <Enter>", "  0.000", 4},                       // closed fc
        {kMidrangeKind, "", "0.000", 2},                                        // Qts
        {kTweeterKind, "<Enter>", "  0.000", 3},                                // fs
        {kTweeterKind, "<Enter*3> <Enter>", "    0.00", 3},                     // roll-off f
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | row " + std::to_string(c.row));
        const std::string zero = std::string(c.before) + " " + FieldKeys(c.zero) + "<Enter>";
        DriverCase d;
        FormRun run =
            c.kind == kWooferKind ? RunWoofer(zero, d.design) : RunSmall(zero, c.kind, d.design);
        ASSERT_TRUE(run.stopped) << run.Dump();
        EXPECT_EQ(run.Cursor().row, c.row) << run.Dump();

        // A non-zero entry then goes on to the next question.
        DriverCase d2;
        const std::string fixed = zero + " 1 <Enter>";
        run = c.kind == kWooferKind ? RunWoofer(fixed, d2.design)
                                    : RunSmall(fixed, c.kind, d2.design);
        ASSERT_TRUE(run.stopped);
        EXPECT_NE(run.Cursor().row, c.row) << run.Dump();
    }
}

// The resonant frequencies of page 1 hold four integer digits: typed over
// the value shown from its first digit (or from the field's first cell after
// Home), 1000 Hz and more are stored whole and shown whole at the next call.
TEST(DriverForm, ResonanceFieldsHoldFourIntegerDigits) {
    struct Case {
        const char* name;
        int kind;
        double start;       // the value before the form
        const char* keys;   // up to the question, then the digits and Enter
        double stored;
        const char* shown;  // from column 49 at the next call
    };
    const Case cases[] = {
        {"tweeter", kTweeterKind, 1000.0, "<Enter> 1 5 0 0 <Enter>", 1500.0, "1500.000"},
        {"tweeter raised again", kTweeterKind, 800.0, "<Enter> <Home> 1 2 0 0 <Enter>", 1200.0,
         "1200.000"},
        {"midrange", kMidrangeKind, 110.0, "<Enter> <Home> 2 5 0 0 <Enter>", 2500.0, "2500.000"},
        {"woofer fs", kWooferKind, 23.0, "<Enter*2> <Home> 1 0 0 0 <Enter>", 1000.0, "1000.000"},
        {"closed woofer", kWooferKind, 23.0, "1 <Enter*2> <Home> 1 0 5 0 <Enter>", 1050.0,
         "1050.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverCase d;
        const bool closed = std::string(c.keys).starts_with("1 ");
        DriverData& driver = c.kind == kWooferKind     ? d.design.drivers.woofer
                             : c.kind == kMidrangeKind ? d.design.drivers.midrange
                                                       : d.design.drivers.tweeter;
        double& field = c.kind == kWooferKind && !closed ? driver.fs : driver.resonance;
        field = c.start;
        FormRun run = c.kind == kWooferKind ? RunWoofer(c.keys, d.design)
                                            : RunSmall(c.keys, c.kind, d.design);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(field, c.stored) << run.Dump();

        const std::string again = closed ? "1 <Enter*2>" : c.kind == kWooferKind ? "<Enter*2>" : "<Enter>";
        run =
            c.kind == kWooferKind ? RunWoofer(again, d.design) : RunSmall(again, c.kind, d.design);
        ASSERT_TRUE(run.stopped);
        const int row = run.Cursor().row;
        EXPECT_EQ(run.Text(48, row, 10), std::string(" ") + c.shown + " ") << run.Dump();
        EXPECT_EQ(run.Cursor().column, 49);
    }
}

TEST(DriverForm, VentedWooferWithEqualTuningAndUnitCompliance) {
    DriverCase d;
    d.design.drivers.woofer.fb = 23.0;
    d.design.drivers.woofer.vas = 2.2;
    const FormRun run = RunWoofer("<Enter*8> <Enter*4>", d.design);
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_DOUBLE_EQ(d.design.drivers.woofer.resonance, 23.0);
    EXPECT_DOUBLE_EQ(d.design.drivers.wooferBoxPoly[2], 1.0 / (7.0 * 0.375) + 3.0);
}

// Every prompt at column 2 of its row and every field at its column, as the
// screen shows them while the page's last question waits; the window has its
// title and its rows.
TEST(DriverForm, PromptsFieldsAndWindows) {
    struct Page {
        int kind;
        const char* keys;  // up to the page's last question
        const char* title;
        int bottom;
        std::vector<PromptLine> lines;
    };
    const std::vector<Page> pages = {
        {kWooferKind, "<Enter*7>", " Woofer Data ", 11,
         {{2, "Woofer system closed (1) or vented (2).", 52, "2"},
          {3, "Woofer Qts is", 52, "0.375"},
          {4, "Woofer resonant frequency is", 49, "  23.000"},
          {5, "Woofer QL is", 50, "  7.000"},
          {6, "Woofer tuning frequency (Fb) is", 50, " 30.000"},
          {7, "Woofer compliance (Vas) in cu. ft.", 50, "  5.780"},
          {8, "Volume of box (Vb) in cu. ft.", 50, "  2.200"},
          {9, "Woofer polarity is (+) or (-)", 52, "+"}}},
        {kWooferKind, "1 <Enter*3>", " Woofer Data ", 11,
         {{3, "Woofer in-box Qtc is", 52, "0.375"},
          {4, "Woofer in-box resonant frequency is", 49, "  23.000"},
          {5, "Woofer polarity is (+) or (-)", 52, "+"}}},
        {kMidrangeKind, "<Enter*2>", " Midrange Data ", 7,
         {{2, "Driver total Q (Qts) is", 52, "0.707"},
          {3, "Driver resonant frequency is", 49, " 110.000"},
          {4, "Driver polarity is (+) or (-)", 52, "+"}}},
        {kTweeterKind, "<Enter*2>", " Tweeter Data ", 7,
         {{2, "Driver total Q (Qts) is", 52, "0.707"},
          {3, "Driver resonant frequency is", 49, "1000.000 "},
          {4, "Driver polarity is (+) or (-)", 52, "+"}}},
        {kTweeterKind, "<Enter*3> <Enter*3>", " Tweeter Data ", 7,
         {{2, "Driver roll-off order(1,2,3,4) is", 54, "1"},
          {3, "Driver roll-off frequency is", 50, "25000.00"},
          {4, "Driver roll-off ripple (0, 1, or 3 dB) is", 54, "0"},
          {5, "Driver piston diameter (in.) is", 53, " 1.00"}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(std::string(page.title) + page.keys);
        DriverCase d;
        const FormRun run = page.kind == kWooferKind ? RunWoofer(page.keys, d.design)
                                                     : RunSmall(page.keys, page.kind, d.design);
        ASSERT_TRUE(run.stopped);
        ExpectFormScreen(run, page.lines, page.title, page.bottom);
    }
}

}  // namespace
}  // namespace orvane
