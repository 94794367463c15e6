#include "measurement/measurement_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "files/whole_file.h"

namespace orvane::measurement {

namespace {

enum class Kind { kResponse, kImpedance };

struct Refusal {
    std::string message;
};

std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool IsCommentStart(char c) { return c == '*' || c == '#' || c == ';' || c == '"' || c == '\''; }

// The cells of one line. A line with a semicolon is a European export:
// semicolons separate, and a comma is the decimal point.
std::vector<std::string> CellsOf(std::string_view line) {
    const bool semicolons = line.find(';') != std::string_view::npos;
    std::vector<std::string> cells;
    std::string cell;
    auto end = [&]() {
        if (!cell.empty()) cells.push_back(cell);
        cell.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == ';' || (c == ',' && !semicolons)) {
            end();
        } else {
            cell += (c == ',' && semicolons) ? '.' : c;
        }
    }
    end();
    return cells;
}

// A cell as a number; nothing when it is not one as a whole. Infinities
// and NaNs, written out or overflowing, come back as such.
std::optional<double> NumberOf(std::string_view cell) {
    if (cell.starts_with('+')) cell.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (end != cell.data() + cell.size() || cell.empty()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return HUGE_VAL;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

class Reader {
public:
    Reader(std::string_view fileName, Kind kind) : file_(fileName), kind_(kind) {}

    MeasurementRead Read(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        int line = 0;
        while (!text.empty()) {
            ++line;
            const auto newline = text.find('\n');
            std::string_view row = text.substr(0, newline);
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            if (row.ends_with('\r')) row.remove_suffix(1);
            ReadRow(row, line);
        }
        lastLine_ = std::max(line, 1);
        CheckEnough();
        DropZeroPhase();
        SayRepeats();
        return {std::move(points_), {}, std::move(notes_)};
    }

private:
    [[noreturn]] void Refuse(int line, const std::string& reason) const {
        throw Refusal{file_ + ":" + std::to_string(line) + ": " + reason};
    }

    void ReadRow(std::string_view row, int line) {
        const auto first = row.find_first_not_of(" \t");
        if (first == std::string_view::npos || IsCommentStart(row[first])) return;
        const std::vector<std::string> cells = CellsOf(row);
        if (cells.empty()) return;
        const std::optional<double> frequency = NumberOf(cells[0]);
        // Words before the data are its header row ("Freq(Hz) SPL(dB) Phase").
        if (!frequency && points_.Size() == 0 && repeats_ == 0) return;
        const std::size_t columns = std::min<std::size_t>(cells.size(), 3);
        double values[3] = {};
        for (std::size_t k = 0; k < columns; ++k) {
            const std::optional<double> v = NumberOf(cells[k]);
            if (!v) Refuse(line, "\"" + cells[k] + "\" is not a number (a text cell among the data)");
            if (!std::isfinite(*v)) Refuse(line, cells[k] + " is not a finite number");
            values[k] = *v;
        }
        if (columns < 2) Refuse(line, "one cell; a row holds frequency and " + ValueName() + " (and phase)");
        if (firstDataLine_ == 0) {
            firstDataLine_ = line;
            hasPhase_ = columns == 3;
        } else if (hasPhase_ && columns < 3) {
            Refuse(line, "no phase, where the rows before have one");
        }
        AddPoint(values, line);
    }

    void AddPoint(const double (&v)[3], int line) {
        if (v[0] <= 0.0) Refuse(line, "frequency " + Figure(v[0]) + " Hz is at or below 0 Hz");
        if (kind_ == Kind::kImpedance && v[1] <= 0.0) {
            Refuse(line, "impedance " + Figure(v[1]) + " ohm is at or below 0 ohm");
        }
        if (points_.Size() > 0) {
            const double last = points_.frequency.back();
            if (v[0] < last) {
                Refuse(line, "frequency " + Figure(v[0]) + " Hz falls after " + Figure(last) + " Hz");
            }
            // Within a part in 10^12 is the same frequency: its logarithm,
            // which the curves divide by differences of, may well be.
            if (v[0] <= last * (1.0 + 1e-12)) {
                if (repeats_++ == 0) {
                    firstRepeatLine_ = line;
                    firstRepeat_ = v[0];
                }
                return;
            }
        }
        points_.frequency.push_back(v[0]);
        points_.value.push_back(v[1]);
        if (hasPhase_) points_.phase.push_back(v[2]);
        lastDataLine_ = line;
    }

    std::string ValueName() const { return kind_ == Kind::kResponse ? "level" : "impedance"; }

    void CheckEnough() const {
        const std::size_t n = points_.Size();
        if (n == 0) {
            Refuse(lastLine_, "no data; a row holds frequency and " + ValueName() + " (and phase)");
        }
        if (n < kFewestPoints) {
            Refuse(lastDataLine_, std::to_string(n) + " points; at least " +
                                      std::to_string(kFewestPoints) + " are needed");
        }
        const std::vector<double>& f = points_.frequency;
        std::size_t low = 0, high = 0;
        for (double x : f) {
            low += x <= 2.0 * f.front() ? 1 : 0;
            high += x >= f.back() / 2.0 ? 1 : 0;
        }
        auto refuseOctave = [&](int line, std::size_t count, const char* which, double from, double to) {
            Refuse(line, std::to_string(count) + (count == 1 ? " point" : " points") + " in the " + which + " octave (" +
                             Figure(from) + " to " + Figure(to) + " Hz); at least " +
                             std::to_string(kFewestInEndOctave) + " are needed to fit its slope");
        };
        if (low < kFewestInEndOctave) refuseOctave(firstDataLine_, low, "first", f.front(), 2.0 * f.front());
        if (high < kFewestInEndOctave) refuseOctave(lastDataLine_, high, "last", f.back() / 2.0, f.back());
    }

    // Some programs write a third column of zeros where they measured no
    // phase: a flat phase taken as measured would be wrong everywhere.
    void DropZeroPhase() {
        if (!hasPhase_) return;
        for (double p : points_.phase) {
            if (p != 0.0) return;
        }
        points_.phase.clear();
        notes_.push_back(file_ + ":" + std::to_string(firstDataLine_) +
                         ": the phase column holds only zeros: read as no phase");
    }

    void SayRepeats() {
        if (repeats_ == 0) return;
        notes_.push_back(file_ + ":" + std::to_string(firstRepeatLine_) + ": " +
                         std::to_string(repeats_) + " repeated frequenc" +
                         (repeats_ == 1 ? "y" : "ies") + " dropped, the first of each kept (" +
                         Figure(firstRepeat_) + " Hz first)");
    }

    std::string file_;
    Kind kind_;
    MeasuredPoints points_;
    std::vector<std::string> notes_;
    bool hasPhase_ = false;
    int firstDataLine_ = 0;
    int lastDataLine_ = 0;
    int lastLine_ = 1;
    int repeats_ = 0;
    int firstRepeatLine_ = 0;
    double firstRepeat_ = 0.0;
};

MeasurementRead Parse(std::string_view text, std::string_view fileName, Kind kind) {
    try {
        return Reader(fileName, kind).Read(text);
    } catch (const Refusal& r) {
        return {std::nullopt, r.message, {}};
    }
}

MeasurementRead ReadFile(const std::filesystem::path& path, Kind kind) {
    const std::string name = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kLargestMeasurementFile) {
        char megabytes[32];
        std::snprintf(megabytes, sizeof megabytes, "%.1f", static_cast<double>(size) / (1 << 20));
        return {std::nullopt, name + ":1: " + megabytes + " MB; a measurement file holds at most 16 MB", {}};
    }
    const files::FileText file = files::ReadWholeFile(path);
    if (!file.text) return {std::nullopt, name + ":1: " + file.error, {}};
    return Parse(*file.text, name, kind);
}

}  // namespace

MeasurementRead ReadFrdFile(const std::filesystem::path& path) { return ReadFile(path, Kind::kResponse); }
MeasurementRead ReadZmaFile(const std::filesystem::path& path) { return ReadFile(path, Kind::kImpedance); }

MeasurementRead ParseFrd(std::string_view text, std::string_view fileName) {
    return Parse(text, fileName, Kind::kResponse);
}
MeasurementRead ParseZma(std::string_view text, std::string_view fileName) {
    return Parse(text, fileName, Kind::kImpedance);
}

}  // namespace orvane::measurement
