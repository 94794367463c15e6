#pragma once

#include <string>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace orvane {

// The framebuffer as one sixel device control string of `width` x `height`
// pixels, written directly from its palette indices: the picture has at most
// 16 colours, so nothing needs quantising. Each target pixel takes the source
// pixel the nearest-neighbour mapping puts under it; where the picture is
// shrunk, a target pixel covers several source pixels and takes the first of
// them that is not black, so one-pixel lines survive the shrinking.
//
// Black is left transparent (the cells under the picture have just been
// cleared to black), which about halves a graph. Colours that show the same
// on screen share one register.
std::string EncodeSixels(const Framebuffer& pixels, const Palette16& palette, int width,
                         int height);

// The same, appended to `bytes` (the picture goes after what places it,
// without a copy of its tens of kilobytes).
void AppendSixels(std::string& bytes, const Framebuffer& pixels, const Palette16& palette, int width,
                  int height);

}  // namespace orvane
