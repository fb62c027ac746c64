// The three flags that hold the editor while a window, a dialog or a command has it, and their
// timed releases (a closing window lets go of the editor a moment after it is gone).
#pragma once

#include "engine/runtime.h"

namespace services {

struct ModalState {
    bool windowOpen = false;   // a window or dialog takes the touches
    bool windowOpening = false;  // a command is opening a window
    bool menuPressed = false;  // a command of the bar, or Start, is running

    // After ms, all three flags drop.
    void releaseAllAfter(engine::Runtime& runtime, double ms);
    // After ms, menuPressed drops.
    void releaseMenuAfter(engine::Runtime& runtime, double ms);
    // After ms, windowOpen drops.
    void releaseWindowAfter(engine::Runtime& runtime, double ms);
};

}  // namespace services
