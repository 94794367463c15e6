#include "files/file_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "files/output_folder.h"
#include "files/whole_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace orvane::files {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, and how many entries it holds.
struct Folder : test::TempFolder {
    Folder() : TempFolder("orvane-writer") {}
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

std::string Contents(const fs::path& p) { return ReadWholeFile(p).text.value_or("(unreadable)"); }

std::string ReasonOf(const std::optional<WriteFailure>& failure) { return failure ? failure->reason : "(written)"; }

TEST(FileWriter, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    for (const WritePolicy policy : {kDesignFile, kOutputFile}) {
        Folder folder;
        const fs::path file = folder.path / "design.toml";
        ASSERT_FALSE(WriteFile(file, "old\n", policy));
        fs::permissions(file, fs::perms(0640));
        ASSERT_FALSE(WriteFile(file, "new\n", policy));
        EXPECT_EQ(Contents(file), "new\n");
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));  // kept across the rename
        EXPECT_EQ(folder.Entries(), 1u);
    }
}

// The two link rules: a design file is saved through its link, a link in
// an output folder is replaced by the file and what it pointed at kept.
TEST(FileWriter, ADesignFileIsWrittenThroughItsLinkAnOutputFileReplacesIt) {
    Folder folder;
    const fs::path elsewhere = folder.path / "elsewhere.toml";
    const fs::path link = folder.path / "link.toml";
    ASSERT_FALSE(WriteFile(elsewhere, "old\n", kDesignFile));
    fs::create_symlink(elsewhere, link);

    ASSERT_FALSE(WriteFile(link, "design\n", kDesignFile));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Contents(elsewhere), "design\n");

    ASSERT_FALSE(WriteFile(link, "curve\n", kOutputFile));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Contents(link), "curve\n");
    EXPECT_EQ(Contents(elsewhere), "design\n");
    EXPECT_EQ(folder.Entries(), 2u);
}

TEST(FileWriter, AFailureNamesTheFileAndTheReasonAndTheOldFileStaysWhole) {
    Folder folder;
    const fs::path file = folder.path / "design.toml";
    const std::string old(3000, 'o');
    ASSERT_FALSE(WriteFile(file, old, kDesignFile));
    // A full disk: the process may write no more than 1000 bytes a file, so
    // the write of the new text fails part way.
    for (const WritePolicy policy : {kDesignFile, kOutputFile}) {
        EXPECT_TRUE(test::HoldsWithFileSizeLimit(1000, [&] {
            const auto failure = WriteFile(file, std::string(5000, 'n'), policy);
            return failure && FailureText(*failure) == "cannot write " + file.string() + ": File too large";
        }));
        EXPECT_EQ(Contents(file), old);
        EXPECT_EQ(folder.Entries(), 1u);  // no temporary file left behind
    }

    // A folder nothing can be written in, even by root, one that is not
    // there, and names that are not files.
    EXPECT_EQ(ReasonOf(WriteFile("/proc/orvane-design.toml", "x", kDesignFile)), "No such file or directory");
    EXPECT_EQ(ReasonOf(WriteFile(folder.path / "none" / "d.toml", "x", kOutputFile)), "No such file or directory");
    EXPECT_EQ(ReasonOf(WriteFile(folder.path, "x", kDesignFile)), "not a regular file");
    EXPECT_EQ(ReasonOf(WriteFile("/dev/full", "x", kDesignFile)), "not a regular file");
    const auto failure = WriteFile(folder.path / "none" / "d.toml", "x", kOutputFile);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, folder.path / "none" / "d.toml");
    EXPECT_EQ(FailureText(*failure, "d"), "cannot write d: No such file or directory");
}

TEST(FileWriter, AnOutputFolderIsCreatedAndWrittenOrNamesWhyNot) {
    Folder folder;
    const auto created = OutputFolder::Create(folder.path / "a" / "b");
    ASSERT_TRUE(std::holds_alternative<OutputFolder>(created));
    ASSERT_FALSE(std::get<OutputFolder>(created).Write("parts.txt", "parts\n"));
    EXPECT_EQ(Contents(folder.path / "a" / "b" / "parts.txt"), "parts\n");

    ASSERT_FALSE(WriteFile(folder.path / "file", "x", kOutputFile));
    const auto refused = OutputFolder::Create(folder.path / "file");
    ASSERT_TRUE(std::holds_alternative<WriteFailure>(refused));
    EXPECT_EQ(std::get<WriteFailure>(refused).file, folder.path / "file");
    EXPECT_EQ(std::get<WriteFailure>(refused).reason, "Not a directory");
}

TEST(WholeFile, ReadingNamesWhyAFileCannotBeRead) {
    Folder folder;
    EXPECT_EQ(ReadWholeFile(folder.path / "none.toml").error, "no such file");
    EXPECT_EQ(ReadWholeFile(folder.path).error, "not a regular file");
}

}  // namespace
}  // namespace orvane::files

namespace orvane::files {
namespace {

// A save killed with SIGKILL leaves its temporary file; the next save of the
// same file removes it, but not one a live writer holds (locked), nor a file
// of another name or one named like a word.
TEST(FileWriter, TheNextSaveRemovesTemporariesThatNoWriterHolds) {
    Folder folder;
    const fs::path file = folder.path / "design.toml";
    const auto plant = [&](const std::string& name) {
        std::ofstream(folder.path / name) << "half a design";
        return folder.path / name;
    };
    const fs::path stale = plant(".design.toml.aB3xYz");
    const fs::path held = plant(".design.toml.Q9wErT");
    const fs::path other = plant(".notes.toml.aB3xYz");
    const fs::path word = plant(".design.toml.backup");
    // A live writer: its lock is on an open file description of its own.
    const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_FALSE(WriteFile(file, "whole\n", kDesignFile));
    EXPECT_EQ(Contents(file), "whole\n");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(word));
    ::close(writer);

    // Released, it goes with the next save; nothing else is left behind.
    ASSERT_FALSE(WriteFile(file, "again\n", kDesignFile));
    EXPECT_FALSE(fs::exists(held));
    EXPECT_EQ(folder.Entries(), 3u);  // the file, the other file's and the word
}

}  // namespace
}  // namespace orvane::files
