// The Move Play window "WIN_MOVE", opened over the Load Play window: the destination
// playbook of the selected play.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

// The destinations are the playbooks the selected play is not in: a move into its own
// playbook is not offered.
void showWindowMove(editor::Editor& ed);
void closeWindowMove(editor::Editor& ed);

}  // namespace windows
