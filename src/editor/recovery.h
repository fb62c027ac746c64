// The recovery file: the working play (its frames, name, description and player looks) kept
// in the documents folder after each settled change while it differs from the play last
// loaded or saved, so that whatever ends the app (Exit, a closed window, a signal, a crash)
// the next start can bring it back. It is written atomically, on a thread of its own: a kill
// loses at most the change in progress and the write under way.
#pragma once

#include "model/result.h"

namespace editor {

struct Editor;

// Not a play file's name, so no playbook lists it.
inline constexpr const char* kRecoveryFile = "recovery.json";

// After each settled change, undo and redo: writes the working play into the file, or
// removes the file when the play is as last loaded or saved or holds no frames.
void keepRecovery(Editor& ed);
// The play as it is now is the one loaded or saved: the file goes.
void markPlayKept(Editor& ed);

[[nodiscard]] bool hasRecovery(Editor& ed);
// Returns once the file holds what was last asked of it.
void settleRecovery(Editor& ed);
// Puts the recovered play on the rink as it was; fails, with why in words a coach reads, when
// the file cannot be read (it is removed then).
model::Result<> restoreRecovery(Editor& ed);
void discardRecovery(Editor& ed);

}  // namespace editor
