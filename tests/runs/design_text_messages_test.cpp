// Text from a design file in the programs' messages on standard error: its
// strings, key names and file names are shown with their control characters
// escaped, so that none reaches the terminal as a control sequence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_writer.h"
#include "support/design_text.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane {
namespace {

std::string Tool(const char* name) { return std::string(ORVANE_BINARY_DIR) + "/" + name; }

TEST(DesignTextMessages, ControlCharactersOfADesignFileAreEscapedOnStandardError) {
    const test::TempFolder folder("orvane-design-text-messages");
    const std::string esc = "\x1B";
    const std::string bel = "\x07";
    struct Design {
        std::string file;
        std::string text;
        std::string shown;  // what the message must hold
    };
    const std::vector<Design> designs = {
        // ESC and BEL in a string, as TOML escapes them; raw, TOML refuses
        // them, and the message quotes none.
        {"string.toml", test::Edited(test::BuiltInText(), {{"layout = \"standard\"",
                                                            "layout = \"st\\u001b[31mand\\u0007\""}}),
         "\"st\\x1B[31mand\\x07\""},
        {"raw.toml", test::Edited(test::BuiltInText(), {{"layout = \"standard\"",
                                                         "layout = \"st" + esc + "[2J" + bel + "\""}}),
         "raw.toml:"},
        // ESC in a key's name.
        {"key.toml", test::Edited(test::BuiltInText(), {{"ways = 3", "ways = 3\n\"w\\u001bays\" = 2"}}),
         "configuration.w\\x1Bays: unknown key"},
        // ESC in the file's own name.
        {"name" + esc + "[2J.toml", test::Edited(test::BuiltInText(), {{"ways = 3", "ways = 7"}}),
         "name\\x1B[2J.toml:"},
    };
    for (const Design& d : designs) {
        ASSERT_FALSE(files::WriteFile(folder.path / d.file, d.text, files::kDesignFile));
        const std::vector<std::vector<std::string>> runs = {
            {Tool("orvane-export"), d.file},
            {Tool("orvane-script"), "--design", d.file, "--keys", "<Esc>", "--out", "o"},
            {Tool("orvane"), d.file},
        };
        for (const auto& args : runs) {
            SCOPED_TRACE(args[0]);
            const test::ToolRun run = test::RunTool(args, folder.path);
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find(d.shown), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find_first_of(esc + bel), std::string::npos) << "a raw control character";
        }
    }
}

}  // namespace
}  // namespace orvane
