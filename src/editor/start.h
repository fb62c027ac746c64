// Start: freezes the layout as frame 1 and enters record mode.
#pragma once

namespace app {
struct Context;
}

namespace editor {

// Numbers the balls the players carry, captures frame 1, sets tick to 2 and enters record
// mode. Every carrier gets a ball number of its own that no ball on the rink has.
void startRecording(app::Context& ctx);

}  // namespace editor
