/*
 * Turns a player's drag into frames, counting from currentFrame. recordStep appends a capture of
 * the rink at the end of the play, or else rewrites the player's slots in the later frames, and
 * then moves currentFrame on. Picking up a ball and following a drag change only the frames after
 * the current one and leave currentFrame where it is.
 */
#include "model/recording.h"

#include <cmath>

#include "model/frame_capture.h"
#include "model/play.h"
#include "model/looks.h"

namespace model {

namespace {

constexpr double kPickUpBox = 15;

void writePlayer(Frame& f, const Player& p, int code) {
    int base = playerBase(p.index);
    f.set(base + player_slot::code, Slot::number(code));
    f.set(base + player_slot::x, Slot::number(p.x));
    f.set(base + player_slot::y, Slot::number(p.y));
    f.set(base + player_slot::ball, Slot::number(p.carriedBall));
}

void clearBall(Frame& f, int b) {
    int base = ballBase(b);
    f.set(base + ball_slot::owner, Slot::number(0));
    f.set(base + ball_slot::x, Slot());
    f.set(base + ball_slot::y, Slot());
    f.set(base + ball_slot::onRink, Slot::boolean(false));
    f.set(base + ball_slot::spare, Slot::number(0));
}

Ball* looseBallAt(Play& play, const Player& p) {
    for (Ball& b : play.balls)
        if (b.visible && std::abs(b.x - p.x) < kPickUpBox && std::abs(b.y - p.y) < kPickUpBox) return &b;
    return nullptr;
}

// Overwrites p's later frames from the current one on, and moves on one frame.
void rerecord(Play& play, const Player& p, int block) {
    if (int c = p.carriedBall; c > 0) {
        // Starts one frame earlier than the player's own slots below. In the current frame the
        // ball leaves the rink and other carriers, but p's own ball slot is kept.
        play.forFramesFrom(play.currentFrame, [&p, c](Frame& f) {
            for (int k = 1; k <= kPlayers; ++k) {
                int slot = playerBase(k) + player_slot::ball;
                if (k != p.index && f.get(slot).num() == c) f.set(slot, Slot::number(0));
            }
            clearBall(f, c);
        });
    }
    play.forFramesFrom(play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, p.index); });
    // The loop above starts at frame 2 or later, so frame 1's code slot is free to hold the block
    // choice, while later frames get the player's number.
    play.frames.front().set(playerBase(p.index) + player_slot::code, Slot::number(block));
    ++play.currentFrame;
}

}  // namespace

bool isRecordingStep(double x, double y, double lastX, double lastY) {
    // The axes are judged apart: a move of (3, 3) is no step, a move of (4, 0) is one.
    return !(std::abs(x - lastX) < kRecordingStep && std::abs(y - lastY) < kRecordingStep);
}

double blockCode(const Play& play, int k) {
    return play.frames.empty() ? 0 : play.frames.front().get(playerBase(k) + player_slot::code).num();
}

void pickUpLooseBall(Play& play, Player& p, int playerStyle) {
    if (p.carriedBall != 0 || blockCode(play, p.index) >= kBlockCode) return;
    Ball* ball = looseBallAt(play, p);
    if (!ball) return;
    showLook(p, pickUpLook(p, playerStyle));
    int b = ball->index;
    play.forFramesFrom(play.currentFrame + 1, [b](Frame& f) {
        // The owner must be read before clearBall sets it to 0.
        int q = f.get(ballBase(b) + ball_slot::owner).count(kPlayers);
        if (q > 0 && q <= kPlayers) f.set(playerBase(q) + player_slot::ball, Slot::number(0));
        clearBall(f, b);
    });
    p.carriedBall = b;
    ball->visible = false;
}

void followInLaterFrames(Play& play, const Player& p) {
    // Writes code 0; when recordStep rewrites these frames, it puts the player's number there.
    if (play.frameCount() > 1) play.forFramesFrom(play.currentFrame + 1, [&p](Frame& f) { writePlayer(f, p, 0); });
}

void recordStep(Play& play, const Player& p, int block) {
    // After beginRecording there is one frame and currentFrame is 2, so the first step appends
    // frame 2.
    if (play.currentFrame >= play.frameCount()) {
        play.frames.push_back(captureFrame(play));
        play.currentFrame = play.frameCount();
    } else {
        rerecord(play, p, block);
    }
}

}  // namespace model
