// Place mode and record mode, and the command bar's slot states in each.
#pragma once

#include "services/command.h"

namespace editor {

struct Editor;

void placeModeOn(Editor& ed);
void placeModeOff(Editor& ed);
// Sets one command's enabled state on the bar.
void setSlotEnabled(Editor& ed, services::Command command, bool enabled);
// Draw's look: icon 82 while drawing is on, 83 otherwise.
void showDrawIcon(Editor& ed, bool drawing);
// Closes a showing message dialog "WIN_ALERT" without running its own release.
void closeAlertIfShowing(Editor& ed);

}  // namespace editor
