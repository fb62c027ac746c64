// The Move Play window "WIN_MOVE", opened over the Load Play window: the destination
// playbook of the selected play.
#pragma once

namespace app {
struct Context;
}

namespace windows {

// The destinations are the playbooks the selected play is not in: a move into its own
// playbook is not offered.
void showWindowMove(app::Context& ctx);
void closeWindowMove(app::Context& ctx);

}  // namespace windows
