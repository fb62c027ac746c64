/*
 * Changes the frame list, the current frame and the rink together, so that they keep describing
 * the same play. Most operations come back to frame 1, using showFrame to lay it out on the rink;
 * beginRecording and replaceFrames only set the frame numbers.
 */
#include "model/play.h"

#include "model/frame_apply.h"
#include "model/possession.h"

namespace model {

void Play::beginRecording(Frame first) {
    frames.clear();
    frames.push_back(std::move(first));
    currentFrame = 2;
    shownFrame = 1;
}

void Play::cutToFirstFrame() {
    if (frames.size() <= 1) return;
    frames.resize(1);
    currentFrame = 1;
    showFrame(*this, 1, 0);
}

void Play::rewind() {
    currentFrame = 1;
    showFrame(*this, 1, 0);
    currentFrame = 2;
}

void Play::resetToFirstFrame() {
    cutToFirstFrame();
    // Counted after the cut, when the rink already has frame 1's layout.
    ballsInPlay = countBallsInPlay(*this);
    description.clear();
}

void Play::replaceFrames(std::vector<Frame> recorded, std::string text) {
    frames = std::move(recorded);
    description = std::move(text);
    currentFrame = shownFrame = 1;
    // Needs the new frames in place, because it judges the players by their frame 1.
    dropBallsOfPlayersLeftOut(*this);
    // Only the play's own players stand on the rink, however many the rink had.
    if (frames.empty()) return;
    for (Player* p : players)
        if (!showsPlayer(frames.front(), p->index)) p->visible = false;
}

void Play::keepLayoutOnly() {
    // Has to come before the clear, while there is still a frame to show.
    showFrame(*this, 1, 0);
    frames.clear();
}

void Play::clearRink() {
    players.clear();
    for (Ball* b : balls) {
        b->owner = 0;
        b->visible = false;
    }
    for (Pylon* p : pylons) p->visible = false;
    frames.clear();
    currentFrame = shownFrame = 1;
    ballsInPlay = 0;
}

}  // namespace model
