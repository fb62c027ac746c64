/*
 * Switches the editor between place and record mode and brings the controls on screen into line. A
 * switch sets the flags first and then calls showMode, which derives what is visible from them.
 * Code that has set the flags itself can therefore call showMode directly.
 */
#include "editor/modes.h"

#include <span>

#include "editor/command_bar.h"
#include "editor/editor.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace editor {

namespace {

void setBallGestures(Editor& ed, bool on) {
    // Balls that are not visible keep the flag they had.
    for (const model::Ball& b : ed.play.balls)
        if (b.visible) ed.ballGestures[size_t(b.index)] = on;
}

void showWidget(Editor& ed, const char* name, bool visible) {
    if (gui::Widget* w = ed.kit->find(name)) w->setVisible(visible);
}

void showArrows(std::span<engine::Image* const> arrows, bool visible) {
    for (engine::Image* a : arrows)
        if (a) a->visible = visible;
}

void switchMode(Editor& ed, bool placeMode) {
    ed.inPlaceMode = placeMode;
    ed.resetOffered = false;
    // Going back to record mode does not set this again, so a name hidden here stays hidden until
    // other code, such as a load, turns it on.
    if (placeMode) ed.headerShowsName = false;
    showMode(ed);
    setBallGestures(ed, placeMode);
}

}  // namespace

void placeModeOn(Editor& ed) { switchMode(ed, true); }

void placeModeOff(Editor& ed) { switchMode(ed, false); }

void showMode(Editor& ed) {
    const bool place = ed.inPlaceMode;
    // Without a kit the widgets are skipped, but the arrows and the bar are still updated.
    if (ed.kit) {
        showWidget(ed, "BUT_OK", place);
        showWidget(ed, "BUT_EXPORT", !place);
        showWidget(ed, "lblBack", place);
        if (auto* label = ed.kit->find<gui::Label>("playname")) label->setCaption(ed.headerShowsName ? ed.playName : "");
    }
    const HeaderArrows& a = ed.arrows;
    showArrows(a.redNudges, place);
    showArrows(a.blueNudges, place && ed.settings.lineup.bluePlayers >= 1);
    showArrows(std::array{a.previousFormation, a.nextFormation}, place && !ed.formationList.empty());
    showBar(ed);
}

// Closed this way the message still releases windowopen, or nothing would: the editor would
// ignore every tap from then on.
void closeAlertIfShowing(Editor& ed) {
    if (!ed.kit || !ed.kit->isShowing("WIN_ALERT")) return;
    ed.kit->destroy("WIN_ALERT");
    ed.modal.releaseWindowAfter(ed.runtime, 200);
}

}  // namespace editor
