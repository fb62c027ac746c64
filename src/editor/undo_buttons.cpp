#include "editor/undo_buttons.h"

#include "editor/editor.h"
#include "editor/undo.h"
#include "gui/button.h"
#include "gui/icons.h"
#include "gui/kit.h"

namespace editor {

namespace {

// Beside the nudge and formation arrows in place mode, beside Export in record mode.
constexpr double kLeft = 302, kWidth = 60, kGap = 6, kHeight = 40;

void makeButton(Editor& ed, const char* name, int icon, double left, bool (*act)(Editor&)) {
    ed.kit->button({.name = name,
                    .at = {.group = ed.scene, .left = left, .top = 0, .width = kWidth, .height = kHeight},
                    .icon = icon,
                    .enabled = false,
                    // Once the finger is up: undo waits for every touch to end.
                    .onRelease = [&ed, act] {
                        ed.runtime.after(0, [&ed, act] {
                            act(ed);
                            showUndoButtons(ed);
                        });
                    }});
}

void enable(Editor& ed, const char* name, bool enabled) {
    if (auto* button = ed.kit->find<gui::Button>(name); button && button->enabled() != enabled) button->setEnabled(enabled);
}

}  // namespace

void makeUndoButtons(Editor& ed) {
    makeButton(ed, "BUT_UNDO", gui::icons::kUndo, kLeft, undo);
    makeButton(ed, "BUT_REDO", gui::icons::kRedo, kLeft + kWidth + kGap, redo);
}

void showUndoButtons(Editor& ed) {
    if (!ed.kit) return;
    enable(ed, "BUT_UNDO", ed.history.canUndo());
    enable(ed, "BUT_REDO", ed.history.canRedo());
}

}  // namespace editor
