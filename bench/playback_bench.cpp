#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include "app/screen_metrics.h"
#include "platform/render/renderer.h"

namespace {
double state_alpha = 0.7;
void addPaths(engine::Group& root, bool poly, int players, int frames) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> turn(-0.3, 0.3);
    for (int k = 0; k < players; ++k) {
        double x = 200 + 50 * k, y = 300, dir = k;
        engine::Line* line = nullptr;
        for (int f = 0; f < frames; ++f) {
            dir += turn(rng);
            double nx = std::clamp(x + 5 * std::cos(dir), 20.0, 1000.0), ny = std::clamp(y + 5 * std::sin(dir), 50.0, 650.0);
            if (poly) {
                if (!line) { line = root.add<engine::Line>(x, y, nx, ny); line->strokeWidth = 5; line->color = {0,0,0,1}; line->alpha = state_alpha; }
                else line->append(nx, ny);
            } else {
                auto* l = root.add<engine::Line>(x, y, nx, ny); l->strokeWidth = 5; l->color = {0,0,0,1}; l->alpha = state_alpha;
            }
            x = nx; y = ny;
        }
    }
}
void BM_Exp(benchmark::State& state) {
    platform::OffscreenScreen screen("/tmp", app::contentAreaFor(768, 1024));
    engine::Group root;
    state_alpha = state.range(1) ? 1.0 : 0.7;
    addPaths(root, state.range(0), 12, 2000);
    screen.draw(root);
    for (auto _ : state) screen.draw(root);
}
BENCHMARK(BM_Exp)->Args({0,0})->Args({1,0})->Args({0,1})->Args({1,1})->Unit(benchmark::kMillisecond);
}
