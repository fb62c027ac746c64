#include "platform/video/palette_maker.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kOpaqueEntries = 255;
constexpr Colour kTransparent = 0x00000000;

struct Counted {
    std::uint32_t rgb, pixels;
};

int channel(std::uint32_t rgb, int c) { return int(rgb >> (16 - 8 * c) & 0xff); }

// A run of the colours (the cuts so far keep each box's together), with their sums.
struct Box {
    size_t begin, end;
    double pixels = 0;
    std::array<double, 3> sum{}, spread{};  // per channel: sum, and sum of squared distances from the mean

    Box(const std::vector<Counted>& colours, size_t b, size_t e) : begin(b), end(e) {
        std::array<double, 3> squares{};
        for (size_t i = b; i < e; ++i) {
            double n = colours[i].pixels;
            pixels += n;
            for (int c = 0; c < 3; ++c) {
                double v = channel(colours[i].rgb, c);
                sum[size_t(c)] += n * v;
                squares[size_t(c)] += n * v * v;
            }
        }
        for (int c = 0; c < 3; ++c) spread[size_t(c)] = squares[size_t(c)] - sum[size_t(c)] * sum[size_t(c)] / pixels;
    }
    double error() const { return end - begin > 1 ? spread[0] + spread[1] + spread[2] : -1; }
    int widest() const { return int(std::max_element(spread.begin(), spread.end()) - spread.begin()); }
    Colour mean() const {
        Colour c = 0xff000000;
        for (int k = 0; k < 3; ++k) c |= Colour(std::clamp(int(sum[size_t(k)] / pixels + 0.5), 0, 255)) << (16 - 8 * k);
        return c;
    }
};

// Cuts `box` in two across its widest channel where half its pixels lie on either side:
// below the median value of that channel, and from it on (the median itself goes below when
// nothing would be left there).
std::pair<Box, Box> cut(std::vector<Counted>& colours, const Box& box) {
    int c = box.widest();
    std::array<double, 256> pixelsAt{};
    for (size_t i = box.begin; i < box.end; ++i) pixelsAt[size_t(channel(colours[i].rgb, c))] += colours[i].pixels;
    int median = 0;
    for (double seen = pixelsAt[0]; seen < box.pixels / 2; seen += pixelsAt[size_t(++median)]) {
    }
    auto first = colours.begin() + long(box.begin), last = colours.begin() + long(box.end);
    auto at = std::partition(first, last, [&](const Counted& k) { return channel(k.rgb, c) < median; });
    if (at == first) at = std::partition(first, last, [&](const Counted& k) { return channel(k.rgb, c) <= median; });
    if (at == last) at = first + 1;  // a channel of one value (rounding picked it): any cut will do
    size_t middle = box.begin + size_t(at - first);
    return {Box(colours, box.begin, middle), Box(colours, middle, box.end)};
}

}  // namespace

void PaletteMaker::add(const exporting::Picture& p) {
    // Runs of one colour, which fill most of a rink, are counted at once.
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const Colour*>(p.pixels + size_t(y) * size_t(p.stride));
        for (int x = 0; x < p.width;) {
            Colour c = row[x];
            int from = x;
            while (++x < p.width && row[x] == c) {
            }
            bool added = false;
            pixels_.slot(c, added) += std::uint32_t(x - from);
        }
    }
}

std::array<Colour, 256> PaletteMaker::make() const {
    std::vector<Counted> colours;
    colours.reserve(pixels_.size());
    pixels_.forEach([&](std::uint32_t rgb, std::uint32_t pixels) { colours.push_back({rgb, pixels}); });
    std::array<Colour, 256> palette;
    palette.fill(0xff000000);
    palette[kOpaqueEntries] = kTransparent;
    if (colours.empty()) return palette;
    std::vector<Box> boxes{Box(colours, 0, colours.size())};
    while (boxes.size() < size_t(kOpaqueEntries)) {
        auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.error() < b.error(); });
        if (worst->error() < 0) break;  // every box is one colour
        auto [low, high] = cut(colours, *worst);
        *worst = low;
        boxes.push_back(high);
    }
    for (size_t i = 0; i < boxes.size(); ++i) palette[i] = boxes[i].mean();
    return palette;
}

}  // namespace platform
