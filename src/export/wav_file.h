#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::exporting {

// A mono RIFF/WAVE file of 32-bit IEEE float samples (format 3, with the
// 'fact' chunk non-PCM data carries) at `rate` samples a second, as bytes.
std::string FloatWav(const std::vector<float>& samples, std::uint32_t rate);

}  // namespace orvane::exporting
