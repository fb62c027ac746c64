#include "editor/edit_step.h"
#include "editor/editor.h"

#include "app/context.h"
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

EditStep::EditStep(app::Context& ctx)
    : ctx_(ctx), other_(captureState(ctx)), framesBefore_(ctx.play.frames), linesBefore_(ctx.editor->drawnLines) {}

bool EditStep::finish() {
    framesOther_ = model::fingerprint(framesBefore_);
    frames_ = model::FramesChange::between(std::move(framesBefore_), ctx_.play.frames);
    framesBefore_ = {};
    bool kept = !frames_.empty() || changesPlay(other_, captureState(ctx_)) || strokesDiffer(linesBefore_, ctx_.editor->drawnLines);
    if (!kept) {
        if (fingerprint(linesBefore_) != fingerprint(ctx_.editor->drawnLines)) {
            if (EditStep* last = stepOf(ctx_.history.lastDone())) last->followLines(linesBefore_);
            if (EditStep* next = stepOf(ctx_.history.firstUndone())) next->followLines(linesBefore_);
        }
        return false;
    }
    lines_ = LinesChange::between(std::move(linesBefore_), ctx_.editor->drawnLines);
    linesBefore_ = {};
    framesNow_ = model::fingerprint(ctx_.play.frames);
    linesNow_ = fingerprint(ctx_.editor->drawnLines);
    return true;
}

void EditStep::followLines(const std::vector<editor::DrawnLine>& was) {
    if (!linesKept_ || fingerprint(was) != linesNow_) return;
    std::vector<editor::DrawnLine> other = was;
    lines_.swap(other);
    lines_ = LinesChange::between(std::move(other), ctx_.editor->drawnLines);
    linesNow_ = fingerprint(ctx_.editor->drawnLines);
}

bool EditStep::swap() {
    if (model::fingerprint(ctx_.play.frames) != framesNow_) return false;
    EditorState now = captureState(ctx_);
    const bool linesFit = linesKept_ && fingerprint(ctx_.editor->drawnLines) == linesNow_;
    if (!linesFit) {
        linesKept_ = false;
        lines_ = {};
    }
    restoreState(ctx_, other_);
    frames_.swap(ctx_.play.frames);
    if (linesFit) lines_.swap(ctx_.editor->drawnLines);
    showSwappedLines(linesFit);
    if (settingsDiffer(now, other_)) storage::saveSettings(*ctx_.files, ctx_.settings);
    other_ = std::move(now);
    std::swap(framesNow_, framesOther_);
    linesNow_ = fingerprint(ctx_.editor->drawnLines);
    return true;
}

// The scene holds the path groups of the side restored; the arrowheads and strokes go back
// into their layer. Lines that changed by no step are drawn anew from the frames.
void EditStep::showSwappedLines(bool fit) {
    if (!fit) {
        for (const auto& o : std::vector<engine::ObjectPtr>(ctx_.editor->scene->children()))
            if (o->name == "path") o->removeSelf();
        clearPathLines(ctx_);
        drawPathLines(ctx_, 0);
        return;
    }
    ctx_.editor->lineLayer->removeAll();
    for (const editor::DrawnLine& l : ctx_.editor->drawnLines)
        if (l.kind == editor::DrawnLine::Kind::Arm || l.kind == editor::DrawnLine::Kind::Stroke) ctx_.editor->lineLayer->insert(l.shownBy);
}

void EditStep::abandon() {
    restoreState(ctx_, other_);
    ctx_.play.frames = std::move(framesBefore_);
    ctx_.editor->drawnLines = std::move(linesBefore_);
    showSwappedLines(true);
}

std::size_t EditStep::bytes() const {
    return sizeof(*this) + stateBytes(other_) + frames_.bytes() + lines_.bytes() - sizeof(frames_) - sizeof(lines_);
}

}  // namespace editor
