#include "files/file_writer.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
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
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    TemporaryFile temporary;
    temporary.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (temporary.fd < 0) return Reason(errno);
    temporary.name = name;
    if (::fchmod(temporary.fd, ModeFor(target, policy.link)) != 0) return Reason(errno);
    if (!WriteAll(temporary.fd, bytes)) return Reason(errno);
    if (policy.flushToDisk && ::fsync(temporary.fd) != 0) return Reason(errno);
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0) return Reason(errno);
    if (::rename(temporary.name.c_str(), target.c_str()) != 0) return Reason(errno);
    temporary.kept = true;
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
