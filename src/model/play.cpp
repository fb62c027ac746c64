#include "model/play.h"

#include "model/frame_apply.h"

namespace model {

void Play::beginRecording(Frame first) {
    frames.clear();
    frames.push_back(std::move(first));
    currentFrame = 2;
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

}  // namespace model
