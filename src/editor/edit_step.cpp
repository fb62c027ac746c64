#include "editor/edit_step.h"
#include "editor/editor.h"

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "storage/settings.h"

namespace editor {

namespace {

bool settingsDiffer(const EditorState& a, const EditorState& b) {
    return a.redPlayers != b.redPlayers || a.bluePlayers != b.bluePlayers || a.offense != b.offense ||
           a.defense != b.defense;
}

// Every step in the history is an EditStep: the editor makes them all.
EditStep* stepOf(model::Change* change) { return static_cast<EditStep*>(change); }

}  // namespace

EditStep::EditStep(Editor& ed)
    : ed_(ed), other_(captureState(ed)), framesBefore_(ed.play.frames), linesBefore_(ed.drawnLines) {}

bool EditStep::finish() {
    frames_ = model::FramesChange::between(std::move(framesBefore_), ed_.play.frames);
    framesBefore_ = {};
    bool kept = !frames_.empty() || changesPlay(other_, captureState(ed_)) || strokesDiffer(linesBefore_, ed_.drawnLines);
    if (!kept) {
        if (fingerprint(linesBefore_) != fingerprint(ed_.drawnLines)) {
            if (EditStep* last = stepOf(ed_.history.lastDone())) last->followLines(linesBefore_);
            if (EditStep* next = stepOf(ed_.history.firstUndone())) next->followLines(linesBefore_);
        }
        return false;
    }
    lines_ = LinesChange::between(std::move(linesBefore_), ed_.drawnLines);
    linesBefore_ = {};
    framesNow_ = frames_.fingerprint(ed_.play.frames);
    linesNow_ = fingerprint(ed_.drawnLines);
    return true;
}

void EditStep::followLines(const std::vector<editor::DrawnLine>& was) {
    if (!linesKept_ || fingerprint(was) != linesNow_) return;
    std::vector<editor::DrawnLine> other = was;
    lines_.swap(other);
    lines_ = LinesChange::between(std::move(other), ed_.drawnLines);
    linesNow_ = fingerprint(ed_.drawnLines);
}

bool EditStep::swap() {
    if (frames_.fingerprint(ed_.play.frames) != framesNow_) return false;
    EditorState now = captureState(ed_);
    const bool linesFit = linesKept_ && fingerprint(ed_.drawnLines) == linesNow_;
    if (!linesFit) {
        linesKept_ = false;
        lines_ = {};
    }
    restoreState(ed_, other_);
    frames_.swap(ed_.play.frames);
    if (linesFit) lines_.swap(ed_.drawnLines);
    showSwappedLines(linesFit);
    if (settingsDiffer(now, other_)) storage::saveSettings(*ed_.files, ed_.settings);
    other_ = std::move(now);
    framesNow_ = frames_.fingerprint(ed_.play.frames);
    linesNow_ = fingerprint(ed_.drawnLines);
    return true;
}

// The scene holds the path groups of the side restored; the arrowheads and strokes go back
// into their layer. Lines that changed by no step are drawn anew from the frames.
void EditStep::showSwappedLines(bool fit) {
    if (!fit) {
        for (const auto& o : std::vector<engine::ObjectPtr>(ed_.scene->children()))
            if (o->name == "path") o->removeSelf();
        clearPathLines(ed_);
        drawPathLines(ed_, 0);
        return;
    }
    ed_.lineLayer->removeAll();
    for (const editor::DrawnLine& l : ed_.drawnLines)
        if (l.kind == editor::DrawnLine::Kind::Arm || l.kind == editor::DrawnLine::Kind::Stroke) ed_.lineLayer->insert(l.shownBy);
}

void EditStep::abandon() {
    restoreState(ed_, other_);
    ed_.play.frames = std::move(framesBefore_);
    ed_.drawnLines = std::move(linesBefore_);
    showSwappedLines(true);
}

std::size_t EditStep::bytes() const {
    return sizeof(*this) + stateBytes(other_) + frames_.bytes() + lines_.bytes() - sizeof(frames_) - sizeof(lines_);
}

}  // namespace editor
