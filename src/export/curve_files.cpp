#include "export/curve_files.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "design/measured_driver.h"
#include "sim/degrees.h"
#include "sim/measured_sources.h"

namespace orvane::exporting {

namespace {

// The CSV tables, one a graph.
struct Table {
    const char* name;
    CurveGraph graph;
};
constexpr Table kTables[] = {{"drivers", CurveGraph::kDrivers},
                             {"crossover", CurveGraph::kCrossover},
                             {"sum", CurveGraph::kSum},
                             {"off-axis", CurveGraph::kOffAxis}};

std::string Name(Curve c) { return std::string(InfoOf(c).name); }

// A curve with a file of its own: every curve the sweep gives levels and
// phases for (the sum's phase curve has no levels; listener-sum carries its
// phases).
bool Written(const CurveSweep& sweep, const CurveInfo& info) {
    const CurveValues& values = sweep[info.curve];
    return !values.level.empty() && !values.phase.empty();
}

// Which measured files a curve is made of, and where it reads them beyond
// their range; nothing for a curve of modelled drivers only.
std::string MeasuredHeader(const Design& design, const CurveInfo& info, const CurveSweep& sweep) {
    const std::vector<MeasuredSource> sources =
        MeasuredSourcesOf(design, info.curve, sweep.Frequencies());
    if (sources.empty()) return {};
    std::string text;
    for (const MeasuredSource& s : sources) {
        const DriverMeasurement& m = s.data->measured;
        text += "* " + std::string(s.driver) + " measured: " + m.responseFile + " (" +
                (PhaseUsed(m) == MeasuredPhase::kMinimum ? "minimum phase" : "measured phase") +
                ")" + ExtensionWords(s).substr(std::string("measured").size()) + "\n";
    }
    if (info.listeningAngle >= 0) {
        text += "* off the axis: the measured response times the piston directivity of its diameter\n";
    }
    return text + "* " + ReferenceWords(design) + "\n";
}

// The listening angles are kept in radians to six places (-0.261799 for
// -15 degrees); to 0.01 degree they read as the angles they stand for.
std::string RoundedDegrees(double radians) {
    const double degrees = std::round(AngleDegrees(radians) * 100.0) / 100.0;
    return ExactNumber(degrees + 0.0);  // + 0.0: a -0 reads as 0
}

std::string Header(const Design& design, const CurveInfo& info, const CurveSweep& sweep) {
    std::string text = "* Orvane " + std::string(info.name) + "\n";
    text += MeasuredHeader(design, info, sweep);
    if (info.listeningAngle >= 0) {
        const double angle = sweep.ListeningAngles()[static_cast<std::size_t>(info.listeningAngle)];
        text += "* listening angle " + RoundedDegrees(angle) + " degrees\n";
    }
    if (info.atListener) text += "* phase referred to the reference driver's travel time\n";
    text += "* " + std::to_string(sweep.Frequencies().size()) + " points\n";
    text += "* frequency (Hz)  magnitude (dB)  phase (degrees)\n";
    return text;
}

std::string FrdText(const Design& design, const CurveInfo& info, const CurveSweep& sweep) {
    std::string text = Header(design, info, sweep);
    const CurveValues& values = sweep[info.curve];
    for (std::size_t i = 0; i < values.level.size(); ++i) {
        text += ExactNumber(sweep.Frequencies()[i]) + " " + ExactNumber(values.level[i]) + " " +
                ExactNumber(values.phase[i]) + "\n";
    }
    return text;
}

std::string CsvTable(const Table& table, const CurveSweep& sweep) {
    std::vector<Curve> curves;
    for (const CurveInfo& info : kCurveTable) {
        if (info.graph == table.graph && Written(sweep, info)) curves.push_back(info.curve);
    }
    std::string text = "frequency_hz";
    for (Curve c : curves) text += "," + Name(c) + "_db," + Name(c) + "_degrees";
    text += "\n";
    for (std::size_t i = 0; i < sweep.Frequencies().size(); ++i) {
        text += ExactNumber(sweep.Frequencies()[i]);
        for (Curve c : curves) {
            text += "," + ExactNumber(sweep[c].level[i]) + "," + ExactNumber(sweep[c].phase[i]);
        }
        text += "\n";
    }
    return text;
}

// The pattern from straight down to straight up: angle in degrees, level in dB.
std::string PolarText(const PolarCurve& polar, FileFormat format) {
    std::string text;
    if (format == FileFormat::kFrd) {
        text = "* Orvane polar pattern of the acoustic sum at " + ExactNumber(polar.frequency) +
               " Hz\n* angle (degrees, -90 straight down)  level (dB)\n";
    } else {
        text = "angle_degrees,level_db\n";
    }
    const char* separator = format == FileFormat::kFrd ? " " : ",";
    for (const PatternLevel& p : polar.levels) {
        text += ExactNumber(AngleDegrees(p.angle)) + separator + ExactNumber(p.level) + "\n";
    }
    return text;
}

}  // namespace

std::string ExactNumber(double v) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

std::vector<OutputFile> CurveFiles(const Design& design, const CurveSweep& sweep,
                                   const PolarCurve& polar, FileFormat format) {
    std::vector<OutputFile> files;
    if (format == FileFormat::kFrd) {
        for (const CurveInfo& info : kCurveTable) {
            if (!Written(sweep, info)) continue;
            files.push_back({Name(info.curve) + ".frd", FrdText(design, info, sweep)});
        }
        files.push_back({"polar.txt", PolarText(polar, format)});
    } else {
        for (const Table& t : kTables) {
            files.push_back({std::string(t.name) + ".csv", CsvTable(t, sweep)});
        }
        files.push_back({"polar.csv", PolarText(polar, format)});
    }
    return files;
}

}  // namespace orvane::exporting
