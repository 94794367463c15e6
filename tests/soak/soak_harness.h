#pragma once

// Random key runs of the whole program, with the invariants that must hold
// whatever is typed. Shared by the soak test and the long soak.
//
// A run is a seeded random key sequence followed by a tail of Escapes, which
// from any state must lead back to the bar and out: the run has to end with
// status 0, never with "key script ran out". Between keys the design record
// is inspected through the scripted console's beforeKey hook.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_program.h"
#include "designfile/design_file.h"
#include "platform/machine.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "plot/curve_rows.h"
#include "plot/value_scale.h"
#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/sweeps.h"

namespace orvane::soak {

// One key of the random mix: its key-script token and how often it is drawn.
struct WeightedKey {
    std::string_view token;
    int weight;
};

// Mostly what takes the program deep: menu letters, Enter and digits, with
// few Escapes so that forms are finished and graphs reached. The rest are
// keys the program must take in its stride: editing keys in the wrong place,
// and keys it ignores everywhere.
inline constexpr std::array<WeightedKey, 60> kKeyMix = {{
    // Hot letters of the bar and the pull-downs, mostly lower case.
    {"w", 14}, {"c", 10}, {"d", 12}, {"e", 8}, {"g", 16}, {"b", 6},
    {"r", 10}, {"s", 8}, {"m", 8}, {"t", 8}, {"l", 5}, {"p", 10},
    {"o", 12}, {"a", 10}, {"W", 2}, {"G", 2}, {"O", 2}, {"R", 2},
    // Accepting and going back.
    {"<Enter>", 90}, {"<Esc>", 12},
    // Numbers and signs for the fields.
    {"0", 14}, {"1", 14}, {"2", 12}, {"3", 10}, {"4", 8}, {"5", 8},
    {"6", 6}, {"7", 6}, {"8", 6}, {"9", 8}, {".", 10}, {"-", 8},
    {"+", 8}, {"<Space>", 6},
    // Moving in menus and fields.
    {"<Up>", 6}, {"<Down>", 8}, {"<Left>", 6}, {"<Right>", 8},
    {"<Home>", 4}, {"<End>", 4}, {"<F1>", 2},
    // Keys the program knows nothing of.
    {"<PgUp>", 1}, {"<PgDn>", 1}, {"<Ins>", 1}, {"<Del>", 1}, {"<Tab>", 1},
    {"<Backspace>", 1}, {"<F2>", 4}, {"<F10>", 1}, {",", 1}, {";", 1},
    {"/", 1}, {"*", 1}, {"=", 1}, {"x", 1}, {"z", 1}, {"q", 1},
    {"<Hash>", 1}, {"<LBrace>", 1}, {"!", 1},
}};

inline constexpr int kEscapeTail = 50;

// Escapes that stay in form fields: the tail stops with this status when
// this many of its Escapes in a row are read by form fields, more than any
// form has fields, and the run is a finding that names the form, rather
// than one that only says the script ran out.
inline constexpr int kStatusEscapesStayInForm = 90;
inline constexpr int kTrapEscapes = 30;
// Screens a program may show between two key reads: the screen before the
// read, and the last one at exit. More means it works without waiting.
inline constexpr std::size_t kMaxPresentsWithoutKey = 16;

// A random key sequence as key-script tokens. A few keys come as a burst of
// type-ahead, as when keys are hit while a graph is being drawn.
inline std::vector<std::string> RandomTokens(std::uint32_t seed, std::size_t count) {
    std::mt19937 rng(seed);
    std::vector<int> weights;
    for (const WeightedKey& k : kKeyMix) weights.push_back(k.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> tokens;
    tokens.reserve(count);
    while (tokens.size() < count) {
        if (percent(rng) == 0 && count - tokens.size() >= 3) {
            tokens.push_back("{" + std::string(kKeyMix[pick(rng)].token) +
                             std::string(kKeyMix[pick(rng)].token) + "}");
        } else {
            tokens.emplace_back(kKeyMix[pick(rng)].token);
        }
    }
    return tokens;
}

inline std::string JoinTokens(std::span<const std::string> tokens) {
    std::string text;
    for (const std::string& t : tokens) {
        if (!text.empty()) text += ' ';
        text += t;
    }
    return text;
}

// What a run broke. Empty when every invariant held.
struct SoakFinding {
    std::string what;     // the first invariant that failed, with its state
    std::size_t atKey = 0;
    bool Found() const { return !what.empty(); }
};

struct SoakOutcome {
    RunResult result;
    SoakFinding finding;
    std::size_t keysRead = 0;
    std::set<std::string> statesSeen;  // key-read states, forms by their title
    std::vector<KeyPress> delivered;   // every key the program received
    Design lastOnBar;                  // the design as the bar last read a key
};

namespace detail {

// The working folder of one run: a fresh temporary folder while it lasts.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        std::filesystem::current_path(folder_);
    }
    ~ScratchFolder() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(before_, ec);
        std::filesystem::remove_all(folder_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path before_ = std::filesystem::current_path();
    std::filesystem::path folder_;
};

struct NamedValue {
    const char* group;  // the driver, or "" for the record itself
    const char* name;
    double value;
};

inline void AddDriver(std::vector<NamedValue>& v, const char* who, const DriverData& d) {
    const std::pair<const char*, double> fields[] = {
        {"resonance", d.resonance},     {"q", d.q},
        {"ql", d.ql},                   {"fs", d.fs},
        {"fb", d.fb},                   {"tuningRatio", d.tuningRatio},
        {"vas", d.vas},                 {"vb", d.vb},
        {"compliance", d.compliance},   {"polarity", d.polarity},
        {"rollOffFrequency", d.rollOffFrequency}, {"pistonRadius", d.pistonRadius}};
    for (const auto& [name, value] : fields) v.push_back({who, name, value});
}

inline void AddPoly(std::vector<NamedValue>& v, const char* name, std::span<const double> poly) {
    for (double c : poly) v.push_back({"", name, c});
}

inline void AddComplex(std::vector<NamedValue>& v, const char* name, Complex z) {
    v.push_back({"", name, z.re});
    v.push_back({"", name, z.im});
}

// Every real of the design and of the settings of its analysis.
inline std::vector<NamedValue> RecordReals(const Design& design, const Analysis& analysis) {
    std::vector<NamedValue> v;
    v.reserve(160);
    AddDriver(v, "woofer", design.drivers.woofer);
    AddDriver(v, "midrange", design.drivers.midrange);
    AddDriver(v, "tweeter", design.drivers.tweeter);
    AddPoly(v, "wooferBoxPoly", design.drivers.wooferBoxPoly);
    AddPoly(v, "wooferRollOffPoly", design.drivers.wooferRollOffPoly);
    AddPoly(v, "midrangeBoxPoly", design.drivers.midrangeBoxPoly);
    AddPoly(v, "midrangeRollOffPoly", design.drivers.midrangeRollOffPoly);
    AddPoly(v, "tweeterBoxPoly", design.drivers.tweeterBoxPoly);
    AddPoly(v, "tweeterRollOffPoly", design.drivers.tweeterRollOffPoly);
    AddPoly(v, "polynomialA", design.crossover.polynomialA);
    AddPoly(v, "polynomialB", design.crossover.polynomialB);
    const std::pair<const char*, double> fields[] = {
        {"twoWayFrequency", design.crossover.twoWayFrequency},
        {"twoWayLowUnderlap", design.crossover.twoWayLowUnderlap},
        {"twoWayHighUnderlap", design.crossover.twoWayHighUnderlap},
        {"twoWayHighPolarity", design.crossover.twoWayHighPolarity},
        {"twoWayDipPeak", design.crossover.twoWayDipPeak},
        {"threeWayLowFrequency", design.crossover.threeWayLowFrequency},
        {"threeWayHighFrequency", design.crossover.threeWayHighFrequency},
        {"threeWayStage1Polarity", design.crossover.threeWayStage1Polarity},
        {"threeWayStage2Polarity", design.crossover.threeWayStage2Polarity},
        {"threeWayBandPolarity", design.crossover.threeWayBandPolarity},
        {"threeWayBandGain", design.crossover.threeWayBandGain},
        {"threeWayGainRatio", design.crossover.threeWayGainRatio},
        {"threeWayPolarityProduct", design.crossover.threeWayPolarityProduct},
        {"threeWayParallelGain", design.crossover.threeWayParallelGain},
        {"wooferOffset", design.geometry.wooferOffset},
        {"midrangeOffset", design.geometry.midrangeOffset},
        {"tweeterOffset", design.geometry.tweeterOffset},
        {"wooferHeight", design.geometry.wooferHeight},
        {"midrangeHeight", design.geometry.midrangeHeight},
        {"tweeterHeight", design.geometry.tweeterHeight},
        {"listenerDistance", design.geometry.listenerDistance},
        {"gridRatio", analysis.gridRatio}};
    for (const auto& [name, value] : fields) v.push_back({"", name, value});
    for (double a : analysis.offAxisAngles) v.push_back({"", "offAxisAngles", a});
    return v;
}

inline std::string FirstNonFiniteOf(const std::vector<NamedValue>& values) {
    for (const NamedValue& n : values) {
        if (!std::isfinite(n.value)) {
            std::ostringstream s;
            if (*n.group != 0) s << n.group << '.';
            s << n.name << " = " << n.value;
            return s.str();
        }
    }
    return {};
}

inline std::string FirstNonFinite(const Design& design, const Analysis& analysis) {
    return FirstNonFiniteOf(RecordReals(design, analysis));
}

// Every value one point of a sweep works out on its way to a curve.
inline std::string FirstNonFiniteAt(const PointResponses& r, const AcousticPoint& p) {
    std::vector<NamedValue> v;
    AddComplex(v, "wooferResponse", r.woofer);
    AddComplex(v, "midrangeResponse", r.midrange);
    AddComplex(v, "tweeterResponse", r.tweeter);
    AddComplex(v, "xoLowPass", r.xoLowPass);
    AddComplex(v, "xoHighPass", r.xoHighPass);
    AddComplex(v, "xoBandPass", r.xoBandPass);
    AddComplex(v, "wooferAtListener", p.wooferAtListener);
    AddComplex(v, "midrangeAtListener", p.midrangeAtListener);
    AddComplex(v, "tweeterAtListener", p.tweeterAtListener);
    AddComplex(v, "wooferDelayPhasor", p.wooferDelayPhasor);
    AddComplex(v, "midrangeDelayPhasor", p.midrangeDelayPhasor);
    AddComplex(v, "tweeterDelayPhasor", p.tweeterDelayPhasor);
    AddComplex(v, "wooferAcoustic", p.wooferAcoustic);
    AddComplex(v, "midrangeAcoustic", p.midrangeAcoustic);
    AddComplex(v, "tweeterAcoustic", p.tweeterAcoustic);
    AddComplex(v, "acousticSum", p.sum);
    return FirstNonFiniteOf(v);
}

// Reruns the sweeps of the Graph menu, with curves of their own, and reports
// the first point where a result or a value on its way to a curve row is not
// a finite number.
inline std::string CheckSweeps(const Design& design, const Analysis& a, const PlotLayout& layout) {
    CurveStore curves;
    std::string found;
    auto note = [&](std::string what) {
        if (found.empty()) found = std::move(what);
    };
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < kGridPoints; ++i) {
            const double f = a.grid[i];
            const PointResponses r = ResponsesAt(design, f);
            const std::string bad = FirstNonFiniteAt(r, AcousticSum(design, f, a.offAxisAngles[k], r));
            if (!bad.empty()) {
                note("sweep at angle " + std::to_string(k) + ", point " + std::to_string(i) +
                     ": " + bad);
            }
        }
    }
    const RowOfValue rowOf = RowMapping(layout);
    const RowOfValue checkedRow = [&](CurveQuantity quantity, double value) {
        if (!std::isfinite(value)) {
            note(std::string("a curve ") +
                 (quantity == CurveQuantity::kPhase ? "phase" : "level") + " is " +
                 std::to_string(value));
        }
        return rowOf(quantity, value);
    };
    FrequencySweep(design, a, curves, checkedRow);
    OffAxisSweep(design, a, curves, checkedRow);
    return found;
}

