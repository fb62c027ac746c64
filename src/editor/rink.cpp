/*
 * Replaces the editor's rink picture with one sized to the screen and passes its taps and touches
 * to onRinkTap and onRinkTouch, consuming both; the number argument goes unused.
 */
#include "editor/rink.h"

#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/placement.h"
#include "view/rink.h"

namespace editor {

void showRink(Editor& ed, double) {
    if (ed.rink) ed.rink->removeSelf();
    auto* court = view::addRink(*ed.scene, ed.screen.width(), ed.screen.height());
    court->setTapListener([&ed](const engine::TapEvent& e) {
        onRinkTap(ed, e.x, e.y);
        return true;
    });
    court->setTouchListener([&ed](const engine::TouchEvent& e) {
        onRinkTouch(ed, e.phase, e.x, e.y);
        return true;
    });
    ed.rink = court;
}

}  // namespace editor
