// Binds the dialog windows to the long press on a player and the editor-ready hook.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

void bindWindows(editor::Editor& ed);

}  // namespace windows
