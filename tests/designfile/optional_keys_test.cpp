// Optional and text keys of the design file: left out, a key is "not set"
// and a design without any saves as before they existed; set, each is
// written and read back as it stands, a file name exactly as written.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "designfile/design_file.h"
#include "support/design_text.h"

namespace orvane::designfile {
namespace {

using test::BuiltInText;
using test::Edited;
using test::LineOf;

// A folder holding a design's measurement files, as a designer keeps them.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // One folder a test process: ctest runs the tests side by side.
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                          ("optional_keys-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "meas");
        const std::string rows =
            "100 80 -10\n141 81 -20\n200 82 -30\n283 83 -40\n400 84 -50\n"
            "566 85 -60\n800 86 -70\n1000 87 -80\n";
        std::ofstream(dir / "meas" / "woofer 1.frd") << rows;
        std::ofstream(dir / "C:\\data\\woofer.zma") << rows;
        std::ofstream(dir / "no-phase.frd") << "100 80\n141 81\n200 82\n283 83\n400 84\n566 85\n800 86\n1000 87\n";
        return dir;
    }();
    return folder;
}

std::string DesignPath() { return (Folder() / "design.toml").string(); }

DesignRecord Read(const std::string& text, std::vector<Override> overrides = {}) {
    const ReadResult r = ReadDesign(text, DesignPath(), overrides);
    EXPECT_TRUE(r.design.has_value()) << r.error;
    return r.design.value_or(BuiltInDesign());
}

// The built-in file with every optional key of the woofer and the
// configuration set, as a designer would type them.
std::string WithEveryOptionalKey() {
    return Edited(BuiltInText(),
                  {{"boundary = \"linear\"", "boundary = \"linear\"\nreference_spl = 87.5"},
                   {"piston_diameter = 8.35",
                    "piston_diameter = 8.35\n"
                    "response_file = \"meas/woofer 1.frd\"\n"
                    "impedance_file = 'C:\\data\\woofer.zma'\n"
                    "phase = \"minimum\"\n"
                    "delay_us = -12.5\n"
                    "level_db = 1.25"}});
}

TEST(OptionalKeys, LeftOutTheyAreNotSetAndTheFileIsAsBefore) {
    const DesignRecord loaded = Read(BuiltInText());
    const DriverMeasurement& m = loaded.drivers.woofer.measured;
    EXPECT_TRUE(m.responseFile.empty());
    EXPECT_TRUE(m.impedanceFile.empty());
    EXPECT_FALSE(m.phase || m.delayUs || m.levelDb || loaded.referenceSpl);
    EXPECT_EQ(DesignText(loaded), BuiltInText());
    EXPECT_EQ(BuiltInText().find("response_file"), std::string::npos);
}

TEST(OptionalKeys, SetTheyAreReadAndWrittenBackAsWritten) {
    const DesignRecord loaded = Read(WithEveryOptionalKey());
    const DriverMeasurement& m = loaded.drivers.woofer.measured;
    EXPECT_EQ(m.responseFile, "meas/woofer 1.frd");
    EXPECT_EQ(m.impedanceFile, "C:\\data\\woofer.zma");
    EXPECT_EQ(m.phase, MeasuredPhase::kMinimum);
    EXPECT_EQ(m.delayUs, -12.5);
    EXPECT_EQ(m.levelDb, 1.25);
    EXPECT_EQ(loaded.referenceSpl, 87.5);
    EXPECT_EQ(loaded.drivers.midrange.measured, DriverMeasurement{});
    // The derived values and their fingerprint do not follow the optional keys.
    EXPECT_EQ(loaded.drivers.woofer.resonance, BuiltInDesign().drivers.woofer.resonance);

    const std::string saved = DesignText(loaded);
    EXPECT_NE(saved.find("\nresponse_file = \"meas/woofer 1.frd\"\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nimpedance_file = \"C:\\\\data\\\\woofer.zma\"\n"), std::string::npos);
    EXPECT_EQ(Read(saved), loaded);
    EXPECT_EQ(DesignText(Read(saved)), saved);
    // Not set again, the keys leave the file.
    DesignRecord cleared = loaded;
    cleared.drivers.woofer.measured = {};
    cleared.referenceSpl.reset();
    EXPECT_EQ(DesignText(cleared), BuiltInText());
}

TEST(OptionalKeys, OverridesSetAndClearThem) {
    const DesignRecord set = Read(BuiltInText(), {{"woofer.response_file", "meas/woofer 1.frd"},
                                                  {"tweeter.phase", "measured"},
                                                  {"configuration.reference_spl", "0"}});
    EXPECT_EQ(set.drivers.woofer.measured.responseFile, "meas/woofer 1.frd");
    EXPECT_EQ(set.drivers.tweeter.measured.phase, MeasuredPhase::kMeasured);
    EXPECT_EQ(set.referenceSpl, 0.0);
    // An empty value is the empty text: not set.
    const DesignRecord cleared = Read(WithEveryOptionalKey(), {{"woofer.response_file", ""}});
    EXPECT_TRUE(cleared.drivers.woofer.measured.responseFile.empty());
}

TEST(OptionalKeys, WrongValuesAreRefusedAsAnyKeysAre) {
    const std::string t = WithEveryOptionalKey();
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"response_file = \"meas/woofer 1.frd\"", "response_file = 3",
         "woofer.response_file: an integer, not a text; accepted: a file name in quotes"},
        {"phase = \"minimum\"", "phase = \"maximum\"",
         "woofer.phase: \"maximum\" is not known; accepted: \"measured\" or \"minimum\""},
        {"delay_us = -12.5", "delay_us = nan",
         "woofer.delay_us: nan is not a finite number; accepted: a number from -1000000 to 1000000"},
        {"reference_spl = 87.5", "reference_spl = \"loud\"",
         "configuration.reference_spl: a string, not a number; accepted: a number from -500 "
         "to 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string text = Edited(t, {{c.from, c.to}});
        const ReadResult r = ReadDesign(text, DesignPath());
        EXPECT_FALSE(r.design.has_value());
        EXPECT_EQ(r.error, DesignPath() + ":" + std::to_string(LineOf(text, c.to)) + ": " + c.message);
    }
}

