#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "graphs/golden_picture.h"
#include "platform/palette.h"
#include "plot/graphics_screen.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

const std::string kGoldenDir = std::string(ORVANE_SOURCE_DIR) + "/tests/graphs/golden/";

// The graph each case's script ends on, in its mode's palette, pixel by
// pixel against the picture kept in the repository.
TEST(GoldenGraphTest, EachGraphMatchesItsPicture) {
    const std::vector<test::GoldenCase> cases = test::GoldenCasesIn(kGoldenDir + "cases.txt");
    ASSERT_EQ(cases.size(), 13u);
    for (const test::GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run = RunScript(c.keys, c.adapter);
        EXPECT_EQ(run.result.message, "key script ran out in state: graph on screen");
        const auto& graph = run.console->LastGraphics();
        ASSERT_TRUE(graph.has_value());
        const test::GoldenVerdict verdict =
            test::CompareWithGolden(graph->pixels, PaletteOfMode(graph->mode), kGoldenDir, c.name,
                                    std::string(ORVANE_BINARY_DIR) + "/golden-mismatch/");
        EXPECT_TRUE(verdict.same) << verdict.report
                                  << "\nif the change is meant: tools/regen-golden.sh, and look";
    }
}

int CountColour(const Framebuffer& f, int colour, int y1 = 0, int y2 = -1) {
    if (y2 < 0) y2 = f.Height() - 1;
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = 0; x < f.Width(); ++x) n += f.At(x, y) == colour;
    }
    return n;
}

std::vector<TextPresentation> TextScreens(const ScriptedRun& run) {
    std::vector<TextPresentation> screens;
    for (const Presentation& p : run.console->Presentations()) {
        if (const auto* t = std::get_if<TextPresentation>(&p)) screens.push_back(*t);
    }
    return screens;
}

int GraphCount(const ScriptedRun& run) {
    int n = 0;
    for (const Presentation& p : run.console->Presentations()) {
        n += std::holds_alternative<GraphicsPresentation>(p);
    }
    return n;
}

TEST(GraphMenuTest, PhaseAsTheFirstGraphDrawsOneCurveAndNoLegend) {
    ScriptedRun run = RunScript("g p");
    const Framebuffer& f = run.LastGraph();
    ASSERT_EQ(f.Width(), 640);
    EXPECT_GT(CountColour(f, 14), 500);
    for (int colour : {11, 12, 13}) EXPECT_EQ(CountColour(f, colour), 0) << colour;
    // Nothing at all on text row 2, where a legend would be.
    for (int colour = 1; colour < 16; ++colour) EXPECT_EQ(CountColour(f, colour, 16, 31), 0);
}

TEST(GraphMenuTest, CurveCountsFollowTheNumberOfWays) {
    struct Case {
        const char* keys;
        bool fourthCurve;
    };
    const Case cases[] = {
        {"g d", true},
        {"g s", true},
        // A three-way sweep first leaves real rows in the midrange curves.
        {"g <Esc> w w <Enter*5> g d", false},
        {"g <Esc> w w <Enter*5> g c", false},
        {"g <Esc> w w <Enter*5> g s", false},
        // Off axis always has four, whatever the ways.
        {"w w <Enter*5> g a", true},
    };
    for (const Case& c : cases) {
        const ScriptedRun run = RunScript(c.keys);
        const Framebuffer& f = run.LastGraph();
        // Curve 3 is there in every case; curve 4's colour only with four.
        EXPECT_GT(CountColour(f, 13), 0) << c.keys;
        EXPECT_EQ(CountColour(f, 14) > 0, c.fourthCurve) << c.keys;
    }
}

TEST(GraphMenuTest, LeavingAGraphBringsBackTheTextScreenExactly) {
    for (const char* adapter : {"vga", "cga", "hercules"}) {
        SCOPED_TRACE(adapter);
        ScriptedRun run = RunScript("g d <Space> <Esc> <Esc>", adapter);
        EXPECT_EQ(run.result.status, 0) << run.result.message;
        EXPECT_EQ(GraphCount(run), 1);
        const auto screens = TextScreens(run);
        ASSERT_GE(screens.size(), 3u);
        // The Graph menu before the graph and after it.
        const TextPresentation& before = screens[1];
        const TextPresentation& after = screens[2];
        EXPECT_EQ(before.cells, after.cells) << run.Dump();
        EXPECT_EQ(before.cursor, after.cursor);
        EXPECT_FALSE(after.blink);
        // The text mode of the adapter comes back: 7 on the Hercules card.
        EXPECT_EQ(run.machine->VideoMode(), std::string(adapter) == "hercules" ? 7 : 3);
    }
}

TEST(GraphMenuTest, MdaShowsTheNoGraphicsMessageAndKeepsTheTextScreen) {
    ScriptedRun run = RunScript("g d <Space> <Space> <Esc> <Esc>", "mda");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_EQ(GraphCount(run), 0);
    const auto screens = TextScreens(run);
    ASSERT_GE(screens.size(), 4u);
    const auto text = [](const TextPresentation& s, int row, int column, int length) {
        std::string out;
        for (int c = column; c < column + length; ++c) out += static_cast<char>(s.cells[row * 80 + c].ch);
        return out;
    };
    const TextPresentation& menu = screens[1];
    const TextPresentation& message = screens[2];
    EXPECT_NE(ScreenText(message.cells).find("Video adapter is either MDA or not"), std::string::npos)
        << ScreenText(message.cells);
    EXPECT_NE(ScreenText(message.cells).find("identified.  Graphics not possible."), std::string::npos);
    EXPECT_NE(text(message, 10, 40, 39), text(menu, 10, 40, 39));
    // While the graph would be shown the message is gone, and the Graph menu
    // comes back exactly as it was.
    ASSERT_GE(screens.size(), 5u);
    EXPECT_EQ(ScreenText(screens[3].cells).find("Video adapter"), std::string::npos);
    EXPECT_EQ(screens[4].cells, menu.cells) << ScreenText(screens[4].cells);
    EXPECT_EQ(screens[4].cursor, menu.cursor);
}

