#include "platform/screen_picture.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font.h"

extern char** environ;

namespace orvane {
namespace {

// One cell 'A' at column 3, row 2: yellow on background 9 (bit 7 set).
TextCells OneCellScreen() {
    TextCells cells{};
    cells[2 * kScreenColumns + 3] = Cell{'A', 0x9E};
    return cells;
}

// The colour of each pixel of a cell, compared with its glyph.
void ExpectCell(const Framebuffer& fb, int column, int row, std::uint8_t ch, std::uint8_t text,
                std::uint8_t back) {
    const std::uint8_t* glyph = GlyphRows(16, ch);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = (glyph[y] & (0x80 >> x)) != 0;
            ASSERT_EQ(fb.At(column * 8 + x, row * 16 + y), on ? text : back)
                << "pixel " << x << "," << y << " of cell " << column << "," << row;
        }
    }
}

TEST(ScreenPicture, DrawsEachCellWithItsGlyphAndColours) {
    const Framebuffer fb = TextScreenPicture(OneCellScreen(), false);
    ASSERT_EQ(fb.Width(), 640);
    ASSERT_EQ(fb.Height(), 400);
    ExpectCell(fb, 3, 2, 'A', 14, 9);
    // Neighbours and the screen's last cell are default blanks: grey on black.
    ExpectCell(fb, 2, 2, ' ', 7, 0);
    ExpectCell(fb, 4, 2, ' ', 7, 0);
    ExpectCell(fb, 79, 24, ' ', 7, 0);
}

TEST(ScreenPicture, BitSevenIsBrightBackgroundOnlyWhileBlinkIsOff) {
    ExpectCell(TextScreenPicture(OneCellScreen(), false), 3, 2, 'A', 14, 9);
    ExpectCell(TextScreenPicture(OneCellScreen(), true), 3, 2, 'A', 14, 1);
}

TEST(ScreenPicture, VisibleCursorUnderlinesItsCellInTheTextColour) {
    const TextCells cells = OneCellScreen();
    const Framebuffer shown = TextScreenPicture(cells, false, ScreenCursor{3, 2, true});
    const Framebuffer plain = TextScreenPicture(cells, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t expected = y >= 14 ? 14 : plain.At(3 * 8 + x, 2 * 16 + y);
            ASSERT_EQ(shown.At(3 * 8 + x, 2 * 16 + y), expected) << x << "," << y;
        }
    }
    // A hidden cursor, or one off the screen, changes nothing.
    EXPECT_EQ(TextScreenPicture(cells, false, ScreenCursor{3, 2, false}).Pixels(), plain.Pixels());
    EXPECT_EQ(TextScreenPicture(cells, false, ScreenCursor{80, 25, true}).Pixels(), plain.Pixels());
}

// The tool writes a picture beside every text screen only when asked, each a
// 640x400 PNG.
TEST(ScreenPicture, OrvaneScriptWritesThemWithTextPng) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "screen-picture-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    auto run = [&](const std::string& out, bool textPng) {
        std::vector<std::string> args = {std::string(ORVANE_BINARY_DIR) + "/orvane-script", "--out",
                                         (dir / out).string(), "--keys", "w <Esc> <Esc> <Esc>"};
        if (textPng) args.push_back("--text-png");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvane
