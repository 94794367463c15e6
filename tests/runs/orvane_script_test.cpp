// orvane-script end to end: the built binary, run without a shell, into a
// fresh temporary folder.

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "design/two_way_design.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/parts_text.h"
#include "network/spice_netlist.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) { return test::FileBytes(path); }

using test::ToolRun;

class OrvaneScript : public testing::Test {
protected:
    ToolRun Run(std::vector<std::string> args) { return test::RunOrvaneScript(std::move(args), dir_); }

    // Runs a program (found on PATH) in the working folder.
    ToolRun RunCommand(std::vector<std::string> args) { return test::RunTool(std::move(args), dir_); }

    // The names of the files written into `out`, sorted.
    std::set<std::string> Written(const fs::path& out) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.insert(e.path().filename().string());
        return names;
    }

    const test::TempFolder folder_{"orvane-script-test"};
    const fs::path& dir_ = folder_.path;
};

TEST_F(OrvaneScript, ANormalEndWritesTheScreensSilentlyIntoANewFolder) {
    const fs::path out = dir_ / "new" / "folder";
    const ToolRun run = Run({"--out", out.string(), "--ansi", "--keys", "<Esc>"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const auto names = Written(out);
    ASSERT_TRUE(names.count("screen-001.txt")) << testing::PrintToString(names);
    EXPECT_TRUE(names.count("screen-001.ans"));
    const std::string text = Slurp(out / "screen-001.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_THAT(text, testing::HasSubstr("ESC to Exit"));
    EXPECT_THAT(Slurp(out / "screen-001.ans"), testing::HasSubstr("\x1b[0;"));
}

TEST_F(OrvaneScript, AGraphBecomesAPngNumberedInTheOneSequence) {
    std::ofstream(dir_ / "graph.keys") << "# draw the driver graph, then leave\n"
                                          "g d   # Graph, Drivers\n"
                                          "x     # any key returns\n"
                                          "<Esc> <Esc>\n";
    const ToolRun run = Run({"graph.keys"});  // relative to the working folder
    EXPECT_EQ(run.status, 0) << run.err;
    const auto names = Written(dir_ / "orvane-out");
    std::vector<int> numbers;
    int graphs = 0;
    const std::regex name(R"((screen|graph)-(\d{3})\.(txt|png))");
    for (const std::string& n : names) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(n, m, name)) << n;
        numbers.push_back(std::stoi(m[2]));
        if (m[1] == "graph") {
            ++graphs;
            EXPECT_EQ(m[3], "png");
            EXPECT_EQ(Slurp(dir_ / "orvane-out" / n).substr(0, 8), "\x89PNG\r\n\x1a\n");
        }
    }
    EXPECT_GE(graphs, 1) << testing::PrintToString(names);
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], static_cast<int>(i) + 1) << "one sequence without gaps or doubles";
    }
}

// --text-graphs: beside each graph's picture, the graph in text at 80x25,
// plain and in colour, under the picture's number.
TEST_F(OrvaneScript, TextGraphsWritesEachGraphInTextBesideItsPicture) {
    const ToolRun run = Run({"--text-graphs", "--keys", "g d x <Esc> <Esc>"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> graphs;
    for (const std::string& n : Written(dir_ / "orvane-out")) {
        if (n.rfind("graph-", 0) == 0) graphs.insert(n);
    }
    ASSERT_EQ(graphs.size(), 3u) << testing::PrintToString(graphs);
    const std::string stem = "graph-" + graphs.begin()->substr(6, 3);
    for (const char* extension : {".png", ".txt", ".ans"}) EXPECT_EQ(graphs.count(stem + extension), 1u) << extension;
    const std::string text = Slurp(dir_ / "orvane-out" / (stem + ".txt"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    for (const char* label : {"Driver Magnitudes", "FREQUENCY (Hz)", "-18", "20k", "Woof"}) {
        EXPECT_THAT(text, testing::HasSubstr(label));
    }
    const std::string ansi = Slurp(dir_ / "orvane-out" / (stem + ".ans"));
    EXPECT_THAT(ansi, testing::HasSubstr("\x1b[0;37;40mFREQUENCY (Hz)"));  // the frame's light grey
    EXPECT_THAT(ansi, testing::HasSubstr("\x1b[0;96;40mWoof"));            // the first curve's light cyan
}

TEST_F(OrvaneScript, ScriptRunningOutFailsWithTheProgramsMessageAndKeepsTheScreens) {
    const ToolRun run = Run({"--out", "o", "--keys", "# nothing but a comment"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "key script ran out in state: menu bar\n");
    EXPECT_TRUE(fs::exists(dir_ / "o" / "screen-001.txt"));
}

TEST_F(OrvaneScript, RefusesBadCommandLinesAndScriptsBeforeRunning) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--keys", "g <Nope>"}, "--keys: line 1, column 3: unknown key <Nope>"},
        {{"--adapter", "svga", "--keys", "<Esc>"}, "unknown adapter svga"},
        {{"missing.keys"}, "cannot read missing.keys"},
        {{"."}, "cannot read ."},  // a folder is not an empty script
        {{}, "either --keys"},
        {{"--keys", "<Esc>", "also.keys"}, "either --keys"},
        {{"--bogus"}, "not expected: --bogus"},
        {{"--out"}, "--out: 1 required DIR missing"},
        {{"--out", "", "--keys", "<Esc>"}, "--out: needs a folder name"},
        {{"--adapter", "--keys", "<Esc>"}, "--adapter: unknown adapter --keys"},
        {{"--parts", "0", "--keys", "<Esc>"}, "--parts: a driver impedance must be from 0.1 to 1000 ohm"},
        {{"--parts", "8,,4", "--keys", "<Esc>"}, "--parts: '' is not a number of ohms"},
        {{"--parts", "8,6,4,4", "--keys", "<Esc>"}, "--parts: at most three"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_THAT(run.err, testing::HasSubstr(c.err)) << testing::PrintToString(c.args);
        EXPECT_FALSE(fs::exists(dir_ / "orvane-out")) << "nothing run, nothing written";
    }
}

// The files are those of the design the script left: here the two-way form
// accepted as it stands (Ways, tWo, five answers), at one impedance for both
// drivers; a three-way design is given one impedance per driver, in order.
TEST_F(OrvaneScript, PartsWritesTheListAndNetlistOfTheDesignTheScriptLeft) {
    ToolRun run = Run({"--out", "o", "--parts", "6", "--keys", "w w <Enter*5> <Esc>"});
    ASSERT_EQ(run.status, 0) << run.err;
    Design design = DefaultDesign();
    design.threeWay = false;
    // The form designs the polynomial anew (the built-in one is rounded), so
    // these are the values of the end of the run, not of its start.
    Crossover& xo = design.crossover;
    DesignTwoWayCrossover(xo.twoWayType, xo.order, xo.twoWayDipPeak, xo.polynomialA);
    const network::PartsList twoWay = network::MakePartsList(network::DesignSections(design), {6, 6, 6});
    ASSERT_EQ(twoWay.sections.size(), 2u);
    EXPECT_EQ(Slurp(dir_ / "o" / "parts.txt"), network::PartsText(twoWay));
    EXPECT_EQ(Slurp(dir_ / "o" / "crossover.cir"), network::SpiceNetlist(twoWay));

    run = Run({"--out", "p", "--parts", "8,6,4.5", "--keys", "<Esc>"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string parts = Slurp(dir_ / "p" / "parts.txt");
    EXPECT_THAT(parts, testing::HasSubstr("Woofer low-pass, 8.00 ohm"));
    EXPECT_THAT(parts, testing::HasSubstr("Midrange band-pass, 6.00 ohm"));
    EXPECT_THAT(parts, testing::HasSubstr("Tweeter high-pass, 4.50 ohm"));
    EXPECT_THAT(Slurp(dir_ / "p" / "crossover.cir"), testing::HasSubstr("Rtweeter tweeter 0 4.5\n"));
}

// Two impedances do not say which three drivers they are for; the screens
// of the run are written, the parts files are not.
TEST_F(OrvaneScript, PartsRefusesACountThatIsNotTheDesignsDrivers) {
    const ToolRun run = Run({"--out", "o", "--parts", "8,8", "--keys", "<Esc>"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, testing::HasSubstr("--parts: the design has 3 drivers"));
    EXPECT_TRUE(fs::exists(dir_ / "o" / "screen-001.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "o" / "parts.txt"));
}

// Everything under a folder: each path with its file's bytes or its link's
// target, to show that nothing outside the output folder changed.
std::map<std::string, std::string> Tree(const fs::path& root, const fs::path& skip) {
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        if (p == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink()) {
            tree[p.string()] = "-> " + fs::read_symlink(p).string();
        } else if (it->is_regular_file()) {
            tree[p.string()] = Slurp(p);
        } else {
            tree[p.string()] = "folder";
        }
    }
    return tree;
}

// A script or folder made to turn orvane-script against its user: each gives
// its message and status, leaves nothing of a failed file behind, and
// changes nothing outside the output folder.
TEST_F(OrvaneScript, HostileScriptsAndFoldersGiveTheirMessageAndTouchNothingOutside) {
    const fs::path out = dir_ / "out";
    const fs::path outside = dir_ / "outside";
    std::string amplified;
    for (int i = 0; i < 101; ++i) amplified += "<x*10000>\n";  // a billion keys at 1 MB
    struct Case {
        std::string name;
        std::function<void()> setUp;  // files of the case in the folders
        std::vector<std::string> args;
        int status;
        std::string err;                        // a part of the message
        std::vector<std::string> present, absent;  // names in the output folder
    };
    const Case cases[] = {
        {"amplification", [&] { std::ofstream(dir_ / "s.keys") << amplified; },
         {"--out", "out", "s.keys"}, 2, "s.keys: line 101, column 1: more than 1000000 keys in all\n", {}, {}},
        {"a huge line", [&] { std::ofstream(dir_ / "s.keys") << std::string(3000000, ' ') << "<Nope>"; },
         {"--out", "out", "s.keys"}, 2, "line 1, column 3000001: unknown key <Nope>\n", {}, {}},
        {"an escape sequence in a key name", [] {}, {"--out", "out", "--keys", "<\x1b]2;owned\x07>"}, 2,
         "--keys: line 1, column 1: unknown key <\\x1B]2;owned\\x07>\n", {}, {}},
        {"a NUL in a key name", [&] { std::ofstream(dir_ / "s.keys") << std::string("<Esc> <a\0b>", 11); },
         {"--out", "out", "s.keys"}, 2, "line 1, column 7: unknown key <a\\x00b>\n", {}, {}},
        {"an escape sequence in the script's name", [] {}, {"--out", "out", "\x1b[2Jmissing"}, 2,
         "cannot read \\x1B[2Jmissing: No such file or directory\n", {}, {}},
        {"a link planted in the output folder",
         [&] {
             fs::create_directories(out);
             fs::create_symlink(outside / "precious.txt", out / "screen-001.txt");
         },
         {"--out", "out", "--keys", "<Esc>"}, 0, "", {"screen-001.txt"}, {}},
        {"a link planted where --parts writes",
         [&] {
             fs::create_directories(out);
             fs::create_symlink(outside / "precious.txt", out / "parts.txt");
         },
         {"--out", "out", "--parts", "8", "--keys", "<Esc>"}, 0, "", {"parts.txt", "crossover.cir"}, {}},
        {"a folder of an earlier run",
         [&] {
             fs::create_directories(out);
             for (const char* stale : {"screen-001.txt", "screen-002.ans", "screen-017.png", "graph-009.png"}) {
                 std::ofstream(out / stale) << "stale";
             }
             std::ofstream(out / "notes.txt") << "mine";
             std::ofstream(out / "crossover.cir") << "stale";
             fs::create_symlink(outside / "precious.txt", out / "graph-010.png");
         },
         {"--out", "out", "--keys", "<Esc>"}, 0, "",
         {"screen-001.txt", "notes.txt"}, {"screen-002.ans", "screen-017.png", "graph-009.png", "graph-010.png", "crossover.cir"}},
        {"an output folder that is a file", [&] { std::ofstream(out) << "file"; },
         {"--out", "out", "--keys", "<Esc>"}, 2, "cannot create out: Not a directory\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::remove(dir_ / "s.keys");
        fs::create_directories(outside);
        std::ofstream(outside / "precious.txt") << "precious";
        c.setUp();
        const auto before = Tree(dir_, out);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_THAT(run.err, testing::EndsWith(c.err));
        }
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "an escape reached the terminal";
        for (const std::string& name : c.present) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / name))) << name;
        }
        for (const std::string& name : c.absent) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(out / name))) << name;
        }
        if (c.status == 0) {
            EXPECT_THAT(Slurp(out / "screen-001.txt"), testing::HasSubstr("ESC to Exit"));
        }
        auto after = Tree(dir_, out);
        after.erase((dir_ / "stdout").string());
        after.erase((dir_ / "stderr").string());
        auto expected = before;
        expected.erase((dir_ / "stdout").string());
        expected.erase((dir_ / "stderr").string());
        EXPECT_EQ(after, expected) << "something outside the output folder changed";
    }
}

// A full disk (a small tmpfs, mounted in a namespace of the test's own): the
// file that does not fit is named with the reason and removed, no temporary
// file is left, and the run fails.
TEST_F(OrvaneScript, AFullDiskNamesTheFileAndLeavesNoPartOfIt) {
    const fs::path mount = dir_ / "small";
    fs::create_directories(mount);
    const std::string tool = std::string(ORVANE_BINARY_DIR) + "/orvane-script";
    // Two graphs and their screens as VGA pictures: far more than 24 KB.
    const std::string script =
        "mount -t tmpfs -o size=24k tmpfs " + mount.string() + " || exit 99\n" + tool + " --out " +
        mount.string() + "/o --text-png --keys 'g <Enter> x g <Enter> x <Esc> <Esc>'\n"
        "echo status $?\n"
        "ls -A " + mount.string() + "/o\n";
    std::ofstream(dir_ / "full.sh") << script;
    const ToolRun run = RunCommand({"unshare", "-rm", "sh", (dir_ / "full.sh").string()});
    if (run.status == 99 || run.status == 127 || run.status < 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << run.err;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.err, m, std::regex("orvane-script: cannot write \\S*/o/([a-z]+-\\d{3}\\.png): "
                                                          "No space left on device\n")))
        << run.err;
    const std::string failed = m[1];
    EXPECT_THAT(run.out, testing::StartsWith("status 2\n"));
    const std::string listing = run.out.substr(run.out.find('\n') + 1);
    EXPECT_EQ(listing.find(failed), std::string::npos) << "the file that did not fit is left: " << listing;
    EXPECT_FALSE(listing.starts_with('.') || listing.find("\n.") != std::string::npos)
        << "a temporary file is left: " << listing;
}

