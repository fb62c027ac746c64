// Recording a play from player drags: the drag itself, the ball pick-up, the recording step
// that appends or re-records frames, and the release (smoothing, path line, auto rewind).
#pragma once

#include "engine/display.h"
#include "model/entities.h"

namespace editor {

struct Editor;

// Touch handler of every player. Lets the touch through while drawing or while a ball flies.
bool onTouchPlayer(Editor& ed, model::Player& p, const engine::TouchEvent& event);
// The recording step for player p at its current position.
void recordTouch(Editor& ed, model::Player& p);

}  // namespace editor