TEST(NamedFilePath, RelativeNamesAreTakenFromTheDesignFilesFolder) {
    EXPECT_EQ(NamedFilePath("designs/two-way.toml", "meas/w.frd"), "designs/meas/w.frd");
    EXPECT_EQ(NamedFilePath("two-way.toml", "w.frd"), "w.frd");
    EXPECT_EQ(NamedFilePath("designs/two-way.toml", "/data/w.frd"), "/data/w.frd");
}

// optimize.octave_weights, an optional array: left out while not set, set
// through --set and written back as given (in place too), each number held
// to 0 to 100 and the array to its 10 octaves.
TEST(OptimizeOctaveWeights, SetThroughOverridesAndReadBack) {
    EXPECT_EQ(DesignText(BuiltInDesign()).find("octave_weights"), std::string::npos);
    EXPECT_FALSE(Read(BuiltInText()).optimize.octaveWeights);
    const std::string given = "[0, 0, 1, 2.5, 1, 1, 1, 1, 100, 0]";
    const DesignRecord set = Read(BuiltInText(), {{"optimize.octave_weights", given}});
    const std::array<double, 10> want{0, 0, 1, 2.5, 1, 1, 1, 1, 100, 0};
    EXPECT_EQ(set.optimize.octaveWeights, want);
    const std::string text = DesignText(set);
    EXPECT_NE(text.find("[optimize]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\noctave_weights = [0.0, 0.0, 1.0, 2.5, 1.0, 1.0, 1.0, 1.0, 100.0, 0.0]\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Read(text), set);
    EXPECT_EQ(DesignTextOver(set, text), text);

    // Changed and cleared in a file kept as written.
    DesignRecord changed = set;
    (*changed.optimize.octaveWeights)[3] = 4.0;
    const std::string over = DesignTextOver(changed, text);
    EXPECT_EQ(Read(over), changed);
    EXPECT_NE(over.find("octave_weights = [0.0, 0.0, 1.0, 4.0,"), std::string::npos) << over;
    DesignRecord cleared = set;
    cleared.optimize.octaveWeights.reset();
    EXPECT_EQ(DesignText(cleared), BuiltInText());
    EXPECT_EQ(Read(DesignTextOver(cleared, text)), cleared);

    const struct {
        const char* value;
        const char* says;
    } refused[] = {
        {"[1, 1, 1, 1, 1, 1, 1, 1, 1]", "9 numbers"},
        {"[1, 1, 1, 1, 1, 1, 1, 1, 1, 101]", "holds 101"},
        {"[1, 1, 1, 1, 1, -1, 1, 1, 1, 1]", "holds -1"},
        {"[1, 1, 1, 1, 1, 1, 1, 1, 1, \"a\"]", "holds a string"},
        {"2", "an integer, not an array"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.value);
        const ReadResult r = ReadDesign(BuiltInText(), DesignPath(),
                                        std::vector<Override>{{"optimize.octave_weights", c.value}});
        EXPECT_FALSE(r.design.has_value());
        const std::string accepted = "; accepted: an array of 10 numbers, each from 0 to 100";
        EXPECT_NE(r.error.find(std::string("optimize.octave_weights: ") + c.says + accepted),
                  std::string::npos)
            << r.error;
    }
}

}  // namespace
}  // namespace orvane::designfile

