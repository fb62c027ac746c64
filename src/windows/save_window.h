// The Save Play window "WIN_SAVE" (the Save command): the play's name, the team PIN and the
// playbook, then the save and the offer to upload the play.
#pragma once

namespace app {
struct Context;
}

namespace windows {

void showWindowSave(app::Context& ctx);
// Stores the settings (so a PIN typed in the window is kept without a save) and closes.
void closeWindowSave(app::Context& ctx);

// Binds the step after a successful save.
void bindSaveWindow(app::Context& ctx);

}  // namespace windows
