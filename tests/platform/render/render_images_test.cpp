/*
 * Checks how pictures travel from PNG files to pixels: tests write tiny images of known colours
 * into a temporary directory, draw them through a Canvas that uses it for assets, and read single
 * pixels or count inked ones. Images and sprites are placed by their centre, which fixes the
 * expected edges. Sheets are described in units, so that a denser file can stand in for the plain
 * one. The texture cache, the frame arithmetic and the saving of a screen to PNG are tested
 * directly, without a Canvas.
 */
#include <gtest/gtest.h>

#include "platform/render/image_textures.h"
#include "platform/render/texture_cache.h"
#include "render_fixture.h"
#include "support/test_device.h"

using namespace render_testing;
using testing_support::TempDir;

namespace {

// Written as 0xAARRGGBB to match the ARGB8888 surfaces that writePng fills; without the leading FF
// a colour would be transparent.
constexpr Uint32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A sheet of 3 x 2 frames of 4 x 4 units; frame k is filled with shade 40 * k of grey.
Uint32 sheetColor(int x, int y, int unit) {
    // `unit` is the number of pixels per sheet unit. With unit 1, pixel (5, 4) gives 1 * 3 + 1 + 1
    // = frame 5 and shade 200; with unit 2 the same frame starts at pixel (8, 8). Frame 6 gives
    // 240, which still fits in a byte.
    int frame = (y / (4 * unit)) * 3 + x / (4 * unit) + 1;
    Uint32 v = 40 * frame;
    return 0xFF000000 | v << 16 | v << 8 | v;
}

// Describes the sheet without touching the file, so frame arithmetic can be tested with a name
// that has no picture behind it.
std::shared_ptr<engine::ImageSheet> sheet(const std::string& file) {
    auto s = std::make_shared<engine::ImageSheet>();
    s->file = file;
    s->frameWidth = s->frameHeight = 4;
    s->frameCount = 6;
    s->sheetWidth = 12;
    s->sheetHeight = 8;
    return s;
}

engine::Sprite* addSprite(engine::Group& g, std::shared_ptr<engine::ImageSheet> s, int frame, double size) {
    auto* sp = g.add<engine::Sprite>(s, std::map<std::string, engine::Sequence>{{"all", {1, 6}}});
    sp->setFrame(frame);
    sp->x = 50;
    sp->y = 40;
    sp->width = sp->height = size;
    return sp;
}

}  // namespace

class RenderImages : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so pictures written by one test are not seen
    // by another.
    TempDir assets;
    std::string path(const std::string& name) const { return (assets.path() / name).string(); }
};

TEST_F(RenderImages, ImageIsScaledToItsRectangle) {
    // Four quadrants: red, green / blue, white.
    writePng(path("quads.png"), 2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); });
    Canvas c(100, 80, area(100, 80), assets.str());
    auto* img = c.root.add<engine::Image>("quads.png", 40, 20);
    img->x = 50;
    img->y = 40;
    c.draw();
    // The image covers x 30 to 69 and y 30 to 49. Samples are taken near its corners because
    // enlarging 2 x 2 pixels this far can blend the colours towards the middle.
    EXPECT_TRUE(near(c.at(32, 32), 255, 0, 0, 20));
    EXPECT_TRUE(near(c.at(68, 32), 0, 255, 0, 20));
    EXPECT_TRUE(near(c.at(32, 48), 0, 0, 255, 20));
    EXPECT_TRUE(near(c.at(68, 48), 255, 255, 255, 20));
    EXPECT_EQ(c.inkedInRow(32, 0, 99), 40);
    EXPECT_EQ(c.inkedInColumn(68, 0, 79), 20);
}

TEST_F(RenderImages, AbsolutePathsAreUsedAsTheyAre) {
    writePng(path("red.png"), 4, 4, [](int, int) { return kRed; });
    // The assets directory does not exist, so the picture can only be found through its own path.
    Canvas c(100, 80, area(100, 80), "/nonexistent");
    auto* img = c.root.add<engine::Image>(path("red.png"), 10, 10);
    img->x = 50;
    img->y = 40;
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 255, 0, 0));
}

