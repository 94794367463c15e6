#include "export/curve_files.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/analysis.h"

namespace orvane::exporting {

namespace {

// What each curve slot is called, per number of ways (empty: not drawn).
struct SlotNames {
    const char* twoWay;
    const char* threeWay;
    const char* title;
};
constexpr SlotNames kSlots[kCurveSlots] = {
    {"driver-woofer", "driver-woofer", "woofer response"},
    {"driver-tweeter", "driver-midrange", "driver response"},
    {"driver-sum", "driver-tweeter", "driver response"},
    {"", "driver-sum", "sum of the driver responses"},
    {"crossover-low", "crossover-low", "low-pass section"},
    {"crossover-high", "crossover-band", "crossover section"},
    {"crossover-sum", "crossover-high", "crossover section"},
    {"", "crossover-sum", "sum of the crossover sections"},
    {"listener-woofer", "listener-woofer", "woofer at the listener"},
    {"listener-tweeter", "listener-midrange", "way at the listener"},
    {"listener-sum", "listener-tweeter", "way at the listener"},
    {"", "listener-sum", "acoustic sum at the listener"},
    {"off-axis-1", "off-axis-1", "acoustic sum off axis"},
    {"off-axis-2", "off-axis-2", "acoustic sum off axis"},
    {"off-axis-3", "off-axis-3", "acoustic sum off axis"},
    {"off-axis-4", "off-axis-4", "acoustic sum off axis"},
};

// The graphs, as the CSV tables group the curves.
struct Table {
    const char* name;
    int firstSlot;
    int slots;
};
constexpr Table kTables[] = {
    {"drivers", 0, 4}, {"crossover", 4, 4}, {"sum", 8, 4}, {"off-axis", 12, 4}};

std::string Name(const Design& design, int slot) {
    return design.threeWay ? kSlots[slot].threeWay : kSlots[slot].twoWay;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::string Header(const Design& design, int slot, const CurveSweep& sweep) {
    std::string text = "* Orvane " + Name(design, slot) + "\n";
    if (slot >= 12) {
        const double angle = DefaultAnalysis().offAxisAngles[slot - 12];
        text += "* listening angle " + ExactNumber(Degrees(angle)) +
                " degrees\n";
    }
    if (slot >= 8) text += "* phase referred to the reference driver's travel time\n";
    text += "* " + std::to_string(sweep.frequencies.size()) + " points\n";
    text += "* frequency (Hz)  magnitude (dB)  phase (degrees)\n";
    return text;
}

std::string FrdText(const Design& design, int slot, const CurveSweep& sweep) {
    std::string text = Header(design, slot, sweep);
    const CurveSamples& samples = sweep.slots[slot];
    for (std::size_t i = 0; i < samples.size(); ++i) {
        text += ExactNumber(sweep.frequencies[i]) + " " + ExactNumber(samples[i].db) + " " +
                ExactNumber(samples[i].degrees) + "\n";
    }
    return text;
}

std::string CsvTable(const Design& design, const Table& table, const CurveSweep& sweep) {
    std::vector<int> slots;
    for (int s = table.firstSlot; s < table.firstSlot + table.slots; ++s) {
        if (!Name(design, s).empty() && !sweep.slots[s].empty()) slots.push_back(s);
    }
    std::string text = "frequency_hz";
    for (int s : slots) text += "," + Name(design, s) + "_db," + Name(design, s) + "_degrees";
    text += "\n";
    for (std::size_t i = 0; i < sweep.frequencies.size(); ++i) {
        text += ExactNumber(sweep.frequencies[i]);
        for (int s : slots) {
            text += "," + ExactNumber(sweep.slots[s][i].db) + "," +
                    ExactNumber(sweep.slots[s][i].degrees);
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
        text += ExactNumber(Degrees(p.angle)) + separator + ExactNumber(p.level) + "\n";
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
        for (int slot = 0; slot < kCurveSlots; ++slot) {
            if (Name(design, slot).empty() || sweep.slots[slot].empty()) continue;
            files.push_back({Name(design, slot) + ".frd", FrdText(design, slot, sweep)});
        }
        files.push_back({"polar.txt", PolarText(polar, format)});
    } else {
        for (const Table& t : kTables) {
            files.push_back({std::string(t.name) + ".csv", CsvTable(design, t, sweep)});
        }
        files.push_back({"polar.csv", PolarText(polar, format)});
    }
    return files;
}

}  // namespace orvane::exporting

