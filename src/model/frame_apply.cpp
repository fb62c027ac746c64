#include "model/frame_apply.h"

#include <algorithm>

#include "model/play.h"
#include "model/possession.h"
#include "model/sheet.h"

namespace model {

namespace {

void applyPylons(Play& play, const Frame& f) {
    int n = std::min<int>(kPylons, play.pylons.size());
    for (int j = 1; j <= n; ++j) {
        Pylon& pylon = *play.pylons[j - 1];
        int base = pylonBase(j);
        pylon.x = f.get(base + pylon_slot::x).num();
        pylon.y = f.get(base + pylon_slot::y).num();
        pylon.visible = f.get(base + pylon_slot::visible).isTrue();
    }
}

void applyPlayers(Play& play, const Frame& f, int held) {
    int n = std::min<int>(kPlayers, play.players.size());
    for (int k = 1; k <= n; ++k) {
        Player& p = *play.players[k - 1];
        int base = playerBase(k);
        if (k != held && showsPlayer(f, k)) {
            p.x = f.get(base + player_slot::x).num();
            p.y = f.get(base + player_slot::y).num();
            p.carriedBall = f.get(base + player_slot::ball).count(kBalls);
            p.visible = true;
            showLook(p, p.carriedBall > 0 ? withBallLook(p) : p.image);
        }
        p.toFront();
    }
}

void applyBalls(Play& play, const Frame& f) {
    int n = std::min<int>(kBalls, play.balls.size());
    for (int b = 1; b <= n; ++b) {
        Ball& ball = *play.balls[b - 1];
        int base = ballBase(b);
        if (f.get(base + ball_slot::x).isAbsent()) {
            ball.visible = false;
            continue;
        }
        ball.toFront();
        ball.owner = f.get(base + ball_slot::owner).count(kPlayers);
        ball.x = f.get(base + ball_slot::x).num();
        ball.y = f.get(base + ball_slot::y).num();
        ball.visible = f.get(base + ball_slot::onRink).isTrue();
        if (ball.owner > 0) ball.rotation += 3;
    }
}

// Whether the frame puts ball b on the rink or gives it to a player it shows other than k.
bool placesBall(const Frame& f, int b, int k) {
    const int base = ballBase(b);
    if (!f.get(base + ball_slot::x).isAbsent() && f.get(base + ball_slot::onRink).isTrue()) return true;
    for (int other = 1; other <= kPlayers; ++other)
        if (other != k && showsPlayer(f, other) && f.get(playerBase(other) + player_slot::ball).count(kBalls) == b) return true;
    return false;
}

// A player whom the frame leaves out stays as he was, but lets go of a ball that the frame
// puts elsewhere: no ball is carried twice, or carried and on the rink at once.
void dropBallsPlacedElsewhere(Play& play, const Frame& f, int held) {
    int n = std::min<int>(kPlayers, play.players.size());
    for (int k = 1; k <= n; ++k) {
        Player& p = *play.players[k - 1];
        if (k == held || showsPlayer(f, k) || p.carriedBall == 0 || !placesBall(f, p.carriedBall, k)) continue;
        letGoOfBall(p);
    }
}

}  // namespace

void showFrame(Play& play, int f, int h) {
    if (f < 1 || f > int(play.frames.size())) return;
    const Frame& frame = play.frames[f - 1];
    play.shownFrame = f;
    if (f < 2) applyPylons(play, frame);
    applyPlayers(play, frame, h);
    applyBalls(play, frame);
    dropBallsPlacedElsewhere(play, frame, h);
}

}  // namespace model