// The polar pattern at the frequency the prompt offers: every angle's sum
// must have a level.
inline std::string CheckPattern(const Design& design) {
    const double f = PatternDefaultFrequency(design);
    const PointResponses r = ResponsesAt(design, f);
    for (int j = 0; j < kPatternAngles; ++j) {
        const AcousticPoint p = AcousticSum(design, f, PatternAngle(j), r);
        const double power = p.sum.re * p.sum.re + p.sum.im * p.sum.im;
        if (!std::isfinite(power)) {
            return "pattern at " + std::to_string(f) + " Hz, angle " + std::to_string(j) + ": " +
                   FirstNonFiniteAt(r, p);
        }
    }
    return {};
}

// The first value in which two designs differ, or the first line in which
// their design files differ when no real does (a choice, an order).
inline std::string FirstDifference(const Design& a, const Design& b) {
    const Analysis none;
    const std::vector<NamedValue> x = RecordReals(a, none);
    const std::vector<NamedValue> y = RecordReals(b, none);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::memcmp(&x[i].value, &y[i].value, sizeof(double)) != 0) {
            std::ostringstream s;
            s.precision(17);
            if (*x[i].group != 0) s << x[i].group << '.';
            s << x[i].name << ": " << x[i].value << " saved, " << y[i].value << " read back";
            return s.str();
        }
    }
    std::istringstream ta(designfile::DesignText(a));
    std::istringstream tb(designfile::DesignText(b));
    for (std::string la, lb; std::getline(ta, la);) {
        std::getline(tb, lb);
        if (la != lb) return "\"" + la + "\" saved, \"" + lb + "\" read back";
    }
    return "a value no design file line shows";
}

