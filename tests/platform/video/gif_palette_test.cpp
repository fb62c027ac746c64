// The GIF's palette made for a clip: a few colours are kept exactly; many are cut finely
// enough that a smooth shading does not band, and the colour that fills most of the picture
// (the ice) keeps an entry of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/video/palette_maker.h"

using platform::Colour;

namespace {

exporting::Picture pictureOf(const std::vector<Colour>& pixels, int width) {
    return {width, int(pixels.size()) / width, width * 4, reinterpret_cast<const std::uint8_t*>(pixels.data())};
}

int channelDistance(Colour a, Colour b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
    return d;
}

int distanceToPalette(Colour c, const std::array<Colour, 256>& palette) {
    int best = 256;
    for (int i = 0; i < 255; ++i) best = std::min(best, channelDistance(c, palette[size_t(i)]));
    return best;
}

}  // namespace

TEST(GifPalette, FewColoursExactlyManyFinely) {
    constexpr int kWidth = 720, kHeight = 540;
    constexpr Colour kIce = 0xffe8f0f8;
    struct Case {
        const char* name;
        int colours;    // distinct colours drawn
        int worstStep;  // the largest channel distance allowed from a pixel to its nearest entry
    };
    const Case cases[] = {{"200 colours", 200, 0}, {"a shading of 6,400 colours", 6400, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ice over the top half; below it the colours, each in a run of its own.
        std::vector<Colour> pixels(size_t(kWidth) * kHeight, kIce);
        std::vector<Colour> drawn;
        for (int i = 0; i < c.colours; ++i) drawn.push_back(0xff000000u | Colour(i % 80) << 16 | Colour(100 + i / 80) << 8 | 200);
        size_t run = pixels.size() / 2 / drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i)
            std::fill_n(pixels.begin() + long(pixels.size() / 2 + i * run), run, drawn[i]);
        platform::PaletteMaker maker;
        maker.add(pictureOf(pixels, kWidth));
        std::array<Colour, 256> palette = maker.make();

        EXPECT_EQ(palette[255] >> 24, 0u) << "the last entry is transparent";
        EXPECT_NE(std::find(palette.begin(), palette.begin() + 255, kIce), palette.begin() + 255) << "the ice is exact";
        int worst = 0;
        for (Colour d : drawn) worst = std::max(worst, distanceToPalette(d, palette));
        EXPECT_LE(worst, c.worstStep);
    }
}
