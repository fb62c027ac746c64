// The Help window "WIN_HELP" (command slot 12, and at start-up): two pages of help pictures,
// a press on the top page turns to the other one, and "Show at startup".
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

inline constexpr const char* kHelpWindow = "WIN_HELP";

void showWindowHelp(editor::Editor& ed);
void closeWindowHelp(editor::Editor& ed);

}  // namespace windows