TEST_F(RenderImages, HighResolutionVariantServesFromScaleOne) {
    writePng(path("pic.png"), 4, 4, [](int, int) { return kRed; });
    writePng(path("pic@2x.png"), 8, 8, [](int, int) { return kGreen; });
    struct Case {
        double scale;
        int r, g;
    } cases[] = {{1, 0, 255}, {2, 0, 255}, {0.5, 255, 0}};
    // The surface grows with the scale while the content stays 100 x 80, so the same spot is
    // sampled each time: at scale 0.5 it is pixel (25, 20), and the plain red file is expected
    // there.
    for (auto k : cases) {
        Canvas c(int(100 * k.scale), int(80 * k.scale), area(100, 80, k.scale), assets.str());
        auto* img = c.root.add<engine::Image>("pic.png", 40, 40);
        img->x = 50;
        img->y = 40;
        c.draw();
        EXPECT_TRUE(near(c.at(int(50 * k.scale), int(40 * k.scale)), k.r, k.g, 0)) << "scale " << k.scale;
    }
}

TEST_F(RenderImages, ScaledTransparentEdgesDoNotDarken) {
    // Opaque white fading to fully transparent black: scaled up over white it stays white.
    writePng(path("edge.png"), 2, 1, [](int x, int) { return x == 0 ? kWhite : 0x00000000u; });
    Canvas c(100, 80, area(100, 80), assets.str());
    auto* back = c.root.add<engine::Rect>(100, 80);
    back->x = 50;
    back->y = 40;
    auto* img = c.root.add<engine::Image>("edge.png", 60, 10);
    img->x = 50;
    img->y = 40;
    c.draw();
    // Blending colour and alpha separately would give grey at half alpha half way along, about 191
    // over white. The tolerance of 3 rules that out.
    for (int x = 20; x < 80; ++x) EXPECT_TRUE(near(c.at(x, 40), 255, 255, 255, 3)) << "x " << x;
}

TEST_F(RenderImages, ImageAlphaAndRotation) {
    writePng(path("bar.png"), 2, 2, [](int, int) { return kWhite; });
    Canvas c(100, 80, area(100, 80), assets.str());
    auto* img = c.root.add<engine::Image>("bar.png", 40, 4);
    img->x = 50;
    img->y = 40;
    img->rotation = 90;
    img->alpha = 0.5;
    c.draw();
    // Turned by 90 degrees the 40 x 4 bar stands from y 20 to 60, and half of 255 over black is
    // 128. Pixel (30, 40) would be covered only if the bar still lay flat.
    EXPECT_TRUE(near(c.at(50, 25), 128, 128, 128, 6));
    EXPECT_FALSE(c.inked(30, 40));
    EXPECT_NEAR(c.inkedInColumn(50, 0, 79), 40, 2);
}

TEST_F(RenderImages, MissingImageDrawsNothingAndTheRestStillDraws) {
    Canvas c(100, 80, area(100, 80), assets.str());
    auto* img = c.root.add<engine::Image>("missing.png", 40, 40);
    img->x = 50;
    img->y = 40;
    auto* r = c.root.add<engine::Rect>(10, 10);
    r->x = 10;
    r->y = 10;
    c.draw();
    // The second draw covers a frame that meets the missing picture again, after the first attempt
    // has failed.
    c.draw();
    EXPECT_FALSE(c.inked(50, 40));
    EXPECT_TRUE(c.inked(10, 10));
}

TEST(SheetFrames, FramesAreNumberedFromOneRowByRow) {
    engine::ImageSheet s = *sheet("s.png");
    struct Case {
        int frame;
        int x, y;
    } cases[] = {{1, 0, 0}, {2, 4, 0}, {3, 8, 0}, {4, 0, 4}, {6, 8, 4}};
    // Frame 6 is index 5: row 5 / 3 = 1 and column 5 % 3 = 2, so its corner is at (8, 4). Numbers
    // on either side of 1 to 6 must give no rectangle.
    for (auto k : cases) {
        auto r = platform::frameRect(s, k.frame);
        ASSERT_TRUE(r) << k.frame;
        EXPECT_EQ(r->x, k.x) << k.frame;
        EXPECT_EQ(r->y, k.y) << k.frame;
        EXPECT_EQ(r->w, 4);
        EXPECT_EQ(r->h, 4);
    }
    EXPECT_FALSE(platform::frameRect(s, 0));
    EXPECT_FALSE(platform::frameRect(s, 7));
}

