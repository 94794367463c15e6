#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/machine.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "tui/display.h"
#include "tui/keyboard.h"
#include "tui/menu_tree.h"

namespace orvane {
namespace {

struct Fixture {
    explicit Fixture(std::string_view adapter, std::string_view keys = "")
        : console(ParseKeyScript(keys).script, *AdapterByName(adapter)), machine(console) {}
    ScriptedConsole console;
    Machine machine;
};

// What the rest of the program reads of the display settings: whether
// graphs can be shown, whether windows keep their colours, and the modes,
// colours and text geometry the plot layout is made from.
TEST(IdentifyDisplay, FollowsTheAdapterTable) {
    struct Row {
        std::string_view adapter;
        bool graphics, colour;
        std::uint16_t colours, textMode, graphicsMode, cellHeight, textRows;
    };
    const Row rows[] = {
        {"mda", false, false, 0, 7, 0xFFFF, 0, 0},
        {"cga", true, true, 2, 3, 6, 8, 25},
        {"ega64", true, true, 4, 3, 0x10, 14, 24},
        {"ega", true, true, 16, 3, 0x10, 14, 24},
        {"egamono", true, false, 2, 3, 0x0F, 14, 24},
        {"vga", true, true, 16, 3, 0x12, 16, 30},
        {"vgamono", true, false, 2, 3, 0x11, 16, 30},
        {"mcga", true, true, 2, 3, 0x11, 16, 30},
        {"hercules", true, false, 2, 7, 8, 14, 24},
        {"other", false, false, 2, 3, 0xFFFF, 8, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.adapter);
        Fixture f(r.adapter);
        const DisplayInfo d = IdentifyDisplay(f.machine);
        EXPECT_EQ(d.graphicsPossible, r.graphics);
        EXPECT_EQ(d.colour, r.colour);
        const GraphicsInfo g = QueryGraphicsInfo(d);
        EXPECT_EQ(g.colours, r.colours);
        EXPECT_EQ(g.textMode, r.textMode);
        EXPECT_EQ(g.graphicsMode, r.graphicsMode);
        EXPECT_EQ(g.cellHeight, r.cellHeight);
        EXPECT_EQ(g.textRows, r.textRows);
    }
}

TEST(IdentifyDisplay, ColourFlagOfCgaAndMcgaIsAsFound) {
    for (AdapterKind kind : {AdapterKind::CGA, AdapterKind::MCGA}) {
        ScriptedConsole console(KeyScript{}, AdapterIdentity{kind, true, 64});
        Machine machine(console);
        EXPECT_FALSE(IdentifyDisplay(machine).colour);
    }
}

TEST(DisplayServices, BlinkAndSavedScreen) {
    Fixture f("vga");
    DisplayInfo d = IdentifyDisplay(f.machine);
    // The switch reaches the screen with the next presentation.
    SetBlink(f.machine, d, false);
    f.machine.Present();
    EXPECT_FALSE(f.console.LastText()->blink);
    SetBlink(f.machine, d, true);
    f.machine.Present();
    EXPECT_TRUE(f.console.LastText()->blink);

    WindowLayer& w = f.machine.Windows();
    (void)ShowTitleScreen(f.machine, d);
    const TextCells before = w.Screen();
    SaveTextScreen(f.machine, d);
    w.Use(kRootWindow);
    w.SetBackColour(4);
    w.Clear();
    ASSERT_NE(w.Screen(), before);
    RestoreTextScreen(f.machine, d);
    EXPECT_EQ(w.Screen(), before);
}

// The no-graphics box: its place, frame, colours and texts while it waits,
// and the screen exactly as before once a key is pressed.
TEST(MessageBox, NoGraphicsMessageLeavesTheScreenAsItWas) {
    for (std::string_view adapter : {"vga", "mda"}) {
        SCOPED_TRACE(adapter);
        Fixture f(adapter, "x");
        const DisplayInfo d = IdentifyDisplay(f.machine);
        (void)ShowTitleScreen(f.machine, d);
        WindowLayer& w = f.machine.Windows();
        const TextCells before = w.Screen();
        const WindowHandle used = w.UsedWindow();
        NoGraphicsMessage(f.machine, d);
        EXPECT_EQ(w.Screen(), before);
        EXPECT_EQ(w.UsedWindow(), used);
        EXPECT_EQ(f.console.KeysRead(), 1u);

        const TextCells& shown = f.console.LastText()->cells;
        auto at = [&](int c, int r) { return shown[static_cast<std::size_t>(r * kScreenColumns + c)]; };
        const std::uint8_t attr = adapter == "vga" ? MakeAttr(14, 2) : MakeAttr(7, 0);
        EXPECT_EQ(at(40, 9).ch, 0xDA);
        EXPECT_EQ(at(78, 9).ch, 0xBF);
        EXPECT_EQ(at(40, 12).ch, 0xC0);
        EXPECT_EQ(at(78, 12).ch, 0xD9);
        EXPECT_EQ(at(40, 10).ch, 0xB3);
        EXPECT_EQ(at(40, 9).attr, attr);
        EXPECT_EQ(at(41, 10).ch, ' ');
        std::string line1, line2, bottom;
        for (int c = 42; c < 77; ++c) {
            line1 += static_cast<char>(at(c, 10).ch);
            line2 += static_cast<char>(at(c, 11).ch);
            EXPECT_EQ(at(c, 10).attr, attr);
        }
        for (int c = 41; c < 78; ++c) bottom += static_cast<char>(at(c, 12).ch);
        EXPECT_EQ(line1, "Video adapter is either MDA or not ");
        EXPECT_EQ(line2, "identified.  Graphics not possible.");
        EXPECT_NE(bottom.find("any key continues"), std::string::npos) << bottom;
        // Centred: as many frame cells on either side, give or take one.
        const auto left = bottom.find("any key continues");
        const auto right = bottom.size() - left - 17;
        EXPECT_LE(left > right ? left - right : right - left, 1u);
        // Cells just outside the box are untouched.
        EXPECT_EQ(at(39, 10), before[10 * kScreenColumns + 39]);
        EXPECT_EQ(at(79, 10), before[10 * kScreenColumns + 79]);
        EXPECT_EQ(at(50, 13), before[13 * kScreenColumns + 50]);
    }
}

// Any box: its rectangle follows the first line's length and the number of
// lines, shorter lines are padded, and the window on top and the output
// window are given back as they were, even when the output window lies
// under the top one.
TEST(MessageBox, SizesToTheFirstLineAndGivesTheWindowsBack) {
    Fixture f("vga", "x");
    const DisplayInfo d = IdentifyDisplay(f.machine);
    WindowLayer& w = f.machine.Windows();
    WindowDesc a;
    a.left = 0, a.top = 0, a.right = 40, a.bottom = 10;
    a.backColour = 4;
    const WindowHandle under = w.Open(a);
    WindowDesc b = a;
    b.left = 30, b.right = 79;
    b.backColour = 2;
    const WindowHandle top = w.Open(b);
    w.Use(under);
    w.PutOnTop(top);
    const TextCells before = w.Screen();

    static constexpr std::array<std::string_view, 3> kLines = {"abcd", "ef", "ghijkl"};
    MessageBox(f.machine, d, kLines, 3, 5, 3);

    const TextCells& shown = f.console.LastText()->cells;
    auto ch = [&](int c, int r) { return shown[static_cast<std::size_t>(r * kScreenColumns + c)].ch; };
    EXPECT_EQ(ch(5, 3), 0xDA);    // left = column, top = row
    EXPECT_EQ(ch(12, 7), 0xD9);   // right = column + 4 + 3, bottom = row + 3 + 1
    EXPECT_NE(ch(13, 5), 0xB3);
    std::string rows[3];
    for (int r = 0; r < 3; ++r)
        for (int c = 6; c < 12; ++c) rows[r] += static_cast<char>(ch(c, 4 + r));
    EXPECT_EQ(rows[0], " abcd ");
    EXPECT_EQ(rows[1], " ef   ");
    EXPECT_EQ(rows[2], " ghij ");
    EXPECT_TRUE(w.Screen() == before) << "the box's closing changed the screen";
    EXPECT_EQ(w.TopWindow(), top);
    EXPECT_EQ(w.UsedWindow(), under);
}

TEST(Keyboard, ReadKeySeparatesOrdinaryAndExtendedKeys) {
    Fixture f("vga", "a <Up> <Enter> {x y} z");
    const FormKey a = ReadKey(f.machine);
    EXPECT_TRUE(a.ordinary);
    EXPECT_EQ(a.code, 'a');
    const FormKey up = ReadKey(f.machine);
    EXPECT_FALSE(up.ordinary);
    EXPECT_EQ(up.code, 0x48);
    const KeyPress enter = ReadKeyCode(f.machine);
    EXPECT_EQ(enter, (KeyPress{0x0D, 0x1C}));
    WaitKey(f.machine);  // takes x and flushes y
    EXPECT_EQ(ReadKey(f.machine).code, 'z');
    EXPECT_EQ(f.console.KeysDiscarded(), 1u);
}

}  // namespace
}  // namespace orvane
