// The Tools window on F5 and its DSP export, on the scripted console.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/design_commands.h"
#include "core/tool_items.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "platform/render/screen_dump.h"
#include "support/design_text.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TEST(ToolsWindow, F5ListsTheAdditionsInAPullDownAndEscClosesIt) {
    const ScriptedRun run = RunScript("<F5> <Esc> <Esc>", "vga");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    for (const ToolItem& item : ToolItems()) EXPECT_TRUE(run.AnyScreenShowed(item.text)) << item.text;
    // Closed again: the bar's screen is what it was before F5.
    const ScriptedRun before = RunScript("<Esc>", "vga");
    EXPECT_EQ(run.Dump(), before.Dump());
}

struct DesignInFolder {
    test::TempFolder folder{"orvane-tools"};
    std::string design = folder.File("d.toml");
    DesignInFolder() {
        EXPECT_FALSE(files::WriteFile(design, test::BuiltInText(), files::kDesignFile));
    }
    ScriptedRun Run(std::string_view keys) const {
        ScriptRunOptions options;
        const StartRead read = ReadStartDesign(design);
        EXPECT_TRUE(read.start) << read.error;
        if (read.start) options.start = *read.start;
        return RunScript(keys, "vga", options);
    }
    std::string Text(const char* name) const {
        return files::ReadWholeFile(folder.path / name).text.value_or("(none)");
    }
};

TEST(ToolsWindow, DspExportWritesTheChosenFormatIntoTheDesignsFolder) {
    const DesignInFolder d;
    const ScriptedRun run = d.Run("<F5> d c <Enter> <Space> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(run.AnyScreenShowed("Wrote camilladsp.yml in"));
    EXPECT_TRUE(run.AnyScreenShowed("at 48000"));
    EXPECT_NE(d.Text("camilladsp.yml").find("type: Biquad"), std::string::npos);
}

TEST(ToolsWindow, DspExportAsksBeforeReplacingAFile) {
    const DesignInFolder d;
    ASSERT_FALSE(files::WriteFile(d.folder.path / "biquads.csv", "mine\n", files::kOutputFile));
    const ScriptedRun kept = d.Run("<F5> d s <Enter> n <Esc>");
    EXPECT_EQ(kept.result.status, 0) << kept.result.message;
    EXPECT_TRUE(kept.AnyScreenShowed("Replace biquads.csv? (Y/N)"));
    EXPECT_EQ(d.Text("biquads.csv"), "mine\n");
    const ScriptedRun replaced = d.Run("<F5> d s <Enter> y <Space> <Esc>");
    EXPECT_EQ(replaced.result.status, 0) << replaced.result.message;
    EXPECT_EQ(d.Text("biquads.csv").rfind("# Orvane active crossover", 0), 0u);
}

}  // namespace
}  // namespace orvane
