#include "platform/machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"

namespace orvane {
namespace {

constexpr int kNone = -1;
constexpr int kAllGraphicsModes[] = {kModeCga, kModeHercules, kModeEgaMono, kModeEga, kModeVgaMono, kModeVga};

// The graphics mode (with its screen) and the text mode the program picks for
// each adapter it can be given; each must be one the adapter switches into.
struct AdapterModes {
    const char* adapter;
    int graphicsMode;
    int width, height, cellHeight;
    int textMode;
};

constexpr AdapterModes kAdapterModes[] = {
    {"mda", kNone, 0, 0, 0, kModeMonoText},
    {"cga", kModeCga, 640, 200, 8, kModeColourText},
    {"ega64", kModeEga, 640, 350, 14, kModeColourText},
    {"ega", kModeEga, 640, 350, 14, kModeColourText},
    {"egamono", kModeEgaMono, 640, 350, 14, kModeColourText},
    {"vga", kModeVga, 640, 480, 16, kModeColourText},
    {"vgamono", kModeVgaMono, 640, 480, 16, kModeColourText},
    {"mcga", kModeVgaMono, 640, 480, 16, kModeColourText},
    {"hercules", kModeHercules, 720, 348, 14, kModeMonoText},
    {"other", kNone, 0, 0, 0, kModeColourText},
};

ScriptedConsole ConsoleFor(std::string_view adapter, ScriptedConsole::Options options = {}) {
    return ScriptedConsole(ParseKeyScript("a").script, *AdapterByName(adapter), std::move(options));
}

TEST(Machine, EveryAdapterEntersItsGraphicsModeAndReturnsToItsTextMode) {
    ASSERT_EQ(std::size(kAdapterModes), NamedAdapters().size());
    for (const AdapterModes& m : kAdapterModes) {
        ScriptedConsole console = ConsoleFor(m.adapter);
        Machine machine(console);
        if (m.graphicsMode == kNone) {
            for (int mode : kAllGraphicsModes) {
                EXPECT_FALSE(machine.SetVideoMode(mode)) << m.adapter << " mode " << mode;
            }
            EXPECT_FALSE(machine.InGraphics()) << m.adapter;
        } else {
            ASSERT_TRUE(machine.SetVideoMode(m.graphicsMode)) << m.adapter;
            EXPECT_TRUE(machine.InGraphics()) << m.adapter;
            EXPECT_EQ(machine.Gfx().Pixels().Width(), m.width) << m.adapter;
            EXPECT_EQ(machine.Gfx().Pixels().Height(), m.height) << m.adapter;
            EXPECT_EQ(machine.Gfx().CellHeight(), m.cellHeight) << m.adapter;
        }
        EXPECT_TRUE(machine.SetVideoMode(m.textMode)) << m.adapter;
        EXPECT_EQ(machine.VideoMode(), m.textMode) << m.adapter;
        EXPECT_FALSE(machine.InGraphics()) << m.adapter;
    }
}

// A refused mode changes nothing; a graphics mode starts black every time;
// returning to text switches blinking back on, as the BIOS does.
TEST(Machine, VideoModeSwitchesKeepTheirPromises) {
    ScriptedConsole::Options options;
    options.refusedModes = {kModeVgaMono};
    ScriptedConsole console = ConsoleFor("vga", options);
    Machine machine(console);
    EXPECT_FALSE(machine.SetVideoMode(kModeVgaMono));  // the console refuses it
    EXPECT_FALSE(machine.SetVideoMode(0x13));         // no mode the program knows
    EXPECT_EQ(machine.VideoMode(), kModeColourText);

    ASSERT_TRUE(machine.SetVideoMode(kModeVga));
    machine.Gfx().SetLinePattern(0xAAAA);
    machine.Gfx().Line(0, 0, 9, 0, 12);
    machine.SetBlink(false);
    ASSERT_TRUE(machine.SetVideoMode(kModeColourText));
    EXPECT_TRUE(machine.Blink());
    ASSERT_TRUE(machine.SetVideoMode(kModeVga));
    EXPECT_EQ(machine.Gfx().Pixels().At(0, 0), 0);
    EXPECT_EQ(machine.Gfx().LinePattern(), 0xFFFF);
}

// Every key read first presents the current screen: the text screen with its
// cursor and blinking, or the framebuffer while in graphics.
TEST(Machine, PresentsTheCurrentScreenBeforeEachKey) {
    ScriptedConsole console(ParseKeyScript("a b").script, *AdapterByName("ega"));
    Machine machine(console);
    machine.Windows().WriteString("Hi");
    machine.SetBlink(false);
    EXPECT_EQ(machine.ReadKey(), KeyForChar('a'));
    ASSERT_TRUE(console.LastText().has_value());
    EXPECT_EQ(console.LastText()->cells[1].ch, 'i');
    EXPECT_EQ(console.LastText()->cursor, machine.Windows().Cursor());
    EXPECT_FALSE(console.LastText()->blink);

    ASSERT_TRUE(machine.SetVideoMode(kModeEga));
    machine.Gfx().Line(3, 2, 3, 2, 14);
    machine.ReadKey();
    ASSERT_TRUE(console.LastGraphics().has_value());
    EXPECT_EQ(console.LastGraphics()->mode, kModeEga);
    EXPECT_EQ(console.LastGraphics()->pixels.At(3, 2), 14);
    EXPECT_EQ(console.Presentations().size(), 2u);
}

}  // namespace
}  // namespace orvane
