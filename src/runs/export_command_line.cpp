#include "runs/export_command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "runs/parts_option.h"

namespace orvane::runs {

namespace {

constexpr const char* kProgram = "orvane-export";
constexpr int kMostPointsPerOctave = 1000;

constexpr const char* kDescription =
    "Computes a design file's design (or the built-in one) without a terminal\n"
    "and prints one line about its acoustic sum: its mean from 200 Hz to 10 kHz\n"
    "(--band), its largest and RMS departure from it, its deepest notch there,\n"
    "and where it falls 3, 6 and 10 dB under the mean below the band. With\n"
    "--out, writes every curve the graphs show into DIR (created if missing):\n"
    "each driver, each crossover section, each way at the listener and the\n"
    "acoustic sum, the four off-axis sums, and the polar pattern.\n";

constexpr const char* kFooter =
    "FRD files hold '*' comment lines, then 'frequency dB degrees' lines in\n"
    "ascending frequency; phases at the listener are referred to the\n"
    "reference driver, as the phase graph is. CSV files hold one table a graph\n"
    "(drivers, crossover, sum, off-axis) with a header row. The pattern is\n"
    "polar.txt or polar.csv: angle in degrees (-90 straight down), level in dB.\n"
    "\n"
    "--built-in computes the built-in design, and --write-design FILE starts a\n"
    "design file from it:  orvane-export --built-in --write-design speaker.toml\n"
    "\n"
    "--set takes the design file's keys as section.key (woofer.q=0.4,\n"
    "three_way.high_frequency=3500) and is refused as a bad file value would be.\n"
    "A --set of woofer.system, configuration.ways or configuration.layout\n"
    "switches the layout: the keys the new layout asks and the file lacks are\n"
    "taken as its forms offer them, as one line on stderr says.\n"
    "\n"
    "--batch and --sweep compute many designs of one design file, one summary a\n"
    "design in their order; with --out each design's files go into DIR/NNNNNN,\n"
    "its line (or place in the sweep) with six digits.\n"
    "\n"
    "Exit status: 0 when the design was computed and everything asked for was\n"
    "written; 1 when some designs of a batch were refused or not written (the\n"
    "others were); 2 for a usage error, a refused design file, a failed write,\n"
    "or a computed value that is not a finite number (nothing of it is written).\n";

std::string PositiveFrequency(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v) && v > 0.0) return {};
    } catch (const std::exception&) {
    }
    return "needs a frequency in Hz above 0";
}

// "classic" or a whole number of points an octave.
std::string GridText(const std::string& text) {
    if (text == "classic") return {};
    try {
        std::size_t used = 0;
        const long n = std::stol(text, &used);
        if (used == text.size() && n >= 1 && n <= kMostPointsPerOctave) return {};
    } catch (const std::exception&) {
    }
    return "needs classic or a number of points an octave from 1 to " +
           std::to_string(kMostPointsPerOctave);
}

std::string SettingText(const std::string& text) {
    return designfile::ParseOverride(text) ? std::string() : "needs KEY=VALUE";
}

struct Texts {
    std::string design;
    bool builtIn = false;
    std::string writeDesign;
    std::string out;
    std::string format = "frd";
    std::string grid = "classic";
    std::string polarFrequency;
    std::vector<std::string> settings;
    std::string summary = "text";
    std::optional<std::string> parts;
    bool spin = false;
    std::optional<std::string> dsp;
    std::optional<double> rate;
    std::optional<int> channels;
    bool invertedA = false;
    std::optional<int> firLength;
    std::optional<std::string> firPhase;
    long firPreDelay = -1;
    BatchTexts batch;
    std::vector<std::string> tolerance;  // --tolerance [N]: empty when N is left out
    std::optional<std::uint64_t> seed;
    bool optimize = false;
    std::optional<std::string> save;
};

// The number of builds: a whole number from 2 (a pair) on.
std::string BuildsText(const std::string& text) {
    try {
        std::size_t used = 0;
        const long n = std::stol(text, &used);
        if (used == text.size() && n >= 2 && n <= 1000000) return {};
    } catch (const std::exception&) {
    }
    return "needs a number of builds from 2 to 1000000";
}

