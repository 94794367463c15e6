#include "files/file_writer.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::files {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Closes the descriptor and removes the temporary file unless it was renamed
// into place.
struct TemporaryFile {
    int fd = -1;
    std::string name;
    bool kept = false;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!kept && !name.empty()) ::unlink(name.c_str());
    }
};

// The file a write replaces: under kWriteThrough, what a link points at.
fs::path TargetOf(const fs::path& path, LinkRule link) {
    if (link == LinkRule::kReplace) return path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path real = fs::weakly_canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

// The old file's permissions, kept across the rename; a new file's are
// those open(..., 0666) would give. A link that is replaced lends nothing.
mode_t ModeFor(const fs::path& target, LinkRule link) {
    struct stat st {};
    const int found = link == LinkRule::kReplace ? ::lstat(target.c_str(), &st) : ::stat(target.c_str(), &st);
    if (found == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Only a file (or, under kReplace, a link) may be replaced: a folder or a
// device standing under the name is refused before anything is made.
bool Replaceable(const fs::path& target, LinkRule link) {
    std::error_code ec;
    const fs::file_status status = link == LinkRule::kReplace ? fs::symlink_status(target, ec) : fs::status(target, ec);
    return !fs::exists(status) || fs::is_regular_file(status) || fs::is_symlink(status);
}

// The temporary file of a write is `.NAME.XXXXXX` beside the file, XXXXXX
// six letters or digits of mkostemp. A name whose six are all lower-case
// letters is left alone: more likely a file of the user's (.NAME.backup)
// than one of the few temporaries mkostemp names so.
bool IsTemporaryOf(std::string_view entry, std::string_view file) {
    constexpr std::size_t kRandom = 6;
    if (entry.size() != file.size() + 2 + kRandom || entry[0] != '.') return false;
    if (entry.substr(1, file.size()) != file || entry[file.size() + 1] != '.') return false;
    bool notAWord = false;
    for (const char c : entry.substr(file.size() + 2)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) return false;
        notAWord = notAWord || !std::islower(u);
    }
    return notAWord;
}

// A writer holds a lock on its temporary file from its creation to the
// rename. One that no one holds was left by a write that was killed
// (SIGKILL leaves no time to remove it): removed, under the lock, so that a
// writer starting now finds it gone before it uses it.
void RemoveIfStale(int folderFd, const char* entry) {
    const int fd = ::openat(folderFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
        ::unlinkat(folderFd, entry, 0);
    }
    ::close(fd);
}

void RemoveStaleTemporaries(const fs::path& folder, const std::string& file) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* e = ::readdir(dir)) {
        if (IsTemporaryOf(e->d_name, file)) RemoveIfStale(::dirfd(dir), e->d_name);
    }
    ::closedir(dir);
}

// A temporary file of our own, locked; made again when a sweep of another
// writer took it between its creation and the lock.
int CreateTemporary(std::string& name) {
    const std::string pattern = name;
    for (;;) {
        name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return fd;
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(name.c_str());
            errno = error;
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_nlink > 0) return fd;
        ::close(fd);  // swept away before the lock: its name is gone
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is on disk only once the folder is flushed too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The reason the bytes could not be put under `target`, or nothing.
std::optional<std::string> Replace(const fs::path& target, std::string_view bytes, WritePolicy policy) {
    if (!Replaceable(target, policy.link)) return "not a regular file";
    const fs::path folder = target.parent_path();
    RemoveStaleTemporaries(folder, target.filename().string());
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    TemporaryFile temporary;
    temporary.fd = CreateTemporary(name);
    if (temporary.fd < 0) return Reason(errno);
    temporary.name = name;
    if (::fchmod(temporary.fd, ModeFor(target, policy.link)) != 0) return Reason(errno);
    if (!WriteAll(temporary.fd, bytes)) return Reason(errno);
    if (policy.flushToDisk && ::fsync(temporary.fd) != 0) return Reason(errno);
    // Renamed while still open and locked, so that no sweep takes it first.
    if (::rename(temporary.name.c_str(), target.c_str()) != 0) return Reason(errno);
    temporary.kept = true;
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0) return Reason(errno);
    if (policy.flushToDisk) SyncFolder(folder);
    return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteFile(const fs::path& path, std::string_view bytes, WritePolicy policy) {
    if (auto reason = Replace(TargetOf(path, policy.link), bytes, policy)) {
        return WriteFailure{path, std::move(*reason)};
    }
    return std::nullopt;
}

std::string FailureText(const WriteFailure& failure) { return FailureText(failure, failure.file.string()); }

std::string FailureText(const WriteFailure& failure, std::string_view shownFile) {
    std::string text = "cannot write ";
    text.append(shownFile);
    text += ": ";
    text += failure.reason;
    return text;
}

}  // namespace orvane::files
