// The question the start asks when a recovery file was left: Yes puts the play back on the
// rink as it was, No removes the file.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

inline constexpr const char* kRecoveryQuestion = "WIN_RECOVER";

void askToRecover(editor::Editor& ed);

}  // namespace windows