TEST(GraphMenuTest, ManyGraphsUseNoMoreWindowsOrHeapThanOne) {
    // Each run ends in the Graph menu (the script runs out there); the next
    // free window handle and the heap in use show what the graphs left behind.
    auto probe = [](const std::string& keys) {
        ScriptedRun run = RunScript(keys);
        EXPECT_NE(run.result.message.find("Graph menu"), std::string::npos) << run.result.message;
        WindowLayer& w = run.machine->Windows();
        WindowHandle h = w.Open(WindowDesc{});
        return std::pair<WindowHandle, std::size_t>(h, run.machine->HeapStore().InUse());
    };
    const auto one = probe("g d <Space>");
    std::string many = "g";
    for (int k = 0; k < 5; ++k) many += " d <Space> c <Space> p <Space> o <Enter> <Space> a <Space>";
    const auto after = probe(many);
    EXPECT_EQ(after.first, one.first);
    EXPECT_EQ(after.second, one.second);
}

TEST(PolarCommandTest, OffersTheCrossoverFrequencyEveryTime) {
    // Screen row 16, columns 70 to 78: the field inside the pattern window.
    const auto field = [](const ScriptedRun& run, std::size_t screen) {
        const auto screens = TextScreens(run);
        std::string out;
        for (int c = 70; c < 79; ++c) out += static_cast<char>(screens.at(screen).cells[16 * 80 + c].ch);
        return out;
    };
    ScriptedRun threeWay = RunScript("g o");
    EXPECT_NE(field(threeWay, 2).find("3000.0"), std::string::npos) << threeWay.Dump();
    ScriptedRun twoWay = RunScript("w w <Enter*5> g o");
    EXPECT_NE(twoWay.Dump().find("2500.0"), std::string::npos) << twoWay.Dump();

    // An edited frequency is used once, then the crossover frequency is offered again.
    ScriptedRun edited = RunScript("g o 1 <Enter> <Space> o");
    EXPECT_NE(edited.Dump().find("3000.0"), std::string::npos) << edited.Dump();
    EXPECT_NE(RunScript("g o 1 <Enter>").LastGraph().Pixels(),
              RunScript("g o <Enter>").LastGraph().Pixels());
}

TEST(PolarCommandTest, PromptWindowSitsAtTheRightInLightGreyOnRed) {
    ScriptedRun run = RunScript("g o");
    EXPECT_EQ(run.result.message, "key script ran out in state: form field row 4");
    // Double frame from column 69, row 12 to column 79, row 17.
    EXPECT_EQ(run.CharAt(69, 12), 0xC9);
    EXPECT_EQ(run.CharAt(79, 12), 0xBB);
    EXPECT_EQ(run.CharAt(69, 17), 0xC8);
    EXPECT_EQ(run.CharAt(79, 17), 0xBC);
    EXPECT_EQ(run.CharAt(68, 14), ' ');
    // Window rows 1 and 2 are screen rows 13 and 14; columns count from 70.
    EXPECT_EQ(run.CellText(13, 70, 9), " Pattern ");
    EXPECT_EQ(run.CellText(14, 70, 9), "Frequency");
    EXPECT_EQ(run.CellText(16, 70, 9), "  3000.0 ") << run.Dump();
    for (int column : {69, 70, 75, 79}) EXPECT_EQ(run.AttrAt(column, 14), 0x47) << column;
    EXPECT_EQ(run.AttrAt(69, 12), 0x47);
    EXPECT_TRUE(run.Cursor().visible);
    EXPECT_EQ(run.Cursor().row, 16);
}

TEST(PolarCommandTest, ZeroFrequencyIsAskedAgain) {
    // 0 would divide by zero in the responses: the field comes back with the
    // crossover frequency, and ESC then keeps that.
    ScriptedRun asked = RunScript("g o 0 <Enter>");
    EXPECT_EQ(GraphCount(asked), 0);
    EXPECT_NE(asked.Dump().find("3000.0"), std::string::npos) << asked.Dump();
    EXPECT_EQ(RunScript("g o 0 <Enter> <Esc>").LastGraph().Pixels(),
              RunScript("g o <Enter>").LastGraph().Pixels());
}

TEST(GraphicsScreenTest, ATextModeThatCannotBeRestoredEndsTheProgram) {
    ScriptRunOptions options;
    options.console.refusedModes = {kModeColourText};
    ScriptedRun run = RunScript("g d <Space> <Esc> <Esc>", "vga", options);
    EXPECT_NE(run.result.status, 0);
    EXPECT_EQ(run.result.message, kTextModeLost);
}

TEST(GraphicsScreenTest, ARefusedGraphicsModeDrawsNothingAndStillWaitsForTheKey) {
    ScriptRunOptions options;
    options.console.refusedModes = {kModeVga};
    ScriptedRun run = RunScript("g d <Space> <Esc> <Esc>", "vga", options);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_EQ(GraphCount(run), 0);
    const auto screens = TextScreens(run);
    ASSERT_GE(screens.size(), 4u);
    // The Graph menu, the wait for the key (work window hidden, nothing
    // drawn on it), the Graph menu again exactly.
    EXPECT_EQ(screens[3].cells, screens[1].cells) << ScreenText(screens[3].cells);
    EXPECT_EQ(screens[3].cursor, screens[1].cursor);
}

}  // namespace
}  // namespace orvane
