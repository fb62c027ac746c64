// The press behaviour shared by buttons, keys and close boxes: the touch that begins on the
// object keeps its focus, the look follows whether the finger is still on it, and "up" runs
// only when the finger is lifted on it.
#pragma once

#include <functional>

#include "engine/stage.h"

namespace gui {

struct PressCallbacks {
    std::function<bool()> enabled{};   // unset: always; a disabled press is swallowed
    std::function<void()> down{};      // the finger touches it
    std::function<void()> up{};        // the finger is lifted while on it
    std::function<void()> end{};       // the touch is over, wherever the finger is
    std::function<void(bool)> look{};  // true while held with the finger on it
};

engine::TouchListener pressListener(engine::Stage& stage, engine::DisplayObject& target, PressCallbacks callbacks);

}  // namespace gui