// What F2 writes of the design must open again as the same design.
inline std::string CheckSaveLoadsBack(const Design& design) {
    const designfile::ReadResult read =
        designfile::ReadDesign(designfile::DesignText(design), "saved.toml");
    if (!read.design) return "the design F2 saves does not open again: " + read.error;
    if (*read.design != design) {
        return "the design F2 saves opens as another: " + FirstDifference(design, *read.design);
    }
    return {};
}

// A design file F2 has just written must open again as the design saved.
inline std::string CheckSavedFile(const Program& p) {
    const designfile::ReadResult read = designfile::LoadDesignFile(p.designFile.name);
    if (!read.design) return "the file F2 saved does not open again: " + read.error;
    if (*read.design != p.design) {
        return "the file F2 saved opens as another design: " +
               FirstDifference(p.design, *read.design);
    }
    return {};
}

// A design at the edges of what a design file accepts, as a run may open
// one: a closed woofer whose derived box values (which its form takes up
// when it is made vented) are at the ends of their ranges, drivers with the
// smallest Q and resonance a form holds and roll-offs just below the top,
// and a woofer box answer the form does not list. Runs from it save it under
// its file name (F2, the save question of ESC), which must open again too.
inline StartDesign EdgeDesign() {
    Design d = DefaultDesign();
    DriverData& w = d.drivers.woofer;
    w.vented = Enclosure::kClosed;
    w.fs = 1e-30;
    w.fb = 999999999999.0;
    w.vb = 1e-30;
    w.vas = 999999999999.0;
    w.ql = 1e-30;
    w.rollOffFrequency = 999999999999.0;
    d.drivers.tweeter.q = 0.001;
    d.drivers.tweeter.resonance = 0.001;
    d.drivers.midrange.rollOffFrequency = 99999.99;
    d.crossover.twoWayFrequency = 0.1;
    d.geometry.wooferOffset = -99999.0;
    return StartDesign{"edge.toml", d};
}

