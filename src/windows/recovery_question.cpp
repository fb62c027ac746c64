#include "windows/recovery_question.h"

#include "editor/editor.h"
#include "editor/recovery.h"
#include "gui/kit.h"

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
                             if (button == 1) static_cast<void>(editor::restoreRecovery(ed));  // one unreadable is removed
                             ed.askingToRecover = false;
                             if (button != 1) editor::discardRecovery(ed);
                         },
                     .onRelease = nullptr});
}

}  // namespace windows
