/*
 * Sets how many players and pylons the play has. The sliders write straight into the lineup
 * settings and the play while they move; closing stores the settings and rebuilds the entities
 * from the new counts. The change is begun before the first slider exists, so slider moves and
 * rebuild fall within it.
 */
#include "windows/players_window.h"

#include "editor/editor.h"
#include "editor/modes.h"
#include "editor/reset.h"
#include "editor/spawn.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "windows/store_settings.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_PLAYERS";

// The slider's handler keeps a reference to count, so it must outlive the window: pass a field of
// the editor's state, not a local variable.
void addCount(gui::Kit& kit, const char* label, int min, int max, int& count, const char* bubble) {
    gui::Place at{.window = kWindow};
    kit.label({.at = at, .caption = label});
    kit.slider(
        {.at = at, .min = min, .max = max, .value = count, .bubblePrefix = bubble, .onChange = [&count](int value) {
             count = value;
         }});
}

}  // namespace

// The counts change the play as they move, and the close rebuilds it: one step.
void showWindowPlayers(editor::Editor& ed) {
    editor::beginChange(ed);
    ed.modal.windowOpen = true;
    ed.kit->window({.name = kWindow,
                    .title = "Players",
                    .width = gui::Extent::units(500),
                    .height = gui::Extent::fit(),
                    .fadeMs = 500,
                    .onClose = [&ed] {
                        storeSettings(ed);
                        closeWindowPlayers(ed);
                    }});
    addCount(*ed.kit, "Number of Red Players:", 1, 6, ed.settings.lineup.redPlayers, "Players: ");
    addCount(*ed.kit, "Number of Blue Players:", 0, 6, ed.settings.lineup.bluePlayers, "Players: ");
    addCount(*ed.kit, "Number of Pylons:", 0, 10, ed.play.pylonsShown, "Pylons ");
}

void closeWindowPlayers(editor::Editor& ed) {
    storeSettings(ed);
    // A pending playback timer is cancelled first, so it cannot fire once the players are
    // replaced.
    ed.runtime.cancel(ed.playbackTimer);
    ed.kit->destroy(kWindow);
    // The order matters: the old players are reset before new ones are added, and repositioning
    // comes last, when the new set is in place.
    editor::placeModeOn(ed);
    editor::resetPlayers(ed);
    editor::addPlayers(ed);
    editor::addPylons(ed);
    editor::repositionPlayers(ed);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

}  // namespace windows
