// The exit confirmation, for the back key and the window's close button.
#pragma once

namespace app {

struct Context;

// The exit confirmation "WIN_EXIT"; "Yes" ends the app on the press.
void askToExit(Context& ctx);

}  // namespace app
