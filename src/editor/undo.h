// Undo and redo: every change of the play is one step of the editing history (ctx.history).
// The editor calls beginChange before it changes the play; the step then takes in everything
// that follows until the change settles (no finger down, no ball in flight, no window
// showing), so a drag, a flight or a hold of Delete Last Frame is one step.
#pragma once

namespace app {
struct Context;
}

namespace editor {

void beginChange(app::Context& ctx);
// Keeps the open step once the change has settled; run on every display frame and before
// every touch and key.
void settleChange(app::Context& ctx);
// Keeps the open step now, settled or not.
void endChange(app::Context& ctx);

// Whether undo and redo can act now: not while a finger is down, a ball flies, or a window,
// dialog or alert shows.
bool canUndoNow(const app::Context& ctx);
// Takes back the last step, or makes the last one taken back again; stops playback first.
// False when there is none or it cannot act now.
bool undo(app::Context& ctx);
bool redo(app::Context& ctx);
// Two or more fingers came down together, and the platform cancelled the first one's touch:
// whatever that touch began is taken back (unless a ball flies: that goes on).
void onFingersTogether(app::Context& ctx);
// A tap of several fingers: two undo, three redo.
void onFingersTap(app::Context& ctx, int fingers);

}  // namespace editor
