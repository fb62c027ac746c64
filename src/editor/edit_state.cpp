/*
 * Copies the editor's undoable state out and back, decides whether two copies differ enough to
 * make an undo step, and estimates what a copy costs in memory. EditStep captures when it opens,
 * compares when it finishes, and restores on a swap or when abandoned. Frames and drawn lines are
 * outside these copies, so the caller puts them back itself.
 */
#include "editor/edit_state.h"

#include <algorithm>

#include "editor/modes.h"

namespace editor {

namespace {

// The things as a coach sees them: where they lie on top of each other is no change.
template <class Thing>
bool sameThings(const std::vector<Thing>& a, const std::vector<Thing>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Thing x, Thing y) {
        x.raised = y.raised = 0;
        return x == y;
    });
}

}  // namespace

// Both ed.play and ed are cut down to their PlayState and EditorValues parts, which leaves out the
// gesture and the flight in progress.
EditorState captureState(const Editor& ed) { return {ed.play, ed, ed.settings.lineup, ed.catalogue.playbook}; }

// The casts assign those parts alone and leave the rest of the editor standing. showMode comes
// last because it draws from the values just put back.
void restoreState(Editor& ed, const EditorState& s) {
    static_cast<model::PlayState&>(ed.play) = s.play;
    static_cast<EditorValues&>(ed) = s.values;
    ed.settings.lineup = s.lineup;
    ed.catalogue.playbook = s.playbook;
    showMode(ed);
}

bool changesPlay(const EditorState& a, const EditorState& b) {
    // A change of focus, drag point or drawing switch alone is not compared here, so it makes no
    // step.
    const EditorValues &x = a.values, &y = b.values;
    if (x.inPlaceMode != y.inPlaceMode || a.play.pylonsShown != b.play.pylonsShown ||
        a.play.description != b.play.description || x.block != y.block || a.lineup != b.lineup ||
        x.playName != y.playName || x.thingsMade != y.thingsMade)
        return true;
    // In record mode the things follow the frame shown.
    return y.inPlaceMode && (!sameThings(a.play.players, b.play.players) || !sameThings(a.play.balls, b.play.balls) ||
                             !sameThings(a.play.pylons, b.play.pylons) || x.ballGestures != y.ballGestures);
}

std::size_t stateBytes(const EditorState& s) {
    const EditorValues& v = s.values;
    return sizeof(s) + s.play.players.capacity() * sizeof(model::Player) +
           s.play.balls.capacity() * sizeof(model::Ball) + s.play.pylons.capacity() * sizeof(model::Pylon) +
           s.play.description.capacity() + v.playName.capacity() + v.fileName.capacity() + v.saveName.capacity();
}

}  // namespace editor
