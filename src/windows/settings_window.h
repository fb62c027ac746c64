// The Settings window "WIN_SETTINGS" (command slot 11): the team PIN, the playback delay,
// and the switches for path lines and the start message.
#pragma once

#include <string>

namespace editor {
struct Editor;
}

namespace windows {

// What a PIN field holds after a key: at most its first four characters.
std::string keepPinLength(const std::string& text);

void showWindowSettings(editor::Editor& ed);
// The close box: stores the settings (a PIN shorter than four characters becomes "0000"),
// stops playback and draws the rink and the path lines anew.
void closeWindowSettings(editor::Editor& ed);

}  // namespace windows
