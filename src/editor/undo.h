// Undo and redo: every change of the play is one step of the editing history (ed.history).
// The editor calls beginChange before it changes the play; the step then takes in everything
// that follows until the change settles (no finger down, no ball in flight, no window
// showing), so a drag, a flight or a hold of Delete Last Frame is one step.
#pragma once

namespace editor {

struct Editor;

void beginChange(Editor& ed);
// Keeps the open step once the change has settled; run on every display frame and before
// every touch and key.
void settleChange(Editor& ed);
// Keeps the open step now, settled or not.
void endChange(Editor& ed);

// Whether undo and redo can act now: not while a finger is down, a ball flies, or a window,
// dialog or alert shows.
[[nodiscard]] bool canUndoNow(const Editor& ed);
// Takes back the last step, or makes the last one taken back again; stops playback first.
// False when there is none or it cannot act now.
[[nodiscard]] bool undo(Editor& ed);
[[nodiscard]] bool redo(Editor& ed);
// Two or more fingers came down together, and the platform cancelled the first one's touch:
// whatever that touch began is taken back (unless a ball flies: that goes on).
void onFingersTogether(Editor& ed);
// A tap of several fingers: two undo, three redo.
void onFingersTap(Editor& ed, int fingers);

}  // namespace editor
