/*
 * Performs undo and redo as one exchange between a stored side and the live editor. A step opens
 * with whole copies of the state, frames and lines; finish() reduces the frames and lines to
 * differences, and swap() then trades sides, so one call undoes and the next redoes. Fingerprints
 * of the live side, renewed after each exchange, tell whether the stored differences still fit.
 */
#include "editor/edit_step.h"

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "storage/settings.h"

namespace editor {

namespace {

// Every step in the history is an EditStep: the editor makes them all.
EditStep* stepOf(model::Change* change) { return static_cast<EditStep*>(change); }

}  // namespace

EditStep::EditStep(Editor& ed)
    : ed_(ed), other_(captureState(ed)), framesBefore_(ed.play.frames), linesBefore_(ed.view.drawnLines) {}

bool EditStep::finish() {
    frames_ = model::FramesChange::between(std::move(framesBefore_), ed_.play.frames);
    framesBefore_ = {};
    bool kept = !frames_.empty() || changesPlay(other_, captureState(ed_)) || strokesDiffer(linesBefore_, ed_.view.drawnLines);
    if (!kept) {
        // Nothing worth a step happened, yet the path lines may have been redrawn. The steps
        // before and after the present both meet at the lines as they were, so both are moved on
        // to the new ones.
        if (fingerprint(linesBefore_) != fingerprint(ed_.view.drawnLines)) {
            if (EditStep* last = stepOf(ed_.history.lastDone())) last->followLines(linesBefore_);
            if (EditStep* next = stepOf(ed_.history.firstUndone())) next->followLines(linesBefore_);
        }
        return false;
    }
    lines_ = LinesChange::between(std::move(linesBefore_), ed_.view.drawnLines);
    linesBefore_ = {};
    framesNow_ = frames_.fingerprint(ed_.play.frames);
    linesNow_ = fingerprint(ed_.view.drawnLines);
    return true;
}

void EditStep::followLines(const std::vector<view::DrawnLine>& was) {
    if (!linesKept_ || fingerprint(was) != linesNow_) return;
    // Swapping the old lines through the stored difference yields the step's far side; the
    // difference is then taken afresh from there to the lines now showing.
    std::vector<view::DrawnLine> other = was;
    lines_.swap(other);
    lines_ = LinesChange::between(std::move(other), ed_.view.drawnLines);
    linesNow_ = fingerprint(ed_.view.drawnLines);
}

bool EditStep::swap() {
    // Tested before anything is touched, so a refusal leaves the editor as it was.
    if (frames_.fingerprint(ed_.play.frames) != framesNow_) return false;
    EditorState now = captureState(ed_);
    const bool linesFit = linesKept_ && fingerprint(ed_.view.drawnLines) == linesNow_;
    if (!linesFit) {
        // Nothing sets this back to true, so later swaps of this step also redraw the path lines
        // from the frames.
        linesKept_ = false;
        lines_ = {};
    }
    restoreState(ed_, other_);
    frames_.swap(ed_.play.frames);
    if (linesFit) lines_.swap(ed_.view.drawnLines);
    showSwappedLines(linesFit);
    // Compared while other_ still holds the side just restored; the settings are written only if
    // the lineup changed.
    if (now.lineup != other_.lineup) storage::saveSettingsOrLog(*ed_.files, ed_.settings);
    other_ = std::move(now);
    framesNow_ = frames_.fingerprint(ed_.play.frames);
    // Taken after the lines are shown, since redrawing them can change drawnLines.
    linesNow_ = fingerprint(ed_.view.drawnLines);
    return true;
}

// The path groups, arrowheads and strokes of the side restored go back into their layers. Lines that changed by no step are drawn anew from the frames.
void EditStep::showSwappedLines(bool fit) {
    if (!fit) {
        ed_.view.pathLayer->removeAll();
        clearPathLines(ed_);
        drawPathLines(ed_, 0);
        return;
    }
    ed_.view.lineLayer->removeAll();
    ed_.view.pathLayer->removeAll();
    for (const view::DrawnLine& l : ed_.view.drawnLines) {
        bool ownLine = l.kind == view::DrawnLine::Kind::Arm || l.kind == view::DrawnLine::Kind::Stroke;
        engine::Group& layer = ownLine ? *ed_.view.lineLayer : *ed_.view.pathLayer;
        if (l.shownBy->parent() != &layer) layer.insert(l.shownBy);
    }
}

// Meant for a step that is still open: finish() empties framesBefore_, and abandoning after that
// would leave the play without its frames.
void EditStep::abandon() {
    restoreState(ed_, other_);
    ed_.play.frames = std::move(framesBefore_);
    ed_.view.drawnLines = std::move(linesBefore_);
    showSwappedLines(true);
}

std::size_t EditStep::bytes() const {
    return sizeof(*this) + stateBytes(other_) + frames_.bytes() + lines_.bytes() - sizeof(frames_) - sizeof(lines_);
}

}  // namespace editor
