#include "export/crossover_output.h"

#include <utility>

#include "export/finite_text.h"
#include "network/crossover_files.h"

namespace orvane::exporting {

CrossoverOutcome WriteCrossoverFiles(const std::string& ohms,
                                     const std::vector<network::DesignSection>& sections,
                                     const files::OutputFolder& folder, const Design* design) {
    const auto made = network::CrossoverFilesAt(ohms, sections, design);
    if (const auto* error = std::get_if<std::string>(&made)) return CrossoverRefusal(*error);
    return WriteCrossoverTexts(std::get<std::vector<network::CrossoverFile>>(made), folder);
}

CrossoverOutcome WriteCrossoverTexts(const std::vector<network::CrossoverFile>& texts,
                                     const files::OutputFolder& folder) {
    if (const auto found = FindNotFiniteIn(texts)) return CrossoverRefusal(NotFiniteText(*found));
    for (const network::CrossoverFile& file : texts) {
        if (auto failure = folder.Write(file.name, file.text)) return std::move(*failure);
    }
    return std::monostate{};
}

}  // namespace orvane::exporting