TEST_F(RenderImages, SpriteShowsItsSheetFrame) {
    writePng(path("sheet.png"), 12, 8, [](int x, int y) { return sheetColor(x, y, 1); });
    Canvas c(100, 80, area(100, 80), assets.str());
    auto s = sheet("sheet.png");
    for (int frame : {1, 3, 5, 6}) {
        // Clears the sprite of the previous round, so the counted pixels belong to the current
        // frame alone.
        c.root.removeAll();
        addSprite(c.root, s, frame, 20);
        c.draw();
        int v = 40 * frame;
        EXPECT_TRUE(near(c.at(50, 40), v, v, v, 2)) << "frame " << frame;
        EXPECT_TRUE(near(c.at(41, 31), v, v, v, 2)) << "frame " << frame;  // no bleed from neighbours
        EXPECT_EQ(c.inkedInRow(40, 0, 99), 20);
    }
}

TEST_F(RenderImages, HighResolutionSheetKeepsFramesInSheetUnits) {
    // The plain sheet is all red, so grey proves that the denser file was used. Taking the unit
    // rectangle (4, 4) as pixels there would land in frame 1 with shade 40 instead of 200.
    writePng(path("tiles.png"), 12, 8, [](int, int) { return kRed; });
    writePng(path("tiles@2x.png"), 24, 16, [](int x, int y) { return sheetColor(x, y, 2); });
    Canvas c(100, 80, area(100, 80), assets.str());
    addSprite(c.root, sheet("tiles.png"), 5, 8);
    c.draw();
    EXPECT_TRUE(near(c.at(50, 40), 200, 200, 200, 2));
}

TEST(TextureCache, DropsTheLeastRecentlyUsedBeyondItsCapacity) {
    platform::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    platform::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    auto texture = [&] {
        return platform::TexturePtr(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    };
    // Declared after the renderer so that it is destroyed first: SDL textures belong to their
    // renderer and must not be released after it.
    platform::TextureCache cache(2);
    SDL_Texture* a = cache.put("a", texture());
    cache.put("b", texture());
    EXPECT_EQ(cache.find("a"), a);  // now "b" is the least recently used
    cache.put("c", texture());
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find("a"), a);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_NE(cache.find("c"), nullptr);
}

TEST(OffscreenScreen, SavesTheContentAreaAtOnePixelPerUnit) {
    TempDir dir;
    engine::ContentArea a = engine::contentAreaFor(1536, 2048);  // 1024 x 768 units at scale 2
    platform::OffscreenScreen screen(KORVALO_BUILD_DIR "/assets", a);
    engine::Group root;
    auto* r = root.add<engine::Rect>(100, 50);
    // Places the centre half a size in from the right and bottom edges, so the rectangle covers x
    // 924 to 1023 and y 718 to 767, the very corner of the saved picture.
    r->x = 1024 - 50;
    r->y = 768 - 25;
    r->fill = {0, 1, 0, 1};
    screen.draw(root);
    std::string file = (dir.path() / "shot.png").string();
    ASSERT_TRUE(screen.savePng(file).ok());
    platform::SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_TRUE(png);
    // pixelOf reads four bytes per pixel, and a loaded PNG may have another layout, so it is
    // converted first.
    platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(argb->w, 1024);
    EXPECT_EQ(argb->h, 768);
    EXPECT_TRUE(near(pixelOf(argb.get(), 1000, 760), 0, 255, 0));
    EXPECT_TRUE(near(pixelOf(argb.get(), 900, 760), 0, 0, 0));
    EXPECT_EQ(pixelOf(argb.get(), 900, 760).a, 255);
    const std::filesystem::path nowhere = dir.path() / "no" / "such" / "dir.png";
    // The expected message names a temporary file beside the target, since that is the file whose
    // creation fails when the directory is missing.
    const model::Result<> saved = screen.savePng(nowhere.string());
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.error, "could not create " + (nowhere.parent_path() / ".dir.png.tmp").string() +
                               ": No such file or directory");
}
