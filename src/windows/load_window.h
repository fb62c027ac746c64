// The Load Play window "WIN_LOAD" (the Load command): the saved plays playbook by playbook, to
// load, upload, move or delete one; a delete asks first.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

void showWindowLoad(editor::Editor& ed);
void closeWindowLoad(editor::Editor& ed);
// The selected play (fileName, at listPos) has left the shown playbook: its entry goes at
// once, nothing stays selected and the action buttons are disabled.
void dropSelectedPlay(editor::Editor& ed);
// The selected play's share link row anew, once an upload has given it a link.
void refreshShareLink(editor::Editor& ed);

// The Load command: the play is cut to frame 1 in place mode, then the window opens.
void onLoadCommand(editor::Editor& ed);

}  // namespace windows
