#include "output_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal_policy/message_text.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Long enough for any folder a person names; a longer one is cut.
constexpr std::size_t kShownPathLength = 200;

std::string Failure(const char* what, const fs::path& path, int error) {
    return std::string(what) + " " + ShownPath(path) + ": " + std::strerror(error);
}

bool Digits(std::string_view s) {
    if (s.size() < 3) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Writes every byte; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The permissions a file created by open(..., 0666) would have.
mode_t UsualMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ShownPath(const fs::path& path) { return ShownInMessage(path.string(), kShownPathLength); }

bool OutputFolder::IsRunFile(std::string_view name) {
    if (name == "parts.txt" || name == "crossover.cir") return true;
    for (std::string_view stem : {"screen-", "graph-"}) {
        if (!name.starts_with(stem)) continue;
        const std::string_view rest = name.substr(stem.size());
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos || !Digits(rest.substr(0, dot))) return false;
        const std::string_view extension = rest.substr(dot + 1);
        return extension == "txt" || extension == "ans" || extension == "png";
    }
    return false;
}

std::optional<OutputFolder> OutputFolder::Prepare(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = Failure("cannot create", folder, ec.value());
        return std::nullopt;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        if (!IsRunFile(entry.filename().string())) continue;
        // unlink removes a link itself, never what it points at.
        if (unlink(entry.c_str()) != 0) {
            error = Failure("cannot remove the earlier run's", entry, errno);
            return std::nullopt;
        }
    }
    if (ec) {
        error = Failure("cannot read", folder, ec.value());
        return std::nullopt;
    }
    return OutputFolder(folder);
}

bool OutputFolder::Write(const std::string& name, std::string_view bytes, std::string& error) const {
    const fs::path target = folder_ / name;
    std::string temporary = (folder_ / ("." + name + ".XXXXXX")).string();
    // mkostemp creates exclusively: it never opens an existing file or link.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot write", target, errno);
        return false;
    }
    const bool written = fchmod(fd, UsualMode()) == 0 && WriteAll(fd, bytes);
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        error = Failure("cannot write", target, !written ? writeError : closeError);
        return false;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        error = Failure("cannot write", target, renameError);
        return false;
    }
    return true;
}

}  // namespace orvane
