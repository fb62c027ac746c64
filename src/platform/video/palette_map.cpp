#include "platform/video/palette_map.h"

#include <algorithm>

namespace platform {

namespace {

constexpr unsigned kOpaque = 128;

// The 8 x 8 Bayer matrix's value (0..63) at place p = y * 8 + x: the bits of x and of x ^ y
// interleaved, the lowest bits of the value from the highest of x.
int bayerValue(int p) {
    int q = p ^ (p >> 3);
    return (p & 4) >> 2 | (q & 4) >> 1 | (p & 2) << 1 | (q & 2) << 2 | (p & 1) << 4 | (q & 1) << 5;
}

int channel(Colour c, int shift) { return int(c >> shift & 0xff); }

}  // namespace

PaletteMap::PaletteMap(const std::array<Colour, 256>& palette) {
    for (int i = 0; i < 256; ++i) {
        if ((palette[size_t(i)] >> 24) < kOpaque) transparent_ = i;
        else {
            opaque_.push_back(i);
            red_.push_back(channel(palette[size_t(i)], 16));
            green_.push_back(channel(palette[size_t(i)], 8));
            blue_.push_back(channel(palette[size_t(i)], 0));
        }
    }
    // Nudges of -4..3: a scale of 1/8 keeps the dither from darkening or lightening the picture.
    for (int p = 0; p < 64; ++p) dither_[size_t(p)] = (bayerValue(p) >> 3) - 4;
}

std::uint8_t PaletteMap::nearest(Colour rgb) const {
    // Every distance first, in a loop the compiler runs on vectors; then the least.
    std::array<int, 256> distance;
    int r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
    for (size_t i = 0; i < opaque_.size(); ++i) {
        int dr = red_[i] - r, dg = green_[i] - g, db = blue_[i] - b;
        distance[i] = dr * dr + dg * dg + db * db;
    }
    size_t best = 0;
    for (size_t i = 1; i < opaque_.size(); ++i)
        if (distance[i] < distance[best]) best = i;
    return std::uint8_t(opaque_.empty() ? 0 : opaque_[best]);
}

std::uint8_t PaletteMap::entryOf(Colour colour, int x, int y) {
    int d = dither_[size_t((y & 7) << 3 | (x & 7))];
    auto nudged = [&](int shift) { return std::uint32_t(std::clamp(channel(colour, shift) + d, 0, 255)) << shift; };
    std::uint32_t rgb = nudged(16) | nudged(8) | nudged(0);
    bool added = false;
    std::uint8_t& entry = entries_.slot(rgb, added);
    if (added) entry = nearest(rgb);
    return entry;
}

}  // namespace platform
