#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct ClipRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool operator==(const ClipRect&) const = default;
};

// One WriteText call: where it began (text row and column from 1, in cells
// 8 pixels wide and cellHeight high), its colour, the clip rectangle it was
// drawn within and the characters (code page 437) up to its end.
struct DrawnText {
    int row = 1;
    int column = 1;
    int cellHeight = 16;
    std::uint8_t colour = 15;
    ClipRect clip;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

// A marker a graph set on a curve (a plus sign, square or triangle, kind 1
// to 3) at its centre (x, y), in its colour, within the clip rectangle it
// was drawn in. Where curves share one colour the markers are what tells
// them apart, and a console of terminal cells shows them as characters.
struct DrawnMarker {
    int x = 0;
    int y = 0;
    int kind = 0;
    std::uint8_t colour = 15;
    ClipRect clip;
    bool operator==(const DrawnMarker&) const = default;
};

// What the graphics primitives drew, kept beside the pixels for a console
// that shows the screen in terminal cells rather than pixels: the texts, to
// be written as terminal text, and for each colour when a line of it was
// drawn last, so a cell shared by a grid line and a curve can take the colour
// of the one drawn later, as the pixels do. The pixels themselves are not
// affected by it.
struct DrawingRecord {
    std::vector<DrawnText> texts;
    std::vector<DrawnMarker> markers;
    // The number of the last line-type primitive (line, rectangle, ellipse)
    // drawn in each colour, counted from 1; 0: none.
    std::array<std::uint32_t, 16> lastLine{};
    std::uint32_t primitives = 0;
    bool operator==(const DrawingRecord&) const = default;
};

// Pixels of the graphics screen as palette indices (0 to 15), row-major,
// 0,0 at the top left.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t At(int x, int y) const;     // 0 outside the buffer
    void Set(int x, int y, std::uint8_t colour);  // ignored outside
    void Clear();  // the drawing record too
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // What drew the pixels (kept by Graphics).
    const DrawingRecord& Drawing() const { return drawing_; }
    DrawingRecord& Drawing() { return drawing_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    DrawingRecord drawing_;
};

// The drawing primitives of the graphics screen. Every primitive obeys the
// clipping rectangle; lines, horizontal lines and rectangle edges use the
// 16-bit line pattern, most significant bit first, restarted at each line.
// Each primitive is noted in the framebuffer's drawing record.
class Graphics {
public:
    // Sets up an empty screen of the given size; the clip rectangle becomes
    // the whole screen, the pattern solid, text colour 15, text cursor (1, 1).
    void Reset(int width, int height, int cellHeight);

    void SetLinePattern(std::uint16_t mask);
    std::uint16_t LinePattern() const { return pattern_; }
    void SetClipRect(int x1, int y1, int x2, int y2);
    ClipRect Clip() const { return clip_; }

    void Line(int x1, int y1, int x2, int y2, std::uint8_t colour);
    void HorizontalLine(int x1, int y, int x2, std::uint8_t colour);
    void Rectangle(int x1, int y1, int x2, int y2, bool fill, std::uint8_t colour);
    void Ellipse(int cx, int cy, int rx, int ry, bool fill, std::uint8_t colour);

    // Graphics text: cells 8 pixels wide and cellHeight high, (row, column)
    // counted from 1. Text stops at its size or at a zero character.
    void SetTextColour(std::uint8_t colour);
    void SetTextCursor(int row, int column);
    void WriteText(std::string_view text);

    // Notes a marker drawn with the primitives above (it draws nothing).
    void NoteMarker(int x, int y, int kind, std::uint8_t colour);

    int CellHeight() const { return cellHeight_; }
    const Framebuffer& Pixels() const { return fb_; }
    Framebuffer& Pixels() { return fb_; }

private:
    void NoteLine(std::uint8_t colour);

    Framebuffer fb_;
    std::uint16_t pattern_ = 0xFFFF;
    ClipRect clip_;
    std::uint8_t textColour_ = 15;
    int textRow_ = 1;
    int textColumn_ = 1;
    int cellHeight_ = 16;
};

}  // namespace orvane
