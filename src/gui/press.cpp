/*
 * Turns the touch events of one object into press callbacks. The touch that begins on the object
 * takes the focus, its moves drive the look, and its end or cancellation lets the next touch in.
 * The listener keeps stage and target by reference, so both must outlive it.
 */
#include "gui/press.h"

#include <memory>
#include <optional>

namespace gui {

engine::TouchListener pressListener(engine::Stage& stage, engine::DisplayObject& target, PressCallbacks cb) {
    // Shared, so that copies of the listener agree on which touch holds the object.
    auto held = std::make_shared<std::optional<int>>();  // the id of the touch that holds it
    return [&stage, &target, cb = std::move(cb), held](const engine::TouchEvent& e) {
        using engine::Phase;
        if (e.phase == Phase::Began) {
            if ((*held && **held != e.id) || (cb.enabled && !cb.enabled())) return true;
            *held = e.id;
            stage.setFocus(&target, e.id);
            if (cb.look) cb.look(true);
            if (cb.down) cb.down();
            return true;
        }
        if (*held != e.id) return true;
        bool inside = target.contains(e.x, e.y);
        if (e.phase == Phase::Moved) {
            if (cb.look) cb.look(inside);
            return true;
        }
        held->reset();
        stage.releaseFocus(e.id);
        // The press had the touch: its tap reaches nothing under it.
        stage.takeTap(e.id);
        if (cb.look) cb.look(false);
        if (cb.end) cb.end();
        // Comes last, when the hold and the focus are already released; a cancelled touch never
        // gets here.
        if (e.phase == Phase::Ended && inside && cb.up) cb.up();
        return true;
    };
}

}  // namespace gui
