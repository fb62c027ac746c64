// The Help window "WIN_HELP" (command slot 12, and at start-up): two pages of help pictures,
// a press on the top page turns to the other one, and "Show at startup".
#pragma once

namespace app {
struct Context;
}

namespace windows {

void showWindowHelp(app::Context& ctx);
void closeWindowHelp(app::Context& ctx);

}  // namespace windows
