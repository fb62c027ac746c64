#include "windows/window_bindings.h"

#include "editor/editor.h"
#include "windows/block_window.h"
#include "windows/load_window.h"
#include "windows/player_options_window.h"
#include "windows/startup_notices.h"

namespace windows {

namespace {

// Player Options in place mode (only for the player style 1), Block in record mode.
void onLongPress(editor::Editor& ed, int player) {
    if (ed.inPlaceMode && ed.settings.playerStyle != 1) return;
    ed.modal.windowOpen = true;
    if (ed.inPlaceMode)
        showWindowPlayerOptions(ed, player);
    else
        showWindowBlock(ed, player);
}

}  // namespace

void bindWindows(editor::Editor& ed) {
    services::Hooks& h = ed.hooks;
    h.longPress = [&ed](int player) { onLongPress(ed, player); };
    h.editorReady = [&ed] { showStartupNotices(ed); };
    h.shareLinkMade = [&ed] { refreshShareLink(ed); };
}

}  // namespace windows
