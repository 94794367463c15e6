// Saving over a hand-edited design file keeps the designer's text: only the
// values that changed are rewritten, where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/design_commands.h"
#include "designfile/design_file.h"
#include "designfile/stored_parts.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "support/design_text.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using designfile::DesignRecord;
using designfile::DesignText;
using designfile::DesignTextOver;
using designfile::ReadDesign;
using test::BuiltInText;
using test::Edited;

// `file` names the design; the measurement files it names are read from its
// folder.
DesignRecord Read(const std::string& text, const std::string& file = "design.toml") {
    const designfile::ReadResult r = ReadDesign(text, file);
    EXPECT_TRUE(r.design.has_value()) << r.error;
    return r.design.value_or(designfile::BuiltInDesign());
}

// The built-in file as a designer leaves it after editing by hand: notes of
// their own, a blank line, the woofer's polarity moved to the end of its
// table, numbers written their own way, a comment after a value.
std::string HandEditedText() {
    return Edited(BuiltInText(),
                  {{"# Woofer form", "# Woofer form\n# the 8 inch woofer, measured in December"},
                   {"# +1 or -1", ""},
                   {"polarity = 1", ""},
                   {"piston_diameter = 8.35",
                    "piston_diameter = 8.35\n\n# checked with a battery\npolarity = 1"},
                   {"fs = 23.0", "fs = 23"},
                   {"roll_off_frequency = 1000.0", "roll_off_frequency = 1e3"},
                   {"vb = 2.2", "vb = 2.2   # the cabinet as built"},
                   {"listener_distance = 10.0", "listener_distance = 10.00"}});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The lines that differ between two texts of as many lines, as "old -> new".
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const auto a = Lines(before);
    const auto b = Lines(after);
    EXPECT_EQ(a.size(), b.size()) << after;
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) changed.push_back(a[i] + " -> " + b[i]);
    }
    return changed;
}

// The file saved, loaded again: the design it was saved from, bit for bit.
void ExpectLoadsBack(const std::string& saved, const DesignRecord& design,
                     const std::string& file = "design.toml") {
    EXPECT_EQ(DesignText(Read(saved, file)), DesignText(design)) << saved;
}

// A flat response (or impedance) file of 31 points from 20 Hz to 20 kHz: as
// little as the readers take.
void WriteFlatFile(const std::filesystem::path& path, double value) {
    std::filesystem::create_directories(path.parent_path());
    std::string text;
    for (int k = 0; k <= 30; ++k) {
        text += std::to_string(20.0 * std::pow(1000.0, k / 30.0)) + " " + std::to_string(value) + " 0\n";
    }
    ASSERT_FALSE(files::WriteFile(path, text, files::kOutputFile));
}

TEST(DesignFileInPlace, UnchangedDesignGivesItsFileByteForByte) {
    std::vector<std::string> files = {HandEditedText(), BuiltInText(), test::TwoWayText()};
    // The layouts the tests compute were written by hand, with their derived
    // tables left out or stale.
    const std::filesystem::path layouts = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/support/layouts";
    for (const auto& entry : std::filesystem::directory_iterator(layouts)) {
        files.push_back(files::ReadWholeFile(entry.path()).text.value_or(""));
    }
    for (const std::string& text : files) {
        EXPECT_EQ(DesignTextOver(Read(text), text), text);
    }
}

TEST(DesignFileInPlace, OneChangedValueIsTheOneLineThatDiffers) {
    const std::string text = HandEditedText();
    DesignRecord design = Read(text);
    design.circularBoundary = true;
    const std::string saved = DesignTextOver(design, text);
    EXPECT_EQ(ChangedLines(text, saved),
              std::vector<std::string>{"boundary = \"linear\" -> boundary = \"circular\""});
    ExpectLoadsBack(saved, design);
}

