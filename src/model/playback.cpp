/*
 * Steps through the frames with two numbers: playback advances from currentFrame, while single
 * steps count from shownFrame, because the two differ after a rewind.
 */
#include "model/playback.h"

#include <algorithm>

#include "model/frame_apply.h"
#include "model/play.h"

namespace model {

void beginPlayback(Play& play) {
    // With five frames and frame 3 shown, the first showNextFrame shows 4; with frame 5 shown, it
    // shows 2.
    play.currentFrame = play.shownFrame >= play.frameCount() ? 1 : play.shownFrame;
}

bool showNextFrame(Play& play) {
    if (play.currentFrame >= play.frameCount()) {
        // A rewind leaves 2 here even for a one-frame play, so the number is brought back within
        // the play.
        play.currentFrame = play.frameCount();
        return false;
    }
    ++play.currentFrame;
    showFrame(play, play.currentFrame, 0);
    return true;
}

bool stepBack(Play& play) {
    play.currentFrame = std::max(1, play.shownFrame - 1);
    showFrame(play, play.currentFrame, 0);
    if (play.currentFrame != 1) return false;
    play.rewind();
    return true;
}

void stepForward(Play& play) {
    play.currentFrame = std::min(play.frameCount(), play.shownFrame + 1);
    showFrame(play, play.currentFrame, 0);
}

bool canDeleteLastFrame(const Play& play) { return play.frameCount() > kShortestPlay; }

void deleteLastFrame(Play& play) {
    if (!canDeleteLastFrame(play)) return;
    play.frames.pop_back();
    play.currentFrame = play.frameCount();
    showFrame(play, play.currentFrame, 0);
    play.currentFrame = 2;
}

}  // namespace model
