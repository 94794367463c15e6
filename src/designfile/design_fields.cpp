#include "designfile/design_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "design/box_polynomial.h"
#include "design/crossover_sections.h"
#include "design/filter_polynomial.h"
#include "design/geometry_rules.h"
#include "design/spread_rule.h"
#include "design/three_way_design.h"
#include "design/two_way_design.h"
#include "design/units.h"

namespace orvane::designfile {

namespace {

Limits Between(double lowest, bool lowestOpen, double highest, bool highestOpen,
               std::vector<double> allowed = {}) {
    Limits l;
    l.lowest = lowest;
    l.lowestOpen = lowestOpen;
    l.highest = highest;
    l.highestOpen = highestOpen;
    l.allowed = std::move(allowed);
    return l;
}

// A range whose top is taken.
Limits Range(double lowest, bool lowestOpen, double highest, std::vector<double> allowed = {}) {
    return Between(lowest, lowestOpen, highest, false, std::move(allowed));
}

Limits Whole(double lowest, double highest, std::vector<double> allowed = {}) {
    return Range(lowest, false, highest, std::move(allowed));
}

constexpr double kUnlistedChoice = 2.0;  // "unlisted" among the system's choices
constexpr double kLowestUnlisted = 2.0;
constexpr double kHighestUnlisted = 255.0;

// The values of a design keep every number of its curves finite. Alone, a
// positive input first breaks them far below kLeast (a Q or a box volume
// near 1e-306, where 1/Q overflows; a frequency near 1e-150, where its
// square underflows; a crossover frequency near 1e-72, where its fourth
// power does), and every input up to kMost keeps them finite; all inputs at
// their limits together (a box of 1e-100 tuned to 1e12 Hz) break them from
// about 1e-100 on. kLeast leaves a wide margin below the smallest value a
// form can hold (0.001) and above that, so that the polynomials the forms
// derive from inputs within these limits stay within kDerivedMost.
// Every input stays below kMost, which no form field can pass by typing
// over a value below it; a field would end the program on a value of 1e17.
constexpr double kLeast = 1e-30;
constexpr double kMost = 1e12;
// Derived values: what the forms derive from accepted inputs, with room;
// a coefficient near 1e308 overflows the curves.
constexpr double kDerivedMost = 1e100;

const Limits kPositive = Between(kLeast, false, kMost, true);
const Limits kNonNegative = Between(0.0, false, kMost, true);
const Limits kSigned = Between(-kMost, true, kMost, true);
const Limits kRollOffOrders = Whole(kLowestRollOffOrder, kHighestRollOffOrder);
const Limits kRipples = Whole(kRollOffRipples.front(), kRollOffRipples.back(),
                              {kRollOffRipples.begin(), kRollOffRipples.end()});
// Levels and delays of measurements: wide, but such that a level in dB still
// makes a finite pressure.
const Limits kLevels = Range(-500.0, false, 500.0);
const Limits kDelays = Range(-1e6, false, 1e6);
const Limits kAnyReal = Range(-kDerivedMost, false, kDerivedMost);  // derived values

DriverData& DriverOf(DesignRecord& r, Section s) {
    if (s == Section::kWoofer) return r.drivers.woofer;
    if (s == Section::kMidrange) return r.drivers.midrange;
    return r.drivers.tweeter;
}
const DriverData& DriverOf(const DesignRecord& r, Section s) {
    return DriverOf(const_cast<DesignRecord&>(r), s);
}

std::span<double> BoxPolyOf(DesignRecord& r, Section s) {
    if (s == Section::kWoofer) return r.drivers.wooferBoxPoly;
    if (s == Section::kMidrange) return r.drivers.midrangeBoxPoly;
    return r.drivers.tweeterBoxPoly;
}
FilterPolynomial& RollOffPolyOf(DesignRecord& r, Section s) {
    if (s == Section::kWoofer) return r.drivers.wooferRollOffPoly;
    if (s == Section::kMidrange) return r.drivers.midrangeRollOffPoly;
    return r.drivers.tweeterRollOffPoly;
}

bool Vented(const DesignRecord& r) { return r.drivers.woofer.vented == Enclosure::kVented; }
bool Closed(const DesignRecord& r) { return !Vented(r); }
// An unlisted box has the keys of a closed one: the form asks nothing, and
// the box data stays as the form last derived it.
bool Unlisted(const DesignRecord& r) {
    return static_cast<std::uint8_t>(r.drivers.woofer.vented) >= kLowestUnlisted;
}
bool ThreeWay(const DesignRecord& r) { return r.threeWay; }
bool TwoWay(const DesignRecord& r) { return !r.threeWay; }
bool Standard(const DesignRecord& r) { return !r.dAppolito; }

FieldInfo Describe(Section s, std::string_view key, bool derived, std::string_view comment,
               ValueKind kind, Limits limits, Presence present = {}) {
    FieldInfo f;
    f.section = s;
    f.key = key;
    f.derived = derived;
    f.comment = comment;
    f.kind = kind;
    f.limits = std::move(limits);
    f.present = std::move(present);
    return f;
}

// A member of a driver record.
template <class T>
FieldInfo DriverField(FieldInfo f, T DriverData::*member) {
    const Section s = f.section;
    f.get = [s, member](const DesignRecord& r) {
        return static_cast<double>(DriverOf(r, s).*member);
    };
    f.set = [s, member](DesignRecord& r, double v) { DriverOf(r, s).*member = static_cast<T>(v); };
    return f;
}

// A field of the record reached through a function that points at it.
template <class T>
FieldInfo RecordField(FieldInfo f, T* (*field)(DesignRecord&)) {
    f.get = [field](const DesignRecord& r) {
        return static_cast<double>(*field(const_cast<DesignRecord&>(r)));
    };
    f.set = [field](DesignRecord& r, double v) { *field(r) = static_cast<T>(v); };
    return f;
}

// An optional key kept in a std::optional of the record: not set while it is
// empty.
template <class T>
FieldInfo OptionalField(FieldInfo f, std::function<std::optional<T>&(DesignRecord&)> field) {
    f.get = [field](const DesignRecord& r) {
        return static_cast<double>(field(const_cast<DesignRecord&>(r)).value_or(T{}));
    };
    f.set = [field](DesignRecord& r, double v) {
        if constexpr (std::is_enum_v<T>) {
            field(r) = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
        } else {
            field(r) = static_cast<T>(v);
        }
    };
    f.isSet = [field](const DesignRecord& r) {
        return field(const_cast<DesignRecord&>(r)).has_value();
    };
    return f;
}

// A text key kept in a string of the record: not set while it is empty.
FieldInfo TextField(FieldInfo f, std::function<std::string&(DesignRecord&)> field) {
    f.getText = [field](const DesignRecord& r) { return field(const_cast<DesignRecord&>(r)); };
    f.setText = [field](DesignRecord& r, std::string v) { field(r) = std::move(v); };
    f.isSet = [field](const DesignRecord& r) {
        return !field(const_cast<DesignRecord&>(r)).empty();
    };
    return f;
}

FieldInfo ArrayField(Section s, std::string_view key, std::string_view comment, int size,
                     std::function<std::span<double>(DesignRecord&)> array,
                     Presence present = {}) {
    FieldInfo f = Describe(s, key, true, comment, ValueKind::kRealArray, kAnyReal, std::move(present));
    f.arraySize = size;
    f.array = std::move(array);
    return f;
}

// An optional input array kept in a std::optional of the record: not set
// while it is empty. Reading a value into it first fills it with `fill`.
template <std::size_t N>
FieldInfo OptionalArrayField(Section s, std::string_view key, std::string_view comment,
                             Limits limits, double fill,
                             std::function<std::optional<std::array<double, N>>&(DesignRecord&)> field) {
    FieldInfo f = Describe(s, key, false, comment, ValueKind::kRealArray, std::move(limits));
    f.arraySize = static_cast<int>(N);
    f.array = [field, fill](DesignRecord& r) -> std::span<double> {
        auto& values = field(r);
        if (!values) values.emplace().fill(fill);
        return *values;
    };
    f.isSet = [field](const DesignRecord& r) {
        return field(const_cast<DesignRecord&>(r)).has_value();
    };
    return f;
}

FieldInfo Scaled(FieldInfo f, double scale, std::string_view twinKey, int decimals) {
    f.scale = scale;
    f.twinKey = twinKey;
    f.decimals = decimals;
    return f;
}

FieldInfo WithChoices(FieldInfo f, std::vector<std::string_view> choices) {
    f.choices = std::move(choices);
    return f;
}

Presence Not(Presence p) {
    return [p](const DesignRecord& r) { return !p(r); };
}

void AddConfiguration(std::vector<FieldInfo>& t) {
    const Section s = Section::kConfiguration;
    using K = ValueKind;
    FieldInfo ways = Describe(s, "ways", false, "number of ways: 2 (woofer and tweeter) or 3",
                          K::kWord, Whole(2, 3));
    ways.get = [](const DesignRecord& r) { return r.threeWay ? 3.0 : 2.0; };
    ways.set = [](DesignRecord& r, double v) { r.threeWay = v == 3.0; };
    t.push_back(ways);
    t.push_back(WithChoices(
        RecordField<bool>(Describe(s, "layout", false,
                                       "driver layout: \"standard\" or \"dappolito\"", K::kChoice,
                                       {}),
                                  [](DesignRecord& r) { return &r.dAppolito; }),
        {"standard", "dappolito"}));
    t.push_back(WithChoices(
        RecordField<bool>(Describe(s, "boundary", false,
                                       "listening points off axis: \"linear\" or \"circular\"",
                                       K::kChoice, {}),
                                  [](DesignRecord& r) { return &r.circularBoundary; }),
        {"linear", "circular"}));
    t.push_back(OptionalField<double>(
        Describe(s, "reference_spl", false,
                 "dB SPL shown as 0 dB; left out: the measured woofer's mean, 200 Hz to 1 kHz",
                 K::kReal, kLevels),
        [](DesignRecord& r) -> std::optional<double>& { return r.referenceSpl; }));
}

// A woofer field that one box asks for and the other derives.
void AddBoxField(std::vector<FieldInfo>& t, std::string_view key, std::string_view comment,
                 std::string_view derivedComment, Limits limits, double DriverData::*member,
                 Presence askedBy) {
    const Section s = Section::kWoofer;
    // The derived value becomes the input when the box changes: it takes what
    // the input takes, so that the form never starts from a value the file
    // would refuse.
    t.push_back(DriverField(Describe(s, key, false, comment, ValueKind::kReal, limits, askedBy),
                            member));
    t.push_back(DriverField(Describe(s, key, true, derivedComment, ValueKind::kReal,
                                     std::move(limits), Not(askedBy)),
                            member));
}

void AddWooferBox(std::vector<FieldInfo>& t) {
    const Section s = Section::kWoofer;
    // An answer the box question does not list skips the box data; the form
    // keeps it as a box kind of its own (its number), and so does the file.
    FieldInfo system = WithChoices(
        Describe(s, "system", false,
                 "box: \"closed\", \"vented\" or \"unlisted\" (an answer the form does not list)",
                 ValueKind::kChoice, {}),
        {"closed", "vented", "unlisted"});
    system.get = [](const DesignRecord& r) {
        return std::min(static_cast<double>(r.drivers.woofer.vented), kUnlistedChoice);
    };
    system.set = [](DesignRecord& r, double v) {
        r.drivers.woofer.vented = static_cast<Enclosure>(static_cast<std::uint8_t>(v));
    };
    t.push_back(std::move(system));
    t.push_back(DriverField(
        Describe(s, "system_number", false,
                 "the number the form keeps for an unlisted box: the answer typed less one "
                 "(an answer of 0 is 255); the box data is left as it was",
                 ValueKind::kWord, Whole(kLowestUnlisted, kHighestUnlisted), Unlisted),
        &DriverData::vented));
    t.push_back(DriverField(Describe(s, "q", false,
                                 "Qtc in the box (closed) or Qts of the driver (vented)",
                                 ValueKind::kReal, kPositive),
                            &DriverData::q));
    const Presence closed = Closed;
    const Presence vented = Vented;
    AddBoxField(t, "resonance", "Hz, in-box resonance",
                "Hz, the corner the box polynomial is normalised to", kPositive,
                &DriverData::resonance, closed);
    AddBoxField(t, "fs", "Hz, free-air resonance", "Hz, set to the in-box resonance", kPositive,
                &DriverData::fs, vented);
    AddBoxField(t, "ql", "box losses QL", "none in a closed box", kPositive, &DriverData::ql,
                vented);
    AddBoxField(t, "fb", "Hz, box tuning frequency", "Hz, set to the in-box resonance",
                kPositive, &DriverData::fb, vented);
    AddBoxField(t, "vas", "cubic feet, compliance volume Vas", "cubic feet, 1 in a closed box",
                kNonNegative, &DriverData::vas, vented);
    AddBoxField(t, "vb", "cubic feet, box volume Vb", "cubic feet, 1 in a closed box", kPositive,
                &DriverData::vb, vented);
}

void AddSmallDriverBox(std::vector<FieldInfo>& t, Section s) {
    using K = ValueKind;
    t.push_back(DriverField(Describe(s, "q", false, "total Q (Qts)", K::kReal, kPositive),
                            &DriverData::q));
    t.push_back(DriverField(Describe(s, "resonance", false, "Hz, resonance", K::kReal, kPositive),
                            &DriverData::resonance));
    // Kept from earlier designs; the form leaves them as they are.
    for (auto [key, member] : {std::pair{"fs", &DriverData::fs}, std::pair{"fb", &DriverData::fb},
                               std::pair{"vas", &DriverData::vas},
                               std::pair{"vb", &DriverData::vb},
                               std::pair{"ql", &DriverData::ql}}) {
        t.push_back(DriverField(Describe(s, key, true, "as the program keeps it", K::kReal, kAnyReal),
                                member));
    }
}

void AddDriver(std::vector<FieldInfo>& t, Section s) {
    using K = ValueKind;
    if (s == Section::kWoofer) {
        AddWooferBox(t);
    } else {
        AddSmallDriverBox(t, s);
    }
    t.push_back(DriverField(Describe(s, "tuning_ratio", true, "fb / fs", K::kReal, kAnyReal),
                            &DriverData::tuningRatio));
    t.push_back(DriverField(Describe(s, "compliance", true, "Vas / Vb", K::kReal, kAnyReal),
                            &DriverData::compliance));
    t.push_back(DriverField(Describe(s, "polarity", false, "+1 or -1", K::kPolarity, {}),
                            &DriverData::polarity));
    t.push_back(DriverField(Describe(s, "box_order", true,
                                 "order of the low end: 2 (closed box, midrange, tweeter) or 4",
                                 K::kWord, Whole(2, 4, {2, 4})),
                            &DriverData::boxOrder));
    const int boxSize = s == Section::kWoofer ? 5 : 3;
    t.push_back(ArrayField(s, "box_polynomial", "low-end polynomial, highest power first",
                           boxSize, [s](DesignRecord& r) { return BoxPolyOf(r, s); }));
    t.push_back(DriverField(Describe(s, "roll_off_order", false, "upper roll-off order: 1 to 4",
                                 K::kWord, kRollOffOrders),
                            &DriverData::rollOffOrder));
    t.push_back(DriverField(Describe(s, "roll_off_frequency", false, "Hz, upper roll-off frequency",
                                 K::kReal, kPositive),
                            &DriverData::rollOffFrequency));
    t.push_back(DriverField(Describe(s, "roll_off_ripple", false, "dB, roll-off ripple: 0, 1 or 3",
                                 K::kWord, kRipples),
                            &DriverData::rollOffRipple));
    t.push_back(ArrayField(s, "roll_off_polynomial", "upper roll-off polynomial", 5,
                           [s](DesignRecord& r) { return std::span<double>(RollOffPolyOf(r, s)); }));
    t.push_back(Scaled(DriverField(Describe(s, "piston_diameter", false, "inches, piston diameter",
                                        K::kReal, kNonNegative),
                                   &DriverData::pistonRadius),
                       kDiameterInchesPerRadiusFoot, "piston_radius", 2));
    t.push_back(DriverField(Describe(s, "piston_radius", true, "feet, piston radius", K::kReal, kAnyReal),
                            &DriverData::pistonRadius));
}

// The driver's measurement files and how they are used; all optional, so a
// modelled driver's table is as it always was.
void AddMeasurement(std::vector<FieldInfo>& t, Section s) {
    using K = ValueKind;
    auto measured = [s](DesignRecord& r) -> DriverMeasurement& { return DriverOf(r, s).measured; };
    t.push_back(TextField(
        Describe(s, "response_file", false,
                 "measured response, an FRD file (Hz, dB SPL, degrees) from this folder",
                 K::kText, {}),
        [measured](DesignRecord& r) -> std::string& { return measured(r).responseFile; }));
    t.push_back(TextField(
        Describe(s, "impedance_file", false,
                 "measured impedance, a ZMA file (Hz, ohms, degrees) from this folder",
                 K::kText, {}),
        [measured](DesignRecord& r) -> std::string& { return measured(r).impedanceFile; }));
    t.push_back(WithChoices(
        OptionalField<MeasuredPhase>(
            Describe(s, "phase", false,
                     "\"measured\" (the file's phase) or \"minimum\" (from its levels)",
                     K::kChoice, {}),
            [measured](DesignRecord& r) -> std::optional<MeasuredPhase>& {
                return measured(r).phase;
            }),
        {"measured", "minimum"}));
    t.push_back(OptionalField<double>(
        Describe(s, "delay_us", false,
                 "microseconds added to the measured driver's path (positive = later)", K::kReal,
                 kDelays),
        [measured](DesignRecord& r) -> std::optional<double>& { return measured(r).delayUs; }));
    t.push_back(OptionalField<double>(
        Describe(s, "level_db", false, "dB added to the measured response's levels", K::kReal,
                 kLevels),
        [measured](DesignRecord& r) -> std::optional<double>& { return measured(r).levelDb; }));
}

// The driver's electrical data and compensation; all optional, so a driver
// without them is the nominal resistance F4 asks for.
void AddElectrical(std::vector<FieldInfo>& t, Section s) {
    using K = ValueKind;
    auto electrical = [s](DesignRecord& r) -> DriverElectrical& {
        if (s == Section::kWoofer) return r.electrical.woofer;
        if (s == Section::kMidrange) return r.electrical.midrange;
        return r.electrical.tweeter;
    };
    const char* qesComment = s == Section::kWoofer
                                 ? "electrical Q: free air (vented box) or in the box, Qec (closed box)"
                                 : "electrical Q, free air";
    const char* qmsComment = s == Section::kWoofer
                                 ? "mechanical Q: free air (vented box) or in the box, Qmc (closed box)"
                                 : "mechanical Q, free air";
    const struct {
        const char* key;
        const char* comment;
        Limits limits;
        std::optional<double> DriverElectrical::*member;
    } reals[] = {
        {"re", "ohm, voice-coil resistance Re", kPositive, &DriverElectrical::re},
        {"le", "mH, voice-coil inductance Le", kNonNegative, &DriverElectrical::le},
        {"qes", qesComment, kPositive, &DriverElectrical::qes},
        {"qms", qmsComment, kPositive, &DriverElectrical::qms},
    };
    for (const auto& r : reals) {
        const auto member = r.member;
        t.push_back(OptionalField<double>(
            Describe(s, r.key, false, r.comment, K::kReal, r.limits),
            [electrical, member](DesignRecord& d) -> std::optional<double>& {
                return electrical(d).*member;
            }));
    }
    t.push_back(OptionalField<bool>(
        Describe(s, "zobel", false, "true: a Zobel (R and C) across the driver cancels Le",
                 K::kFlag, {}),
        [electrical](DesignRecord& d) -> std::optional<bool>& { return electrical(d).zobel; }));
    t.push_back(OptionalField<bool>(
        Describe(s, "notch", false,
                 "true: a notch (R, L and C) across the driver cancels its resonance peak",
                 K::kFlag, {}),
        [electrical](DesignRecord& d) -> std::optional<bool>& { return electrical(d).notch; }));
}

void AddNetwork(std::vector<FieldInfo>& t) {
    const Section s = Section::kNetwork;
    t.push_back(OptionalField<double>(
        Describe(s, "dcr_per_mh", false,
                 "ohm of series resistance per mH of each inductor (its DCR); left out: 0",
                 ValueKind::kReal, kNonNegative),
        [](DesignRecord& r) -> std::optional<double>& { return r.losses.dcrPerMh; }));
    t.push_back(OptionalField<double>(
        Describe(s, "esr_ohm", false, "ohm in series with each capacitor (its ESR); left out: 0",
                 ValueKind::kReal, kNonNegative),
        [](DesignRecord& r) -> std::optional<double>& { return r.losses.esrOhm; }));
}

// How the design's builds spread (tolerance runs): every key optional, each
// with the default the runs take when it is left out.
void AddTolerance(std::vector<FieldInfo>& t) {
    const Section s = Section::kTolerance;
    using K = ValueKind;
    // A relative tolerance above 30 % could draw a value below 0.
    const Limits percent = Range(0.0, false, 30.0);
    const struct {
        const char* key;
        const char* comment;
        std::optional<double> ToleranceKeys::*member;
    } percents[] = {
        {"inductor_pct", "% tolerance of every inductor, 0 to 30; left out: 5", &ToleranceKeys::inductorPct},
        {"capacitor_pct", "% tolerance of every capacitor, 0 to 30; left out: 5", &ToleranceKeys::capacitorPct},
        {"resistor_pct", "% tolerance of every resistor, 0 to 30; left out: 2", &ToleranceKeys::resistorPct},
        {"resonance_pct", "% spread of each driver's resonance, 0 to 30; left out: 10",
         &ToleranceKeys::resonancePct},
        {"q_pct", "% spread of each driver's Q, 0 to 30; left out: 10", &ToleranceKeys::qPct},
    };
    for (const auto& p : percents) {
        const auto member = p.member;
        t.push_back(OptionalField<double>(
            Describe(s, p.key, false, p.comment, K::kReal, percent),
            [member](DesignRecord& r) -> std::optional<double>& { return r.tolerance.*member; }));
    }
    t.push_back(OptionalField<double>(
        Describe(s, "level_db", false,
                 "dB spread of each driver's level (a measured driver's only value), 0 to 6; left out: 1",
                 K::kReal, Range(0.0, false, 6.0)),
        [](DesignRecord& r) -> std::optional<double>& { return r.tolerance.levelDb; }));
    t.push_back(WithChoices(
        OptionalField<ToleranceDistribution>(
            Describe(s, "distribution", false,
                     "\"normal\" (the tolerance is 3 sigma) or \"uniform\" (anywhere within it); "
                     "left out: normal",
                     K::kChoice, {}),
            [](DesignRecord& r) -> std::optional<ToleranceDistribution>& {
                return r.tolerance.distribution;
            }),
        {"normal", "uniform"}));
    t.push_back(OptionalField<int>(
        Describe(s, "builds", false, "number of builds, 2 to 1000000; left out: 1000", K::kWord,
                 Range(2.0, false, 1000000.0)),
        [](DesignRecord& r) -> std::optional<int>& { return r.tolerance.builds; }));
    t.push_back(OptionalField<int>(
        Describe(s, "seed", false, "seed of the builds' draws, 0 to 2147483647; left out: 1",
                 K::kWord, Range(0.0, false, 2147483647.0)),
        [](DesignRecord& r) -> std::optional<int>& { return r.tolerance.seed; }));
    t.push_back(OptionalField<double>(
        Describe(s, "window_db", false,
                 "dB either side of the nominal build a build must stay within, 100 Hz to 15 kHz; "
                 "left out: 1",
                 K::kReal, Range(0.0, true, 100.0)),
        [](DesignRecord& r) -> std::optional<double>& { return r.tolerance.windowDb; }));
}

// How the optimizer searches: every key optional, each with the default the
// optimizer takes when it is left out.
void AddOptimize(std::vector<FieldInfo>& t) {
    const Section s = Section::kOptimize;
    using K = ValueKind;
    t.push_back(TextField(
        Describe(s, "target_file", false,
                 "the sum's target, an FRD file (Hz, dB) from this folder; left out: the designed "
                 "response",
                 K::kText, {}),
        [](DesignRecord& r) -> std::string& { return r.optimize.targetFile; }));
    t.push_back(WithChoices(
        OptionalField<TargetCurve>(
            Describe(s, "target_curve", false,
                     "where the sum's target and error are taken: \"on_axis\" or "
                     "\"listening_window\" (the target file then means the window); left out: "
                     "on_axis",
                     K::kChoice, {}),
            [](DesignRecord& r) -> std::optional<TargetCurve>& { return r.optimize.targetCurve; }),
        {"on_axis", "listening_window"}));
    const Limits audible = Range(10.0, false, 20000.0);
    const Limits factor = Range(0.0, true, 100.0);
    const struct {
        const char* key;
        const char* comment;
        Limits limits;
        std::optional<double> OptimizeKeys::*member;
    } numbers[] = {
        {"low_hz", "lowest frequency of the error's band, 10 to 20000 Hz; left out: 100", audible,
         &OptimizeKeys::lowHz},
        {"high_hz", "highest frequency of the error's band, 10 to 20000 Hz; left out: 15000", audible,
         &OptimizeKeys::highHz},
        {"lower_factor", "each free part's lowest value, times its start; left out: 0.25", factor,
         &OptimizeKeys::lowerFactor},
        {"upper_factor", "each free part's highest value, times its start; left out: 4", factor,
         &OptimizeKeys::upperFactor},
        {"phase_weight", "weight of the ways' phase near their crossovers, 0 to 100; left out: 0",
         Range(0.0, false, 100.0), &OptimizeKeys::phaseWeight},
    };
    for (const auto& n : numbers) {
        const auto member = n.member;
        t.push_back(OptionalField<double>(
            Describe(s, n.key, false, n.comment, K::kReal, n.limits),
            [member](DesignRecord& r) -> std::optional<double>& { return r.optimize.*member; }));
    }
    t.push_back(OptionalField<bool>(
        Describe(s, "free_levels", false, "true: each way's level (an L-pad) is free too", K::kFlag, {}),
        [](DesignRecord& r) -> std::optional<bool>& { return r.optimize.freeLevels; }));
    t.push_back(OptionalField<bool>(
        Describe(s, "free_crossovers", false, "true: the crossover frequencies are free too",
                 K::kFlag, {}),
        [](DesignRecord& r) -> std::optional<bool>& { return r.optimize.freeCrossovers; }));
    t.push_back(OptionalArrayField<kOctaveBands>(
        s, "octave_weights",
        "weight of each octave of the error, centred 31.5, 63, 125, 250, 500, 1000, 2000, 4000, "
        "8000 and 16000 Hz, each 0 to 100; left out: all 1",
        Range(0.0, false, 100.0), 1.0,
        [](DesignRecord& r) -> std::optional<std::array<double, kOctaveBands>>& {
            return r.optimize.octaveWeights;
        }));
}

// Both crossover forms edit the one order, and the last one run wins: each
// section shows it, and the section of the ways in use sets it.
void AddOrder(std::vector<FieldInfo>& t, Section s, Presence inUse) {
    const std::string_view comment =
        s == Section::kTwoWay
            ? "crossover order: 1 to 4 (the compromise type 2 to 4); used with 2 ways"
            : "crossover order: 1 to 4; used with 3 ways";
    FieldInfo order = RecordField<std::uint16_t>(
        Describe(s, "order", false, comment, ValueKind::kWord,
                 Whole(kLowestCrossoverOrder, kHighestCrossoverOrder)),
        [](DesignRecord& r) { return &r.crossover.order; });
    order.applies = std::move(inUse);
    t.push_back(std::move(order));
}

void AddTwoWay(std::vector<FieldInfo>& t) {
    const Section s = Section::kTwoWay;
    using K = ValueKind;
    using R = DesignRecord;
    AddOrder(t, s, TwoWay);
    t.push_back(WithChoices(
        RecordField<TwoWayType>(Describe(s, "type", false, "\"all-pass\" or \"compromise\"",
                                       K::kChoice, {}),
                                  [](R& r) { return &r.crossover.twoWayType; }),
        {"all-pass", "compromise"}));
    t.push_back(RecordField<double>(
        Describe(s, "frequency", false, "Hz, crossover frequency", K::kReal, kPositive),
        [](R& r) { return &r.crossover.twoWayFrequency; }));
    t.push_back(Scaled(RecordField<double>(Describe(s, "low_underlap", false,
                                                "percent, low-pass underlap", K::kReal,
                                                kNonNegative),
                                           [](R& r) { return &r.crossover.twoWayLowUnderlap; }),
                       kPercentPerFraction, "low_underlap", 1));
    t.push_back(Scaled(RecordField<double>(Describe(s, "high_underlap", false,
                                                "percent, high-pass underlap", K::kReal,
                                                kNonNegative),
                                           [](R& r) { return &r.crossover.twoWayHighUnderlap; }),
                       kPercentPerFraction, "high_underlap", 1));
    t.push_back(RecordField<double>(
        Describe(s, "dip_peak", false,
             "dB, dip (order 3) or peak (orders 2, 4) of the compromise type: 0 to 3", K::kReal,
             Whole(kLeastDipPeakDb, kMostDipPeakDb)),
        [](R& r) { return &r.crossover.twoWayDipPeak; }));
    t.push_back(RecordField<double>(
        Describe(s, "high_polarity", false, "+1 or -1, high-pass polarity (even orders set it)",
             K::kPolarity, {}),
        [](R& r) { return &r.crossover.twoWayHighPolarity; }));
    t.push_back(RecordField<double>(
        Describe(s, "low_underlap", true, "fraction", K::kReal, kAnyReal),
        [](R& r) { return &r.crossover.twoWayLowUnderlap; }));
    t.push_back(RecordField<double>(
        Describe(s, "high_underlap", true, "fraction", K::kReal, kAnyReal),
        [](R& r) { return &r.crossover.twoWayHighUnderlap; }));
    t.push_back(ArrayField(s, "polynomial_a", "crossover polynomial, highest power first", 5,
                           [](R& r) { return std::span<double>(r.crossover.polynomialA); }, TwoWay));
}

void AddThreeWay(std::vector<FieldInfo>& t) {
    const Section s = Section::kThreeWay;
    using K = ValueKind;
    using R = DesignRecord;
    AddOrder(t, s, ThreeWay);
    t.push_back(WithChoices(
        RecordField<ThreeWayType>(Describe(s, "type", false,
                                       "\"exact\", \"approximate\" or \"parallel\"", K::kChoice,
                                       {}),
                                  [](R& r) { return &r.crossover.threeWayType; }),
        {"exact", "approximate", "parallel"}));
    t.push_back(RecordField<double>(
        Describe(s, "low_frequency", false, "Hz, low crossover frequency", K::kReal, kPositive),
        [](R& r) { return &r.crossover.threeWayLowFrequency; }));
    t.push_back(RecordField<double>(
        Describe(s, "high_frequency", false, "Hz, high crossover frequency", K::kReal, kPositive),
        [](R& r) { return &r.crossover.threeWayHighFrequency; }));
    t.push_back(RecordField<double>(
        Describe(s, "stage1_polarity", false, "+1 or -1 (exact and approximate types, odd orders)",
             K::kPolarity, {}),
        [](R& r) { return &r.crossover.threeWayStage1Polarity; }));
    t.push_back(RecordField<double>(
        Describe(s, "stage2_polarity", false, "+1 or -1 (exact and approximate types, odd orders)",
             K::kPolarity, {}),
        [](R& r) { return &r.crossover.threeWayStage2Polarity; }));
    t.push_back(RecordField<double>(
        Describe(s, "band_polarity", false, "+1 or -1, band-pass polarity (parallel type, odd orders)",
             K::kPolarity, {}),
        [](R& r) { return &r.crossover.threeWayBandPolarity; }));
    t.push_back(ArrayField(s, "polynomial_a", "first section polynomial, highest power first", 5,
                           [](R& r) { return std::span<double>(r.crossover.polynomialA); }, ThreeWay));
    t.push_back(ArrayField(s, "polynomial_b", "second section polynomial", 5,
                           [](R& r) { return std::span<double>(r.crossover.polynomialB); }));
    const std::pair<const char*, double* (*)(R&)> gains[] = {
        {"band_gain", [](R& r) { return &r.crossover.threeWayBandGain; }},
        {"gain_ratio", [](R& r) { return &r.crossover.threeWayGainRatio; }},
        {"polarity_product", [](R& r) { return &r.crossover.threeWayPolarityProduct; }},
        {"parallel_gain", [](R& r) { return &r.crossover.threeWayParallelGain; }},
    };
    for (const auto& [key, field] : gains) {
        t.push_back(RecordField<double>(
            Describe(s, key, true, "as the design leaves it", K::kReal, kAnyReal), field));
    }
}

// A length on the baffle as the form asks it, in inches, kept in feet under
// `twinKey` of the derived table.
FieldInfo Length(std::string_view key, std::string_view comment, Limits limits,
                 double* (*field)(DesignRecord&), std::string_view twinKey, Presence present,
                 double scale = kInchesPerFoot) {
    return Scaled(RecordField<double>(Describe(Section::kGeometry, key, false, comment,
                                           ValueKind::kReal, std::move(limits), std::move(present)),
                                      field),
                  scale, twinKey, 3);
}

void AddGeometry(std::vector<FieldInfo>& t) {
    using R = DesignRecord;
    using Field = double* (*)(R&);
    const Field woofer = [](R& r) { return &r.geometry.wooferOffset; };
    const Field midrange = [](R& r) { return &r.geometry.midrangeOffset; };
    const Field tweeter = [](R& r) { return &r.geometry.tweeterOffset; };
    const Field wooferHeight = [](R& r) { return &r.geometry.wooferHeight; };
    const Field midrangeHeight = [](R& r) { return &r.geometry.midrangeHeight; };
    const Field tweeterHeight = [](R& r) { return &r.geometry.tweeterHeight; };
    const Presence threeStandard = [](const R& r) { return ThreeWay(r) && Standard(r); };
    const Presence threeDAppolito = [](const R& r) { return ThreeWay(r) && !Standard(r); };
    const Presence twoStandard = [](const R& r) { return TwoWay(r) && Standard(r); };
    const Presence twoDAppolito = [](const R& r) { return TwoWay(r) && !Standard(r); };

    t.push_back(Length("woofer_offset", "inches, baffle to woofer acoustic centre", kSigned,
                       woofer, "woofer_offset", {}));
    t.push_back(Length("midrange_offset", "inches, baffle to midrange acoustic centre", kSigned,
                       midrange, "midrange_offset", ThreeWay));
    t.push_back(Length("tweeter_offset", "inches, baffle to tweeter acoustic centre", kSigned,
                       tweeter, "tweeter_offset", {}));
    t.push_back(RecordField<double>(Describe(Section::kGeometry, "listener_distance", false,
                                         "feet, speakers to listener", ValueKind::kReal,
                                         kPositive),
                                    [](R& r) { return &r.geometry.listenerDistance; }));
    // The vertical distances the form asks depend on the layout: Standard
    // three-way heights run from the midrange, D'Appolito ones from the
    // tweeter, and the two-way question is always the whole tweeter/woofer
    // distance, of which the Standard layout keeps half.
    t.push_back(Length("mid_woofer_distance", "inches, midrange to woofer", kNonNegative,
                       wooferHeight, "woofer_height", threeStandard));
    t.push_back(Length("mid_tweeter_distance", "inches, midrange to tweeter", kNonNegative,
                       tweeterHeight, "tweeter_height", threeStandard));
    t.push_back(Length("tweeter_woofer_distance", "inches, tweeter to woofer", kNonNegative,
                       wooferHeight, "woofer_height", threeDAppolito));
    t.push_back(Length("tweeter_mid_distance", "inches, tweeter to midrange", kNonNegative,
                       midrangeHeight, "midrange_height", threeDAppolito));
    t.push_back(Length("tweeter_woofer_distance", "inches, tweeter to woofer (the whole distance)",
                       kNonNegative, wooferHeight, "woofer_height", twoStandard,
                       WooferHeightInchesPerFoot(false, false)));
    t.push_back(Length("tweeter_woofer_distance", "inches, tweeter to woofer", kNonNegative,
                       wooferHeight, "woofer_height", twoDAppolito));
    const std::pair<const char*, Field> feet[] = {
        {"woofer_offset", woofer},           {"midrange_offset", midrange},
        {"tweeter_offset", tweeter},         {"woofer_height", wooferHeight},
        {"midrange_height", midrangeHeight}, {"tweeter_height", tweeterHeight},
    };
    for (const auto& [key, field] : feet) {
        t.push_back(RecordField<double>(
            Describe(Section::kGeometry, key, true, "feet", ValueKind::kReal, kAnyReal), field));
    }
}

// How the design goes to a DSP engine; every key optional (the export's own
// defaults stand for a key left out).
// The directivity graphs' settings, all optional.
void AddDirectivity(std::vector<FieldInfo>& t) {
    const Section s = Section::kDirectivity;
    t.push_back(OptionalField<double>(
        Describe(s, "polar_frequency", false,
                 "Hz, offered by the horizontal polar; left out: the pOlar prompt's",
                 ValueKind::kReal, Range(0.0, true, 1e6)),
        [](DesignRecord& r) -> std::optional<double>& { return r.directivity.polarFrequency; }));
    t.push_back(OptionalField<double>(
        Describe(s, "map_range_db", false,
                 "dB below the loudest angle the polar map's 3 dB bands span (3 to 42); left out: 30",
                 ValueKind::kReal, Range(3.0, false, 42.0)),
        [](DesignRecord& r) -> std::optional<double>& { return r.directivity.mapRangeDb; }));
}

void AddDsp(std::vector<FieldInfo>& t) {
    const Section s = Section::kDsp;
    using K = ValueKind;
    t.push_back(WithChoices(
        OptionalField<DspFormat>(
            Describe(s, "format", false,
                     "the Tools window's DSP export starts from: \"camilladsp\", \"apo\", "
                     "\"csv\" or \"fir\"",
                     K::kChoice, {}),
            [](DesignRecord& r) -> std::optional<DspFormat>& { return r.dsp.format; }),
        {"camilladsp", "apo", "csv", "fir"}));
    t.push_back(OptionalField<double>(
        Describe(s, "rate", false, "Hz, the DSP's sample rate: 8000 to 384000 (left out: 48000)",
                 K::kReal, Range(8000.0, false, 384000.0)),
        [](DesignRecord& r) -> std::optional<double>& { return r.dsp.rate; }));
    t.push_back(OptionalField<int>(
        Describe(s, "channels", false, "1 (one speaker, the default) or 2 (the stereo pair)",
                 K::kWord, Range(1, false, 2, {1, 2})),
        [](DesignRecord& r) -> std::optional<int>& { return r.dsp.channels; }));
    t.push_back(OptionalField<int>(
        Describe(s, "fir_length", false, "FIR taps: 64 to 1048576 (left out: 8192)", K::kWord,
                 Range(64, false, 1048576)),
        [](DesignRecord& r) -> std::optional<int>& { return r.dsp.firLength; }));
    t.push_back(WithChoices(
        OptionalField<FirPhase>(
            Describe(s, "fir_phase", false, "\"minimum\" (the default) or \"linear\"",
                     K::kChoice, {}),
            [](DesignRecord& r) -> std::optional<FirPhase>& { return r.dsp.firPhase; }),
        {"minimum", "linear"}));
}

// The unit each input with a physical unit is asked in, by its key (a key
// means the same quantity in every section).
void AddFormUnits(std::vector<FieldInfo>& t) {
    const std::pair<std::string_view, FormUnit> units[] = {
        {"resonance", FormUnit::kHertz},         {"fs", FormUnit::kHertz},
        {"fb", FormUnit::kHertz},                {"roll_off_frequency", FormUnit::kHertz},
        {"frequency", FormUnit::kHertz},         {"low_frequency", FormUnit::kHertz},
        {"high_frequency", FormUnit::kHertz},    {"vas", FormUnit::kCubicFeet},
        {"vb", FormUnit::kCubicFeet},            {"piston_diameter", FormUnit::kInches},
        {"woofer_offset", FormUnit::kInches},    {"midrange_offset", FormUnit::kInches},
        {"tweeter_offset", FormUnit::kInches},   {"mid_woofer_distance", FormUnit::kInches},
        {"mid_tweeter_distance", FormUnit::kInches}, {"tweeter_woofer_distance", FormUnit::kInches},
        {"tweeter_mid_distance", FormUnit::kInches}, {"listener_distance", FormUnit::kFeet},
    };
    for (FieldInfo& f : t) {
        if (f.derived) continue;
        for (const auto& [key, unit] : units) {
            if (f.key == key) f.unit = unit;
        }
    }
}

// The derived twin of an input in other units is what the form starts from
// (times the scale): it takes what the input takes, in its own units.
void LimitTwins(std::vector<FieldInfo>& t) {
    for (FieldInfo& twin : t) {
        if (!twin.derived) continue;
        bool found = false;
        for (const FieldInfo& input : t) {
            if (input.derived || input.section != twin.section || input.twinKey != twin.key) continue;
            const Limits& l = input.limits;
            const double low = l.lowest / input.scale;
            const double high = l.highest / input.scale;
            if (!found) twin.limits = Between(low, l.lowestOpen, high, l.highestOpen);
            twin.limits.lowest = std::min(twin.limits.lowest, low);
            twin.limits.highest = std::max(twin.limits.highest, high);
            found = true;
        }
    }
}

std::vector<FieldInfo> MakeFields() {
    std::vector<FieldInfo> t;
    AddConfiguration(t);
    for (Section s : {Section::kWoofer, Section::kMidrange, Section::kTweeter}) {
        AddDriver(t, s);
        AddMeasurement(t, s);
        AddElectrical(t, s);
    }
    AddTwoWay(t);
    AddThreeWay(t);
    AddGeometry(t);
    AddDsp(t);
    AddFormUnits(t);
    AddDirectivity(t);
    AddNetwork(t);
    AddTolerance(t);
    AddOptimize(t);
    LimitTwins(t);
    return t;
}

// A bound as the messages write it: 1e-30, 0.5, 1e12, 83333333333.3.
std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", v);
    std::string s = text;
    if (const auto e = s.find("e+"); e != std::string::npos) s.erase(e + 1, 1);
    for (auto e = s.find("e0"); e != std::string::npos; e = s.find("e0")) s.erase(e + 1, 1);
    for (auto e = s.find("e-0"); e != std::string::npos; e = s.find("e-0")) s.erase(e + 2, 1);
    return s;
}

std::string NumbersBetween(const Limits& l) {
    if (!l.lowestOpen) {
        return "from " + Figure(l.lowest) + " to " + (l.highestOpen ? "below " : "") + Figure(l.highest);
    }
    return "above " + Figure(l.lowest) + " and " + (l.highestOpen ? "below " : "at most ") +
           Figure(l.highest);
}

void DeriveDriver(Section s, DesignRecord& r) {
    DriverData& d = DriverOf(r, s);
    if (s == Section::kWoofer) {
        DeriveWoofer(d, r.drivers.wooferBoxPoly);
    } else {
        DeriveSmallDriver(d, BoxPolyOf(r, s));
    }
    RollOffPolynomial(d.rollOffOrder, d.rollOffRipple, RollOffPolyOf(r, s));
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

std::string_view SectionName(Section section) {
    switch (section) {
        case Section::kConfiguration: return "configuration";
        case Section::kWoofer: return "woofer";
        case Section::kMidrange: return "midrange";
        case Section::kTweeter: return "tweeter";
        case Section::kTwoWay: return "two_way";
        case Section::kThreeWay: return "three_way";
        case Section::kGeometry: return "geometry";
        case Section::kDsp: return "dsp";
        case Section::kDirectivity: return "directivity";
        case Section::kNetwork: return "network";
        case Section::kTolerance: return "tolerance";
        case Section::kOptimize: return "optimize";
    }
    return "";
}

std::string_view SectionComment(Section section) {
    switch (section) {
        case Section::kConfiguration: return "Ways, Configuration and Boundary menus";
        case Section::kWoofer: return "Woofer form";
        case Section::kMidrange: return "Midrange form";
        case Section::kTweeter: return "Tweeter form";
        case Section::kTwoWay: return "Two-way crossover form";
        case Section::kThreeWay: return "Three-way crossover form";
        case Section::kGeometry: return "Geometry form";
        case Section::kDsp: return "Active crossover: orvane-export --dsp and the Tools window's DSP export";
        case Section::kDirectivity: return "Directivity graphs of the Tools window";
        case Section::kNetwork: return "The crossover's parts as built: their losses";
        case Section::kTolerance: return "Tolerance runs: how the parts and drivers of the builds spread";
        case Section::kOptimize: return "The optimizer: its band, target and free variables";
    }
    return "";
}

std::string AcceptedText(const FieldInfo& f) {
    const Limits& l = f.limits;
    switch (f.kind) {
        case ValueKind::kPolarity: return "+1 or -1";
        case ValueKind::kChoice: {
            std::string s;
            for (std::size_t i = 0; i < f.choices.size(); ++i) {
                s += (i == 0 ? "" : i + 1 == f.choices.size() ? " or " : ", ");
                s += '"';
                s += f.choices[i];
                s += '"';
            }
            return s;
        }
        case ValueKind::kRealArray:
            return "an array of " + std::to_string(f.arraySize) + " numbers, each " + NumbersBetween(l);
        case ValueKind::kText: return "a file name in quotes";
        case ValueKind::kFlag: return "true or false";
        case ValueKind::kWord: {
            if (l.allowed.empty()) {
                return "a whole number from " + Figure(l.lowest) + " to " + Figure(l.highest);
            }
            std::string s = "one of";
            for (std::size_t i = 0; i < l.allowed.size(); ++i) {
                s += i == 0 ? " " : ", ";
                s += Figure(l.allowed[i]);
            }
            return s;
        }
        case ValueKind::kReal: break;
    }
    return "a number " + NumbersBetween(l);
}

std::string CommentText(const FieldInfo& f) {
    std::string text(f.comment);
    // An optional key's comment says its range and what stands for it.
    if ((f.kind == ValueKind::kReal || f.kind == ValueKind::kRealArray) && !IsOptional(f)) {
        text += "; accepted: " + AcceptedText(f);
    }
    return text;
}

bool WithinLimits(const FieldInfo& f, double v) {
    const Limits& l = f.limits;
    if (f.kind == ValueKind::kPolarity) return v == 1.0 || v == -1.0;
    if (f.kind == ValueKind::kChoice) return true;
    if (v < l.lowest || (l.lowestOpen && v == l.lowest)) return false;
    if (v > l.highest || (l.highestOpen && v == l.highest)) return false;
    return l.allowed.empty() || std::find(l.allowed.begin(), l.allowed.end(), v) != l.allowed.end();
}

const std::vector<FieldInfo>& DesignFields() {
    static const std::vector<FieldInfo> fields = MakeFields();
    return fields;
}

DesignRecord BuiltInDesign() { return DefaultDesign(); }

bool IsAdditionTable(Section section) {
    return section == Section::kDsp || section == Section::kDirectivity ||
           section == Section::kNetwork || section == Section::kTolerance ||
           section == Section::kOptimize;
}

bool FollowsConfiguration(Section section) {
    return section == Section::kTwoWay || section == Section::kThreeWay ||
           section == Section::kGeometry;
}

bool CrossoverInUse(Section section, const DesignRecord& record) {
    if (section == Section::kTwoWay) return TwoWay(record);
    if (section == Section::kThreeWay) return ThreeWay(record);
    return false;
}

bool DeriveAsForm(Section section, DesignRecord& record) {
    switch (section) {
        case Section::kWoofer:
        case Section::kMidrange:
        case Section::kTweeter: DeriveDriver(section, record); break;
        case Section::kTwoWay:
            if (TwoWay(record)) DeriveTwoWayCrossover(record.crossover);
            break;
        case Section::kThreeWay:
            return !ThreeWay(record) ||
                   DeriveThreeWayCrossover(record.crossover) == ThreeWayDesignResult::kDesigned;
        case Section::kGeometry:
            ZeroUnusedLengths(record.threeWay, record.dAppolito, record.geometry);
            break;
        case Section::kConfiguration:
        case Section::kDsp:
        case Section::kDirectivity:
        case Section::kNetwork:
        case Section::kTolerance:
        case Section::kOptimize: break;
    }
    return true;
}

namespace {

const DriverElectrical& ElectricalOf(const DesignRecord& r, Section s) {
    if (s == Section::kWoofer) return r.electrical.woofer;
    if (s == Section::kMidrange) return r.electrical.midrange;
    return r.electrical.tweeter;
}

// The electrical data makes a circuit only whole: all four keys or none; a
// Zobel needs the circuit and an Le above 0, a notch the circuit.
void CheckElectrical(Section s, const DriverElectrical& e, std::vector<CrossCheck>& problems) {
    constexpr const char* kTogether = "re, le, qes and qms together (all four or none)";
    if (e.Any() && !e.Given()) {
        const char* missing = !e.re ? "re" : !e.le ? "le" : !e.qes ? "qes" : "qms";
        problems.push_back({s, missing, kTogether});
        return;
    }
    if (e.zobel.value_or(false) && !e.Given()) problems.push_back({s, "zobel", std::string("false, or ") + kTogether});
    if (e.zobel.value_or(false) && e.Given() && !(*e.le > 0.0)) {
        problems.push_back({s, "zobel", "false while le is 0 (a Zobel cancels Le)"});
    }
    if (e.notch.value_or(false) && !e.Given()) problems.push_back({s, "notch", std::string("false, or ") + kTogether});
}

}  // namespace

std::vector<CrossCheck> CheckAcrossKeys(Section section, const DesignRecord& r) {
    std::vector<CrossCheck> problems;
    const Crossover& xo = r.crossover;
    if (section == Section::kTwoWay && TwoWay(r) && !TwoWayOrderAccepted(xo.twoWayType, xo.order)) {
        problems.push_back({section, "order",
                            std::to_string(LowestTwoWayOrder(xo.twoWayType)) + " to " +
                                std::to_string(kHighestCrossoverOrder) + " for the " +
                                (xo.twoWayType == TwoWayType::kCompromise ? "compromise"
                                                                          : "all-pass") +
                                " type"});
    }
    if (section == Section::kThreeWay && ThreeWay(r)) {
        // The spread is judged as the form judges it, before the design runs.
        if (!SpreadIsWideEnough(xo)) {
            double lowest = xo.threeWayHighFrequency;
            const bool found = RaiseHighForSpread(xo, 1, lowest);
            problems.push_back(
                {section, "high_frequency",
                 found ? "at least " + Number(lowest) + " Hz with low_frequency " +
                             Number(xo.threeWayLowFrequency) + " (a larger spread)"
                       : "a larger spread from low_frequency"});
        }
    }
    if (section == Section::kWoofer || section == Section::kMidrange ||
        section == Section::kTweeter) {
        CheckElectrical(section, ElectricalOf(r, section), problems);
    }
    if (section == Section::kGeometry) {
        const Geometry& g = r.geometry;
        if (!ListenerDistanceAccepted(g.listenerDistance, g, ThreeWay(r))) {
            problems.push_back({section, "listener_distance",
                                "above 0 and not level with a driver's acoustic centre"});
        }
    }
    return problems;
}

void CopyDesign(const DesignRecord& from, DesignRecord& to) { to = from; }

}  // namespace orvane::designfile
