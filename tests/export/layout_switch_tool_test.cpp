// orvane-export with a --set that switches the layout: it computes, prints
// its one summary line, and says on stderr in one line which keys it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "designfile/design_file.h"
#include "files/file_writer.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane {
namespace {

TEST(ExportTool, SetThatSwitchesTheLayoutComputesAndSaysWhatItTook) {
    const test::TempFolder folder("orvane-export-switch");
    ASSERT_FALSE(files::WriteFile(folder.path / "d.toml", designfile::DesignText(designfile::BuiltInDesign()),
                                  files::kDesignFile));
    const test::ToolRun run = test::RunTool(
        {std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--set", "configuration.ways=2"},
        folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("d.toml configuration.ways=2: sum within ", 0), 0u) << run.out;
    EXPECT_EQ(run.err,
              "orvane-export: --set configuration.ways=2: takes geometry.tweeter_woofer_distance = 17.5 as "
              "its form offers it; leaves out geometry.mid_tweeter_distance, geometry.mid_woofer_distance, "
              "geometry.midrange_offset\n");
}

}  // namespace
}  // namespace orvane
