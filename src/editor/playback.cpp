#include "editor/playback.h"

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/undo.h"
#include "model/playback.h"

namespace editor {

void rewind(Editor& ed) {
    ed.runtime.cancel(ed.playbackTimer);
    ed.play.rewind();
}

// Drawing the lines anew takes the freehand strokes away: a change a coach can take back.
void play(Editor& ed) {
    beginChange(ed);
    clearPathLines(ed);
    drawPathLines(ed, 0);
    ed.runtime.cancel(ed.playbackTimer);
    model::beginPlayback(ed.play);
    // The delay is read now: a changed setting applies from the next Play.
    ed.playbackTimer = ed.runtime.every(ed.settings.playbackDelayMs, 0, [&ed](const engine::TimerEvent&) { showNextFrame(ed); });
}

void stop(Editor& ed) { ed.runtime.cancel(ed.playbackTimer); }

void showNextFrame(Editor& ed) {
    if (!model::showNextFrame(ed.play)) ed.runtime.cancel(ed.playbackTimer);
}

}  // namespace editor
