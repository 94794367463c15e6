// The Tools window's Measurements, on the scripted console: a driver's file
// set from the file-name window shows what was read, reaches the graphs and
// the design file, and is cleared again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/design_commands.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "platform/render/screen_dump.h"
#include "support/design_text.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// Seventeen points half an octave apart, 20 Hz to 5.12 kHz, falling 6 dB
// an octave, with a phase; and the same without one.
std::string Measurement(bool phase) {
    std::string text = "* Freq(Hz) SPL(dB) Phase(degrees)\n";
    for (int i = 0; i <= 16; ++i) {
        text += std::to_string(20.0 * std::exp2(i / 2.0)) + " " + std::to_string(96.0 - 3.0 * i) +
                (phase ? " -45.0\n" : "\n");
    }
    return text;
}

struct DesignInFolder {
    test::TempFolder folder{"orvane-measurements"};
    std::string design = folder.File("d.toml");
    DesignInFolder() {
        EXPECT_FALSE(files::WriteFile(design, test::BuiltInText(), files::kDesignFile));
        EXPECT_FALSE(files::WriteFile(folder.path / "w.frd", Measurement(true), files::kOutputFile));
        EXPECT_FALSE(files::WriteFile(folder.path / "t.frd", Measurement(false), files::kOutputFile));
    }
    ScriptedRun Run(std::string_view keys) const {
        ScriptRunOptions options;
        const StartRead read = ReadStartDesign(design);
        EXPECT_TRUE(read.start) << read.error;
        if (read.start) options.start = *read.start;
        return RunScript(keys, "vga", options);
    }
    std::string Text() const { return files::ReadWholeFile(design).text.value_or("(none)"); }
};

TEST(Measurements, SetsAFileShowsWhatWasReadAndSavesItsName) {
    const DesignInFolder d;
    const ScriptedRun run = d.Run("<F5> m w w.frd <Enter> t t.frd <Enter> <Esc> <F2> <Space> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(run.AnyScreenShowed("response  w.frd  17 points, 20 to 5120 Hz"));
    EXPECT_TRUE(run.AnyScreenShowed("response  t.frd  17 points, 20 to 5120 Hz"));
    EXPECT_TRUE(run.AnyScreenShowed("minimum phase (the file has none)"));
    EXPECT_TRUE(run.AnyScreenShowed("0 dB = 69.1 dB SPL (the measured woofer's mean, 200 Hz to 1 kHz)"));
    const std::string saved = d.Text();
    EXPECT_NE(saved.find("\nresponse_file = \"w.frd\"\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nresponse_file = \"t.frd\"\n"), std::string::npos);
}

TEST(Measurements, RefusesAFileItCannotReadAndClearsOneOnAnEmptyName) {
    const DesignInFolder d;
    const ScriptedRun refused = d.Run("<F5> m w gone.frd <Enter> <Space> <Esc> <Esc> n");
    EXPECT_EQ(refused.result.status, 0) << refused.result.message;
    EXPECT_TRUE(refused.AnyScreenShowed("Not read:"));
    EXPECT_TRUE(refused.AnyScreenShowed("gone.frd:1:"));
    // The phase of a file without one cannot be the measured one.
    EXPECT_EQ(refused.result.status, 0) << refused.result.message;
    const ScriptedRun phase = d.Run("<F5> m t t.frd <Enter> r <Space> <Esc> <Esc> n");
    EXPECT_TRUE(phase.AnyScreenShowed("t.frd has no phase: only the minimum phase."));
    // Set, then the name blanked out: asked, and cleared.
    const ScriptedRun cleared = d.Run("<F5> m w w.frd <Enter> w <Home> <Space*10> <Enter> y <Esc> <Esc>");
    EXPECT_TRUE(cleared.AnyScreenShowed("Clear the woofer response file? (Y/N)"));
    EXPECT_TRUE(cleared.AnyScreenShowed("response  none: the modelled driver"));
}

}  // namespace
}  // namespace orvane
