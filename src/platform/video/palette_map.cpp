#include "platform/video/palette_map.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr unsigned kOpaque = 128;

// The 8 x 8 Bayer matrix's value (0..63) at place p = y * 8 + x: the bits of x and of x ^ y
// interleaved, the lowest bits of the value from the highest of x.
int bayerValue(int p) {
    int q = p ^ (p >> 3);
    return (p & 4) >> 2 | (q & 4) >> 1 | (p & 2) << 1 | (q & 2) << 2 | (p & 1) << 4 | (q & 1) << 5;
}

int byteAt(Colour c, int shift) { return int(c >> shift & 0xff); }

}  // namespace

PaletteMap::PaletteMap(const std::array<Colour, 256>& palette) {
    for (int i = 0; i < 256; ++i) {
        if ((palette[size_t(i)] >> 24) < kOpaque) transparent_ = i;
        else {
            opaque_.push_back(i);
            red_.push_back(byteAt(palette[size_t(i)], 16));
            green_.push_back(byteAt(palette[size_t(i)], 8));
            blue_.push_back(byteAt(palette[size_t(i)], 0));
        }
    }
    // Nudges of -4..3: a scale of 1/8 keeps the dither from darkening or lightening the picture.
    for (int p = 0; p < 64; ++p) dither_[size_t(p)] = (bayerValue(p) >> 3) - 4;
}

std::uint8_t PaletteMap::nearest(Colour rgb) const {
    // The least of distance * 256 + place, in one loop the compiler runs on vectors: the
    // nearest entry, the first of equals (a distance is below 2^18, a place below 2^8).
    int r = byteAt(rgb, 16), g = byteAt(rgb, 8), b = byteAt(rgb, 0);
    int least = std::numeric_limits<int>::max();
    for (int i = 0; i < int(opaque_.size()); ++i) {
        int dr = red_[size_t(i)] - r, dg = green_[size_t(i)] - g, db = blue_[size_t(i)] - b;
        least = std::min(least, (dr * dr + dg * dg + db * db) << 8 | i);
    }
    return std::uint8_t(opaque_.empty() ? 0 : opaque_[size_t(least & 0xff)]);
}

std::uint8_t PaletteMap::entryOf(Colour colour, int x, int y) {
    int d = dither_[size_t((y & 7) << 3 | (x & 7))];
    auto nudged = [&](int shift) { return std::uint32_t(std::clamp(byteAt(colour, shift) + d, 0, 255)) << shift; };
    std::uint32_t rgb = nudged(16) | nudged(8) | nudged(0);
    bool added = false;
    std::uint8_t& entry = entries_.slot(rgb, added);
    if (added) entry = nearest(rgb);
    return entry;
}

}  // namespace platform