TEST(DesignFileInPlace, ChangedInputRewritesItsSectionsDerivedValuesOnly) {
    const std::string text = HandEditedText();
    DesignRecord design = Read(text);
    design.drivers.woofer.q = 0.4;
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kWoofer, design));
    design.geometry.listenerDistance = 12.5;
    const std::string saved = DesignTextOver(design, text);
    ExpectLoadsBack(saved, design);
    // The inputs changed, the fingerprints of their two sections, and the
    // woofer's values the form derives afresh from its Q; nothing else.
    std::vector<std::string> keys;
    for (const std::string& line : ChangedLines(text, saved)) keys.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(keys, (std::vector<std::string>{"q", "inputs", "resonance", "tuning_ratio", "compliance",
                                              "box_polynomial", "roll_off_polynomial",
                                              "listener_distance", "inputs"}))
        << saved;
    const auto changed = ChangedLines(text, saved);
    EXPECT_EQ(changed.front(), "q = 0.375 -> q = 0.4");
    EXPECT_EQ(changed.at(7), "listener_distance = 10.00 -> listener_distance = 12.5");
}

TEST(DesignFileInPlace, NewKeysGoAtTheEndOfTheirTableAndKeysNoLongerAskedGo) {
    const std::string text = HandEditedText();
    DesignRecord design = Read(text);
    design.drivers.woofer.vented = Enclosure::kClosed;
    design.drivers.woofer.resonance = 48.5;
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kWoofer, design));
    const std::string saved = DesignTextOver(design, text);
    ExpectLoadsBack(saved, design);
    // The vented box's keys are gone with the comments the program wrote
    // above them; the designer's comment after vb goes with its line.
    const auto inputs = saved.find("\n[woofer]\n");
    const std::string woofer = saved.substr(inputs, saved.find("[woofer.derived]") - inputs);
    for (const char* gone : {"\nfs = ", "\nql = ", "\nfb = ", "\nvas = ", "\nvb = ",
                             "# box losses QL", "# cubic feet, box volume Vb"}) {
        EXPECT_EQ(woofer.find(gone), std::string::npos) << gone;
    }
    // The in-box resonance comes after the woofer's last key, before its
    // derived table; the designer's notes stay where they were.
    const std::string tail = "# checked with a battery\npolarity = 1\n# Hz, in-box resonance; accepted: a number from 1e-30 to below 1e12\nresonance = 48.5\n\n"
                             "[woofer.derived]";
    EXPECT_NE(saved.find(tail), std::string::npos) << saved;
    EXPECT_NE(saved.find("# the 8 inch woofer, measured in December\n[woofer]\n"), std::string::npos);
}

TEST(DesignFileInPlace, FileOfOtherLineEndsOrAShapeNotEditedInPlaceStillSavesTheDesign) {
    // Lines ended with CR LF: the lines added end so too.
    std::string crlf;
    for (char c : HandEditedText()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    DesignRecord design = Read(crlf);
    EXPECT_EQ(DesignTextOver(design, crlf), crlf);
    design.drivers.woofer.vented = Enclosure::kClosed;
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kWoofer, design));
    std::string saved = DesignTextOver(design, crlf);
    ExpectLoadsBack(saved, design);
    EXPECT_NE(saved.find("\r\n# Hz, in-box resonance; accepted: a number from 1e-30 to below 1e12\r\nresonance = 23.0\r\n"), std::string::npos);
    for (std::size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1)) {
        ASSERT_EQ(saved[at - 1], '\r') << at;
    }
    // A derived table written inline has no lines to edit: the design is
    // saved whole, as a new file is, once it has changed.
    std::string text = BuiltInText();
    const std::string block = "\n[two_way.derived]\n# fingerprint of the inputs above as saved\n"
                              "inputs = \"41109ec91b7723d6\"\n# fraction; accepted: a number from 0 to below 10000000000\n"
                              "low_underlap = 0.0\n# fraction; accepted: a number from 0 to below 10000000000\n"
                              "high_underlap = 0.0\n";
    ASSERT_NE(text.find(block), std::string::npos);
    text.replace(text.find(block), block.size(),
                 "derived = { inputs = \"41109ec91b7723d6\", low_underlap = 0.0, high_underlap = 0.0 }\n");
    design = Read(text);
    EXPECT_EQ(DesignTextOver(design, text), text);
    design.crossover.twoWayFrequency = 2600.0;
    saved = DesignTextOver(design, text);
    EXPECT_EQ(saved, DesignText(design));
    ExpectLoadsBack(saved, design);
}

