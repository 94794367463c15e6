// Design files on disk.
#include "designfile/atomic_file.h"
#include "designfile/design_file.h"

namespace orvane::designfile {

ReadResult LoadDesignFile(const std::filesystem::path& path, std::span<const Override> overrides) {
    const FileText file = ReadWholeFile(path);
    if (!file.text) return ReadResult{std::nullopt, path.string() + ": " + file.error};
    return ReadDesign(*file.text, path.string(), overrides);
}

std::optional<std::string> SaveDesignFile(const std::filesystem::path& path,
                                          const DesignRecord& design) {
    return WriteFileAtomically(path, DesignText(design));
}

}  // namespace orvane::designfile