// --tolerance [N] and --seed S.
void DeclareToleranceOptions(CLI::App& app, Texts& t) {
    app.add_option("--tolerance", t.tolerance,
                   "Build the design N times with its parts and drivers drawn within their\n"
                   "tolerances ([tolerance] of the design file; N default: its builds, or\n"
                   "1000; 2 to 1000000) and write tolerance-p5/p50/p95.frd into DIR")
        ->type_name("[N]")
        ->expected(0, 1)
        ->check(BuildsText);
    app.add_option("--seed", t.seed,
                   "The seed of the tolerance builds (default: the design file's, or 1)\n"
                   "or of the optimizer's restarts (default 1)")
        ->type_name("S");
}

// --optimize and what shapes it.
void DeclareOptimizeOptions(CLI::App& app, Texts& t) {
    app.add_flag("--optimize", t.optimize,
                 "Optimise the crossover's parts into the drivers' impedances (the stored\n"
                 "parts of the design file, else the synthesised ones, are the start)");
    app.add_option("--save", t.save, "Write the design with the optimised parts to OUT.toml")
        ->type_name("OUT.toml");
}

// The active crossover's options: --dsp and what shapes its files.
void DeclareDspOptions(CLI::App& app, Texts& t) {
    app.add_option("--dsp", t.dsp,
                   "Write the crossover as DSP filters into DIR, in place of the curves:\n"
                   "camilladsp (camilladsp.yml), apo (apo.txt), csv (biquads.csv) or\n"
                   "fir (fir-woofer.wav, ...: one 32-bit float WAV a way)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"camilladsp", "apo", "csv", "fir"}).description(""));
    app.add_option("--rate", t.rate,
                   "The DSP's sample rate in Hz (default: the design file's [dsp] rate, or\n"
                   "48000; 8000 to 384000, above twice the highest crossover frequency)")
        ->type_name("HZ");
    app.add_option("--channels", t.channels,
                   "1: one speaker (default); 2: the stereo pair, each input to its own ways")
        ->type_name("1|2")->check(CLI::IsMember({1, 2}).description(""));
    app.add_flag("--inverted-a", t.invertedA,
                 "In biquads.csv, a1 and a2 with their signs turned, as some DSP boards take them");
    app.add_option("--fir-length", t.firLength, "FIR taps (default: the design file's, or 8192; 64 to 1048576)")
        ->type_name("N");
    app.add_option("--fir-phase", t.firPhase, "minimum (default) or linear phase")
        ->type_name("minimum|linear")
        ->check(CLI::IsMember({"minimum", "linear"}).description(""));
    app.add_option("--fir-predelay", t.firPreDelay,
                   "Samples of silence before the response (default: 0 for minimum phase,\n"
                   "half the length for linear phase)")
        ->type_name("N");
}

// One line per option of orvane-export.
void DeclareOptions(CLI::App& app, Texts& t) {
    app.add_option("DESIGN.toml", t.design, "The design file");
    app.add_flag("--built-in", t.builtIn, "Compute the built-in design (no design file)");
    app.add_option("--write-design", t.writeDesign,
                   "Write the design (with --set applied) as a new design file FILE")
        ->type_name("FILE");
    app.add_option("--out", t.out, "Write the curve files into DIR")->type_name("DIR");
    app.add_option("--format", t.format, "frd (default): one file a curve; csv: one table a graph")
        ->type_name("frd|csv")->check(CLI::IsMember({"frd", "csv"}).description(""));
    app.add_option("--grid", t.grid,
                   "classic (default): the 65 points of the graphs, 10 Hz to 20 kHz;\n"
                   "N: N points an octave from 10 Hz to 20 kHz")
        ->type_name("classic|N")->check(GridText);
    app.add_option("--polar-frequency", t.polarFrequency,
                   "The frequency of the polar pattern (default: the one the polar\n"
                   "prompt offers, the two-way or upper three-way crossover frequency)")
        ->type_name("HZ")->check(PositiveFrequency);
    app.add_option("--set", t.settings, "Set a design file key for this run (repeatable)")
        ->type_name("KEY=VALUE")->check(SettingText);
    app.add_option("--summary", t.summary,
                   "text (default): one line; json: one JSON object; csv: a header and a row\n"
                   "(a line, object or row a design)")
        ->type_name("text|json|csv")->check(CLI::IsMember({"text", "json", "csv"}).description(""));
    AddPartsOption(app, t.parts);
    app.add_flag("--spin", t.spin,
                 "Also the directivity set (on axis, listening window, early\n"
                 "reflections, sound power, in-room, both indices): with --out,\n"
                 "spin-*.frd, spin.csv and polar-map.csv; in the summary, the mean\n"
                 "indices from 500 Hz to 10 kHz");
    DeclareDspOptions(app, t);
    AddBatchOptions(app, t.batch);
    DeclareToleranceOptions(app, t);
    DeclareOptimizeOptions(app, t);
}

}  // namespace

