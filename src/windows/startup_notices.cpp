/*
 * Shows at most one notice, the first whose condition holds: the settings file was too large, Help
 * is due, or the start hint is on. The start is counted whichever branch ran, so the rating prompt
 * can accompany a notice.
 */
#include "windows/startup_notices.h"

#include "editor/editor.h"
#include "services/modal.h"
#include "windows/help_window.h"
#include "windows/rating.h"

namespace windows {

void showStartupNotices(editor::Editor& ed) {
    if (ed.settings.fileTooLarge) {
        ed.modal.windowOpen = true;
        services::showAlert(*ed.kit, ed.modal, storage::kSettingsTooLargeMessage);
    } else if (ed.settings.helpAtStartup()) {
        ed.modal.showWindow = true;
        showWindowHelp(ed);
    } else if (ed.settings.showMessage) {
        ed.modal.windowOpen = true;
        services::showAlert(*ed.kit, ed.modal, "Position your Players and then press Start.");
    }
    countStartAndAskForRating(ed.device, ed.nativeAlerts, ed.settings, *ed.files);
}

}  // namespace windows
