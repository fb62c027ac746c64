// The recording step and frame application on a long play.
#include <benchmark/benchmark.h>

#include "app/context.h"
#include "editor/editor.h"
#include "editor/recording.h"
#include "editor/spawn.h"
#include "editor/start.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "model/looks.h"
#include "platform/sim/sim_device.h"

namespace {

constexpr int kPlayFrames = 2000;

class NoText : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

// A rink after Start with a play of kPlayFrames frames in which player 2 skates right, and
// player 1 pressed, ready to be dragged.
struct Play {
    NoText metrics;
    engine::Runtime rt{metrics};
    sim::SimDevice device{sim::DeviceSettings{}};
    app::Context ctx{rt, device};
    model::Player* p = nullptr;

    explicit Play(bool carrier) {
        ctx.screen.area = engine::contentAreaFor(768, 1024);
        // Start shows and hides the header's widgets.
        ctx.kit = std::make_unique<gui::Kit>(rt, *gui::loadTheme(KORVALO_BUILD_DIR "/assets", "theme_1").theme,
                                             gui::Screen{double(ctx.screen.width()), double(ctx.screen.height()), 1.25});
        ctx.editor.scene = rt.stage().scenes().add<engine::Group>();
        view::beginPlayView(ctx.editor.view, *ctx.editor.scene);
        editor::addThingLayers(ctx.editor);
        ctx.play.pylonsShown = 3;
        editor::addPylons(ctx.editor);
        editor::addPlayers(ctx.editor);
        editor::addBalls(ctx.editor);
        editor::repositionPlayers(ctx.editor);
        p = &ctx.play.players[0];
        if (carrier) model::showLook(*p, model::withBallLook(*p));
        editor::startRecording(ctx.editor);
        model::Player& skater = ctx.play.players[1];
        for (int f = 2; f <= kPlayFrames; ++f) {
            skater.x += 5;
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
        ctx.play.currentFrame = kPlayFrames;
        touch(engine::Phase::Began, p->x, p->y);
    }
    void touch(engine::Phase phase, double x, double y) {
        static_cast<void>(editor::onTouchPlayer(ctx.editor, *p, engine::TouchEvent{phase, x, y, x, y, 0, nullptr}));
    }
    // A move of 4 px, to and fro, so that every move is a recorded step. The touch began on
    // the player's centre, so the finger is where the player is.
    void step(int i) { touch(engine::Phase::Moved, p->x + (i % 2 ? -4 : 4), p->y); }
};

void BM_RecordingStepAtTheEnd(benchmark::State& state) {
    Play play(false);
    int i = 0;
    for (auto _ : state) {
        play.step(i++);
        // Keep the play at kPlayFrames: drop the appended frame again.
        play.ctx.play.frames.pop_back();
        play.ctx.play.currentFrame = kPlayFrames;
    }
}
BENCHMARK(BM_RecordingStepAtTheEnd);

// The carrier's ball is also taken out of every later frame on each step.
void BM_RecordingStepReRecording(benchmark::State& state) {
    Play play(state.range(0) != 0);
    int i = 0;
    for (auto _ : state) {
        play.ctx.play.currentFrame = 2;
        play.step(i++);
    }
    state.SetLabel(state.range(0) ? "carrier" : "no ball");
}
BENCHMARK(BM_RecordingStepReRecording)->Arg(0)->Arg(1);

void BM_Drawplay(benchmark::State& state) {
    Play play(false);
    int f = 2;
    // The frame applied to the play and its sprites synced with it, as a display frame shows it.
    for (auto _ : state) {
        model::showFrame(play.ctx.play, f, 0);
        play.rt.stage().syncScene();
        f = f == kPlayFrames ? 2 : f + 1;
    }
}
BENCHMARK(BM_Drawplay);

}  // namespace
