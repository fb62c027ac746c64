/*
 * Tries the showing dialogs and windows from the end of the kit's list and works the first that
 * takes the key through Actions.
 */
#include "gui/dialog_keys.h"

#include "gui/actions.h"
#include "gui/kit.h"

namespace gui {

// The newest first: the presses reach only what no other window covers.
bool answerTopmost(Kit& kit, DialogKey key) {
    Actions actions(kit);
    std::vector<Widget*> widgets = kit.widgets();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* w = *it;
        if (!w->isShowing()) continue;
        if (auto* dialog = kit.find<ConfirmDialog>(w->name())) {
            if (dialog->buttonCount() == 0) continue;
            // With three buttons Enter presses 1 and Back 3; a press that fails lets the search go
            // on to the next widget.
            if (actions.pressButton(w->name(), key == DialogKey::Enter ? 1 : dialog->buttonCount())) return true;
        } else if (w->kind() == WidgetKind::Window && key == DialogKey::Back && actions.close(w->name())) {
            return true;
        }
    }
    return false;
}

}  // namespace gui
