/*
 * Asks whether to restore the play left in the recovery file and acts on the answer.
 * ed.askingToRecover is raised before the question shows and stays up until a restore has been
 * tried.
 */
#include "windows/recovery_question.h"

#include "editor/editor.h"
#include "editor/recovery.h"
#include "gui/kit.h"
#include "services/modal.h"

namespace windows {

void askToRecover(editor::Editor& ed) {
    ed.askingToRecover = true;
    ed.kit->confirm({.name = kRecoveryQuestion,
                     .title = "Action",
                     .caption = "Restore the play you were working on?",
                     .buttons = {{"Yes", gui::kAffirmativeIcon}, {"No", gui::kNegativeIcon}},
                     .widthShare = 0.65,
                     .fadeMs = 500,
                     .onPress =
                         [&ed](int button) {
                             // An answer other than Yes yields an empty, successful result, so the
                             // failure alert below is skipped.
                             const model::Result<> restored = button == 1 ? editor::restoreRecovery(ed) : model::Result<>{};
                             ed.askingToRecover = false;
                             if (!restored.ok())
                                 services::showAlert(*ed.kit, ed.modal,
                                                     "The play you were working on could not be restored: " + restored.error + ".");
                             // The recovery is discarded when the answer is not Yes; a failed
                             // restore does not discard it here.
                             if (button != 1) editor::discardRecovery(ed);
                         },
                     .onRelease = nullptr});
}

}  // namespace windows
