// The Load Play window "WIN_LOAD" (the Load command): the saved plays playbook by playbook, to
// load, upload, move or delete one, and the question before a delete.
#pragma once

#include <string>

namespace app {
struct Context;
}

namespace windows {

void showWindowLoad(app::Context& ctx);
void closeWindowLoad(app::Context& ctx);
// The delete question "WIN_RESPONSE"; "Yes" removes the file fileName and its entry.
void ShowDeleteResponse(app::Context& ctx, const std::string& question);
// The selected play (fileName, at listPos) has left the shown playbook: its entry goes at
// once, nothing stays selected and the action buttons are disabled.
void dropSelectedPlay(app::Context& ctx);

// The Load command: the play is cut to frame 1 in place mode, then the window opens.
void onLoadCommand(app::Context& ctx);

}  // namespace windows
