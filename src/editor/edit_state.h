// The side of a change the app is not on, apart from the frames and the drawn lines: the play
// without its frames, the editor's values kept with it, and the settings a play brings. The
// bar, the header and the controls are not kept: they are drawn again from these.
#pragma once

#include <cstddef>

#include "editor/editor.h"
#include "model/play.h"
#include "storage/settings.h"

namespace editor {

struct EditorState {
    model::PlayState play;
    EditorValues values;
    storage::Lineup lineup;
    int playbook = 0;
};

EditorState captureState(const Editor& ed);
// Puts the state back and shows it: the bar, the header and the controls follow the mode.
void restoreState(Editor& ed, const EditorState& state);
// Whether going from a to b changed the play, as a coach sees it: the mode, the things on
// the rink in place mode, the players and pylons made anew, or a value kept with the play. Moving
// through the frames (playback, the step buttons) changes none of these.
[[nodiscard]] bool changesPlay(const EditorState& a, const EditorState& b);
std::size_t stateBytes(const EditorState& state);

}  // namespace editor