// The title in the top frame line of the screen, trimmed (forms show theirs
// there while the work window is up).
inline std::string TopTitle(const TextCells& cells) {
    std::string line;
    for (int c = 1; c < kScreenColumns - 1; ++c) {
        const std::uint8_t ch = cells[static_cast<std::size_t>(c)].ch;
        if (ch >= 0x20 && ch < 0x7F) line += static_cast<char>(ch);
    }
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// The inspection done before every key.
class Inspector {
public:
    void Started(const Program& p) { program_ = &p; }

    void BeforeKey(std::string_view state, SoakFinding& finding, std::set<std::string>& seen,
                   std::size_t keyIndex) {
        if (finding.Found() || program_ == nullptr) return;
        const Program& p = *program_;
        const Design& design = p.design;
        auto fail = [&](const std::string& what) {
            finding.what = what + " (before key " + std::to_string(keyIndex + 1) +
                           ", state: " + std::string(state) + ")";
            finding.atKey = keyIndex;
        };
        const std::string label = StateLabel(p, state);
        seen.insert(label);

        if (const std::string bad = FirstNonFinite(design, p.analysis); !bad.empty()) {
            return fail("record value not finite: " + bad);
        }
        const ScreenCursor cursor = p.machine.Windows().Cursor();
        if (cursor.visible && (cursor.column < 0 || cursor.column >= kScreenColumns ||
                               cursor.row < 0 || cursor.row >= kScreenRows)) {
            return fail("cursor off the screen at " + std::to_string(cursor.column) + "," +
                        std::to_string(cursor.row));
        }
        // Every window a command opens is gone again once the bar has it back.
        if (state == "menu bar") {
            const std::size_t heap = p.machine.HeapStore().InUse();
            const WindowHandle top = p.machine.Windows().TopWindow();
            if (!barSeen_) {
                barSeen_ = true;
                // The text a run starts with is the file's as read, or the
                // design's before a first save: nothing written yet.
                fileChecked_ = p.designFile.savedText;
                barHeap_ = heap;
                barTop_ = top;
            }
            if (heap != barHeap_) {
                return fail("heap in use on the bar changed from " + std::to_string(barHeap_) +
                            " to " + std::to_string(heap));
            }
            if (top != barTop_) return fail("another window is on top on the bar");
            // Wherever F2 may be typed, what it would save opens again; a
            // file it did save, read from the disk, is the design saved.
            if (savedChecked_ != design) {
                savedChecked_ = design;
                if (const std::string bad = CheckSaveLoadsBack(design); !bad.empty()) return fail(bad);
            }
            const DesignFileState& file = p.designFile;
            if (!file.name.empty() && file.savedText != fileChecked_ &&
                file.savedText == designfile::DesignText(design)) {
                fileChecked_ = file.savedText;
                if (const std::string bad = CheckSavedFile(p); !bad.empty()) return fail(bad);
            }
        }
        if (label == "Graph menu" && previous_ != "Graph menu" && previous_ != "graph on screen") {
            if (checkedDesign_ != design) {
                checkedDesign_ = design;
                if (const std::string bad = CheckSweeps(design, p.analysis, p.plotLayout);
                    !bad.empty()) {
                    return fail(bad);
                }
            }
        }
        if (label == "graph on screen" && previous_ == "pattern prompt") {
            if (const std::string bad = CheckPattern(design); !bad.empty()) {
                return fail(bad);
            }
        }
        previous_ = label;
    }

    // The state of the latest key read, forms by their title.
    const std::string& Label() const { return previous_; }
    const Program* Running() const { return program_; }

private:
    // Field editors name only their row; the form or prompt they belong to is
    // told by the window around them.
    static std::string StateLabel(const Program& p, std::string_view state) {
        if (state.starts_with("form field")) {
            if (p.patternWindow != kNoWindow) return "pattern prompt";
            return "form " + TopTitle(p.machine.Windows().Screen());
        }
        return std::string(state);
    }

    const Program* program_ = nullptr;
    bool barSeen_ = false;
    std::size_t barHeap_ = 0;
    WindowHandle barTop_ = kNoWindow;
    std::optional<Design> checkedDesign_;
    std::optional<Design> savedChecked_;
    std::string fileChecked_;
    std::string previous_;
};

}  // namespace detail

