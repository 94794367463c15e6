#include "platform/terminal/image_encoder.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "tests_terminal_fixture.h"

namespace orvane {
namespace {

constexpr std::size_t kByteBudget = 100 * 1024;

std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(ImageEncoder, KittyPicturesArePngInChunksScaledToTheCells) {
    const Framebuffer fb = SampleGraph(640, 480);
    const ImageGeometry g = FitImage(100, 30, 800, 480, ImageForm::Kitty);
    const std::string out = EncodeImage(fb, kModeVga, ImageForm::Kitty, g);
    // Cursor saved, moved to the origin, restored at the end.
    EXPECT_EQ(out.rfind("\x1b" "7\x1b[1;11H\x1b_Ga=T,f=100,q=2,C=1,c=80,r=30,m=", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 2), "\x1b" "8");
    // The PNG signature, base64-encoded, opens the payload.
    EXPECT_NE(out.find(";iVBORw0KGgo"), std::string::npos);
    // Every chunk holds at most 4096 bytes; only the last says m=0.
    const std::regex chunk("\x1b_G[^;]*;([^\x1b]*)\x1b\\\\");
    std::size_t chunks = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), chunk); it != std::sregex_iterator(); ++it) {
        EXPECT_LE((*it)[1].length(), 4096);
        ++chunks;
    }
    EXPECT_EQ(chunks, Count(out, "m=1;") + 1);
    EXPECT_EQ(Count(out, "m=0;"), 1u);
    EXPECT_LE(out.size(), kByteBudget);
}

// Every cursor move of a graph in text stays inside the geometry's cells,
// and the rows of the block are all reached (the sample graph spans them).
TEST(ImageEncoder, TextGraphIsWrittenInsideItsCells) {
    const Framebuffer fb = SampleGraph(640, 350);
    const ImageGeometry g{10, 2, 60, 20, 8, 16};
    const std::string out = EncodeImage(fb, kModeEga, ImageForm::Symbols, g);
    const std::regex move("\x1b\\[([0-9]+);([0-9]+)H");
    std::set<int> rows;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), move); it != std::sregex_iterator(); ++it) {
        const int row = std::stoi((*it)[1]) - 1, column = std::stoi((*it)[2]) - 1;
        EXPECT_GE(row, g.row);
        EXPECT_LT(row, g.row + g.rows);
        EXPECT_GE(column, g.column);
        EXPECT_LT(column, g.column + g.columns);
        rows.insert(row);
    }
    EXPECT_GE(rows.size(), static_cast<std::size_t>(g.rows) - 4);
    EXPECT_EQ(out.rfind("\x1b" "7", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 2), "\x1b" "8");
}

TEST(ImageEncoder, AsciiSymbolsForANonUnicodeTerminal) {
    const Framebuffer fb = SampleGraph(640, 480);
    const std::string out = EncodeImage(fb, kModeVga, ImageForm::Symbols, {0, 0, 40, 15, 8, 16},
                                        SymbolTarget{DotGlyphs::Ascii});
    for (unsigned char c : out) ASSERT_LT(c, 0x80);
}

TEST(ImageEncoder, SixelPictureIsOneDeviceControlString) {
    const Framebuffer fb = SampleGraph(640, 480);
    const ImageGeometry g = FitImage(100, 30, 800, 480, ImageForm::Sixel);
    const std::string out = EncodeImage(fb, kModeVga, ImageForm::Sixel, g);
    EXPECT_EQ(out.rfind("\x1b" "7\x1b[1;12H\x1bP", 0), 0u);
    EXPECT_EQ(Count(out, "\x1bP"), 1u);
    EXPECT_NE(out.find("\x1b\\\x1b" "8"), std::string::npos);
}

TEST(ImageEncoder, EveryFormStaysWithinTheByteBudgetOnALargeTerminal) {
    const Framebuffer fb = SampleGraph(640, 480);
    for (ImageForm form : {ImageForm::Kitty, ImageForm::Iterm2, ImageForm::Sixel, ImageForm::Symbols}) {
        const ImageGeometry g = FitImage(213, 60, 1920, 1080, form);
        const std::string out = EncodeImage(fb, kModeVga, form, g);
        EXPECT_GT(out.size(), 0u) << NameOfImageForm(form);
        EXPECT_LE(out.size(), kByteBudget) << NameOfImageForm(form);
    }
}

TEST(ImageEncoder, EmptyFramebufferOrGeometryGivesNothing) {
    EXPECT_TRUE(EncodeImage(Framebuffer(), kModeVga, ImageForm::Kitty, {0, 0, 10, 10, 8, 16}).empty());
    EXPECT_TRUE(EncodeImage(SampleGraph(640, 480), kModeVga, ImageForm::Symbols, {0, 0, 0, 0, 8, 16}).empty());
}

}  // namespace
}  // namespace orvane
