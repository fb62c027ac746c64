// Colours to the entries of a GIF's palette with an 8 x 8 ordered (Bayer) dither: a pixel's
// colour is nudged by its place in the 8 x 8 cell, then takes the nearest opaque entry. A
// colour at a place maps to the same entry every frame, so what stays still stays still.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video/colour_table.h"

namespace platform {

// 0xAARRGGBB, as a little-endian BGRA pixel reads.
using Colour = std::uint32_t;

class PaletteMap {
public:
    // `palette` has one transparent entry (alpha under a half) or more; the last of them is
    // the one frames use for what did not change.
    explicit PaletteMap(const std::array<Colour, 256>& palette);
    [[nodiscard]] bool hasTransparent() const { return transparent_ >= 0; }
    std::uint8_t transparent() const { return std::uint8_t(transparent_); }
    std::uint8_t entryOf(Colour colour, int x, int y);

private:
    std::uint8_t nearest(Colour rgb) const;

    std::vector<int> opaque_;  // the entries a colour may take
    std::vector<int> red_, green_, blue_;  // of each of opaque_
    int transparent_ = -1;
    std::array<int, 64> dither_{};
    ColourTable<std::uint8_t> entries_;  // of the dithered colours seen so far
};

}  // namespace platform