TEST(DesignFileInPlace, OptionalAndTextKeysAreKeptChangedAddedAndTakenOutAsTheOthers) {
    const std::string text =
        Edited(BuiltInText(), {{"piston_diameter = 8.35", "piston_diameter = 8.35\n"
                                                          "response_file = 'meas\\woofer.frd'  # in the box\n"
                                                          "impedance_file = \"meas/woofer.zma\"\n"
                                                          "level_db = 1.25"}});
    // The files it names, in the design's folder (a literal string keeps its
    // backslash, so that name is one file's).
    const test::TempFolder folder("orvane-in-place");
    WriteFlatFile(folder.path / "meas\\woofer.frd", 90.0);
    WriteFlatFile(folder.path / "meas" / "woofer.zma", 8.0);
    WriteFlatFile(folder.path / "tweeter.frd", 90.0);
    const std::string file = (folder.path / "design.toml").string();
    DesignRecord design = Read(text, file);
    EXPECT_EQ(DesignTextOver(design, text, file), text);
    design.drivers.woofer.measured.levelDb = 1.5;
    std::string saved = DesignTextOver(design, text, file);
    EXPECT_EQ(ChangedLines(text, saved), std::vector<std::string>{"level_db = 1.25 -> level_db = 1.5"});
    ExpectLoadsBack(saved, design, file);
    // Set anew, a key goes at the end of its table; no longer set, it goes.
    design.drivers.woofer.measured.impedanceFile.clear();
    design.drivers.tweeter.measured.responseFile = "tweeter.frd";
    saved = DesignTextOver(design, text, file);
    ExpectLoadsBack(saved, design, file);
    EXPECT_EQ(saved.find("impedance_file"), std::string::npos);
    EXPECT_NE(saved.find("response_file = 'meas\\woofer.frd'  # in the box\n"), std::string::npos);
    EXPECT_NE(saved.find("piston_diameter = 1.0\n# measured response, an FRD file (Hz, dB SPL, degrees) from "
                         "this folder\nresponse_file = \"tweeter.frd\"\n\n[tweeter.derived]"),
              std::string::npos)
        << saved;
}

TEST(DesignFileInPlace, AnAdditionsTableNewToTheFileGoesAtItsEnd) {
    const std::string text = HandEditedText();
    DesignRecord design = Read(text);
    design.dsp.rate = 96000.0;
    std::string saved = DesignTextOver(design, text);
    EXPECT_EQ(saved.substr(0, text.size()), text);
    EXPECT_EQ(saved.substr(text.size()).substr(0, 2), "\n#");
    EXPECT_NE(saved.find("\n[dsp]\n"), std::string::npos);
    ExpectLoadsBack(saved, design);
    // From then on its values change where they stand.
    const std::string withDsp = saved;
    design.dsp.rate = 44100.0;
    saved = DesignTextOver(design, withDsp);
    EXPECT_EQ(ChangedLines(withDsp, saved), std::vector<std::string>{"rate = 96000.0 -> rate = 44100.0"});
}

TEST(DesignFileInPlace, ValueShownToFewerDigitsThanItsTwinStaysUnlessItsShownValueChanged) {
    const std::string text = BuiltInText();
    // The radius moves less than the diameter's two decimals show.
    DesignRecord design = Read(text);
    design.drivers.woofer.pistonRadius = 0.3479;
    std::string saved = DesignTextOver(design, text);
    EXPECT_EQ(ChangedLines(text, saved),
              std::vector<std::string>{"piston_radius = 0.347917 -> piston_radius = 0.3479"});
    ExpectLoadsBack(saved, design);
    // A diameter written with more digits than shown stays as written while
    // unchanged, and the exact radius it gave comes back.
    const std::string precise = Edited(text, {{"piston_diameter = 8.35", "piston_diameter = 8.351"}});
    design = Read(precise);
    EXPECT_EQ(design.drivers.woofer.pistonRadius, 8.351 / 24.0);
    design.drivers.midrange.q = 0.5;
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kMidrange, design));
    saved = DesignTextOver(design, precise);
    EXPECT_NE(saved.find("\npiston_diameter = 8.351\n"), std::string::npos);
    ExpectLoadsBack(saved, design);
}

