#include "editor/command_bar.h"
#include "editor/editor.h"

#include "editor/editor.h"
#include "editor/frame_tick.h"
#include "editor/modes.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace editor {

namespace {

// Icon, place mode, record mode, stops playback first.
constexpr SlotInfo kSlotTable[services::kCommands] = {
    {65, false, true, true},   // Reset
    {66, true, true, true},    // Load
    {67, false, true, true},   // Save
    {68, true, false, true},   // Players
    {69, false, true, true},   // Rewind
    {70, false, true, false},  // StepBack
    {71, false, true, true},   // Play
    {72, false, true, true},   // Stop
    {73, false, true, false},  // StepForward
    {74, false, true, false},  // DeleteLastFrame
    {75, true, true, true},    // Settings
    {76, true, true, true},    // Help
    {77, true, true, true},    // Download
    {79, true, true, false},   // TakePhoto
    {80, true, true, false},   // PlayDescription
    {83, true, true, false},   // Draw
};

}  // namespace

const SlotInfo& slotInfo(services::Command command) { return kSlotTable[services::slotOf(command) - 1]; }

void makeCommandBar(Editor& ed) {
    std::vector<gui::IconSlot> slots;
    for (const SlotInfo& s : kSlotTable) slots.push_back({s.icon, "", s.placeMode});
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
                                   .onRelease = [&ed](int slot) { services::raise(ed.hooks.commandRelease, slot); }});
}

void setBarForMode(Editor& ed, bool placeMode) {
    if (!ed.commandBar) return;
    for (int n = 1; n <= services::kCommands; ++n) {
        const SlotInfo& s = slotInfo(services::commandAt(n));
        // Draw stays true to the drawing state, which outlives mode switches.
        ed.commandBar->setIcon(n, services::commandAt(n) == services::Command::Draw && ed.drawingOn ? 82 : s.icon);
        ed.commandBar->setEnabled(n, placeMode ? s.placeMode : s.recordMode);
    }
}

void onCommandRelease(Editor& ed, int slot) {
    ed.modal.menuPressed = true;
    closeAlertIfShowing(ed);
    if (services::isCommandSlot(slot) && !services::isHeld(services::commandAt(slot))) {
        services::Command command = services::commandAt(slot);
        if (slotInfo(command).stopsPlayback) ed.runtime.cancel(ed.playbackTimer);
        services::raise(ed.hooks.command[command]);
    }
    ed.modal.releaseMenuAfter(ed.runtime, 200);
}

}  // namespace editor
