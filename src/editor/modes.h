// Place mode and record mode, and the command bar's slot states in each.
#pragma once

namespace editor {

struct Editor;

void placeModeOn(Editor& ed);
void placeModeOff(Editor& ed);
// Shows the editor's values: the Start and Export buttons, the header and its strip, the
// arrows and the bar follow the mode, the drawing, the play's name and the team settings.
// A mode switch, a load and an undo all end here.
void showMode(Editor& ed);
// Closes a showing message dialog "WIN_ALERT" without running its own release.
void closeAlertIfShowing(Editor& ed);

}  // namespace editor
