// A play: its recorded frames and the frame shown, the things on the rink that the frames
// move, its description and how many balls and pylons it uses; a plain value. Its other rules are functions
// of the play, one behaviour a file: recording.h, playback.h, ball_flight.h, possession.h.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/entities.h"
#include "model/frame.h"

namespace model {

// A play apart from its frames: the frame shown, the things on the rink, the description and
// the counts of balls and pylons. A step of the history keeps it whole beside what it did to
// the frames.
struct PlayState {
    // The frame shown, from 1; while recording, the frame the next move writes (one past the
    // end when it appends).
    int currentFrame = 1;
    // The frame on the rink, from 1: the last one shown or recorded. It differs from the current
    // frame after Rewind (frame 1 shows, the next move writes frame 2) and Delete Last Frame.
    int shownFrame = 1;
    std::vector<Player> players;  // player k at [k - 1], 1-11 red, 12-22 blue
    std::vector<Ball> balls;      // ball b at [b - 1]
    std::vector<Pylon> pylons;    // pylon j at [j - 1]
    std::string description;
    int ballsInPlay = 0;  // balls on the rink or carried
    int pylonsShown = 0;  // the first pylons of the table that frame 1 shows
    long lastRaised = 0;  // the latest `raised` of the things on the rink
};

struct Play : PlayState {
    std::vector<Frame> frames;  // frame 1 first

    int frameCount() const { return int(frames.size()); }
    [[nodiscard]] bool isPlayer(int k) const { return k >= 1 && k <= int(players.size()); }
    [[nodiscard]] bool isBall(int b) const { return b >= 1 && b <= int(balls.size()); }
    Player& player(int k) { return players[k - 1]; }
    const Player& player(int k) const { return players[k - 1]; }
    Ball& ball(int b) { return balls[b - 1]; }
    const Ball& ball(int b) const { return balls[b - 1]; }
    // Puts a thing on the rink above all the others.
    void raise(Stacked& thing) { thing.raised = ++lastRaised; }
    // Runs fn on frames `from` to the last (from 1 when `from` is smaller).
    template <class Fn>
    void forFramesFrom(int from, Fn fn) {
        for (int n = std::max(from, 1); n <= frameCount(); ++n) fn(frames[n - 1]);
    }

    // A recording begins: the play is the one frame given, and the next move writes frame 2.
    void beginRecording(Frame first);
    // Keeps frame 1 only and shows it; nothing to do for a play of one frame.
    void cutToFirstFrame();
    // Shows frame 1; the next step shows frame 2.
    void rewind();
    // Reset: keeps and shows frame 1 only, counts the balls in play anew and drops the
    // description.
    void resetToFirstFrame();
    // A play read from a file takes this one's place on the rink: its frames and description,
    // frame 1 current. Players whom frame 1 leaves out let go of their balls and leave the rink.
    void replaceFrames(std::vector<Frame> recorded, std::string text);
    // Shows frame 1 and drops every frame: its layout stays on the rink for a recording to
    // begin from (a formation).
    void keepLayoutOnly();
    // No players, every ball and pylon off the rink and no frames: frame 1 current, no balls in
    // play.
    void clearRink();
};

}  // namespace model
