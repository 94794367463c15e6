#include "designfile/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::designfile {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor and removes the temporary file unless it was kept.
struct TemporaryFile {
    int fd = -1;
    std::string name;
    bool kept = false;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!kept && !name.empty()) ::unlink(name.c_str());
    }
};

fs::path TargetOf(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path real = fs::weakly_canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

mode_t ModeFor(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is on disk only once the folder is flushed too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const fs::path& path, std::string_view bytes,
                                               WriteMode mode) {
    const fs::path target = mode.followLink ? TargetOf(path) : path;
    std::error_code ec;
    const fs::file_status status = mode.followLink ? fs::status(target, ec) : fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
        return "not a regular file";
    }
    const fs::path folder = target.parent_path();
    std::string base = target.filename().string();
    base.insert(0, 1, '.');
    base += ".XXXXXX";
    std::string pattern = (folder / base).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    TemporaryFile temp;
    temp.fd = ::mkstemp(name.data());
    if (temp.fd < 0) return Reason(errno);
    temp.name = name.data();
    if (::fchmod(temp.fd, ModeFor(target)) != 0) return Reason(errno);
    if (!WriteAll(temp.fd, bytes)) return Reason(errno);
    if (mode.flushToDisk && ::fsync(temp.fd) != 0) return Reason(errno);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) return Reason(errno);
    if (::rename(temp.name.c_str(), target.c_str()) != 0) return Reason(errno);
    temp.kept = true;
    if (mode.flushToDisk) SyncFolder(folder);
    return std::nullopt;
}

FileText ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {std::nullopt, "no such file"};
    if (!fs::is_regular_file(path, ec)) return {std::nullopt, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, Reason(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return {text.str(), {}};
}

}  // namespace orvane::designfile
