// Binds the dialog windows to the long press on a player and the editor-ready hook.
#pragma once

namespace app {
struct Context;
}

namespace windows {

void bindWindows(app::Context& ctx);

}  // namespace windows
