/*
 * Keeps three things in step: the carriedBall of the players, the visible flag of the balls and
 * the play's ballsInPlay. A carried ball is hidden, so a hidden ball is free only when no player
 * carries its number; freeBall checks both for giving and for placing. Place mode moves the count
 * by one at a time, while numberCarriedBalls works it out anew.
 */
#include "model/possession.h"

#include <array>

#include "model/play.h"
#include "model/looks.h"

namespace model {

namespace {

// Ball numbers 1..10 and whether each is taken, by a ball on the rink or a carrier.
struct BallNumbers {
    // Slot 0 stays unused, so that a ball number is its own index.
    std::array<bool, kBalls + 1> taken{};
    bool isFree(int b) const { return b >= 1 && b <= kBalls && !taken[b]; }
    int lowestFree() const {
        for (int b = 1; b <= kBalls; ++b)
            if (!taken[b]) return b;
        return 0;
    }
};

}  // namespace

// Leaves ballsInPlay alone: giveOrTakeBall lowers it itself, and numberCarriedBalls does not count
// a carrier who lets go.
void letGoOfBall(Player& p) {
    showLook(p, p.image);
    p.carriedBall = 0;
}

Ball* freeBall(Play& play) {
    std::array<bool, kBalls + 1> carried{};
    for (const Player& p : play.players)
        if (p.carriedBall >= 1 && p.carriedBall <= kBalls) carried[size_t(p.carriedBall)] = true;
    for (Ball& b : play.balls)
        if (!b.visible && !carried[size_t(b.index)]) return &b;
    return nullptr;
}

int countBallsInPlay(const Play& play) {
    int n = 0;
    for (const Ball& b : play.balls) n += b.visible;
    for (const Player& p : play.players) n += p.carriedBall > 0;
    return n;
}

void giveOrTakeBall(Play& play, int k) {
    if (!play.isPlayer(k)) return;
    Player& p = play.players[k - 1];
    if (p.carriedBall > 0) {
        letGoOfBall(p);
        --play.ballsInPlay;
        return;
    }
    if (play.ballsInPlay >= kBalls) return;
    // A number of its own: the hidden balls include those other players carry.
    Ball* ball = freeBall(play);
    if (!ball) return;
    showLook(p, withBallLook(p));
    p.carriedBall = ball->index;
    ++play.ballsInPlay;
}

Ball* putBallOnRink(Play& play, double x, double y) {
    Ball* ball = freeBall(play);
    if (!ball) return nullptr;
    ++play.ballsInPlay;
    ball->x = x;
    ball->y = y;
    ball->visible = true;
    return ball;
}

bool takeBallOffRink(Play& play, Ball& ball) {
    if (!ball.visible) return false;
    ball.visible = false;
    --play.ballsInPlay;
    return true;
}

int numberCarriedBalls(Play& play) {
    BallNumbers numbers;
    int inPlay = 0;
    for (const Ball& b : play.balls)
        if (b.visible) {
            numbers.taken[b.index] = true;
            ++inPlay;
        }
    // Example: balls 1, 2 and 5 lie on the rink and ballsInPlay is 3. The first carrier gets 4;
    // for the second, 5 is taken, so he gets 3, the lowest free.
    int next = play.ballsInPlay, lastCarrier = 0;
    for (Player& p : play.players) {
        if (!p.visible || !showsWithBallLook(p)) continue;
        // Goes up for each carrier, even when he ends up with a lower number.
        ++next;
        int b = numbers.isFree(next) ? next : numbers.lowestFree();
        if (b == 0) {
            letGoOfBall(p);
            continue;
        }
        numbers.taken[b] = true;
        ++inPlay;
        p.carriedBall = b;
        lastCarrier = p.index;
    }
    play.ballsInPlay = inPlay;
    return lastCarrier;
}

void dropBallsOfPlayersLeftOut(Play& play) {
    // front() on an empty list is undefined, so a play without frames ends here.
    if (play.frames.empty()) return;
    const Frame& first = play.frames.front();
    for (Player& p : play.players)
        if (p.carriedBall > 0 && !showsPlayer(first, p.index)) letGoOfBall(p);
}

}  // namespace model
