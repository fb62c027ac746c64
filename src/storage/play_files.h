// Saving the current play as a play file.
#pragma once

#include <string>

#include "storage/write_result.h"

namespace app {
struct Context;
}

namespace storage {

// Saves the play as saveName under the team PIN (defaultTeam, "0000" when it is shorter than
// 4 characters) into `playbook`, sets fileName, removes the same play's "0000" copy and runs
// the save-completion hook. When saveName is empty or the file cannot be written it shows
// "Problem saving pay" and changes nothing on disk; the play stored before under that name
// stays; the reason goes to the diagnostics.
WriteResult savePlay(app::Context& ctx);

}  // namespace storage
