#include "export/wav_file.h"

#include <cstring>

namespace orvane::exporting {

namespace {

// RIFF is little-endian whatever the machine.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

void PutChunkHeader(std::string& out, const char* id, std::uint32_t size) {
    out.append(id, 4);
    PutLittle(out, size, 4);
}

}  // namespace

std::string FloatWav(const std::vector<float>& samples, std::uint32_t rate) {
    constexpr std::uint32_t kFormatFloat = 3;
    constexpr std::uint32_t kBytesPerSample = 4;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    constexpr std::uint32_t kFmtBytes = 18;  // with cbSize, as non-PCM formats have
    const std::uint32_t riffBytes = 4 + (8 + kFmtBytes) + (8 + 4) + (8 + dataBytes);
    std::string out;
    out.reserve(8 + riffBytes);
    PutChunkHeader(out, "RIFF", riffBytes);
    out.append("WAVE", 4);
    PutChunkHeader(out, "fmt ", kFmtBytes);
    PutLittle(out, kFormatFloat, 2);
    PutLittle(out, 1, 2);  // channels
    PutLittle(out, rate, 4);
    PutLittle(out, rate * kBytesPerSample, 4);  // bytes a second
    PutLittle(out, kBytesPerSample, 2);         // block align
    PutLittle(out, 8 * kBytesPerSample, 2);     // bits a sample
    PutLittle(out, 0, 2);                       // cbSize
    PutChunkHeader(out, "fact", 4);
    PutLittle(out, static_cast<std::uint32_t>(samples.size()), 4);
    PutChunkHeader(out, "data", dataBytes);
    for (const float sample : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        PutLittle(out, bits, 4);
    }
    return out;
}

}  // namespace orvane::exporting
