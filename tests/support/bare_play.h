// A play with its things on the rink, without the app, a scene or a window:
// 22 players standing in a row (every one on the rink), 10 balls and 10 pylons off it, and
// frames captured from them.
#pragma once

#include <vector>

#include "model/frame_capture.h"
#include "model/play.h"
#include "model/looks.h"

namespace model_testing {

struct BarePlay {
    model::Play play;

    BarePlay() {
        for (int k = 1; k <= model::kPlayers; ++k) {
            model::Player& p = add(play.players);
            p.image = p.isRed() ? model::kRedPlain : model::kBluePlain;
            model::showLook(p, p.image);
            p.x = 100 + 30 * k;
            p.y = 300;
            p.visible = true;
        }
        for (int b = 1; b <= model::kBalls; ++b) add(play.balls);
        for (int j = 1; j <= model::kPylons; ++j) add(play.pylons);
    }

    model::Player& player(int k) { return play.players.at(k - 1); }
    model::Ball& ball(int b) { return play.balls.at(b - 1); }
    const model::Frame& frame(int n) const { return play.frames.at(n - 1); }
    int frames() const { return play.frameCount(); }

    // Player k carries ball b, in the look of a carrier.
    void give(int k, int b) {
        player(k).carriedBall = b;
        model::showLook(player(k), model::withBallLook(player(k)));
    }
    // Ball b on the rink at (x, y).
    void putBall(int b, double x, double y) {
        ball(b).x = x;
        ball(b).y = y;
        ball(b).visible = true;
    }
    // A recording of n frames captured from the rink, player `skater` moving `dx` a frame, so
    // the frame on the rink reads off his x; the current frame is the last.
    void record(int n, int skater = 22, double dx = 5) {
        play.frames.clear();
        double x0 = player(skater).x;
        for (int f = 1; f <= n; ++f) {
            player(skater).x = x0 + dx * (f - 1);
            play.frames.push_back(model::captureFrame(play));
        }
        play.currentFrame = n;
    }
    // The frame the rink shows, read off the skater's x (see record).
    int shown(int skater = 22, double dx = 5) const {
        return int((play.players.at(skater - 1).x - (100 + 30 * skater)) / dx) + 1;
    }

    // The next thing of its table, numbered from 1.
    template <class T>
    T& add(std::vector<T>& table) {
        T& t = table.emplace_back();
        t.index = int(table.size());
        return t;
    }

    model::Slot playerSlot(int n, int k, int offset) const { return frame(n).get(model::playerBase(k) + offset); }
    model::Slot ballSlot(int n, int b, int offset) const { return frame(n).get(model::ballBase(b) + offset); }
    int carried(int n, int k) const { return int(playerSlot(n, k, model::player_slot::ball).num()); }
};

}  // namespace model_testing
