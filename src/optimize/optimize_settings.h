#pragma once

// The optimizer's settings from a design's [optimize] keys: the one rule
// the program's Optimize tool and orvane-export --optimize share. A key
// left out takes the default of ErrorSettings and SearchSettings (the band
// 100 Hz to 15 kHz, the bounds 0.25x to 4x, the designed sum as target).

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "model/design.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

namespace orvane::optimize {

struct OptimizeSettings {
    ErrorSettings error;
    // The bounds from the keys; the seed, the locks and the series are the
    // caller's (the command line, the stored parts).
    SearchSettings search;
    // What reading the target file took (repeated frequencies dropped).
    std::vector<std::string> notes;
};

// The settings of `keys`, the target file (keys.targetFile) read from
// `targetPath`, where the caller found it (from the design file's folder);
// or why not, in one line: a band that is empty, a target file that cannot
// be read or does not cover the band. Bounds that exclude the start are
// refused by the search (RefusalOf), before it changes anything.
std::variant<OptimizeSettings, std::string> OptimizeSettingsOf(const OptimizeKeys& keys,
                                                               const std::filesystem::path& targetPath);

}  // namespace orvane::optimize
