/*
 * Builds the command bar, keeps its icons and enabled slots in step with the editor, and runs a
 * command when its slot is released. The command rows decide a slot's icon, the modes it works in
 * and whether it stops playback. Held commands run from the press and the frame tick instead, so
 * the release passes over them. The bar's callbacks keep a reference to the editor, which has to
 * outlive the bar.
 */
#include "editor/command_bar.h"

#include "editor/editor.h"
#include "editor/frame_tick.h"
#include "editor/modes.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace editor {

void makeCommandBar(Editor& ed) {
    std::vector<gui::IconSlot> slots;
    for (const services::CommandRow& row : services::kCommandRows) slots.push_back({row.icon, "", row.placeMode});
    ed.commandBar = ed.kit->iconBar({.name = "BAR1",
                                   .at = {.group = ed.scene,
                                          .left = 0,
                                          .top = ed.screen.height() - kBarHeight,
                                          .width = double(ed.screen.width()),
                                          .height = kBarHeight},
                                   .slots = slots,
                                   .iconSize = 30,
                                   .captionSize = 13,
                                   .gloss = 0.15,
                                   .onPress = [&ed](int slot) { onCommandPress(ed, slot); },
                                   .onRelease = [&ed](int slot) { onCommandRelease(ed, slot); }});
}

void showBar(Editor& ed) {
    if (!ed.commandBar) return;
    for (int n = 1; n <= services::kCommands; ++n) {
        const services::Command command = services::commandAt(n);
        const services::CommandRow& row = services::rowOf(command);
        // Draw stays true to the drawing state, which outlives mode switches.
        ed.commandBar->setIcon(n, services::iconOf(command, command == services::Command::Draw && ed.drawingOn));
        // Once Draw has offered Reset, the slot stays enabled in both modes, whatever its row
        // says.
        const bool offered = command == services::Command::Reset && ed.resetOffered;
        ed.commandBar->setEnabled(n, offered || (ed.inPlaceMode ? row.placeMode : row.recordMode));
    }
}

void onCommandRelease(Editor& ed, int slot) {
    // Set on every release, even for slot 0, so that shootAtTap does not take a tap for a shot
    // while the flag is up; the last line has it released after 200 ms.
    ed.modal.menuPressed = true;
    closeAlertIfShowing(ed);
    if (services::isCommandSlot(slot) && !services::isHeld(services::commandAt(slot))) {
        services::Command command = services::commandAt(slot);
        // Cancelled before the hook is raised, so a playback timer that the command itself starts
        // is left running.
        if (services::rowOf(command).stopsPlayback) ed.runtime.cancel(ed.playbackTimer);
        services::raise(ed.hooks.command[command]);
    }
    ed.modal.releaseMenuAfter(ed.runtime, 200);
}

}  // namespace editor
