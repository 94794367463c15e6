#include "export/sum_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "designfile/design_fields.h"
#include "export/curve_files.h"

namespace orvane::exporting {

namespace {

std::string Fixed(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Whether a design file key ("woofer.q", "woofer.derived.resonance") holds a
// number rather than a word.
bool NumericKey(const std::string& key) {
    for (const designfile::FieldInfo& f : designfile::DesignFields()) {
        const std::string name = std::string(designfile::SectionName(f.section)) +
                                 (f.derived ? ".derived." : ".") + std::string(f.key);
        if (name != key) continue;
        return f.kind == designfile::ValueKind::kReal || f.kind == designfile::ValueKind::kWord ||
               f.kind == designfile::ValueKind::kPolarity;
    }
    return false;
}

// A --set value as JSON: a number where the key is a number and the text
// reads as one whole, written as it reads back (so "+1" and "3500.0" are
// valid JSON numbers); a string otherwise (a word, a value with a unit).
std::string JsonValue(const SettingText& set) {
    if (NumericKey(set.key)) {
        const char* begin = set.value.c_str();
        char* end = nullptr;
        const double v = std::strtod(begin, &end);
        if (end != begin && *end == '\0' && std::isfinite(v)) return ExactNumber(v);
    }
    return JsonString(set.value);
}

// A figure written as JSON: its number, or null for one the design has not.
std::string JsonNumber(std::optional<double> v) { return v ? ExactNumber(*v) : "null"; }

// "200 Hz-10 kHz".
std::string BandText(Band band) {
    const auto edge = [](double hz) {
        char text[48];
        if (hz >= 1000.0) {
            std::snprintf(text, sizeof text, "%g kHz", hz / 1000.0);
        } else {
            std::snprintf(text, sizeof text, "%g Hz", hz);
        }
        return std::string(text);
    };
    return edge(band.low) + "-" + edge(band.high);
}

// The grid points in the band: indices first to end (past the last) of the
// ascending grid.
struct BandPoints {
    std::size_t first = 0;
    std::size_t end = 0;
};
BandPoints PointsIn(std::span<const double> frequencies, Band band) {
    BandPoints in;
    while (in.first < frequencies.size() && frequencies[in.first] < band.low) ++in.first;
    in.end = in.first;
    while (in.end < frequencies.size() && frequencies[in.end] <= band.high) ++in.end;
    return in;
}

// The deepest minimum of the grid in the band (lower than the point below
// it, not higher than the one above, the grid's neighbours outside the band
// counting too), refined on the model between its neighbours, kept within
// the band.
std::optional<Notch> DeepestNotch(std::span<const double> f, std::span<const double> levels,
                                  Band band, BandPoints in, double meanDb, const SumLevels& sum) {
    std::optional<std::size_t> deepest;
    for (std::size_t i = in.first; i < in.end; ++i) {
        const bool below = i > 0 && levels[i] < levels[i - 1];
        const bool above = i + 1 < levels.size() && levels[i] <= levels[i + 1];
        if (below && above && (!deepest || levels[i] < levels[*deepest])) deepest = i;
    }
    if (!deepest) return std::nullopt;
    const std::size_t i = *deepest;
    const LevelAt lowest =
        LowestBetween(sum, std::max(band.low, f[i - 1]), std::min(band.high, f[i + 1]));
    return Notch{lowest.hz, lowest.levelDb, meanDb - lowest.levelDb};
}

// Going down the grid from the band's lowest point, the first step where
// the sum falls under `threshold`, refined on the model; none when the grid
// holds no such step.
std::optional<double> FallBelow(std::span<const double> f, std::span<const double> levels,
                                std::size_t bandFirst, double threshold, const SumLevels& sum) {
    for (std::size_t j = bandFirst; j > 0; --j) {
        if (levels[j - 1] < threshold && levels[j] >= threshold) {
            return CrossingBetween(sum, f[j - 1], f[j], threshold);
        }
    }
    return std::nullopt;
}

// The figures of every summary, in the order JSON and CSV give them.
struct FigureField {
    const char* name;
    std::optional<double> (*of)(const SumSummary&);
};
using Figure = std::optional<double>;
constexpr FigureField kFigureFields[] = {
    {"mean_db", [](const SumSummary& s) -> Figure { return s.meanDb; }},
    {"largest_deviation_db", [](const SumSummary& s) -> Figure { return s.largestDeviationDb; }},
    {"rms_deviation_db", [](const SumSummary& s) -> Figure { return s.rmsDeviationDb; }},
    {"notch_hz", [](const SumSummary& s) { return s.notch ? Figure(s.notch->hz) : Figure(); }},
    {"notch_depth_db", [](const SumSummary& s) { return s.notch ? Figure(s.notch->depthDb) : Figure(); }},
    {"notch_level_db", [](const SumSummary& s) { return s.notch ? Figure(s.notch->levelDb) : Figure(); }},
    {"fall_3db_hz", [](const SumSummary& s) { return s.fallHz[0]; }},
    {"fall_6db_hz", [](const SumSummary& s) { return s.fallHz[1]; }},
    {"fall_10db_hz", [](const SumSummary& s) { return s.fallHz[2]; }},
};

}  // namespace

SumSummary SummarizeSum(std::span<const double> frequencies, std::span<const double> levels,
                        Band band, const SumLevels& sum) {
    SumSummary s;
    s.band = band;
    const BandPoints in = PointsIn(frequencies, band);
    s.points = static_cast<int>(in.end - in.first);
    if (s.points == 0) return s;
    double total = 0.0;
    for (std::size_t i = in.first; i < in.end; ++i) total += levels[i];
    s.meanDb = total / s.points;
    double squares = 0.0;
    for (std::size_t i = in.first; i < in.end; ++i) {
        const double departure = levels[i] - s.meanDb;
        s.largestDeviationDb = std::max(s.largestDeviationDb, std::fabs(departure));
        squares += departure * departure;
    }
    s.rmsDeviationDb = std::sqrt(squares / s.points);
    s.notch = DeepestNotch(frequencies, levels, band, in, s.meanDb, sum);
    for (std::size_t k = 0; k < kFallDepthsDb.size(); ++k) {
        s.fallHz[k] = FallBelow(frequencies, levels, in.first, s.meanDb - kFallDepthsDb[k], sum);
    }
    return s;
}

std::string SummaryLine(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s,
                        const std::optional<DirectivityFigures>& directivity) {
    std::string line = design;
    for (const SettingText& set : settings) line += " " + set.key + "=" + set.value;
    line += ": sum within " + Fixed(s.largestDeviationDb, 2) + " dB of its " + BandText(s.band) +
            " mean " + Fixed(s.meanDb, 2) + " dB (RMS " + Fixed(s.rmsDeviationDb, 2) + " dB); ";
    line += s.notch ? "deepest notch " + Fixed(s.notch->depthDb, 2) + " dB at " +
                          Fixed(s.notch->hz, 1) + " Hz"
                    : std::string("no notch");
    for (std::size_t k = 0; k < kFallDepthsDb.size(); ++k) {
        line += (k == 0 ? "; -" : ", -") + Fixed(kFallDepthsDb[k], 0) + " dB ";
        line += s.fallHz[k] ? "at " + Fixed(*s.fallHz[k], 1) + " Hz" : std::string("not found");
    }
    if (directivity) line += "; " + DirectivityWords(*directivity);
    return line;
}

std::string OptimizeLine(const OptimizeFigures& f) {
    std::string line = "optimized: error " + Fixed(f.errorBeforeDb, 3) + " dB RMS, " +
                       Fixed(f.errorAfterDb, 3) + " dB at the optimum, " + Fixed(f.roundedErrorDb, 3) +
                       " dB rounded (" + std::to_string(f.evaluations) + " evaluations, " +
                       Fixed(f.seconds, 2) + " s)";
    if (!f.moreWords.empty()) line += "; " + f.moreWords;
    return line;
}

std::string SummaryJson(const std::string& design, const std::vector<SettingText>& settings,
                        const SumSummary& s, const SummaryExtras& extras) {
    std::string json = "{";
    if (extras.line) json += "\"line\":" + std::to_string(*extras.line) + ",";
    json += "\"design\":" + JsonString(design) + ",\"set\":{";
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (i > 0) json += ',';
        json += JsonString(settings[i].key) + ":" + JsonValue(settings[i]);
    }
    json += "},\"band_hz\":[" + ExactNumber(s.band.low) + "," + ExactNumber(s.band.high) + "]";
    for (const FigureField& field : kFigureFields) {
        json += ",\"" + std::string(field.name) + "\":" + JsonNumber(field.of(s));
    }
    for (const NamedFigure& figure : extras.figures) {
        json += "," + JsonString(figure.name) + ":" + JsonNumber(figure.value);
    }
    if (extras.directivity) json += "," + DirectivityJsonMember(*extras.directivity);
    if (const auto& z = extras.impedance) {
        json += ",\"impedance\":{\"min_ohm\":" + ExactNumber(z->minOhm) +
                ",\"min_hz\":" + ExactNumber(z->minHz) +
                ",\"min_epdr_ohm\":" + ExactNumber(z->minEpdrOhm) + "}";
    }
    if (!extras.tolerance.empty()) json += ",\"tolerance\":" + extras.tolerance;
    if (const auto& optimize = extras.optimize) {
        json += ",\"optimize\":{\"error_before_db\":" + ExactNumber(optimize->errorBeforeDb) +
                ",\"error_after_db\":" + ExactNumber(optimize->errorAfterDb) +
                ",\"rounded_error_db\":" + ExactNumber(optimize->roundedErrorDb) +
                ",\"evaluations\":" + std::to_string(optimize->evaluations) +
                ",\"seconds\":" + ExactNumber(optimize->seconds);
        json += optimize->moreJson + "}";
    }
    return json + "}";
}

std::vector<std::string> SummaryCsvColumns() {
    std::vector<std::string> columns;
    for (const FigureField& field : kFigureFields) columns.emplace_back(field.name);
    return columns;
}

std::vector<std::string> SummaryCsvValues(const SumSummary& s) {
    std::vector<std::string> values;
    for (const FigureField& field : kFigureFields) {
        const std::optional<double> v = field.of(s);
        values.push_back(v ? ExactNumber(*v) : std::string());
    }
    return values;
}

}  // namespace orvane::exporting
