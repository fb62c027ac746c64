// The notation of a long play: every player's path and strokes, and its passes, from 20,000
// frames in which player 1 carries the puck along a wave, passes it to player 2 every 500
// frames over 20 flight frames and gets it back, and eleven others skate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "model/notation.h"

namespace {

using model::Slot;

constexpr int kFrames = 20000;

std::vector<model::Frame> longPlay() {
    std::vector<model::Frame> frames;
    frames.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        model::Frame frame;
        frame.slots.assign(model::kFrameSlots, Slot::number(0));
        for (int k : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17}) {
            int at = model::playerBase(k);
            frame.set(at + model::player_slot::x, Slot::number(100 + std::fmod(4.0 * f + 37 * k, 800)));
            frame.set(at + model::player_slot::y, Slot::number(200 + 40 * std::sin(f * 0.05 + k) + 20 * (k % 6)));
            frame.set(at + model::player_slot::visible, Slot::boolean(true));
        }
        int phase = f % 500;
        int ball = model::ballBase(1);
        if (phase < 480) {
            frame.set(model::playerBase(phase < 240 ? 1 : 2) + model::player_slot::ball, Slot::number(1));
            frame.set(ball + model::ball_slot::x, Slot());
        } else {
            frame.set(ball + model::ball_slot::x, Slot::number(300 + 5 * (phase - 480)));
            frame.set(ball + model::ball_slot::y, Slot::number(300));
            frame.set(ball + model::ball_slot::onRink, Slot::boolean(true));
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

void BM_NotationOfALongPlay(benchmark::State& state) {
    const std::vector<model::Frame> frames = longPlay();
    for (auto _ : state) {
        size_t points = 0;
        for (int k = 1; k <= model::kPlayers; ++k)
            for (const model::Stroke& s : model::strokesOf(model::pathOf(frames, k))) points += s.points.size();
        for (const model::Flight& f : model::flightsOf(frames))
            for (const model::Stroke& s : model::strokesOf(f)) points += s.points.size();
        benchmark::DoNotOptimize(points);
    }
    state.SetLabel(std::to_string(kFrames) + " frames");
}
BENCHMARK(BM_NotationOfALongPlay)->Unit(benchmark::kMillisecond);

}  // namespace
