// Changing the parts in the F4 list: the cursor keys choose a part, a digit
// types its value, L locks it; each change becomes the design's stored parts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/main_program.h"
#include "designfile/stored_parts.h"
#include "export/optimize_run.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

// The work window is light grey on blue; a highlight swaps the two.
constexpr std::uint8_t kListAttr = 0x17;
constexpr std::uint8_t kHighlightAttr = 0x71;

struct EditRun {
    ScriptedRun run;
    std::string lastState;
    std::optional<designfile::StoredNetwork> stored;  // the program's, at the last key
};

EditRun RunEdit(const std::string& keys, std::optional<Design> start = std::nullopt) {
    EditRun edit;
    ScriptRunOptions options;
    if (start) options.start = StartDesign{"edited.toml", start};  // never written
    options.beforeKey = [&edit](const Program& p, std::string_view state) {
        edit.lastState = state;
        edit.stored = p.storedParts;
    };
    edit.run = RunScript(keys, "vga", std::move(options));
    return edit;
}

// The highlighted cells of the list, as one text, and where they start.
struct Highlight {
    int row = -1;
    int column = -1;
    std::string text;
};

Highlight HighlightOf(const ScriptedRun& run) {
    Highlight h;
    for (int row = 1; row <= 22; ++row) {
        for (int column = 1; column <= 78; ++column) {
            if (run.AttrAt(column, row) != kHighlightAttr) continue;
            if (h.row < 0) h = {row, column, ""};
            h.text += static_cast<char>(run.CharAt(column, row));
        }
    }
    return h;
}

// The built-in design at 8 ohm lists the woofer (L1 C1 L2 C2 on rows 4 to
// 7) and the midrange (C3 ... R2 on rows 11 to 20) in the left column, the
// tweeter (C7 L7 C8 L8 on rows 4 to 7) in the right one.
TEST(PartsEditor, CursorKeysChooseAPartAndHighlightItsLine) {
    const EditRun first = RunEdit("<F4> <Enter*4>");
    EXPECT_EQ(HighlightOf(first.run).row, -1) << "no part is chosen before a cursor key";
    EXPECT_EQ(first.run.CellText(23, 31, 17), "any key continues");
    EXPECT_EQ(first.run.AttrAt(2, 4), kListAttr);

    struct Case {
        const char* keys;
        int row;
        int column;
        const char* line;
    };
    const Case cases[] = {
        {"<Down>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Up>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Right>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Down> <Up>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Down> <Down>", 5, 2, "C1  shunt      158.0 uF       150 uF"},
        {"<Down*5>", 11, 2, "C3  series     47.90 uF        47 uF"},  // into the next section
        {"<Down> <Left>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Down> <Right>", 4, 41, "C7  series     3.523 uF       3.3 uF"},
        {"<Down> <Right> <Right>", 4, 41, "C7  series     3.523 uF       3.3 uF"},
        {"<Down> <Right> <Left>", 4, 2, "L1  series     11.98 mH        12 mH"},
        {"<Down*5> <Right>", 7, 41, "L8  shunt      1.196 mH       1.2 mH"},  // the nearest row
        {"<Down*15>", 4, 41, "C7  series     3.523 uF       3.3 uF"},       // on to the next column
        {"<Down*15> <Up>", 20, 2, "R2  shunt      1.219 kohm     1.2 kohm"},
        {"<Down*30>", 7, 41, "L8  shunt      1.196 mH       1.2 mH"},       // the last part stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const EditRun run = RunEdit(std::string("<F4> <Enter*4> ") + c.keys);
        ASSERT_EQ(run.lastState, "parts list") << run.run.Dump();
        const Highlight h = HighlightOf(run.run);
        EXPECT_EQ(h.row, c.row);
        EXPECT_EQ(h.column, c.column);
        EXPECT_EQ(h.text, c.line) << run.run.Dump();
        EXPECT_EQ(run.run.CellText(23, 19, 42), "0-9 value, L lock, any other key continues");
        EXPECT_FALSE(run.stored) << "choosing changes nothing";
    }
    // F1 lists the keys and the list goes on with its choice.
    const EditRun help = RunEdit("<F4> <Enter*4> <Down> <Down> <F1>");
    EXPECT_EQ(help.lastState, "help window");
    EXPECT_TRUE(help.run.AnyScreenShowed("L              locks or frees it")) << help.run.Dump();
    const EditRun helped = RunEdit("<F4> <Enter*4> <Down> <Down> <F1> x");
    EXPECT_EQ(helped.lastState, "parts list");
    EXPECT_EQ(HighlightOf(helped.run).text, "C1  shunt      158.0 uF       150 uF") << helped.run.Dump();
    // Any other key still ends the list.
    EXPECT_EQ(RunEdit("<F4> <Enter*4> <Down> x").lastState, "menu bar");
    EXPECT_EQ(RunEdit("<F4> <Enter*4> <Down> <Esc>").lastState, "menu bar");
}

