/*
 * Groups edits into history steps and moves through them. beginChange opens a step, further calls
 * join it, and closeStep ends it once settled or when forced, updating the recovery file only if
 * the history kept the step.
 */
#include "editor/undo.h"
#include "editor/editor.h"

#include <memory>

#include "editor/edit_step.h"
#include "editor/recovery.h"
#include "editor/undo_buttons.h"
#include "editor/editor.h"
#include "gui/kit.h"

namespace editor {

namespace {

bool settled(const Editor& ed) {
    return !ed.flight && !ed.runtime.stage().anyTouching() && !(ed.kit && ed.kit->modalShowing());
}

// A step kept is a settled change: the recovery file follows it.
void closeStep(Editor& ed) {
    if (ed.history.close()) keepRecovery(ed);
}

template <class Move>
bool moveInHistory(Editor& ed, Move move) {
    if (!canUndoNow(ed)) return false;
    // An open step is closed first, so that undo takes back that change rather than the one before
    // it.
    closeStep(ed);
    // Stopped before the move, so the playback timer does not run on over a play that undo or redo
    // has changed.
    ed.runtime.cancel(ed.playbackTimer);
    bool moved = move(ed.history);
    if (moved) keepRecovery(ed);
    showUndoButtons(ed);
    return moved;
}

}  // namespace

void beginChange(Editor& ed) {
    if (ed.history.isOpen()) return;
    services::raise(ed.hooks.stepBegins);
    ed.history.open(std::make_unique<EditStep>(ed));
}

void settleChange(Editor& ed) {
    if (ed.history.isOpen() && settled(ed)) closeStep(ed);
    showUndoButtons(ed);
}

void endChange(Editor& ed) { closeStep(ed); }

bool canUndoNow(const Editor& ed) { return settled(ed) && ed.nativeAlerts.empty(); }

bool undo(Editor& ed) {
    return moveInHistory(ed, [](model::History& h) { return h.undo(); });
}

bool redo(Editor& ed) {
    return moveInHistory(ed, [](model::History& h) { return h.redo(); });
}

void onFingersTogether(Editor& ed) {
    // During a flight the open step also covers the moving ball, so it must stay open.
    if (!ed.flight) ed.history.abandonOpen();
}

void onFingersTap(Editor& ed, int fingers) {
    if (fingers == 2) static_cast<void>(undo(ed));
    else if (fingers == 3) static_cast<void>(redo(ed));
}

}  // namespace editor
