// Place mode and record mode, and the command bar's slot states in each.
#pragma once

#include "app/command.h"

namespace app {
struct Context;
}

namespace editor {

void placeModeOn(app::Context& ctx);
void placeModeOff(app::Context& ctx);
// Sets one command's enabled state on the bar.
void setSlotEnabled(app::Context& ctx, app::Command command, bool enabled);
// Draw's look: icon 82 while drawing is on, 83 otherwise.
void showDrawIcon(app::Context& ctx, bool drawing);
// Closes a showing message dialog "WIN_ALERT" without running its own release.
void closeAlertIfShowing(app::Context& ctx);

}  // namespace editor
