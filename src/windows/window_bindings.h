// Binds the dialog windows to the long press on a player, the editor-ready hook and a share
// link made by an upload.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

void bindWindows(editor::Editor& ed);

}  // namespace windows
