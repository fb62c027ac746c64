// The renderer drawing a busy editor frame at 1024 x 768 with SDL's software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "platform/render/renderer.h"
#include "platform/render/sdl_ptr.h"
#include "services/screen_metrics.h"

namespace fs = std::filesystem;

namespace {

// A folder of images made for the run.
struct BenchAssets {
    fs::path dir = fs::temp_directory_path() / ("korvalo-bench-" + std::to_string(::getpid()));
    BenchAssets() {
        fs::create_directories(dir);
        writeImage("tiles.png", 256, 128);  // 4 x 2 frames of 64 x 64
        writeImage("rink.png", 2048, 1536);
    }
    ~BenchAssets() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void writeImage(const std::string& name, int w, int h) const {
        platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint32 inFrame = ((x % 64) - 32) * ((x % 64) - 32) + ((y % 64) - 32) * ((y % 64) - 32) < 900;
                Uint32 c = inFrame ? 0xFF000000u | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 0x80 : 0;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c;
            }
        IMG_SavePNG(s.get(), (dir / name).c_str());
    }
};

void addSprites(engine::Group& root, std::mt19937& rng) {
    auto sheet = std::make_shared<engine::ImageSheet>(engine::ImageSheet{"tiles.png", 64, 64, 8, 256, 128});
    std::uniform_real_distribution<double> x(30, 994), y(30, 738), turn(0, 360);
    for (int i = 0; i < 42; ++i) {
        auto* s = root.add<engine::Sprite>(sheet, std::map<std::string, engine::Sequence>{{"all", {1, 8}}});
        s->setFrame(i % 8 + 1);
        s->x = x(rng);
        s->y = y(rng);
        // 22 players upright; 20 balls and pylons, turned.
        s->width = s->height = i < 22 ? 48 : 24;
        if (i >= 22) s->rotation = turn(rng);
    }
}

// `count` segments of width 5 and `length` units, laid end to end in paths of 100 that wander
// over the rink, as the recorded path lines are.
void addLines(engine::Group& root, std::mt19937& rng, int count, double length) {
    std::uniform_real_distribution<double> x(100, 924), y(100, 668), turn(-0.5, 0.5), heading(0, 2 * M_PI);
    double px = 0, py = 0, dir = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            px = x(rng);
            py = y(rng);
            dir = heading(rng);
        }
        dir += turn(rng);
        double nx = std::clamp(px + length * std::cos(dir), 0.0, 1024.0);
        double ny = std::clamp(py + length * std::sin(dir), 0.0, 768.0);
        auto* l = root.add<engine::Line>(px, py, nx, ny);
        l->strokeWidth = 5;
        l->color = {1, 1, 0, 1};
        px = nx;
        py = ny;
    }
}

// 22 players, 20 balls and pylons, and 5,000 path segments of state.range(0) units.
void BM_SpritesAndLines(benchmark::State& state) {
    BenchAssets assets;
    platform::OffscreenScreen screen(assets.dir.string(), engine::contentAreaFor(768, 1024));
    engine::Group root;
    std::mt19937 rng(1);
    addSprites(root, rng);
    addLines(root, rng, 5000, double(state.range(0)));
    screen.draw(root);  // textures are made on the first frame
    for (auto _ : state) screen.draw(root);
}
BENCHMARK(BM_SpritesAndLines)->Arg(6)->Arg(30)->Unit(benchmark::kMillisecond);

// The rink: a large image scaled once to the full screen, then copied each frame.
void BM_FullScreenImage(benchmark::State& state) {
    BenchAssets assets;
    platform::OffscreenScreen screen(assets.dir.string(), engine::contentAreaFor(768, 1024));
    engine::Group root;
    auto* rink = root.add<engine::Image>("rink.png", 1024, 768);
    rink->x = 512;
    rink->y = 384;
    screen.draw(root);
    for (auto _ : state) screen.draw(root);
}
BENCHMARK(BM_FullScreenImage)->Unit(benchmark::kMillisecond);

}  // namespace
