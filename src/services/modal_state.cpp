/*
 * Drops the modal flags from runtime timers; the ModalState must outlive them, and raising a flag
 * again does not cancel a release already pending.
 */
#include "services/modal_state.h"

namespace services {

void ModalState::releaseAllAfter(engine::Runtime& runtime, double ms) {
    runtime.after(ms, [this] {
        windowOpen = false;
        windowOpening = false;
        menuPressed = false;
    });
}

void ModalState::releaseMenuAfter(engine::Runtime& runtime, double ms) {
    runtime.after(ms, [this] { menuPressed = false; });
}

void ModalState::releaseWindowAfter(engine::Runtime& runtime, double ms) {
    runtime.after(ms, [this] { windowOpen = false; });
}

}  // namespace services
