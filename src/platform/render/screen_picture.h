#pragma once

#include <optional>

#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace orvane {

// The text screen as a VGA monitor shows it in its 80x25 colour text mode:
// 8x16 glyphs on a 640x400 framebuffer of PC palette indices, to be shown in
// the VGA palette. While `blink` is off, attribute bit 7 is a bright
// background; while it is on, the background is the low three bits and a
// blinking cell is drawn in its visible phase. A visible `cursor` is drawn
// as the PC's cursor: the cell's last two scan lines in its text colour.
inline constexpr int kScreenPictureWidth = kScreenColumns * 8;
inline constexpr int kScreenPictureHeight = kScreenRows * 16;

Framebuffer TextScreenPicture(const TextCells& cells, bool blink,
                              std::optional<ScreenCursor> cursor = std::nullopt);

}  // namespace orvane
