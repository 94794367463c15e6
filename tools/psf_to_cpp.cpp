// Converts console fonts (PSF 1 or 2 with a Unicode table, gzip-compressed or
// not) into the glyph tables of graphics text, in code-page-437 order.
//
//   psf_to_cpp <out.cpp> <8-row font> <14-row font> <16-row font>
//
// Each code-page-437 byte is mapped to its Unicode character and the glyph is
// looked up in the font's Unicode table, so the font's own glyph order does
// not matter. A character the font lacks gets the '?' glyph.

#include <zlib.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "platform/cp437.h"

namespace {

struct Font {
    int height = 0;
    int width = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;  // one byte per row
    std::map<char32_t, int> glyphOf;                // first glyph for each character
};

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out) {
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (file == nullptr) return false;
    std::uint8_t buffer[16384];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
    const bool ok = n == 0;
    gzclose(file);
    return ok;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 sequence at d[at]; advances at. Returns false when bad.
bool DecodeUtf8(const std::vector<std::uint8_t>& d, std::size_t& at, char32_t& out) {
    const std::uint8_t lead = d[at];
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= d.size()) return false;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((d[at + static_cast<std::size_t>(i)] & 0xC0) != 0x80) return false;
        c = (c << 6) | (d[at + static_cast<std::size_t>(i)] & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    out = c;
    return true;
}

bool Fail(std::string& error, const char* text) {
    error = text;
    return false;
}

bool ParsePsf(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
    std::size_t count = 0;
    std::size_t glyphBytes = 0;
    std::size_t offset = 0;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 0x01) ? 512 : 256;
        if ((d[2] & 0x02) == 0) return Fail(error, "no Unicode table");
        glyphBytes = d[3];
        font.height = d[3];
        font.width = 8;
        offset = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        offset = Le32(d, 8);
        if ((Le32(d, 12) & 0x01) == 0) return Fail(error, "no Unicode table");
        count = Le32(d, 16);
        glyphBytes = Le32(d, 20);
        font.height = static_cast<int>(Le32(d, 24));
        font.width = static_cast<int>(Le32(d, 28));
    } else {
        return Fail(error, "not a PSF font");
    }
    if (font.width != 8 || glyphBytes != static_cast<std::size_t>(font.height)) {
        return Fail(error, "glyphs are not 8 pixels wide");
    }
    if (offset + count * glyphBytes > d.size()) return Fail(error, "truncated glyphs");
    for (std::size_t g = 0; g < count; ++g) {
        const auto* rows = d.data() + offset + g * glyphBytes;
        font.glyphs.emplace_back(rows, rows + glyphBytes);
    }

    // The Unicode table: per glyph, its characters, then optional sequences
    // (ignored), then a terminator.
    std::size_t at = offset + count * glyphBytes;
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (at >= d.size()) return Fail(error, "truncated Unicode table");
            char32_t c = 0;
            if (psf2) {
                if (d[at] == 0xFF) { ++at; break; }
                if (d[at] == 0xFE) { inSequence = true; ++at; continue; }
                if (!DecodeUtf8(d, at, c)) return Fail(error, "bad UTF-8 in Unicode table");
            } else {
                if (at + 1 >= d.size()) return Fail(error, "truncated Unicode table");
                c = static_cast<char32_t>(d[at] | (d[at + 1] << 8));
                at += 2;
                if (c == 0xFFFF) break;
                if (c == 0xFFFE) { inSequence = true; continue; }
            }
            if (!inSequence) font.glyphOf.emplace(c, static_cast<int>(g));
        }
    }
    return true;
}

// Characters that fonts often carry under a neighbouring code point with the
// same shape.
char32_t Alias(char32_t c) {
    switch (c) {
        case U'\u25BA': return U'\u25B6';  // black right-pointing pointer / triangle
        case U'\u25C4': return U'\u25C0';  // black left-pointing pointer / triangle
        default: return 0;
    }
}

// Appends printf-formatted text to the source being made.
[[gnu::format(printf, 2, 3)]] void Append(std::string& out, const char* format, ...) {
    va_list args;
    va_list again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    // The string keeps room for its terminator, which the call writes last.
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    va_end(again);
}

void WriteTable(std::string& out, const Font& font, const char* name, const std::string& source) {
    const auto question = font.glyphOf.find(U'?');
    std::string missing;
    Append(out, "const std::uint8_t %s[256][%d] = {\n", name, font.height);
    for (int ch = 0; ch < 256; ++ch) {
        const char32_t u = orvane::Cp437ToUnicode(static_cast<std::uint8_t>(ch));
        auto found = font.glyphOf.find(u);
        if (found == font.glyphOf.end() && Alias(u) != 0) found = font.glyphOf.find(Alias(u));
        if (found == font.glyphOf.end()) {
            char code[8];
            std::snprintf(code, sizeof code, " %02Xh", static_cast<unsigned>(ch));
            missing += code;
            found = question;
        }
        out += "    {";
        for (int r = 0; r < font.height; ++r) {
            const unsigned row = found == font.glyphOf.end()
                                     ? 0u
                                     : font.glyphs[static_cast<std::size_t>(found->second)][static_cast<std::size_t>(r)];
            Append(out, "%s0x%02X", r == 0 ? "" : ", ", row);
        }
        Append(out, "},  // %02Xh U+%04X\n", static_cast<unsigned>(ch), static_cast<unsigned>(u));
    }
    out += "};\n\n";
    if (!missing.empty()) {
        std::fprintf(stderr, "psf_to_cpp: %s lacks%s; shown as '?'\n", source.c_str(), missing.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: psf_to_cpp <out.cpp> <8-row font> <14-row font> <16-row font>\n");
        return 2;
    }
    const int heights[3] = {8, 14, 16};
    const char* names[3] = {"kGlyphs8x8", "kGlyphs8x14", "kGlyphs8x16"};
    Font fonts[3];
    for (int i = 0; i < 3; ++i) {
        const std::string path = argv[2 + i];
        std::vector<std::uint8_t> data;
        std::string error;
        if (!ReadAll(path, data)) {
            std::fprintf(stderr, "psf_to_cpp: cannot read %s\n", path.c_str());
            return 1;
        }
        if (!ParsePsf(data, fonts[i], error)) {
            std::fprintf(stderr, "psf_to_cpp: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        if (fonts[i].height != heights[i]) {
            std::fprintf(stderr, "psf_to_cpp: %s has %d rows, expected %d\n", path.c_str(), fonts[i].height, heights[i]);
            return 1;
        }
    }

    // Made in memory and written as every file of the project is, so a
    // failed run leaves no half-written source behind for the next build.
    std::string source = "// Generated by psf_to_cpp from the system's console fonts; do not edit.\n\n";
    source += "#include \"platform/font_glyphs.h\"\n\nnamespace orvane {\n\n";
    for (int i = 0; i < 3; ++i) WriteTable(source, fonts[i], names[i], argv[2 + i]);
    source += "}  // namespace orvane\n";
    if (const auto failure = orvane::files::WriteFile(argv[1], source, orvane::files::kOutputFile)) {
        std::fprintf(stderr, "psf_to_cpp: %s\n", orvane::files::FailureText(*failure).c_str());
        return 1;
    }
    return 0;
}