std::variant<ExportArguments, CommandLineAnswer> ParseExportCommandLine(std::span<char* const> args) {
    CLI::App app(kDescription, kProgram);
    app.footer(kFooter);
    Texts t;
    DeclareOptions(app, t);
    if (auto answer = ParseCommandLine(app, kProgram, args)) return *answer;
    if (t.design.empty() && !t.builtIn) {
        return RefusedCommandLine(kProgram, "needs a design file DESIGN.toml or --built-in");
    }
    if (!t.design.empty() && t.builtIn) {
        return RefusedCommandLine(kProgram, "--built-in takes no design file");
    }
    ExportArguments parsed;
    exporting::ExportRequest& r = parsed.request;
    r.designFile = t.design;
    r.builtIn = t.builtIn;
    if (!t.writeDesign.empty()) r.writeDesign = t.writeDesign;
    if (!t.out.empty()) r.out = t.out;
    r.format = t.format == "csv" ? exporting::FileFormat::kCsv : exporting::FileFormat::kFrd;
    if (t.grid != "classic") r.pointsPerOctave = std::stoi(t.grid);
    if (!t.polarFrequency.empty()) r.polarFrequency = std::stod(t.polarFrequency);
    for (const std::string& s : t.settings) r.overrides.push_back(*designfile::ParseOverride(s));
    if (t.parts) {
        if (!r.out) return RefusedCommandLine(kProgram, "--parts needs --out DIR");
        r.partsOhms = t.parts;
    }
    r.spin = t.spin;
    // --dsp writes its files in place of the curves, so the set would not
    // be written.
    if (t.spin && t.dsp) return RefusedCommandLine(kProgram, "--spin and --dsp: give one of them");
    if (t.dsp) {
        if (!r.out) return RefusedCommandLine(kProgram, "--dsp needs --out DIR");
        r.dsp = exporting::DspOptions{.format = *exporting::DspFormatNamed(*t.dsp),
                                      .rate = t.rate,
                                      .channels = t.channels,
                                      .firLength = t.firLength,
                                      .firPhase = std::nullopt,
                                      .invertedA = t.invertedA,
                                      .firPreDelay = t.firPreDelay};
        if (t.firPhase) {
            r.dsp->firPhase = *t.firPhase == "linear" ? FirPhase::kLinear : FirPhase::kMinimum;
        }
    }
    if (app.count("--tolerance") > 0) {
        r.tolerance = exporting::ToleranceRequest{};
        if (!t.tolerance.empty() && !t.tolerance.front().empty()) {
            r.tolerance->builds = std::stoi(t.tolerance.front());
        }
        r.tolerance->seed = t.seed;
    } else if (t.seed && !t.optimize) {
        return RefusedCommandLine(kProgram, "--seed needs --tolerance or --optimize");
    }
    if (t.save && !t.optimize) return RefusedCommandLine(kProgram, "--save needs --optimize");
    if (t.optimize) {
        r.optimize = exporting::ExportRequest::Optimize{t.seed.value_or(1), std::nullopt};
        if (t.save) r.optimize->save = *t.save;
    }
    parsed.jsonSummary = t.summary == "json";
    parsed.csvSummary = t.summary == "csv";
    auto batch = ReadBatchOptions(t.batch, r);
    if (const auto* refusal = std::get_if<std::string>(&batch)) return RefusedCommandLine(kProgram, *refusal);
    parsed.batch = std::get<BatchArguments>(std::move(batch));
    // A batch's designs carry no optimizer figures and no file of their
    // own to save: --optimize would be silently left out.
    if (t.optimize && parsed.batch.Active()) {
        return RefusedCommandLine(kProgram, "--optimize optimises one design: not with --batch or --sweep");
    }
    return parsed;
}

}  // namespace orvane::runs
