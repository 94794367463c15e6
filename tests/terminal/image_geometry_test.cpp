#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/terminal/image_encoder.h"

namespace orvane {
namespace {

struct FitCase {
    const char* name;
    int columns, rows, pixelWidth, pixelHeight;
    ImageForm form;
    ImageGeometry expected;
};

TEST(ImageGeometry, FillsTheTerminalAtFourToThreeCentred) {
    const FitCase cases[] = {
        // 100x30 cells of 8x16: height-limited, 80 columns centred.
        {"height-limited", 100, 30, 800, 480, ImageForm::Symbols, {10, 0, 80, 30, 8, 16}},
        // Tall cells-per-width: width-limited, 30 rows centred vertically.
        {"width-limited", 80, 50, 800, 1000, ImageForm::Kitty, {0, 10, 80, 30, 10, 20}},
        // A sixel picture ends at least one row above the bottom.
        {"sixel keeps off the bottom row", 100, 30, 800, 480, ImageForm::Sixel, {11, 0, 77, 29, 8, 16}},
        // Unknown pixel size: 8x16 cells.
        {"no pixel size", 100, 30, 0, 0, ImageForm::Kitty, {10, 0, 80, 30, 8, 16}},
        {"pixel height missing", 100, 30, 800, 0, ImageForm::Kitty, {10, 0, 80, 30, 8, 16}},
        {"pixel size smaller than the cell count", 100, 30, 50, 20, ImageForm::Kitty, {10, 0, 80, 30, 8, 16}},
        // A big terminal with 9x18 cells: 1920x1080 pixels.
        {"large terminal", 213, 60, 1920, 1080, ImageForm::Kitty, {26, 0, 160, 60, 9, 18}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitImage(c.columns, c.rows, c.pixelWidth, c.pixelHeight, c.form), c.expected)
            << c.name;
    }
}

// 200x60 cells of 10x20 pixels: the window gives a sixel block of 157x59
// cells, 1570x1180 pixels.
TEST(ImageGeometry, SixelPictureIsShrunkToTheTerminalsLimitAtFourToThreeCentred) {
    struct Case {
        const char* name;
        SixelLimit limit;
        ImageGeometry expected;
    } cases[] = {
        {"xterm's default 1000x1000: width-limited", {1000, 1000}, {50, 10, 100, 38, 10, 20, 1000, 751}},
        {"4096x4096: fills the window", {4096, 4096}, {21, 0, 157, 59, 10, 20, 0, 0}},
        {"height-limited", {2000, 600}, {60, 14, 80, 30, 10, 20, 798, 600}},
        {"exactly the block", {1570, 1180}, {21, 0, 157, 59, 10, 20, 0, 0}},
    };
    for (const auto& c : cases) {
        const ImageGeometry g = FitImage(200, 60, 2000, 1200, ImageForm::Sixel, c.limit);
        EXPECT_EQ(g, c.expected) << c.name;
        const int width = g.pixelWidth > 0 ? g.pixelWidth : g.columns * g.cellWidth;
        const int height = g.pixelHeight > 0 ? g.pixelHeight : g.rows * g.cellHeight;
        EXPECT_LE(width, c.limit.width) << c.name;
        EXPECT_LE(height, c.limit.height) << c.name;
        // A shrunk picture is 4:3 to the pixel; a whole block of cells, to a cell.
        EXPECT_NEAR(width * 3.0 / 4.0, height, g.pixelWidth > 0 ? 2 : g.cellHeight) << c.name;
    }
    // The limit is for sixels only.
    EXPECT_EQ(FitImage(200, 60, 2000, 1200, ImageForm::Kitty, {1000, 1000}).pixelWidth, 0);
}

TEST(ImageGeometry, ShownAspectIsFourToThreeWithinACellUnlessTextNeedsTheWidth) {
    for (int columns = 20; columns <= 300; columns += 17) {
        for (int rows = 5; rows <= 100; rows += 7) {
            for (ImageForm form : {ImageForm::Symbols, ImageForm::Sixel}) {
                const ImageGeometry g = FitImage(columns, rows, columns * 7, rows * 15, form);
                const int usable = form == ImageForm::Sixel ? rows - 1 : rows;
                ASSERT_LE(g.column + g.columns, columns);
                ASSERT_LE(g.row + g.rows, usable);
                EXPECT_LE(std::abs(g.column * 2 + g.columns - columns), 1);
                EXPECT_LE(std::abs(g.row * 2 + g.rows - usable), 1);
                // Text keeps at least the graphics screen's 80 text columns.
                if (form == ImageForm::Symbols) {
                    EXPECT_GE(g.columns, std::min(kTextGraphMinColumns, columns));
                    if (g.columns == std::min(kTextGraphMinColumns, columns)) continue;
                }
                const double width = g.columns * g.cellWidth, height = g.rows * g.cellHeight;
                // Within one cell of 4:3 in the limiting direction.
                EXPECT_NEAR(width * 3 / 4, height, std::max<double>(g.cellHeight, g.cellWidth * 3 / 4.0) + 1)
                    << columns << "x" << rows;
            }
        }
    }
}

}  // namespace
}  // namespace orvane
