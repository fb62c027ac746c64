// Undo and redo of a drag on plays of 2,000 and 200,000 frames, beside copying the play (what
// keeping a whole copy a step would cost), and the history's memory after 100 drags beside
// the play's (2,000 frames).
#include <benchmark/benchmark.h>

#include "app/context.h"
#include "editor/editor.h"
#include "editor/recording.h"
#include "editor/spawn.h"
#include "editor/undo.h"
#include "model/frame_capture.h"
#include "platform/sim/sim_device.h"

namespace {

constexpr int kPlayFrames = 2000;
constexpr int kLongPlayFrames = 200000;
constexpr int kDragMoves = 50;

class NoText : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

std::size_t bytesOf(const std::vector<model::Frame>& frames) {
    std::size_t n = frames.capacity() * sizeof(model::Frame);
    for (const model::Frame& f : frames) n += f.slots.capacity() * sizeof(model::Slot);
    return n;
}

// A rink after Start with a play of `frames` frames in which player 2 skates right.
struct LongPlay {
    NoText metrics;
    engine::Runtime rt{metrics};
    sim::SimDevice device{sim::DeviceSettings{}};
    app::Context ctx{rt, device};

    explicit LongPlay(int frames = kPlayFrames) {
        ctx.screen.area = engine::contentAreaFor(768, 1024);
        ctx.editor.scene = rt.stage().scenes().add<engine::Group>();
        view::beginPlayView(ctx.editor.view, *ctx.editor.scene);
        editor::addThingLayers(ctx.editor);
        ctx.settings.autoRewind = false;
        ctx.settings.showLines = false;  // the steps alone: no path line on each release
        ctx.editor.askingToRecover = true;  // nor a recovery file written after each step
        editor::addPylons(ctx.editor);
        editor::addPlayers(ctx.editor);
        editor::addBalls(ctx.editor);
        ctx.editor.inPlaceMode = false;  // as after Start
        ctx.play.beginRecording(model::captureFrame(ctx.play));
        model::Player& skater = ctx.play.players[1];
        for (int f = 2; f <= frames; ++f) {
            skater.x += 5;
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
        ctx.play.currentFrame = int(ctx.play.frames.size()) + 1;
        ctx.history.clear();
    }
    // Player k dragged kDragMoves times 5 px down and right from frame `from` (past the end:
    // appending), kept as one step.
    void drag(int k, int from) {
        model::Player& p = ctx.play.players[size_t(k - 1)];
        ctx.play.currentFrame = from;
        auto touch = [&](engine::Phase phase, double x, double y) {
            static_cast<void>(editor::onTouchPlayer(ctx.editor, p, engine::TouchEvent{phase, x, y, x, y, 0, nullptr}));
        };
        double x = p.x, y = p.y;
        touch(engine::Phase::Began, x, y);
        for (int i = 1; i <= kDragMoves; ++i) touch(engine::Phase::Moved, x + 5 * i, y + 3 * i);
        touch(engine::Phase::Ended, x + 5 * kDragMoves, y + 3 * kDragMoves);
        editor::settleChange(ctx.editor);
    }
    int end() const { return int(ctx.play.frames.size()) + 1; }
};

void report(benchmark::State& state, const LongPlay& play, std::size_t historyBytes) {
    state.counters["play_KB"] = double(bytesOf(play.ctx.play.frames)) / 1024;
    state.counters["history_KB"] = double(historyBytes) / 1024;
}

// One undo and one redo of the last drag: appended at the end, or re-recording player 1
// over the whole play (every later frame changes). Arguments: frames, re-recorded.
void BM_UndoRedoDrag(benchmark::State& state) {
    LongPlay play(int(state.range(0)));
    const bool rerecord = state.range(1) != 0;
    play.drag(1, rerecord ? 2 : play.end());
    for (auto _ : state) {
        if (!editor::undo(play.ctx.editor) || !editor::redo(play.ctx.editor)) {
            state.SkipWithError("the drag's step could not be taken back and made again");
            break;
        }
    }
    report(state, play, play.ctx.history.bytes());
    state.SetLabel(rerecord ? "re-recorded from frame 2" : "appended");
}
BENCHMARK(BM_UndoRedoDrag)->ArgsProduct({{kPlayFrames, kLongPlayFrames}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The peer: one copy of the play's frames, what a step holding the whole play would take.
void BM_CopyPlay(benchmark::State& state) {
    LongPlay play(int(state.range(0)));
    for (auto _ : state) {
        std::vector<model::Frame> copy = play.ctx.play.frames;
        benchmark::DoNotOptimize(copy.data());
    }
    report(state, play, bytesOf(play.ctx.play.frames));
}
BENCHMARK(BM_CopyPlay)->Arg(kPlayFrames)->Arg(kLongPlayFrames)->Unit(benchmark::kMicrosecond);

// A drag at the end with its step: the copy of the play when the step opens, the difference
// kept when it closes.
void BM_DragWithItsStep(benchmark::State& state) {
    LongPlay play;
    for (auto _ : state) {
        play.drag(1, play.end());
        state.PauseTiming();
        const bool undone = editor::undo(play.ctx.editor);  // back to kPlayFrames frames
        play.ctx.history.clear();
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the drag's step could not be taken back");
            break;
        }
    }
}
BENCHMARK(BM_DragWithItsStep)->Unit(benchmark::kMicrosecond);

// 100 drags, each a step: appended ones (the play grows by 50 frames a drag), or players 1
// to 6 in turn re-recorded from the middle of the play.
void BM_HistoryAfter100Drags(benchmark::State& state) {
    const bool rerecord = state.range(0) != 0;
    std::size_t bytes = 0;
    std::unique_ptr<LongPlay> play;
    for (auto _ : state) {
        state.PauseTiming();
        play = std::make_unique<LongPlay>();
        state.ResumeTiming();
        for (int n = 0; n < 100; ++n) play->drag(1 + n % 6, rerecord ? kPlayFrames / 2 : play->end());
        bytes = play->ctx.history.bytes();
    }
    report(state, *play, bytes);
    state.counters["steps"] = double(play->ctx.history.size());
    state.SetLabel(rerecord ? "re-recorded from frame 1000" : "appended");
}
BENCHMARK(BM_HistoryAfter100Drags)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
