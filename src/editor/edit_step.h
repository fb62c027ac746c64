// One step of the editing history: opened before the editor changes the play, finished once
// the change has settled. It keeps the side of the change the app is not on: the editor's
// state whole (it is small), the frames and the drawn lines as what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/edit_state.h"
#include "editor/editor.h"
#include "editor/lines_change.h"
#include "model/frames_change.h"
#include "model/history.h"

namespace editor {

class EditStep : public model::Change {
public:
    explicit EditStep(Editor& ed);
    [[nodiscard]] bool finish() override;
    [[nodiscard]] bool swap() override;
    std::size_t bytes() const override;
    void abandon() override;
    // The lines on screen went from `was` to the ones showing now, by no change the history
    // keeps (playback draws them anew): the step takes the new ones for its side.
    void followLines(const std::vector<view::DrawnLine>& was);

private:
    void showSwappedLines(bool fit);

    Editor& ed_;
    EditorState other_;
    // Until the step is finished: the frames and lines as they were when it opened.
    std::vector<model::Frame> framesBefore_;
    std::vector<view::DrawnLine> linesBefore_;
    model::FramesChange frames_;
    LinesChange lines_;
    // Fingerprints of the side the app is on: of the frames the change touches, of the lines.
    std::uint64_t framesNow_ = 0, linesNow_ = 0;
    bool linesKept_ = true;  // false once lines changed by no step: they are drawn anew since
};

}  // namespace editor
