// F2, F3, the status line and the save question, on the scripted console.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "core/design_commands.h"
#include "designfile/design_file.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "support/design_text.h"
#include "support/file_size_limit.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::BuiltInText;
using test::Edited;
using test::TwoWayText;

struct Folder : test::TempFolder {
    Folder() : TempFolder("orvane-commands") {}
};

std::string Contents(const std::string& file) {
    return files::ReadWholeFile(file).text.value_or("(none)");
}

void Write(const std::string& file, const std::string& text) {
    ASSERT_FALSE(files::WriteFile(file, text, files::kDesignFile));
}

ScriptedRun RunWith(std::string_view keys, const std::string& file = {}) {
    ScriptRunOptions options;
    if (!file.empty()) {
        const StartRead read = ReadStartDesign(file);
        EXPECT_TRUE(read.start) << read.error;
        if (read.start) options.start = *read.start;
    }
    return RunScript(keys, "vga", options);
}

// The text of a screen's message box (or other small window): its rows
// between the frame lines, joined by blanks.
std::string BoxText(const TextCells& cells) {
    std::string text;
    for (int row = 0; row < kScreenRows; ++row) {
        std::string line;
        bool inside = false;
        for (int column = 0; column < kScreenColumns; ++column) {
            const std::uint8_t ch = cells[static_cast<std::size_t>(row) * kScreenColumns + column].ch;
            if (ch == 0xB3 || ch == 0xBA) {  // a frame's sides
                if (inside) break;
                inside = true;
            } else if (inside) {
                line += static_cast<char>(ch);
            }
        }
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        text += line.substr(first, line.find_last_not_of(' ') - first + 1) + " ";
    }
    return text;
}

