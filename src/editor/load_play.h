// Loading a play file into the editor, and the formation arrows that step through playbook 1.
#pragma once

#include <string>

#include "model/result.h"

namespace editor {

struct Editor;

// Loads a play file into the editor. A normal load shows frame 1 in record mode with tick 2.
// The formation variant takes over frame 1's layout only: no frames, place mode, tick 1.
// A file that cannot be read, is not a JSON object or holds no whole frame changes nothing;
// the answer then says why, in words a coach reads.
model::Result<> loadPlay(Editor& ed, const std::string& fileName, bool formation = false);
// The same, telling the coach why when the play cannot be loaded (and the log the file's path).
void loadPlayOrTell(Editor& ed, const std::string& fileName, bool formation = false);
// Tells the coach why the play file could not be loaded.
void tellUnloaded(Editor& ed, const std::string& fileName, const model::Result<>& loaded);

// The formation arrows: set playbook 1 and load the previous / next formation of
// formationList, wrapping around, with the formation variant of loadPlay.
void showPreviousFormation(Editor& ed);
void showNextFormation(Editor& ed);
// Reads playbook 1's formations again, after a save or a download may have added one, and
// shows the formation arrows to match.
void reloadFormations(Editor& ed);

}  // namespace editor
