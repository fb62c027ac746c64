// Recording a play from player drags: the drag itself, when it records a step (the rules of
// the step and the ball pick-up are the model's, model/recording.h), and the release
// (smoothing, path line, auto rewind).
#pragma once

#include "engine/display.h"
#include "model/entities.h"

namespace editor {

struct Editor;

// Touch handler of every player. Lets the touch through while drawing or while a ball flies.
[[nodiscard]] bool onTouchPlayer(Editor& ed, model::Player& p, const engine::TouchEvent& event);
// The recording step for player p at its current position.
void recordTouch(Editor& ed, model::Player& p);

}  // namespace editor