// The scripted console as the soak drives it: before every key the program
// asks for, the record is inspected; while the random part of the script
// lasts, an Escape on the bar (which would end the run early) is passed over;
// and every key the program actually receives is logged, so that a finding
// can be replayed as a plain key script, no keys passed over.
class SoakConsole : public Console {
public:
    SoakConsole(ScriptedConsole& inner, std::size_t scriptKeys, detail::Inspector& inspector,
                SoakOutcome& out, bool guardBar)
        : inner_(inner), scriptKeys_(scriptKeys), inspector_(inspector), out_(out),
          guardBar_(guardBar) {}

    AdapterIdentity IdentifyAdapter() override { return inner_.IdentifyAdapter(); }
    bool AcceptVideoMode(int mode) override { return inner_.AcceptVideoMode(mode); }
    void PresentText(const TextCells& cells, ScreenCursor cursor, bool blink) override {
        inner_.PresentText(cells, cursor, blink);
    }
    void PresentGraphics(const Framebuffer& pixels, int mode) override {
        inner_.PresentGraphics(pixels, mode);
    }
    void FlushTypeAhead() override { inner_.FlushTypeAhead(); }

    KeyPress ReadKey(std::string_view state) override {
        inspector_.BeforeKey(state, out_.finding, out_.statesSeen, out_.delivered.size());
        if (state == "menu bar" && inspector_.Running() != nullptr) {
            out_.lastOnBar = inspector_.Running()->design;
        }
        if (!InRandomPart()) NoteTailKey(state);
        for (;;) {
            const bool randomPart = InRandomPart();
            const KeyPress key = inner_.ReadKey(state);
            if (guardBar_ && randomPart && state == "menu bar" && key.ch == kCharEscape) continue;
            out_.delivered.push_back(key);
            return key;
        }
    }

private:
    // ScriptedConsole::KeysLeft counts through the script; this is the same
    // without the walk, which would make long runs quadratic.
    bool InRandomPart() const {
        const std::size_t used = inner_.KeysRead() + inner_.KeysDiscarded();
        return scriptKeys_ - used > static_cast<std::size_t>(kEscapeTail);
    }

