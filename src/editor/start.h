// Start: freezes the layout as frame 1 and enters record mode.
#pragma once

namespace editor {

struct Editor;

// Numbers the balls the players carry, captures frame 1, sets tick to 2 and enters record
// mode. Every carrier gets a ball number of its own that no ball on the rink has.
void startRecording(Editor& ed);

}  // namespace editor
