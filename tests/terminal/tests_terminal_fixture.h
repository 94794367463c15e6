#pragma once

#include "platform/graphics.h"

namespace orvane {

// A framebuffer that looks like a graph: a frame, a grid of dotted lines,
// three curves in different colours and a label.
inline Framebuffer SampleGraph(int width, int height) {
    Graphics g;
    g.Reset(width, height, height >= 480 ? 16 : 14);
    g.Rectangle(60, 20, width - 20, height - 40, false, 15);
    g.SetLinePattern(0x8888);
    for (int x = 60; x < width - 20; x += 40) g.Line(x, 20, x, height - 40, 7);
    for (int y = 20; y < height - 40; y += 30) g.HorizontalLine(60, y, width - 20, 7);
    g.SetLinePattern(0xFFFF);
    for (int c = 0; c < 3; ++c) {
        for (int x = 60; x < width - 21; x += 5) {
            const int y1 = height / 2 + ((x * (c + 1)) % 97) - 40 * c;
            const int y2 = height / 2 + (((x + 5) * (c + 1)) % 97) - 40 * c;
            g.Line(x, y1, x + 5, y2, static_cast<std::uint8_t>(10 + c));
        }
    }
    g.SetTextColour(14);
    g.SetTextCursor(1, 30);
    g.WriteText("Driver Magnitudes");
    return g.Pixels();
}

}  // namespace orvane