    void NoteTailKey(std::string_view state) {
        if (!state.starts_with("form field")) {
            fieldReads_ = 0;
        } else if (++fieldReads_ >= kTrapEscapes) {
            throw ProgramStop(kStatusEscapesStayInForm, "Escapes do not leave the " +
                                                     inspector_.Label() + ", " +
                                                     std::string(state));
        }
    }

    int fieldReads_ = 0;
    ScriptedConsole& inner_;
    std::size_t scriptKeys_;
    detail::Inspector& inspector_;
    SoakOutcome& out_;
    bool guardBar_;
};

// Runs the program on one adapter with the given keys and the Escape tail,
// and checks every invariant. `guardBar`: pass over Escapes on the bar before
// the tail (random runs); off, the keys are delivered exactly as written.
inline SoakOutcome RunSoak(std::string_view adapter, std::span<const std::string> tokens,
                           bool guardBar = true, const std::optional<StartDesign>& start = {}) {
    SoakOutcome out;
    std::string text = JoinTokens(tokens);
    text += " <Esc*" + std::to_string(kEscapeTail) + ">";
    ParsedKeyScript parsed = ParseKeyScript(text);
    const auto identity = AdapterByName(adapter);
    if (!parsed.Ok() || !identity) {
        out.finding.what = !parsed.Ok() ? "bad key script: " + parsed.error->ToString()
                                        : "unknown adapter " + std::string(adapter);
        return out;
    }
    // F2 on the bar saves the design under whatever name the keys type: the
    // run works in a folder of its own, removed afterwards.
    const detail::ScratchFolder scratch;
    detail::Inspector inspector;
    ScriptedConsole::Options options;
    options.recordScreens = false;
    options.maxPresentsWithoutKey = kMaxPresentsWithoutKey;
    const std::size_t scriptKeys = parsed.script.KeyCount();
    ScriptedConsole scripted(std::move(parsed.script), *identity, std::move(options));
    SoakConsole console(scripted, scriptKeys, inspector, out, guardBar);
    Machine machine(console);
    const auto started = [&](const Program& p) { inspector.Started(p); };
    out.result = start ? RunOrvane(machine, *start, started) : RunOrvane(machine, started);
    out.keysRead = out.delivered.size();
    if (!out.finding.Found()) {
        if (out.result.status != 0) {
            out.finding.what = "run ended with status " + std::to_string(out.result.status) +
                               ": " + out.result.message;
            out.finding.atKey = out.delivered.size();
        } else if (machine.HeapStore().InUse() != 0) {
            out.finding.what = "heap not released at exit";
            out.finding.atKey = out.delivered.size();
        }
    }
    return out;
}

