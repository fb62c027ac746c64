// The Play Information window "WIN_DESC" (command slot 15): the free-text description of
// the play, edited in its text box on the on-screen keyboard; closing keeps the text.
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
