#include "runs/screen_files.h"

#include <cstdint>
#include <cstdio>
#include <variant>

#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/render/png_encoder.h"
#include "platform/render/screen_dump.h"
#include "platform/render/screen_picture.h"
#include "platform/render/text_graph.h"

namespace orvane::runs {

namespace {

using NamedFiles = std::vector<NamedBytes>;

std::string Numbered(const char* stem, std::size_t n, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%03zu.%s", stem, n, extension);
    return name;
}

std::string Bytes(const std::vector<std::uint8_t>& png) { return std::string(png.begin(), png.end()); }

// The files of one text screen; nothing when its picture cannot be encoded.
std::optional<NamedFiles> TextScreenFiles(const TextPresentation& text, std::size_t n, const ScriptArguments& args) {
    NamedFiles files{{Numbered("screen", n, "txt"), ScreenText(text.cells)}};
    if (args.ansi) files.push_back({Numbered("screen", n, "ans"), ScreenAnsi(text.cells, text.blink, text.cursor)});
    if (!args.textPng) return files;
    const std::vector<std::uint8_t> png = EncodePng(TextScreenPicture(text.cells, text.blink, text.cursor), VgaPalette());
    if (png.empty()) return std::nullopt;
    files.push_back({Numbered("screen", n, "png"), Bytes(png)});
    return files;
}

// The files of one graph; nothing when its picture cannot be encoded.
std::optional<NamedFiles> GraphFiles(const GraphicsPresentation& graph, std::size_t n, const ScriptArguments& args) {
    const std::vector<std::uint8_t> png = EncodePng(graph.pixels, PaletteOfMode(graph.mode));
    if (png.empty()) return std::nullopt;
    NamedFiles files{{Numbered("graph", n, "png"), Bytes(png)}};
    if (args.textGraphs) {
        const TextGraph text = RenderTextGraph(graph.pixels, kScreenColumns, kScreenRows, DotGlyphs::Braille);
        files.push_back({Numbered("graph", n, "txt"), TextGraphText(text)});
        files.push_back({Numbered("graph", n, "ans"), TextGraphAnsi(text)});
    }
    return files;
}

bool Digits(std::string_view s) {
    if (s.size() < 3) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<NamedFiles> ScreenFiles(const Presentation& shown, std::size_t n, const ScriptArguments& args) {
    if (const auto* text = std::get_if<TextPresentation>(&shown)) return TextScreenFiles(*text, n, args);
    return GraphFiles(std::get<GraphicsPresentation>(shown), n, args);
}

bool IsScreenFileName(std::string_view name) {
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

}  // namespace orvane::runs