// The keys a run delivered, as key-script tokens (the tail's Escapes left out).
inline std::vector<std::string> DeliveredTokens(const SoakOutcome& out) {
    static const std::map<std::pair<int, int>, std::string> kTokenOfKey = [] {
        std::map<std::pair<int, int>, std::string> m;
        for (const WeightedKey& k : kKeyMix) {
            const ParsedKeyScript one = ParseKeyScript(k.token);
            const KeyPress key = one.script.steps.at(0).keys.at(0);
            m.emplace(std::pair{key.ch, key.scan}, std::string(k.token));
        }
        return m;
    }();
    std::vector<std::string> tokens;
    for (const KeyPress& key : out.delivered) tokens.push_back(kTokenOfKey.at({key.ch, key.scan}));
    // The tail is what ended the run; a replay appends it again.
    while (!tokens.empty() && tokens.back() == "<Esc>") tokens.pop_back();
    return tokens;
}

// Shortens a failing key sequence while it still fails the same way (the same
// text before the first parenthesis or digit), so that a finding becomes a
// small regression script. It works on the keys the program received, which
// replay exactly without passing over anything.
inline std::vector<std::string> ShrinkFailure(std::string_view adapter, const SoakOutcome& failed,
                                              const std::optional<StartDesign>& start = {}) {
    auto kind = [](const std::string& s) { return s.substr(0, s.find_first_of("(0123456789")); };
    const std::string wanted = kind(failed.finding.what);
    auto stillFails = [&](const std::vector<std::string>& t) {
        const SoakOutcome o = RunSoak(adapter, t, false, start);
        return o.finding.Found() && kind(o.finding.what) == wanted;
    };
    std::vector<std::string> tokens = DeliveredTokens(failed);
    if (!stillFails(tokens)) return tokens;  // does not replay: give it as it is
    // Nothing after the failing key matters.
    if (failed.finding.Found() && failed.finding.atKey < tokens.size()) {
        std::vector<std::string> cut(tokens.begin(),
                                     tokens.begin() + static_cast<long>(failed.finding.atKey));
        if (stillFails(cut)) tokens = std::move(cut);
    }
    for (std::size_t chunk = tokens.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= tokens.size();) {
            std::vector<std::string> fewer = tokens;
            fewer.erase(fewer.begin() + static_cast<long>(at),
                        fewer.begin() + static_cast<long>(at + chunk));
            if (stillFails(fewer)) {
                tokens = std::move(fewer);
            } else {
                at += chunk;
            }
        }
    }
    return tokens;
}

}  // namespace orvane::soak
