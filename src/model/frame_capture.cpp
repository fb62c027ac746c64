/*
 * Copies the live players, balls and pylons into the numbered slots of a new Frame, each kind
 * through its own writer and from the base of its own block. The slots start absent and a writer
 * covers only the things the play has, so the blocks of missing ones stay absent.
 */
#include "model/frame_capture.h"

#include <algorithm>

#include "model/play.h"

namespace model {

namespace {

using S = Slot;

void writePlayers(Frame& f, const Play& play) {
    int n = std::min<int>(kPlayers, play.players.size());
    for (int k = 1; k <= n; ++k) {
        const Player& p = play.players[k - 1];
        int base = playerBase(k);
        f.set(base + player_slot::code, S::number(0));
        f.set(base + player_slot::x, S::number(p.x));
        f.set(base + player_slot::y, S::number(p.y));
        f.set(base + player_slot::ball, S::number(p.carriedBall));
        f.set(base + player_slot::visible, S::boolean(p.visible));
    }
}

void writeBalls(Frame& f, const Play& play, bool withOwners) {
    int n = std::min<int>(kBalls, play.balls.size());
    for (int b = 1; b <= n; ++b) {
        const Ball& ball = play.balls[b - 1];
        int base = ballBase(b);
        // With 0 here applyBalls leaves the ball's rotation alone when the frame is shown; an
        // owner above 0 turns it by 3 each time.
        f.set(base + ball_slot::owner, S::number(withOwners ? ball.owner : 0));
        f.set(base + ball_slot::x, S::number(ball.x));
        f.set(base + ball_slot::y, S::number(ball.y));
        f.set(base + ball_slot::onRink, S::boolean(ball.visible));
        f.set(base + ball_slot::spare, S::number(0));
    }
}

void writePylons(Frame& f, const Play& play) {
    int n = std::min<int>(kPylons, play.pylons.size());
    for (int j = 1; j <= n; ++j) {
        const Pylon& pylon = play.pylons[j - 1];
        int base = pylonBase(j);
        f.set(base + pylon_slot::x, S::number(pylon.x));
        f.set(base + pylon_slot::y, S::number(pylon.y));
        f.set(base + pylon_slot::visible, S::boolean(pylon.visible));
        f.set(base + 4, S::number(0));
        f.set(base + 5, S::number(0));
    }
}

}  // namespace

Frame captureFrame(const Play& play) {
    Frame f(kFrameSlots);
    writePlayers(f, play);
    writeBalls(f, play, false);
    writePylons(f, play);
    return f;
}

Frame captureFlightFrame(const Play& play) {
    // The block of ball 10 ends at slot 155 + 5 = 160, so this size leaves no room for pylons,
    // whose blocks start at 161.
    Frame f(kFlightFrameSlots);
    writePlayers(f, play);
    writeBalls(f, play, true);
    return f;
}

}  // namespace model
