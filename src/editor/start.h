// Start: freezes the layout as frame 1 and enters record mode.
#pragma once

namespace editor {

struct Editor;

// Numbers the balls the players carry (model::numberCarriedBalls), captures frame 1, sets
// tick to 2 and enters record mode, holding player taps for 100 ms.
void startRecording(Editor& ed);

}  // namespace editor
