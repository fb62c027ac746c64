// A press on a widget that keeps the rest of its touch. The widget's own press handler lets
// later phases go to whatever lies under the finger; a press that turns a help page or opens
// the keyboard changes exactly that, so the touch is held here until it ends.
#pragma once

#include <functional>

namespace engine {
class Stage;
}
namespace gui {
class Widget;
}

namespace windows {

// onPress runs when a touch goes down on the widget.
void listenForPress(engine::Stage& stage, gui::Widget& widget, std::function<void()> onPress);

}  // namespace windows
