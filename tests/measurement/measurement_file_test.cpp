// The FRD and ZMA readers: files in each form found in the wild read to the
// same points, and each refusal names the file, the line and the reason.
#include "measurement/measurement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace orvane::measurement {
namespace {

// Eight points over three octaves, as a measurement program writes them.
const std::vector<double> kFrequencies = {100, 141.4, 200, 282.8, 400, 565.7, 800, 1000};
const std::vector<double> kLevels = {80.5, 82.25, 84, 85.5, 86, 86.25, 86.5, 87};
const std::vector<double> kPhases = {-10, -20.5, -30, -40, -50, -60, -70, -80};

// The rows of the points above, cells joined by `separator`, numbers as
// `number` writes them.
std::string Rows(const std::string& separator, bool phase = true,
                 const std::string& newline = "\n", bool decimalComma = false) {
    std::string text;
    for (std::size_t i = 0; i < kFrequencies.size(); ++i) {
        char row[96];
        std::snprintf(row, sizeof row, "%g%s%g", kFrequencies[i], separator.c_str(), kLevels[i]);
        std::string line = row;
        if (phase) {
            std::snprintf(row, sizeof row, "%s%g", separator.c_str(), kPhases[i]);
            line += row;
        }
        if (decimalComma) {
            for (char& c : line) c = c == '.' ? ',' : c;
        }
        text += line + newline;
    }
    return text;
}

MeasuredPoints Expected(bool phase = true) {
    return {kFrequencies, kLevels, phase ? kPhases : std::vector<double>{}};
}

TEST(MeasurementFile, EveryFormFoundInTheWildReadsToTheSamePoints) {
    const struct {
        const char* name;
        std::string text;
        bool phase;
    } cases[] = {
        {"blanks", Rows(" "), true},
        {"tabs, CRLF", Rows("\t", true, "\r\n"), true},
        {"comma separated with a header row", "Freq,Z,Phase\n" + Rows(","), true},
        {"comma and blank", Rows(", "), true},
        {"semicolons and decimal commas", "Freq;SPL;Phase\r\n" + Rows(";", true, "\r\n", true), true},
        {"comments of every kind, a header, a byte-order mark and blank lines",
         "\xEF\xBB\xBF* Measurement data\n# made by hand\n; another\n\" quoted\n' quoted\n\n"
         "Freq(Hz) SPL(dB) Phase(degrees)\n\n" + Rows("  ") + "\n\n",
         true},
        {"two columns, no phase", Rows(" ", false), false},
        {"a fourth column ignored", [] {
             std::string t;
             for (std::size_t i = 0; i < kFrequencies.size(); ++i) {
                 t += std::to_string(kFrequencies[i]) + " " + std::to_string(kLevels[i]) + " " +
                      std::to_string(kPhases[i]) + " coherence\n";
             }
             return t;
         }(), true},
        {"exponents and plus signs",
         "1.0E+02 8.05e1 -1e1\n1.414E2 +82.25 -2.05E+01\n2e2 84 -30\n2.828e+2 85.5 -40\n"
         "4E2 86 -50\n5.657e2 86.25 -60\n8e2 86.5 -70\n1.0E+03 87 -80\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasurementRead r = ParseFrd(c.text, "w.frd");
        ASSERT_TRUE(r.points) << r.error;
        const MeasuredPoints want = Expected(c.phase);
        ASSERT_EQ(r.points->Size(), want.Size());
        for (std::size_t i = 0; i < want.Size(); ++i) {
            EXPECT_NEAR(r.points->frequency[i], want.frequency[i], 1e-9);
            EXPECT_NEAR(r.points->value[i], want.value[i], 1e-9);
            if (c.phase) {
                EXPECT_NEAR(r.points->phase[i], want.phase[i], 1e-9);
            }
        }
        EXPECT_EQ(r.points->HasPhase(), c.phase);
        EXPECT_TRUE(r.notes.empty());
    }
}

TEST(MeasurementFile, RepeatsAreDroppedAndSaidOnceAndZeroPhaseIsNoPhase) {
    const std::string rows = Rows(" ");
    // Lines 3 and 4 repeat 141.4 Hz, line 6 repeats 200 Hz, and the last
    // line 1 kHz within a part in 10^15.
    const std::string repeated = "100 80.5 -10\n141.4 82.25 -20.5\n141.4 99 0\n141.4 98 0\n"
                                 "200 84 -30\n200 1 1\n" + rows.substr(rows.find("282.8")) +
                                 "1000.000000000001 1 1\n";
    const MeasurementRead r = ParseFrd(repeated, "w.frd");
    ASSERT_TRUE(r.points) << r.error;
    EXPECT_EQ(*r.points, Expected());
    EXPECT_EQ(r.notes, std::vector<std::string>{
                           "w.frd:3: 4 repeated frequencies dropped, the first of each kept "
                           "(141.4 Hz first)"});

    std::string zeros;
    for (std::size_t i = 0; i < kFrequencies.size(); ++i) {
        zeros += std::to_string(kFrequencies[i]) + "\t" + std::to_string(kLevels[i]) + "\t0\n";
    }
    const MeasurementRead z = ParseFrd("* Freq SPL Phase\n" + zeros, "w.frd");
    ASSERT_TRUE(z.points) << z.error;
    EXPECT_FALSE(z.points->HasPhase());
    EXPECT_EQ(z.notes, std::vector<std::string>{
                           "w.frd:2: the phase column holds only zeros: read as no phase"});
}

TEST(MeasurementFile, RefusalsNameTheFileTheLineAndTheReason) {
    const std::string rows = Rows(" ");
    auto withLine = [&rows](int at, const std::string& line) {
        // Replaces data row `at` (1-based) by `line`.
        std::string text;
        int n = 0;
        std::size_t start = 0;
        while (start < rows.size()) {
            const auto end = rows.find('\n', start);
            ++n;
            text += (n == at ? line : rows.substr(start, end - start)) + "\n";
            start = end + 1;
        }
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        bool impedance;
        const char* message;
    } cases[] = {
        {"empty", "", false, "f.frd:1: no data; a row holds frequency and level (and phase)"},
        {"comments only", "* a\n* b\n\n", false,
         "f.frd:3: no data; a row holds frequency and level (and phase)"},
        {"seven points", rows.substr(rows.find('\n') + 1), false,
         "f.frd:7: 7 points; at least 8 are needed"},
        {"two in the first octave", "50 70 0\n70 71 0\n" + rows.substr(rows.find("141.4")), false,
         "f.frd:1: 2 points in the first octave (50 to 100 Hz); at least 3 are needed to fit "
         "its slope"},
        {"two in the last octave", rows + "2000 80 -85\n3000 80 -90\n", false,
         "f.frd:10: 2 points in the last octave (1500 to 3000 Hz); at least 3 are needed to fit "
         "its slope"},
        {"one in the last octave", rows + "3000 80 -90\n", false,
         "f.frd:9: 1 point in the last octave (1500 to 3000 Hz); at least 3 are needed to fit "
         "its slope"},
        {"zero frequency", withLine(1, "0 80 0"), false, "f.frd:1: frequency 0 Hz is at or below 0 Hz"},
        {"falling", withLine(4, "150 85 -40"), false,
         "f.frd:4: frequency 150 Hz falls after 200 Hz"},
        {"not finite", withLine(5, "400 nan -50"), false, "f.frd:5: nan is not a finite number"},
        {"overflowing", withLine(5, "400 1e999 -50"), false,
         "f.frd:5: 1e999 is not a finite number"},
        {"text cell", withLine(6, "565.7 86.25 n/a"), false,
         "f.frd:6: \"n/a\" is not a number (a text cell among the data)"},
        {"text row in the data", withLine(6, "Freq SPL Phase"), false,
         "f.frd:6: \"Freq\" is not a number (a text cell among the data)"},
        {"one cell", withLine(3, "200"), false,
         "f.frd:3: one cell; a row holds frequency and level (and phase)"},
        {"phase lost", withLine(3, "200 84"), false,
         "f.frd:3: no phase, where the rows before have one"},
        {"zero impedance", withLine(2, "141.4 0 -20"), true,
         "f.frd:2: impedance 0 ohm is at or below 0 ohm"},
        {"negative impedance", withLine(8, "1000 -6.5 -80"), true,
         "f.frd:8: impedance -6.5 ohm is at or below 0 ohm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasurementRead r = c.impedance ? ParseZma(c.text, "f.frd") : ParseFrd(c.text, "f.frd");
        EXPECT_FALSE(r.points);
        EXPECT_EQ(r.error, c.message);
    }
    // Levels may be anything finite; only an impedance must be above 0.
    EXPECT_TRUE(ParseFrd(withLine(2, "141.4 -3 -20"), "f.frd").points);
}

TEST(MeasurementFile, FilesOnDiskAreReadOrRefusedByName) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("measurement_file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "w.zma") << "* Freq(Hz) Impedance(ohms) Phase(degrees)\n" << Rows(" ");
    const MeasurementRead r = ReadZmaFile(dir / "w.zma");
    ASSERT_TRUE(r.points) << r.error;
    EXPECT_EQ(*r.points, Expected());
    EXPECT_EQ(ReadFrdFile(dir / "gone.frd").error, (dir / "gone.frd").string() + ":1: no such file");
    {
        std::ofstream big(dir / "big.frd");
        const std::string row = "1000 80 0\n";
        for (std::size_t n = 0; n <= kLargestMeasurementFile / row.size(); ++n) big << row;
    }
    EXPECT_EQ(ReadFrdFile(dir / "big.frd").error,
              (dir / "big.frd").string() + ":1: 16.0 MB; a measurement file holds at most 16 MB");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::measurement
