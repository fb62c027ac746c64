// The work done on every display frame: the long-press counter of a held player, and the
// held transport slots Step back (6), Step forward (9) and Delete last frame (10), which
// step once per display frame for as long as the finger stays on them.
#pragma once

namespace app {
struct Context;
}

namespace model {

// The editor scene registers it as a frame listener for the life of the app.
void onFrameTick(app::Context& ctx);

}  // namespace model
