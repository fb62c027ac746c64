/*
 * Replaces a widget's touch listener with one that claims the whole touch and reports only its
 * start.
 */
#include "windows/press.h"

#include "engine/stage.h"
#include "gui/widget.h"

namespace windows {

void listenForPress(engine::Stage& stage, gui::Widget& widget, std::function<void()> onPress) {
    engine::Group* group = &widget.group();
    group->setTouchListener([&stage, group, onPress = std::move(onPress)](const engine::TouchEvent& e) {
        if (e.phase == engine::Phase::Began) {
            // Focus is taken first, because onPress may change what lies under the finger.
            stage.setFocus(group, e.id);
            onPress();
        } else if (e.phase != engine::Phase::Moved) {
            stage.releaseFocus(e.id);
        }
        return true;
    });
}

}  // namespace windows
