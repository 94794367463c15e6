#include "designfile/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_size_limit.h"

namespace orvane::designfile {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("orvane-atomic-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

std::string Contents(const fs::path& p) { return ReadWholeFile(p).text.value_or("(unreadable)"); }

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
    Folder folder;
    const fs::path file = folder.path / "design.toml";
    ASSERT_FALSE(WriteFileAtomically(file, "old\n"));
    fs::permissions(file, fs::perms(0640));
    ASSERT_FALSE(WriteFileAtomically(file, "new\n"));
    EXPECT_EQ(Contents(file), "new\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));  // kept across the rename
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(AtomicFile, LinkedFileIsReplacedAndTheLinkKept) {
    Folder folder;
    const fs::path target = folder.path / "real.toml";
    const fs::path link = folder.path / "link.toml";
    ASSERT_FALSE(WriteFileAtomically(target, "old\n"));
    fs::create_symlink(target, link);
    ASSERT_FALSE(WriteFileAtomically(link, "new\n"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Contents(target), "new\n");
}

TEST(AtomicFile, ExportWriteReplacesALinkInsteadOfFollowingIt) {
    Folder folder;
    const fs::path elsewhere = folder.path / "elsewhere.txt";
    const fs::path link = folder.path / "curve.frd";
    ASSERT_FALSE(WriteFileAtomically(elsewhere, "keep\n"));
    fs::create_symlink(elsewhere, link);
    ASSERT_FALSE(WriteFileAtomically(link, "curve\n", kExportWrite));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Contents(link), "curve\n");
    EXPECT_EQ(Contents(elsewhere), "keep\n");
}

TEST(AtomicFile, FailureIsReportedAndTheOldFileStaysWhole) {
    Folder folder;
    const fs::path file = folder.path / "design.toml";
    const std::string old(3000, 'o');
    ASSERT_FALSE(WriteFileAtomically(file, old));
    // A full disk: the process may write no more than 1000 bytes a file, so
    // the write of the new text fails part way.
    EXPECT_TRUE(test::HoldsWithFileSizeLimit(1000, [&] {
        return WriteFileAtomically(file, std::string(5000, 'n')) ==
               std::optional<std::string>("File too large");
    }));
    EXPECT_EQ(Contents(file), old);
    EXPECT_EQ(folder.Entries(), 1u);  // no temporary file left behind

    // A folder nothing can be written in, even by root, and one that is not there.
    EXPECT_EQ(WriteFileAtomically("/proc/orvane-design.toml", "x"), "No such file or directory");
    EXPECT_EQ(WriteFileAtomically(folder.path / "none" / "d.toml", "x"), "No such file or directory");
    EXPECT_EQ(WriteFileAtomically(folder.path, "x"), "not a regular file");
    EXPECT_EQ(WriteFileAtomically("/dev/full", "x"), "not a regular file");
}

TEST(AtomicFile, ReadingNamesWhyAFileCannotBeRead) {
    Folder folder;
    EXPECT_EQ(ReadWholeFile(folder.path / "none.toml").error, "no such file");
    EXPECT_EQ(ReadWholeFile(folder.path).error, "not a regular file");
}

}  // namespace
}  // namespace orvane::designfile
