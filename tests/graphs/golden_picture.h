#pragma once

// Golden pictures compared by what they show: the kept PNG is decoded by
// libpng to RGB and compared pixel by pixel with the graph in its palette, so
// a libpng or zlib that compresses differently changes nothing. A mismatch
// leaves the picture that was drawn and a mask of the differing pixels in the
// build directory, for a person to look at.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/render/png_encoder.h"

namespace orvane::test {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row-major
    std::string error;        // why the file gave no picture; empty when it did
};

inline RgbPicture DecodePngFile(const std::string& path) {
    RgbPicture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        out.error = image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        out.error = image.message;
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        out.pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    }
    return out;
}

inline RgbPicture ShownPicture(const Framebuffer& f, const Palette16& palette) {
    RgbPicture out{f.Width(), f.Height(), {}, {}};
    out.pixels.reserve(f.Pixels().size());
    for (std::uint8_t index : f.Pixels()) out.pixels.push_back(palette[index & 0x0F]);
    return out;
}

struct GoldenVerdict {
    bool same = false;
    std::string report;  // what differs and where the pictures of it were written
};

// After a match, what an earlier mismatch left in `outDir` would name a
// difference that is gone.
inline void RemoveMismatchFiles(const std::string& outDir, std::initializer_list<std::string> files) {
    for (const std::string& file : files) std::filesystem::remove(outDir + file);
}

// After a mismatch, writes one file of it to `outDir` and names it in the
// report.
inline void WriteMismatchFile(GoldenVerdict& v, const std::string& outDir, const std::string& file,
                              std::string_view bytes) {
    std::filesystem::create_directories(outDir);
    std::ofstream(outDir + file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    v.report += "\n  " + outDir + file;
}

// Compares the graph with the golden file `name`.png of `dir`; on a mismatch
// writes <name>-actual.png and <name>-diff.png (differing pixels bright red
// over the golden picture's non-black pixels in dark grey) to `outDir`.
inline GoldenVerdict CompareWithGolden(const Framebuffer& graph, const Palette16& palette,
                                       const std::string& dir, const std::string& name,
                                       const std::string& outDir) {
    const RgbPicture golden = DecodePngFile(dir + name + ".png");
    if (!golden.error.empty()) return {false, "golden picture unreadable: " + golden.error};
    const RgbPicture shown = ShownPicture(graph, palette);
    GoldenVerdict v;
    if (golden.width != shown.width || golden.height != shown.height) {
        v.report = "size " + std::to_string(shown.width) + "x" + std::to_string(shown.height) +
                   ", golden " + std::to_string(golden.width) + "x" + std::to_string(golden.height);
    }
    Framebuffer mask(shown.width, shown.height);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const Rgb s = shown.pixels[static_cast<std::size_t>(y) * shown.width + x];
            const bool inGolden = x < golden.width && y < golden.height;
            const Rgb g = inGolden ? golden.pixels[static_cast<std::size_t>(y) * golden.width + x]
                                   : Rgb{};
            const bool differs = !inGolden || !(s == g);
            differing += differs;
            mask.Set(x, y, differs ? 12 : (g == Rgb{} ? 0 : 8));
        }
    }
    v.same = differing == 0 && v.report.empty();
    if (v.same) {
        RemoveMismatchFiles(outDir, {name + "-actual.png", name + "-diff.png"});
        return v;
    }
    if (!v.report.empty()) v.report += "; ";
    v.report += std::to_string(differing) + " pixels differ";
    const auto write = [&](const std::string& file, const Framebuffer& f, const Palette16& p) {
        const std::vector<std::uint8_t> png = EncodePng(f, p);
        WriteMismatchFile(v, outDir, file, {reinterpret_cast<const char*>(png.data()), png.size()});
    };
    write(name + "-actual.png", graph, palette);
    write(name + "-diff.png", mask, VgaPalette());
    return v;
}

// A golden graph: the picture's name, the adapter it is drawn on and the
// key script that ends on it, one a line of a cases file ("#" lines and
// blank lines skipped).
struct GoldenCase {
    std::string name, adapter, keys;
};

inline std::vector<GoldenCase> GoldenCasesIn(const std::string& casesFile) {
    std::ifstream in(casesFile);
    std::vector<GoldenCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GoldenCase c;
        fields >> c.name >> c.adapter;
        std::getline(fields >> std::ws, c.keys);
        cases.push_back(c);
    }
    return cases;
}

}  // namespace orvane::test
