// orvane-script --design and --save: the built tool, run in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/design_text.h"
#include "designfile/design_file.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

struct ScriptTool {
    test::TempFolder folder{"orvane-script-design"};
    const fs::path& dir = folder.path;

    // Runs orvane-script with `args`, its screens into the folder's out/.
    int Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--out", (dir / "out").string()});
        return test::RunOrvaneScript(std::move(args), dir).status;
    }
    std::string File(const char* name) const { return folder.File(name); }
    std::string Text(const char* name) const {
        return files::ReadWholeFile(folder.File(name)).text.value_or("(none)");
    }
};

TEST(ScriptDesignOptions, SaveWritesTheDesignTheScriptLeft) {
    ScriptTool tool;
    // The woofer's Qts 0.375 becomes 1.375.
    ASSERT_EQ(tool.Run({"--save", tool.File("s.toml"), "--keys", "d <Enter> <Enter> 1 <Enter*7> <Enter*4> <Esc>"}),
              0)
        << tool.Text("stderr");
    const auto saved = designfile::ReadDesign(tool.Text("s.toml"), "s.toml");
    ASSERT_TRUE(saved.design) << saved.error;
    EXPECT_EQ(saved.design->drivers.woofer.q, 1.375);
}

TEST(ScriptDesignOptions, DesignIsTheStartAndComesBackUnchanged) {
    ScriptTool tool;
    const std::string twoWay = test::TwoWayText();
    ASSERT_FALSE(files::WriteFile(tool.File("two.toml"), twoWay, files::kDesignFile));
    ASSERT_EQ(tool.Run({"--design", tool.File("two.toml"), "--save", tool.File("back.toml"), "--keys", "<Esc>"}),
              0)
        << tool.Text("stderr");
    // Unchanged, the design comes back as the very text it was read from.
    EXPECT_EQ(tool.Text("back.toml"), twoWay);
    EXPECT_NE(tool.Text("out/screen-001.txt").find("two.toml"), std::string::npos);
}

TEST(ScriptDesignOptions, RefusalsNameTheOption) {
    ScriptTool tool;
    EXPECT_EQ(tool.Run({"--design", tool.File("none.toml"), "--keys", "<Esc>"}), 2);
    EXPECT_NE(tool.Text("stderr").find("--design"), std::string::npos) << tool.Text("stderr");
    ASSERT_FALSE(files::WriteFile(tool.File("bad.toml"),
                                  test::Edited(test::BuiltInText(), {{"q = 0.375", "q = 0"}}),
                                  files::kDesignFile));
    EXPECT_EQ(tool.Run({"--design", tool.File("bad.toml"), "--keys", "<Esc>"}), 2);
    EXPECT_NE(tool.Text("stderr").find("woofer.q: 0 is refused"), std::string::npos)
        << tool.Text("stderr");
    EXPECT_EQ(tool.Run({"--save", tool.File("no/such/folder.toml"), "--keys", "<Esc>"}), 2);
    EXPECT_NE(tool.Text("stderr").find("--save: cannot write"), std::string::npos)
        << tool.Text("stderr");
}

}  // namespace
}  // namespace orvane
