// The Play Information window "WIN_DESC" (command slot 15): the free-text description of
// the play, typed on the on-screen keyboard into a working copy that closing keeps.
#pragma once

#include <string>

namespace app {
struct Context;
}

namespace windows {

void showWindowDescription(app::Context& ctx);
// Keeps the edited text as playDescription and closes the window.
void closeWindowDescription(app::Context& ctx, const std::string& text);

}  // namespace windows
