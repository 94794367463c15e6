// orvane-script --text-png: a picture of each text screen, only when asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane {
namespace {

// The tool writes a picture beside every text screen only when asked, each a
// 640x400 PNG.
TEST(ScreenPicture, OrvaneScriptWritesThemWithTextPng) {
    namespace fs = std::filesystem;
    const test::TempFolder folder("screen-picture-test");
    const fs::path& dir = folder.path;
    auto run = [&](const std::string& out, bool textPng) {
        std::vector<std::string> args = {"--out", (dir / out).string(), "--keys", "w <Esc> <Esc> <Esc>"};
        if (textPng) args.push_back("--text-png");
        return test::RunOrvaneScript(std::move(args), dir).status;
    };
    ASSERT_EQ(run("plain", false), 0);
    ASSERT_EQ(run("pictures", true), 0);

    int screens = 0;
    for (const auto& entry : fs::directory_iterator(dir / "plain")) {
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
        if (entry.path().extension() == ".txt") ++screens;
    }
    EXPECT_GE(screens, 2);
    for (const auto& entry : fs::directory_iterator(dir / "pictures")) {
        if (entry.path().extension() != ".txt") continue;
        fs::path png = entry.path();
        png.replace_extension(".png");
        std::ifstream in(png, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(bytes.size(), 24u) << png;
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG") << png;
        auto be32 = [&](int at) {
            return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        };
        EXPECT_EQ(be32(16), 640) << png;
        EXPECT_EQ(be32(20), 400) << png;
    }
}

}  // namespace
}  // namespace orvane