// A list of two pages: Down from the last part of the first turns the page
// and chooses the first part there, Up turns back; PgDn chooses the first
// part of the page it turns to.
TEST(PartsEditor, UpAndDownTurnThePagesWhereTheyMust) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, true};
    design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, true, true};
    design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, true};
    const EditRun turned = RunEdit("<F4> <Enter*4> <Down*15>", design);
    EXPECT_EQ(turned.lastState, "parts list page 2") << turned.run.Dump();
    const Highlight h = HighlightOf(turned.run);
    EXPECT_EQ(h.text.substr(0, 4), "C7  ") << turned.run.Dump();
    const EditRun back = RunEdit("<F4> <Enter*4> <Down*15> <Up>", design);
    EXPECT_EQ(back.lastState, "parts list") << back.run.Dump();
    EXPECT_EQ(HighlightOf(back.run).text.substr(0, 4), "R2  ") << back.run.Dump();
    const EditRun paged = RunEdit("<F4> <Enter*4> <Down> <PgDn>", design);
    EXPECT_EQ(paged.lastState, "parts list page 2") << paged.run.Dump();
    EXPECT_EQ(HighlightOf(paged.run).text.substr(0, 4), "C7  ") << paged.run.Dump();
}


// The built-in design's parts at 8 ohm, as F4 synthesises them.
network::PartsList BuiltInList() {
    return network::MakePartsList(network::DesignSections(DefaultDesign()), {8, 8, 8});
}