TEST(DesignFileInPlace, DerivedTableLeftOutStaysOutWhileTheInputsDeriveTheDesign) {
    std::string text = BuiltInText();
    text.erase(text.find("[tweeter.derived]"), text.find("# Two-way crossover form") - text.find("[tweeter.derived]"));
    DesignRecord design = Read(text);
    design.drivers.tweeter.rollOffFrequency = 20000.0;
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kTweeter, design));
    const std::string saved = DesignTextOver(design, text);
    EXPECT_EQ(ChangedLines(text, saved), std::vector<std::string>{
                                             "roll_off_frequency = 25000.0 -> roll_off_frequency = 20000.0"});
    ExpectLoadsBack(saved, design);
}

// Values with units, and the same values as plain numbers in the forms' units.
struct UnitCase {
    const char* plain;
    const char* withUnit;
};

TEST(DesignFileUnits, UnitStringsLoadAsThePlainNumbersAndAreSavedInTheirUnit) {
    // Numbers whose conversions are exact: the designs are the same bits.
    const UnitCase exact[] = {
        {"vb = 2.2", "vb = \"62.2970625024 l\""},            // 2.2 ft3 of 28.316846592 l
        {"piston_diameter = 8.35", "piston_diameter = \"21.209 cm\""},
        {"listener_distance = 10.0", "listener_distance = \"3.048 m\""},
        {"high_frequency = 3000.0", "high_frequency = \"3 kHz\""},
        {"tweeter_offset = 0.125", "tweeter_offset = \"3.175 mm\""},
        {"mid_woofer_distance = 8.75", "mid_woofer_distance = \"8.75in\""},
    };
    const std::string plain = BuiltInText();
    std::string withUnits = plain;
    for (const UnitCase& c : exact) withUnits = Edited(withUnits, {{c.plain, c.withUnit}});
    const DesignRecord design = Read(withUnits);
    EXPECT_EQ(DesignText(design), DesignText(Read(plain)));
    EXPECT_EQ(DesignTextOver(design, withUnits), withUnits);

    // Changed, each is written back in its unit and loads back bit for bit.
    DesignRecord changed = design;
    changed.drivers.woofer.vb = 2.5;                    // 70.79211648 l
    changed.geometry.listenerDistance = 12.0;           // 3.6576 m
    changed.drivers.woofer.pistonRadius = 10.0 / 24.0;  // a diameter of 25.4 cm
    ASSERT_TRUE(designfile::DeriveAsForm(designfile::Section::kWoofer, changed));
    const std::string saved = DesignTextOver(changed, withUnits);
    for (const char* line : {"\nvb = \"70.79211648 l\"\n", "\nlistener_distance = \"3.6576 m\"\n",
                             "\npiston_diameter = \"25.4 cm\"\n", "\ntweeter_offset = \"3.175 mm\"\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
    }
    ExpectLoadsBack(saved, changed);
}

TEST(DesignFileUnits, UnitsTheFormsDoNotShowAreConvertedExactlyEnough) {
    // The examples of the file's header, against values worked out by hand:
    // 62 / 28.316846592 ft3, 21 / 2.54 / 24 ft of radius, 3 / 0.3048 ft,
    // 0.2 / 0.028316846592 ft3.
    const std::string text = Edited(BuiltInText(), {{"vb = 2.2", "vb = \"62 l\""},
                                                    {"vas = 5.78", "vas = \"0.2 m3\""},
                                                    {"piston_diameter = 8.35", "piston_diameter = \"21 cm\""},
                                                    {"listener_distance = 10.0", "listener_distance = \"3 m\""}});
    const DesignRecord design = Read(text);
    EXPECT_DOUBLE_EQ(design.drivers.woofer.vb, 2.18950933673229260);
    EXPECT_DOUBLE_EQ(design.drivers.woofer.pistonRadius, 0.34448818897637795);
    EXPECT_DOUBLE_EQ(design.geometry.listenerDistance, 9.84251968503937008);
    EXPECT_DOUBLE_EQ(design.drivers.woofer.vas, 7.06293334429771805);
    // The header names every unit a file takes.
    EXPECT_NE(BuiltInText().find("#   volumes: ft3, l, m3 or in3\n"), std::string::npos);
    EXPECT_NE(BuiltInText().find("#   lengths in inches: in, mm, cm, m or ft\n"), std::string::npos);
}

// F2 and orvane-script --save both write over the file the design came from.
TEST(DesignFileInPlace, F2SavesOverTheFilesOwnText) {
    const test::TempFolder folder("orvane-in-place");
    const std::string file = folder.File("speaker.toml");
    const std::string text = HandEditedText();
    ASSERT_FALSE(files::WriteFile(file, text, files::kDesignFile));
    ScriptRunOptions options;
    const StartRead read = ReadStartDesign(file);
    ASSERT_TRUE(read.start) << read.error;
    options.start = *read.start;
    // Boundary, Circular; F2; a key for the message; ESC ends.
    const ScriptedRun run = RunScript("b c <F2> <Space> <Esc>", "vga", options);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_EQ(ChangedLines(text, files::ReadWholeFile(file).text.value_or("")),
              std::vector<std::string>{"boundary = \"linear\" -> boundary = \"circular\""});
}

// The crossover's stored parts as a save writes them: parts the file holds
// stay where they stand, byte for byte; other parts take their place at the
// end; no parts take the table out, with its comment, and nothing else.
TEST(DesignFileInPlace, StoredPartsStayAreReplacedOrGoWithNothingElseChanged) {
    const designfile::StoredNetwork held{"inputs-a", {{"woofer", "inductor", "series", 0.0015, "E12", true}}};
    const designfile::StoredNetwork other{"inputs-b", {{"tweeter", "capacitor", "series", 6.8e-6, "E24", false}}};
    // The table stands in the middle of the file, above the geometry's.
    const std::string plain = HandEditedText();
    const std::size_t geometry = plain.find("\n# Geometry form");
    ASSERT_NE(geometry, std::string::npos);
    const std::string text = plain.substr(0, geometry + 1) +
                             designfile::StoredNetworkText(held).substr(1) + "\n" +
                             plain.substr(geometry + 1);
    const test::TempFolder folder("orvane-stored-save");
    const std::string file = folder.File("speaker.toml");
    const DesignRecord design = Read(text, file);
    const auto savedWith = [&](const std::optional<designfile::StoredNetwork>& stored) {
        EXPECT_FALSE(files::WriteFile(file, text, files::kDesignFile));
        EXPECT_FALSE(designfile::SaveDesignFile(file, design, file, stored));
        return files::ReadWholeFile(file).text.value_or("");
    };
    EXPECT_EQ(savedWith(held), text);
    const std::string replaced = savedWith(other);
    EXPECT_EQ(designfile::ReadStoredNetwork(replaced, file).network, other);
    EXPECT_EQ(replaced, plain + designfile::StoredNetworkText(other));
    EXPECT_EQ(savedWith(std::nullopt), plain);
    EXPECT_EQ(Read(replaced, file), design);
}

// A design started from a file with stored parts saves them again with F2.
TEST(DesignFileInPlace, F2KeepsTheStoredPartsOfTheFile) {
    const test::TempFolder folder("orvane-stored-f2");
    const std::string file = folder.File("speaker.toml");
    const designfile::StoredNetwork held{"inputs-a", {{"woofer", "inductor", "series", 0.0015, "E12", true}}};
    ASSERT_FALSE(files::WriteFile(file, HandEditedText() + designfile::StoredNetworkText(held),
                                  files::kDesignFile));
    ScriptRunOptions options;
    const StartRead read = ReadStartDesign(file);
    ASSERT_TRUE(read.start) << read.error;
    EXPECT_EQ(read.start->stored, held);
    options.start = *read.start;
    const ScriptedRun run = RunScript("b c <F2> <Space> <Esc>", "vga", options);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    const std::string saved = files::ReadWholeFile(file).text.value_or("");
    EXPECT_EQ(designfile::ReadStoredNetwork(saved, file).network, held);
    EXPECT_NE(saved.find("boundary = \"circular\""), std::string::npos);
}

// A stored table that cannot be read keeps the design from being opened,
// as any other key of the file would.
TEST(DesignFileInPlace, StartRefusesAFileWhoseStoredPartsCannotBeRead) {
    const test::TempFolder folder("orvane-stored-bad");
    const std::string file = folder.File("speaker.toml");
    ASSERT_FALSE(files::WriteFile(file, HandEditedText() + "\n[network.stored]\ninputs = 3\n",
                                  files::kDesignFile));
    const StartRead read = ReadStartDesign(file);
    EXPECT_FALSE(read.start);
    EXPECT_NE(read.error.find("network.stored.inputs: not a fingerprint"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace orvane
