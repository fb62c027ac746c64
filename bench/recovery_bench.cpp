// The recovery file kept after a settled change of a 2,000-frame play: what the app's thread
// spends (the fingerprint and a copy of the frames; the write goes to the worker), and the
// whole write with its sync and rename, waited for.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/context.h"
#include "editor/recovery.h"
#include "model/frame_capture.h"
#include "platform/sim/sim_device.h"

namespace {

constexpr int kPlayFrames = 2000;

class NoText : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

// A play of kPlayFrames frames in which player 2 skates right, in a documents folder of its own.
struct WorkingPlay {
    NoText metrics;
    engine::Runtime rt{metrics};
    std::filesystem::path docs = std::filesystem::temp_directory_path() / "korvalo-recovery-bench";
    sim::SimDevice device{sim::DeviceSettings{.docsDir = docs.string()}};
    app::Context ctx{rt, device};

    WorkingPlay() {
        std::filesystem::create_directories(docs);
        ctx.screen.area = engine::contentAreaFor(768, 1024);
        ctx.files = std::make_unique<storage::Files>(docs.string(), ctx.debugger);
        for (int k = 1; k <= model::kPlayers; ++k) ctx.play.players.push_back(model::Player{.index = k, .visible = k <= 6});
        ctx.play.beginRecording(model::captureFrame(ctx.play));
        for (int f = 2; f <= kPlayFrames; ++f) {
            ctx.play.players[1].x += 5;
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
    }
    ~WorkingPlay() {
        ctx.editor.recoveryWriter.reset();
        std::filesystem::remove_all(docs);
    }
    // A change: the last frame's skater a little further on.
    void change() {
        model::Frame& last = ctx.play.frames.back();
        int x = model::playerBase(2) + model::player_slot::x;
        last.set(x, model::Slot::number(last.get(x).num() + 1));
    }
};

void RecoveryOnTheAppsThread(benchmark::State& state) {
    WorkingPlay play;
    for (auto _ : state) {
        play.change();
        editor::keepRecovery(play.ctx.editor);
        state.PauseTiming();
        editor::settleRecovery(play.ctx.editor);
        state.ResumeTiming();
    }
}
BENCHMARK(RecoveryOnTheAppsThread)->Unit(benchmark::kMillisecond);

void RecoveryWrittenAndSynced(benchmark::State& state) {
    WorkingPlay play;
    for (auto _ : state) {
        play.change();
        editor::keepRecovery(play.ctx.editor);
        editor::settleRecovery(play.ctx.editor);
    }
}
BENCHMARK(RecoveryWrittenAndSynced)->Unit(benchmark::kMillisecond);

}  // namespace