// A digit types the chosen part's value in its unit; Enter takes it: the
// line, its section's departure and the design's stored parts (every part,
// for this crossover) follow at once. ESC keeps the old value and changes
// nothing; a 0 is asked again, as the forms ask it.
TEST(PartsEditor, ATypedValueChangesThePartItsDepartureAndTheStoredParts) {
    const EditRun typed = RunEdit("<F4> <Enter*4> <Down> 1 5 <Enter>");
    ASSERT_EQ(typed.lastState, "parts list") << typed.run.Dump();
    EXPECT_EQ(typed.run.CellText(4, 2, 36), "L1  series     11.98 mH        15 mH") << typed.run.Dump();
    network::PartsList list = BuiltInList();
    const std::string before = network::RoundingText(list.sections[0], list.series);
    network::SectionParts& woofer = list.sections[0];
    woofer.rounded.ladder[0].value = 15e-3;
    const network::Departure d = network::LargestDeparture(woofer.section.function, woofer.rounded);
    woofer.departureDb = d.db;
    woofer.departureHz = d.hz;
    const std::string after = network::RoundingText(woofer, list.series);
    ASSERT_NE(after, before);
    EXPECT_EQ(typed.run.CellText(3, 2, static_cast<int>(after.size())), after) << typed.run.Dump();

    ASSERT_TRUE(typed.stored);
    const designfile::StoredNetwork& stored = *typed.stored;
    EXPECT_EQ(stored.inputs, exporting::CrossoverInputsPrint(BuiltInList()));
    ASSERT_EQ(stored.parts.size(), 18u);
    EXPECT_EQ(stored.parts[0], (designfile::StoredPart{"woofer", "inductor", "series", 0.015, "E12", false}));
    std::size_t k = 0;
    for (const network::SectionParts& s : BuiltInList().sections) {
        for (const network::PartLine& part : s.parts) {
            if (k > 0) {
                EXPECT_EQ(stored.parts[k].value, part.rounded) << part.name;
            }
            ++k;
        }
    }
    EXPECT_EQ(stored.parts[17].way, "tweeter");
    EXPECT_EQ(stored.parts[17].placement, "shunt");

    // A value between the series' shows as typed, in the unit that suits it.
    const EditRun between = RunEdit("<F4> <Enter*4> <Down> <Right*1> 3 4 7 <Enter>");
    EXPECT_EQ(between.run.CellText(4, 41, 36), "C7  series     3.523 uF      3.47 uF") << between.run.Dump();
    const EditRun microhenry = RunEdit("<F4> <Enter*4> <Down> 0 0 8 2 <Enter>");
    EXPECT_EQ(microhenry.run.CellText(4, 2, 36), "L1  series     11.98 mH       820 uH") << microhenry.run.Dump();

    struct Unchanged {
        const char* keys;
        const char* state;
    };
    for (const Unchanged& c : {Unchanged{"1 5 <Esc>", "parts list"},
                               Unchanged{"0 0 <Enter>", "form field row 4"},
                               Unchanged{"0 0 <Enter> <Esc>", "parts list"}}) {
        SCOPED_TRACE(c.keys);
        const EditRun run = RunEdit(std::string("<F4> <Enter*4> <Down> ") + c.keys);
        EXPECT_EQ(run.lastState, c.state) << run.run.Dump();
        EXPECT_FALSE(run.stored);
        if (run.lastState == "parts list") {
            EXPECT_EQ(run.run.CellText(4, 2, 36), "L1  series     11.98 mH        12 mH") << run.run.Dump();
        }
    }
}

// L locks the chosen part, marked before its value, and frees it again;
// each turn lands in the stored parts.
TEST(PartsEditor, LLocksAndFreesTheChosenPart) {
    const EditRun locked = RunEdit("<F4> <Enter*4> <Down*2> L");
    EXPECT_EQ(locked.run.CellText(5, 2, 36), "C1  shunt      158.0 uF      *150 uF") << locked.run.Dump();
    ASSERT_TRUE(locked.stored);
    EXPECT_TRUE(locked.stored->parts[1].locked);
    EXPECT_EQ(locked.stored->parts[1].value, BuiltInList().sections[0].parts[1].rounded);
    for (std::size_t k = 0; k < locked.stored->parts.size(); ++k) {
        EXPECT_EQ(locked.stored->parts[k].locked, k == 1) << k;
    }
    const EditRun freed = RunEdit("<F4> <Enter*4> <Down*2> L l");
    EXPECT_EQ(freed.run.CellText(5, 2, 36), "C1  shunt      158.0 uF       150 uF") << freed.run.Dump();
    ASSERT_TRUE(freed.stored);
    EXPECT_FALSE(freed.stored->parts[1].locked);
    // Without a chosen part, L ends the list as any key did.
    const EditRun ended = RunEdit("<F4> <Enter*4> L");
    EXPECT_EQ(ended.lastState, "menu bar");
    EXPECT_FALSE(ended.stored);
}

// A crossover with a section that has no ladder cannot store its parts: a
// change is refused in one line and nothing changes.
TEST(PartsEditor, ACrossoverWithoutALadderRefusesChanges) {
    const EditRun run = RunEdit("w r 3 <Enter> 1 <Enter> - <Enter> <Enter*2> <F4> <Enter*4> <Down> 1");
    EXPECT_TRUE(run.run.AnyScreenShowed("Parts can be changed only while every section has a"))
        << run.run.Dump();
    EXPECT_FALSE(run.stored);
}

}  // namespace
}  // namespace orvane