// Whether any text screen of the run showed `text` in its windows, a
// message broken over lines read as one.
bool Showed(const ScriptedRun& run, std::string_view text) {
    for (const Presentation& p : run.console->Presentations()) {
        const auto* screen = std::get_if<TextPresentation>(&p);
        if (screen != nullptr && BoxText(screen->cells).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The keys that type `name` into a field.
std::string Typed(const std::string& name) {
    std::string keys;
    for (char ch : name) keys += ch == ' ' ? std::string("<Space> ") : std::string(1, ch) + " ";
    return keys;
}

// The status line without a design file: the classic texts at their
// places and the function keys between them.
const std::string kPlainStatusLine = [] {
    std::string line(80, ' ');
    line.replace(0, 14, "   ESC to Exit");
    line.replace(16, 45, "F1 Help  F2 Save  F3 Open  F4 Parts  F5 Tools");
    line.replace(64, 12, "Version 1.00");
    return line;
}();

// Woofer form, Qts 1.375 for 0.375 (the cursor starts on its first digit).
constexpr std::string_view kChangeQts = "d <Enter> <Enter> 1 <Enter*7> <Enter*4> ";

TEST(DesignCommands, StatusLineShowsTheFileBetweenItsTexts) {
    Folder folder;
    const ScriptedRun run = RunWith("<Esc>", folder.File("new.toml"));
    ASSERT_EQ(run.result.status, 0);
    const std::string line = run.CellText(24, 0, 80);
    EXPECT_EQ(line.substr(0, 15), "   ESC to Exit ");
    EXPECT_NE(line.find(folder.File("new.toml")), std::string::npos) << line;
    EXPECT_EQ(line.substr(64, 12), "Version 1.00");
    // Without a file the line names the function keys, and ESC ends at once.
    const ScriptedRun plain = RunWith("<Esc>");
    EXPECT_EQ(plain.CellText(24, 0, 80), kPlainStatusLine);
    EXPECT_FALSE(fs::exists(folder.File("new.toml")));  // nothing is written unasked
}

// The function keys leave a design file's name the room it needs: as many
// whole keys as fit stay, F1 always, and a name too long for the rest has
// its start cut. (The files do not exist: ESC without changes writes none.)
TEST(DesignCommands, StatusLineFitsTheKeysBesideTheFileName) {
    const std::string longName = std::string(60, 'n') + ".toml";
    const struct {
        std::string name;
        std::string keys;   // the cells from column 16 that the keys take
        std::string shown;  // the name as the line shows it
    } cases[] = {
        {"a.toml", "F1 Help  F2 Save  F3 Open  F4 Parts  ", "a.toml"},
        {std::string(10, 'n') + ".toml", "F1 Help  F2 Save  F3 Open  ", std::string(10, 'n') + ".toml"},
        {longName, "F1 Help  ", "..." + longName.substr(longName.size() - 35)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = RunWith("<Esc>", c.name);
        ASSERT_EQ(run.result.status, 0);
        const std::string line = run.CellText(24, 0, 80);
        EXPECT_EQ(line.substr(0, 16), "   ESC to Exit  ");
        EXPECT_EQ(line.substr(16, c.keys.size()), c.keys) << line;
        EXPECT_EQ(line.substr(64), "Version 1.00    ");
        const std::string middle = line.substr(16 + c.keys.size(), 64 - 16 - c.keys.size());
        EXPECT_NE(middle.find(c.shown), std::string::npos) << line;
        EXPECT_EQ(middle.find("F"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(c.name));
    }
}

TEST(DesignCommands, EscWithChangesAsksAndSavesOnlyOnYes) {
    Folder folder;
    const std::string file = folder.File("design.toml");
    const struct {
        const char* answer;
        bool saved;
    } cases[] = {{"n", false}, {"N", false}, {"<Esc>", false}, {"y", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Write(file, BuiltInText());
        const ScriptedRun run = RunWith(std::string(kChangeQts) + "<Esc> " + c.answer, file);
        EXPECT_EQ(run.result.status, 0) << run.result.message;
        EXPECT_TRUE(Showed(run, "Save changes to " + file + "? (Y/N)"));
        const std::string text = Contents(file);
        EXPECT_EQ(text == BuiltInText(), !c.saved);
        EXPECT_EQ(text.find("\nq = 1.375\n") != std::string::npos, c.saved);
    }
    // Other keys wait for an answer; no change, no question.
    Write(file, BuiltInText());
    const ScriptedRun other = RunWith(std::string(kChangeQts) + "<Esc> x <Enter> n", file);
    EXPECT_EQ(other.result.status, 0);
    EXPECT_TRUE(Contents(file) == BuiltInText());
    const ScriptedRun unchanged = RunWith("<Esc>", file);
    EXPECT_EQ(unchanged.result.status, 0);
    EXPECT_FALSE(Showed(unchanged, "Save changes"));
}

TEST(DesignCommands, F2AsksForANameWhenThereIsNoneAndAnswersInTheMessageBox) {
    Folder folder;
    const std::string file = folder.File("first.toml");
    const ScriptedRun run = RunWith("<F2> " + Typed(file) + "<Enter> <Space> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(Showed(run, "File name"));
    EXPECT_TRUE(Showed(run, "Saved " + file));
    EXPECT_TRUE(Contents(file) == BuiltInText());
    // ESC in the name window saves nothing.
    const ScriptedRun none = RunWith("<F2> x <Esc> <Esc>");
    EXPECT_EQ(none.result.status, 0);
    EXPECT_FALSE(fs::exists("x"));
}

TEST(DesignCommands, FailedSaveIsToldAndKeepsTheRunAndTheOldFile) {
    Folder folder;
    // A file that cannot be replaced: its name is a folder.
    const std::string blocked = folder.File("locked");
    fs::create_directory(blocked);
    ScriptRunOptions options;
    options.start = StartDesign{blocked, std::nullopt};
    const ScriptedRun run = RunScript(std::string(kChangeQts) + "<F2> <Space> <Esc> y <Space> <Esc> n", "vga", options);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(Showed(run, "Cannot save " + blocked + ": not a regular file."));
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST(DesignCommands, FullDiskIsToldInTheMessageBoxAndTheOldFileStaysWhole) {
    Folder folder;
    const std::string file = folder.File("design.toml");
    const std::string old = BuiltInText();
    Write(file, old);
    // A disk that takes 1000 bytes a file: the program runs in a child
    // process with that limit and reports what it showed by its exit status.
    EXPECT_TRUE(test::HoldsWithFileSizeLimit(1000, [&] {
        const ScriptedRun run = RunWith(std::string(kChangeQts) + "<F2> <Space> <Esc> n", file);
        return run.result.status == 0 &&
               Showed(run, "Cannot save " + file + ": File too large. The file is as it was.");
    }));
    EXPECT_TRUE(Contents(file) == old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1);
}

TEST(DesignCommands, F3OpensADesignOrTellsWhyAndKeepsTheOneInUse) {
    Folder folder;
    const std::string twoWay = folder.File("two.toml");
    Write(twoWay, TwoWayText());
    const std::string bad = folder.File("bad.toml");
    Write(bad, Edited(BuiltInText(), {{"q = 0.375", "q = 0.0"}}));
    const std::string refused = "<F3> " + Typed(bad) + "<Enter> <Space> ";
    const std::string opened = "<F3> " + Typed(twoWay) + "<Enter> <Space> ";
    const ScriptedRun run = RunScript(refused + opened + "<Esc>", "vga");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(Showed(run, "woofer.q: 0 is refused; accepted: a number from 1e-30 to below 1e12"));
    EXPECT_TRUE(Showed(run, "Opened " + twoWay));
    EXPECT_NE(run.CellText(24, 0, 80).find(twoWay), std::string::npos);
    const ScriptedRun kept = RunScript(refused + "<Esc>", "vga");
    EXPECT_EQ(kept.CellText(24, 0, 80), kPlainStatusLine);  // no file in use
}

TEST(DesignCommands, TwoWayFileTakesTheMidrangeOutOfTheDriverMenu) {
    Folder folder;
    const std::string twoWay = folder.File("two.toml");
    Write(twoWay, TwoWayText());
    const ScriptedRun two = RunWith("d <Esc> <Esc>", twoWay);
    EXPECT_TRUE(Showed(two, "Tweeter"));
    EXPECT_FALSE(Showed(two, "Midrange"));
    const ScriptedRun three = RunWith("d <Esc> <Esc>");
    EXPECT_TRUE(Showed(three, "Midrange"));
}

// A name as the questions show it: its end, past 40 characters.
std::string Shown(const std::string& name, std::size_t room = 40) {
    return name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
}

// A path as long as a designer's may be: the name window scrolls it within
// its line, and F2 saves under the whole name.
TEST(DesignCommands, F2TakesALongPathScrollingItWithinTheWindow) {
    Folder folder;
    const std::string prefix = folder.File("");
    const std::string file = prefix + std::string(120 - prefix.size() - 5, 'n') + ".toml";
    ASSERT_EQ(file.size(), 120u);
    const ScriptedRun run = RunWith("<F2> " + Typed(file) + "<Enter> <Space> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(Showed(run, "Saved " + file.substr(0, 20)));
    EXPECT_TRUE(Contents(file) == BuiltInText());
    // The end of the name fills the field, the cursor after it.
    EXPECT_TRUE(Showed(run, "File name  " + file.substr(120 - 45)));
    // Home brings the start back into the field.
    const ScriptedRun home = RunWith("<F2> " + Typed(file) + "<Home> <Esc> <Esc>");
    EXPECT_TRUE(Showed(home, "File name  " + file.substr(0, 46)));
}

// F2 onto a file that is there and not the design's own asks first: N goes
// back to the name and leaves the file byte for byte, Y replaces it. So does
// a save onto the design's own file when it is read-only.
TEST(DesignCommands, F2OntoAnotherOrAReadOnlyFileAsksReplace) {
    Folder folder;
    const std::string notes = folder.File("notes.txt");
    const std::string question = "Replace " + Shown(notes) + "? (Y/N)";
    Write(notes, "my notes\n");
    const ScriptedRun no = RunWith("<F2> " + Typed(notes) + "<Enter> n <Esc> <Esc>");
    EXPECT_EQ(no.result.status, 0) << no.result.message;
    EXPECT_TRUE(Showed(no, question));
    EXPECT_EQ(Contents(notes), "my notes\n");
    EXPECT_EQ(no.console->KeysLeft(), 0u);  // N went back to the name, whose ESC left it
    const ScriptedRun yes = RunWith("<F2> " + Typed(notes) + "<Enter> y <Space> <Esc>");
    EXPECT_TRUE(Showed(yes, "Saved " + notes));
    EXPECT_TRUE(Contents(notes) == BuiltInText());

    const std::string own = folder.File("design.toml");
    Write(own, BuiltInText());
    fs::permissions(own, fs::perms(0444));
    const ScriptedRun readOnly = RunWith(std::string(kChangeQts) + "<F2> n <Esc> <Esc> n", own);
    EXPECT_TRUE(Showed(readOnly, "Replace " + Shown(own) + "? (Y/N)"));
    EXPECT_TRUE(Contents(own) == BuiltInText());
    // Its own file, writable, is saved without a question.
    fs::permissions(own, fs::perms(0644));
    const ScriptedRun plain = RunWith(std::string(kChangeQts) + "<F2> <Space> <Esc>", own);
    EXPECT_FALSE(Showed(plain, "Replace"));
    EXPECT_NE(Contents(own).find("\nq = 1.375\n"), std::string::npos);
}

// A design file with another hard link: saving puts a new file under its
// name only, and the designer is told so before.
TEST(DesignCommands, SavingAHardLinkedFileSaysTheLinkBreaks) {
    Folder folder;
    const std::string file = folder.File("design.toml");
    const std::string link = folder.File("link.toml");
    Write(file, BuiltInText());
    fs::create_hard_link(file, link);
    const ScriptedRun run = RunWith(std::string(kChangeQts) + "<F2> y <Space> <Esc>", file);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(Showed(run, "Saving breaks the hard link of " + Shown(file, 24) + ". Save? (Y/N)"));
    EXPECT_NE(Contents(file).find("\nq = 1.375\n"), std::string::npos);
    EXPECT_TRUE(Contents(link) == BuiltInText());
}

// The design a run leaves when its key script runs out, as orvane-script
// saves it with --save.
Design DesignLeftBy(std::string_view keys) {
    ParsedKeyScript parsed = ParseKeyScript(keys);
    EXPECT_TRUE(parsed.Ok());
    ScriptedConsole console(std::move(parsed.script), *AdapterByName("vga"));
    Machine machine(console);
    Design left;
    RunOrvane(machine, StartDesign{}, nullptr, [&](const Program& p) { left = p.design; });
    return left;
}

// A script that ends while a refused entry is asked again leaves the value
// from before the question, and what it saves opens again; so does a woofer
// box answer the form does not list.
TEST(DesignCommands, AScriptEndingInAQuestionAskedAgainSavesADesignThatOpens) {
    const std::string rollOffZero = "d <Enter> <Enter*8> <Enter> 0 0 0 0 0 0 0 0 <Enter>";
    const std::string typedZero = "d <Enter> <Enter> 0 0 0 0 0 <Enter>";  // Qts 0.000
    const std::string unlisted = "d <Enter> 7 <Enter>";
    for (const std::string& keys : {rollOffZero, typedZero, unlisted}) {
        SCOPED_TRACE(keys);
        const Design left = DesignLeftBy(keys);
        const designfile::ReadResult read = designfile::ReadDesign(designfile::DesignText(left), "left.toml");
        ASSERT_TRUE(read.design) << read.error;
        EXPECT_TRUE(*read.design == left);
    }
    EXPECT_EQ(DesignLeftBy(rollOffZero).drivers.woofer.rollOffFrequency, 1000.0);
    EXPECT_EQ(DesignLeftBy(typedZero).drivers.woofer.q, designfile::BuiltInDesign().drivers.woofer.q);
}

}  // namespace
}  // namespace orvane
