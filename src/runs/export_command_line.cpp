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
    "Computes a design file's design without a terminal and prints one line\n"
    "about its acoustic sum: its largest departure from its 200 Hz to 10 kHz\n"
    "mean, and its deepest notch there. With --out, writes every curve the\n"
    "graphs show into DIR (created if missing): each driver, each crossover\n"
    "section, each way at the listener and the acoustic sum, the four\n"
    "off-axis sums, and the polar pattern.\n";

constexpr const char* kFooter =
    "FRD files hold '*' comment lines, then 'frequency dB degrees' lines in\n"
    "ascending frequency; phases at the listener are referred to the\n"
    "reference driver, as the phase graph is. CSV files hold one table a graph\n"
    "(drivers, crossover, sum, off-axis) with a header row. The pattern is\n"
    "polar.txt or polar.csv: angle in degrees (-90 straight down), level in dB.\n"
    "\n"
    "--set takes the design file's keys as section.key (woofer.q=0.4,\n"
    "three_way.high_frequency=3500) and is refused as a bad file value would be.\n"
    "\n"
    "Exit status: 0 when the design was computed and everything asked for was\n"
    "written; 2 for a usage error, a refused design file or a failed write.\n";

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
    std::string out;
    std::string format = "frd";
    std::string grid = "classic";
    std::string polarFrequency;
    std::vector<std::string> settings;
    std::string summary = "text";
    std::optional<std::string> parts;
    std::optional<std::string> dsp;
    std::optional<double> rate;
    std::optional<int> channels;
    bool invertedA = false;
    std::optional<int> firLength;
    std::optional<std::string> firPhase;
    long firPreDelay = -1;
    bool optimize = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> save;
};

// --optimize and what shapes it.
void DeclareOptimizeOptions(CLI::App& app, Texts& t) {
    app.add_flag("--optimize", t.optimize,
                 "Optimise the crossover's parts into the drivers' impedances (the stored\n"
                 "parts of the design file, else the synthesised ones, are the start)");
    app.add_option("--seed", t.seed, "The seed of the optimizer's restarts (default 1)")
        ->type_name("N");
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
    app.add_option("DESIGN.toml", t.design, "The design file")->required();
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
    app.add_option("--summary", t.summary, "text (default): one line; json: one JSON object")
        ->type_name("text|json")->check(CLI::IsMember({"text", "json"}).description(""));
    AddPartsOption(app, t.parts);
    DeclareDspOptions(app, t);
    DeclareOptimizeOptions(app, t);
}

}  // namespace

std::variant<ExportArguments, CommandLineAnswer> ParseExportCommandLine(std::span<char* const> args) {
    CLI::App app(kDescription, kProgram);
    app.footer(kFooter);
    Texts t;
    DeclareOptions(app, t);
    if (auto answer = ParseCommandLine(app, kProgram, args)) return *answer;
    ExportArguments parsed;
    exporting::ExportRequest& r = parsed.request;
    r.designFile = t.design;
    if (!t.out.empty()) r.out = t.out;
    r.format = t.format == "csv" ? exporting::FileFormat::kCsv : exporting::FileFormat::kFrd;
    if (t.grid != "classic") r.pointsPerOctave = std::stoi(t.grid);
    if (!t.polarFrequency.empty()) r.polarFrequency = std::stod(t.polarFrequency);
    for (const std::string& s : t.settings) r.overrides.push_back(*designfile::ParseOverride(s));
    if (t.parts) {
        if (!r.out) return RefusedCommandLine(kProgram, "--parts needs --out DIR");
        r.partsOhms = t.parts;
    }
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
    if ((t.seed || t.save) && !t.optimize) {
        return RefusedCommandLine(kProgram, t.seed ? "--seed needs --optimize" : "--save needs --optimize");
    }
    if (t.optimize) {
        r.optimize = exporting::ExportRequest::Optimize{t.seed.value_or(1), std::nullopt};
        if (t.save) r.optimize->save = *t.save;
    }
    parsed.jsonSummary = t.summary == "json";
    return parsed;
}

}  // namespace orvane::runs
