// A Context on the test device with the entities built as the editor scene builds them,
// real touches through the stage and virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/context.h"
#include "editor/editor.h"
#include "editor/reset.h"
#include "editor/spawn.h"
#include "editor/start.h"
#include "gui/kit.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "support/test_device.h"

namespace model_testing {

class ModelFixture : public ::testing::Test {
protected:
    testing_support::TestDevice device;
    testing_support::FixedMetrics metrics;
    engine::Runtime rt{metrics};
    app::Context ctx{rt, device};
    int frameNo = 0;

    // Builds the entities for a device of pw x ph pixels, ball 1 on the rink at the centre.
    void build(int pw = 768, int ph = 1024) {
        device.pw = pw;
        device.ph = ph;
        ctx.screen.area = engine::contentAreaFor(pw, ph);
        ctx.editor.scene = rt.stage().scenes().add<engine::Group>();
        view::beginPlayView(ctx.editor.view, *ctx.editor.scene);
        editor::addThingLayers(ctx.editor);
        ctx.kit = std::make_unique<gui::Kit>(rt, *gui::loadTheme(device.assetsDir(), "theme_1").theme,
                                             gui::Screen{double(ctx.screen.width()), double(ctx.screen.height()), 1.25});
        editor::addPylons(ctx.editor);
        editor::addPlayers(ctx.editor);
        editor::addBalls(ctx.editor);
        editor::repositionPlayers(ctx.editor);
        putBall(1, ctx.screen.width() / 2.0, ctx.screen.height() / 2.0);
    }

    model::Player& player(int k) { return ctx.play.players.at(k - 1); }
    model::Ball& ball(int b) { return ctx.play.balls.at(b - 1); }
    int frames() const { return int(ctx.play.frames.size()); }
    const model::Frame& frame(int n) const { return ctx.play.frames.at(n - 1); }

    double playerSlot(int n, int k, int offset) const { return frame(n).get(model::playerBase(k) + offset).num(); }
    double px(int n, int k) const { return playerSlot(n, k, model::player_slot::x); }
    double py(int n, int k) const { return playerSlot(n, k, model::player_slot::y); }
    int carried(int n, int k) const { return int(playerSlot(n, k, model::player_slot::ball)); }
    model::Slot ballSlot(int n, int b, int offset) const { return frame(n).get(model::ballBase(b) + offset); }

    // A ball put on the rink in place mode.
    void putBall(int b, double x, double y) {
        ball(b).x = x;
        ball(b).y = y;
        ball(b).visible = true;
        ctx.editor.ballGestures[size_t(b)] = true;
        ++ctx.play.ballsInPlay;
    }

    void runFor(double ms) {
        int n = int(std::ceil(ms / engine::kFrameMs)) + 1;
        for (int i = 0; i < n; ++i) rt.frame(++frameNo * engine::kFrameMs);
    }

    // Start, then waits out its 100 ms hold on player taps.
    void start() {
        editor::startRecording(ctx.editor);
        runFor(120);
    }

    void touch(engine::Phase phase, double x, double y) { rt.stage().touch(phase, x, y); }
    void tap(double x, double y) {
        touch(engine::Phase::Began, x, y);
        touch(engine::Phase::Ended, x, y);
    }
    void tapPlayer(int k) { tap(player(k).x, player(k).y); }

    // Presses player k, moves the finger by (dx, dy) `steps` times, and lets go.
    void drag(int k, double dx, double dy, int steps) {
        double x = player(k).x, y = player(k).y;
        touch(engine::Phase::Began, x, y);
        for (int i = 0; i < steps; ++i) {
            x += dx;
            y += dy;
            touch(engine::Phase::Moved, x, y);
        }
        touch(engine::Phase::Ended, x, y);
    }

    // Rewind: frame 1 on the rink goes with tick 2.
    void rewind() {
        ctx.play.currentFrame = 1;
        model::showFrame(ctx.play, 1, 0);
        ctx.play.currentFrame = 2;
    }

    // After Start: frames 2..n captured from the rink, player k's x changed by `dx` per frame.
    void appendFrames(int n, int k, double dx) {
        model::Frame base = model::captureFrame(ctx.play);
        for (int f = frames() + 1; f <= n; ++f) {
            model::Frame next = base;
            next.set(model::playerBase(k) + model::player_slot::x, model::Slot::number(player(k).x + dx * (f - 1)));
            ctx.play.frames.push_back(next);
        }
    }
};

}  // namespace model_testing
