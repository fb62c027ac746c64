// Saving the current play as a play file and loading one back into the editor.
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

// Loads a play file into the editor. A normal load shows frame 1 in record mode with tick 2.
// The formation variant takes over frame 1's layout only: no frames, place mode, tick 1.
// A file that cannot be read, is not a JSON object or holds no whole frame changes nothing.
// True when the play was loaded.
bool loadPlay(app::Context& ctx, const std::string& fileName, bool formation = false);

}  // namespace storage