namespace orvane::designfile {
namespace {

TEST(MeasurementFiles, AreReadFromTheDesignFilesFolderWhenTheDesignLoads) {
    const DesignRecord loaded = Read(WithEveryOptionalKey());
    const DriverMeasurement& m = loaded.drivers.woofer.measured;
    EXPECT_EQ(m.response.Size(), 8u);
    EXPECT_EQ(m.response.value.back(), 87.0);
    EXPECT_EQ(m.impedance.frequency.front(), 100.0);
    EXPECT_FALSE(m.curve.Empty());
    EXPECT_TRUE(loaded.drivers.tweeter.measured.curve.Empty());
}

TEST(MeasurementFiles, AMissingOrRefusedFileRefusesTheDesign) {
    const std::string t = WithEveryOptionalKey();
    const std::string folder = Folder().string();
    const struct {
        const char* from;
        const char* to;
        std::string message;  // after the design file's name, or whole
    } cases[] = {
        {"response_file = \"meas/woofer 1.frd\"", "response_file = \"gone.frd\"",
         ":L: woofer.response_file: \"gone.frd\" is not there (" + folder +
             "/gone.frd); accepted: an FRD file: Hz, dB SPL, degrees"},
        {"impedance_file = 'C:\\data\\woofer.zma'", "impedance_file = \"meas\"",
         ":L: woofer.impedance_file: \"meas\" is not there (" + folder +
             "/meas); accepted: a ZMA file: Hz, ohms, degrees"},
        {"response_file = \"meas/woofer 1.frd\"", "response_file = \"design.toml\"",
         folder + "/design.toml:1: no data; a row holds frequency and level (and phase)"},
        {"phase = \"minimum\"", "phase = \"measured\"\nresponse_file = \"no-phase.frd\"", ""},
    };
    // The design file itself, to be read back as a measurement.
    std::ofstream(DesignPath()) << "[woofer]\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = Edited(t, {{c.from, c.to}});
        if (std::string(c.to).find("no-phase") != std::string::npos) {
            text = Edited(text, {{"response_file = \"meas/woofer 1.frd\"", ""}});
        }
        const ReadResult r = ReadDesign(text, DesignPath());
        EXPECT_FALSE(r.design.has_value());
        std::string want = c.message;
        if (want.starts_with(":L:")) {
            want = DesignPath() + ":" + std::to_string(LineOf(text, c.to)) + want.substr(2);
        }
        if (want.empty()) {
            want = DesignPath() + ":" + std::to_string(LineOf(text, "phase = \"measured\"")) +
                   ": woofer.phase: \"measured\", and no-phase.frd has no phase column; "
                   "accepted: \"minimum\"";
        }
        EXPECT_EQ(r.error, want);
    }
}

// The [tolerance] table: left out of a design that sets none of its keys,
// written with the ones set and read back to the same record; --set gives
// a file one, and its limits refuse a value as any key's do.
TEST(ToleranceTable, WrittenWhenSetAndReadBack) {
    EXPECT_EQ(DesignText(BuiltInDesign()).find("[tolerance]"), std::string::npos);
    const ReadResult set = ReadDesign(test::BuiltInText(), "design.toml",
                                      std::vector<Override>{{"tolerance.inductor_pct", "10"},
                                                            {"tolerance.distribution", "\"uniform\""},
                                                            {"tolerance.builds", "250"},
                                                            {"tolerance.seed", "77"}});
    ASSERT_TRUE(set.design) << set.error;
    const ToleranceKeys& keys = set.design->tolerance;
    EXPECT_EQ(keys.inductorPct, 10.0);
    EXPECT_EQ(keys.distribution, ToleranceDistribution::kUniform);
    EXPECT_EQ(keys.builds, 250);
    EXPECT_EQ(keys.seed, 77);
    EXPECT_FALSE(keys.capacitorPct);
    const std::string text = DesignText(*set.design);
    EXPECT_NE(text.find("[tolerance]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("capacitor_pct ="), std::string::npos);
    const ReadResult again = ReadDesign(text, "design.toml");
    ASSERT_TRUE(again.design) << again.error;
    EXPECT_EQ(again.design->tolerance, keys);

    for (const char* bad : {"tolerance.q_pct=31", "tolerance.builds=1", "tolerance.window_db=0",
                            "tolerance.distribution=\"wide\""}) {
        const ReadResult r = ReadDesign(test::BuiltInText(), "design.toml",
                                        std::vector<Override>{*ParseOverride(bad)});
        EXPECT_FALSE(r.design) << bad;
    }
}

}  // namespace
}  // namespace orvane::designfile
