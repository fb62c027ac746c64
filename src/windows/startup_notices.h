// What the coach sees when the editor is ready: the question about a recovery file left,
// or else the Help window, or else the start hint; and then the rating prompt.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

// The editor-ready hook.
void showStartupNotices(editor::Editor& ed);

}  // namespace windows
