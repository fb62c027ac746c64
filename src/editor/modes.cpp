#include "editor/modes.h"
#include "editor/editor.h"

#include "editor/command_bar.h"
#include "editor/editor.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace editor {

namespace {

void setBallGestures(Editor& ed, bool on) {
    for (const model::Ball& b : ed.play.balls)
        if (b.visible) ed.ballGestures[size_t(b.index)] = on;
}

void showWidget(Editor& ed, const char* name, bool visible) {
    if (gui::Widget* w = ed.kit->find(name)) w->setVisible(visible);
}

void showArrows(Editor& ed, int from, int to, bool visible) {
    for (int n = from; n <= to; ++n)
        if (ed.arrows[n]) ed.arrows[n]->visible = visible;
}

}  // namespace

void placeModeOn(Editor& ed) {
    ed.inPlaceMode = true;
    showWidget(ed, "BUT_OK", true);
    showWidget(ed, "BUT_EXPORT", false);
    if (auto* label = ed.kit->find<gui::Label>("playname")) label->setCaption("");
    showWidget(ed, "lblBack", true);
    showArrows(ed, 1, 4, true);
    showArrows(ed, 5, 8, ed.settings.blueplayers >= 1);
    if (!ed.formationList.empty()) showArrows(ed, 11, 12, true);
    setBarForMode(ed, true);
    setBallGestures(ed, true);
}

void placeModeOff(Editor& ed) {
    ed.inPlaceMode = false;
    showWidget(ed, "BUT_OK", false);
    showWidget(ed, "BUT_EXPORT", true);
    showWidget(ed, "lblBack", false);
    showArrows(ed, 1, 12, false);
    setBarForMode(ed, false);
    setBallGestures(ed, false);
}

void setSlotEnabled(Editor& ed, services::Command command, bool enabled) {
    if (ed.commandBar) ed.commandBar->setEnabled(services::slotOf(command), enabled);
}

void showDrawIcon(Editor& ed, bool drawing) {
    if (ed.commandBar) ed.commandBar->setIcon(services::slotOf(services::Command::Draw), services::iconOf(services::Command::Draw, drawing));
}

// Closed this way the message still releases windowopen, or nothing would: the editor would
// ignore every tap from then on.
void closeAlertIfShowing(Editor& ed) {
    if (!ed.kit || !ed.kit->isShowing("WIN_ALERT")) return;
    ed.kit->destroy("WIN_ALERT");
    ed.modal.releaseWindowAfter(ed.runtime, 200);
}

}  // namespace editor