// --save names a design file: a link there is written through, the file it
// points at replaced and the link kept; a file that cannot be written is
// named with the reason, after the screens are written.
TEST_F(OrvaneScript, SaveWritesThroughALinkAndNamesAFileItCannotWrite) {
    fs::create_directories(dir_ / "designs");
    std::ofstream(dir_ / "designs" / "kept.toml") << "old";
    fs::create_symlink(dir_ / "designs" / "kept.toml", dir_ / "link.toml");
    ToolRun run = Run({"--save", "link.toml", "--keys", "<Esc>"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "link.toml")));
    EXPECT_THAT(Slurp(dir_ / "designs" / "kept.toml"), testing::HasSubstr("[woofer]"));

    fs::create_directories(dir_ / "folder.toml");
    run = Run({"--out", "o", "--save", "folder.toml", "--keys", "<Esc>"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "orvane-script: --save: cannot write folder.toml: not a regular file\n");
    EXPECT_TRUE(fs::exists(dir_ / "o" / "screen-001.txt"));
}

TEST_F(OrvaneScript, HelpListsUsageAndAdapters) {
    const ToolRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, testing::HasSubstr("\nUsage: orvane-script [OPTIONS] [SCRIPT-FILE]\n"));
    for (const char* option : {"--adapter NAME", "--ansi", "--text-png", "--text-graphs", "--out DIR",
                               "--keys 'SCRIPT'", "--parts OHMS[,OHMS,OHMS]"}) {
        EXPECT_THAT(run.out, testing::HasSubstr(std::string("\n  ") + option + " "));
    }
    for (const char* name : {"mda", "ega64", "egamono", "vgamono", "mcga", "hercules", "other"}) {
        EXPECT_THAT(run.out, testing::HasSubstr(std::string("\n  ") + name + " "));
    }
}

TEST_F(OrvaneScript, VersionNamesTheProject) {
    const ToolRun run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("orvane-script ") + ORVANE_VERSION + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "orvane-out"));
}

}  // namespace
}  // namespace orvane
