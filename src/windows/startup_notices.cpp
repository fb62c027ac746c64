/*
 * Shows at most one notice when the editor is ready, the first whose condition holds, then counts
 * the start and lets that count decide about the rating prompt.
 */
#include "windows/startup_notices.h"

#include "editor/editor.h"
#include "editor/recovery.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "windows/help_window.h"
#include "windows/rating.h"
#include "windows/recovery_question.h"

namespace windows {

namespace {

constexpr double kHelpWatchMs = 250;

// The rating prompt never shows over the help window or the question to restore a play: it
// waits until they are closed.
void askForRatingOnceHelpIsClosed(editor::Editor& ed) {
    // Looks again every 250 ms through a timer that is set anew each time: with help closed after
    // 600 ms, the prompt comes at the check at 750 ms.
    if (ed.kit->isShowing(kHelpWindow) || ed.kit->isShowing(kRecoveryQuestion)) {
        ed.runtime.after(kHelpWatchMs, [&ed] { askForRatingOnceHelpIsClosed(ed); });
        return;
    }
    askForRating(ed.device, ed.nativeAlerts, ed.settings, *ed.files);
}

}  // namespace

void showStartupNotices(editor::Editor& ed) {
    if (ed.settings.fileTooLarge) {
        ed.modal.windowOpen = true;
        services::showAlert(*ed.kit, ed.modal, storage::kSettingsTooLargeMessage);
    } else if (editor::hasRecovery(ed)) {
        windows::askToRecover(ed);
    } else if (ed.settings.helpAtStartup()) {
        ed.modal.windowOpening = true;
        showWindowHelp(ed);
    } else if (ed.settings.showStartupHint) {
        ed.modal.windowOpen = true;
        services::showAlert(*ed.kit, ed.modal, "Position your Players and then press Start.");
    }
    // Outside the chain above, so a start is counted whichever notice was shown, or none.
    if (countStart(ed.settings, *ed.files)) askForRatingOnceHelpIsClosed(ed);
}

}  // namespace windows
