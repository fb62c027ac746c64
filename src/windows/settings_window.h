// The Settings window "WIN_SETTINGS" (command slot 11): the team PIN, the playback delay,
// and the switches for path lines and the start message.
#pragma once

#include <cstddef>

namespace editor {
struct Editor;
}

namespace windows {

// A team PIN field: four letters or digits.
constexpr size_t kPinLength = 4;
constexpr const char* kPinCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void showWindowSettings(editor::Editor& ed);
// The close box: stores the settings (a PIN shorter than four characters becomes "0000"),
// stops playback and draws the rink and the path lines anew.
void closeWindowSettings(editor::Editor& ed);

}  // namespace windows
