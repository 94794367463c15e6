// Design files on disk.
#include "designfile/design_file.h"
#include "files/file_writer.h"
#include "files/whole_file.h"

namespace orvane::designfile {

ParsedDesign ParseDesignFile(const std::filesystem::path& path) {
    const files::FileText file = files::ReadWholeFile(path);
    if (!file.text) return ParsedDesign{nullptr, path.string() + ": " + file.error};
    return ParseDesign(*file.text, path.string());
}

ReadResult LoadDesignFile(const std::filesystem::path& path, std::span<const Override> overrides) {
    return ReadParsed(ParseDesignFile(path), overrides);
}

std::filesystem::path NamedFilePath(const std::filesystem::path& designFile,
                                    std::string_view written) {
    const std::filesystem::path named(written);
    if (named.is_absolute()) return named;
    return designFile.parent_path() / named;
}

std::optional<files::WriteFailure> SaveDesignFile(const std::filesystem::path& path,
                                                  const DesignRecord& design,
                                                  const std::optional<std::filesystem::path>& loadedFrom,
                                                  const std::optional<StoredNetwork>& stored) {
    std::string text;
    if (loadedFrom) {
        const files::FileText base = files::ReadWholeFile(*loadedFrom);
        if (base.text) {
            const std::string name = loadedFrom->string();
            const bool sameParts = ReadStoredNetwork(*base.text, name).network == stored;
            text = DesignTextOver(design, sameParts ? *base.text : WithStoredNetwork(*base.text, std::nullopt),
                                  name);
        }
    }
    if (text.empty()) text = DesignText(design);
    // Parts the file already holds stay where they stand; any others take
    // their place at the end.
    if (ReadStoredNetwork(text, path.string()).network != stored) text = WithStoredNetwork(text, stored);
    return files::WriteFile(path, text, files::kDesignFile);
}

}  // namespace orvane::designfile
