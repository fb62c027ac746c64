// The Save Play window "WIN_SAVE" (the Save command): the play's name, the team PIN and the
// playbook, then the save and the offer to upload the play.
#pragma once

#include "storage/write_failure.h"

namespace editor {
struct Editor;
}

namespace windows {

void showWindowSave(editor::Editor& ed);
// Stores the settings (so a PIN typed in the window is kept without a save) and closes.
void closeWindowSave(editor::Editor& ed);

// Binds the step after a successful save.
void bindSaveWindow(editor::Editor& ed);

// Saves the editor's play as saveName under the team PIN (teamPin, "0000" when it is
// shorter than 4 characters) into the current playbook, sets fileName and runs the
// save-completion hook. A save that did not happen says why and logs the detail.
model::Result<> saveCurrentPlay(editor::Editor& ed);

}  // namespace windows
