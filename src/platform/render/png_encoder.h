#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace orvane {

// The framebuffer as an indexed-colour PNG file (bytes), shown in the given
// palette. Used for the pictures of scripted runs and for terminals that take
// PNG images.
std::vector<std::uint8_t> EncodePng(const Framebuffer& pixels, const Palette16& palette);

}  // namespace orvane
