#include "platform/scripted/scripted_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/program_stop.h"
#include "platform/scripted/named_adapters.h"

namespace orvane {
namespace {

ScriptedConsole ConsoleFor(std::string_view script, ScriptedConsole::Options options = {}) {
    ParsedKeyScript parsed = ParseKeyScript(script);
    EXPECT_TRUE(parsed.Ok());
    return ScriptedConsole(std::move(parsed.script), *AdapterByName("vga"), std::move(options));
}

KeyPress Ch(char c) { return KeyForChar(static_cast<std::uint8_t>(c)); }

// Reads a key and empties the type-ahead, as the program does on every read.
KeyPress ReadAndFlush(ScriptedConsole& console) {
    const KeyPress key = console.ReadKey("test");
    console.FlushTypeAhead();
    return key;
}

TEST(ScriptedConsole, AKeyTypedOnItsOwnSurvivesFlushesBeforeItIsRead) {
    ScriptedConsole console = ConsoleFor("a b");
    console.FlushTypeAhead();  // flushing while the program is busy loses nothing
    EXPECT_EQ(ReadAndFlush(console), Ch('a'));
    console.FlushTypeAhead();
    EXPECT_EQ(ReadAndFlush(console), Ch('b'));
    EXPECT_EQ(console.KeysRead(), 2u);
    EXPECT_EQ(console.KeysDiscarded(), 0u);
}

TEST(ScriptedConsole, AFlushDiscardsTheRestOfABurst) {
    ScriptedConsole console = ConsoleFor("{x y z} q");
    EXPECT_EQ(ReadAndFlush(console), Ch('x'));
    EXPECT_EQ(ReadAndFlush(console), Ch('q'));
    EXPECT_EQ(console.KeysDiscarded(), 2u);
    EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ScriptedConsole, ReadsWithoutAFlushTakeABurstKeyByKey) {
    ScriptedConsole console = ConsoleFor("{x y} q");
    EXPECT_EQ(console.ReadKey("s"), Ch('x'));
    EXPECT_EQ(console.ReadKey("s"), Ch('y'));
    EXPECT_EQ(console.ReadKey("s"), Ch('q'));
    EXPECT_EQ(console.KeysDiscarded(), 0u);
}

TEST(ScriptedConsole, RunningOutOfKeysStopsTheRunNamingTheState) {
    ScriptedConsole console = ConsoleFor("{a b}");
    EXPECT_EQ(ReadAndFlush(console), Ch('a'));
    try {
        console.ReadKey("form Woofer");
        FAIL() << "a key was invented";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.Status(), kStatusScriptRanOut);
        EXPECT_STREQ(stop.what(), "key script ran out in state: form Woofer");
    }
    EXPECT_EQ(console.KeysRead(), 1u);
}

TEST(ScriptedConsole, RecordsPresentationsInOrderCollapsingRepeats) {
    ScriptedConsole console = ConsoleFor("");
    TextCells a{};
    TextCells b{};
    b[0].ch = 'B';
    Framebuffer graph(8, 4);
    graph.Set(1, 1, 12);

    console.PresentText(a, {}, false);
    console.PresentText(a, {}, false);          // identical: collapsed
    console.PresentText(a, {3, 4, true}, false);  // the cursor differs
    console.PresentGraphics(graph, kModeVga);
    console.PresentGraphics(graph, kModeVga);   // identical: collapsed
    console.PresentText(a, {3, 4, true}, false);  // same as two back, but not consecutive
    console.PresentText(b, {3, 4, true}, true);

    const auto& shown = console.Presentations();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(std::get<TextPresentation>(shown[0]).cursor, ScreenCursor{});
    EXPECT_EQ(std::get<TextPresentation>(shown[1]).cursor, (ScreenCursor{3, 4, true}));
    EXPECT_EQ(std::get<GraphicsPresentation>(shown[2]).pixels.At(1, 1), 12);
    EXPECT_EQ(std::get<GraphicsPresentation>(shown[2]).mode, kModeVga);
    EXPECT_TRUE(std::holds_alternative<TextPresentation>(shown[3]));
    EXPECT_EQ(std::get<TextPresentation>(shown[4]).cells[0].ch, 'B');
    EXPECT_TRUE(std::get<TextPresentation>(shown[4]).blink);
    EXPECT_EQ(console.PresentCount(), 7u);
}

TEST(ScriptedConsole, KeepsTheLastScreensWhenNotRecording) {
    ScriptedConsole::Options options;
    options.recordScreens = false;
    ScriptedConsole console = ConsoleFor("", options);
    TextCells cells{};
    cells[5].ch = 'T';
    Framebuffer graph(4, 4);
    graph.Set(0, 0, 9);
    console.PresentText(cells, {}, false);
    console.PresentGraphics(graph, kModeEga);
    cells[5].ch = 'U';
    console.PresentText(cells, {}, false);

    EXPECT_TRUE(console.Presentations().empty());
    ASSERT_TRUE(console.LastText().has_value());
    EXPECT_EQ(console.LastText()->cells[5].ch, 'U');
    ASSERT_TRUE(console.LastGraphics().has_value());
    EXPECT_EQ(console.LastGraphics()->pixels.At(0, 0), 9);
    EXPECT_EQ(console.LastGraphics()->mode, kModeEga);
}

TEST(ScriptedConsole, RefusesOnlyTheModesItWasToldTo) {
    ScriptedConsole::Options options;
    options.refusedModes = {kModeColourText};
    ScriptedConsole console = ConsoleFor("", options);
    EXPECT_FALSE(console.AcceptVideoMode(kModeColourText));
    EXPECT_TRUE(console.AcceptVideoMode(kModeVga));
    EXPECT_TRUE(console.AcceptVideoMode(kModeMonoText));
}

TEST(ScriptedConsole, StopsAProgramThatKeepsPresentingWithoutReadingKeys) {
    ScriptedConsole::Options options;
    options.maxPresentsWithoutKey = 3;
    ScriptedConsole console = ConsoleFor("a", options);
    TextCells cells{};
    for (int i = 0; i < 3; ++i) console.PresentText(cells, {}, false);
    console.ReadKey("menu bar");  // a read starts the count again
    for (int i = 0; i < 3; ++i) console.PresentText(cells, {}, false);
    try {
        console.PresentText(cells, {}, false);
        FAIL() << "no stop after the bound";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.Status(), kStatusNoKeyRead);
        EXPECT_THAT(stop.what(), testing::HasSubstr("menu bar"));
    }
}

}  // namespace
}  // namespace orvane
