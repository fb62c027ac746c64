// Writing the settings record where a window's change is settled.
#pragma once

namespace editor {
struct Editor;
}

namespace windows {

// Saves settings.json; a save that fails tells the coach why. A file too large to read,
// which start-up has told of and which is never written over, says nothing more.
void storeSettings(editor::Editor& ed);

}  // namespace windows
