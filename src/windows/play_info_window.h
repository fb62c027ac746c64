// The Play Information window "WIN_DESC" (command slot 15): the free-text description of
// the play, typed on the on-screen keyboard into a working copy that closing keeps.
#pragma once

#include <string>

namespace editor {
struct Editor;
}

namespace windows {

void showWindowPlayInfo(editor::Editor& ed);
// Keeps the edited text as playDescription and closes the window.
void closeWindowPlayInfo(editor::Editor& ed, const std::string& text);

}  // namespace windows
