#include "editor/playback.h"
#include "editor/editor.h"

#include "editor/editor.h"
#include "editor/undo.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

void rewind(Editor& ed) {
    ed.runtime.cancel(ed.playbackTimer);
    ed.play.rewind();
}

// Drawing the lines anew takes the freehand strokes away: a change a coach can take back.
void play(Editor& ed) {
    beginChange(ed);
    app::raise(ed.hooks.clearPathLines);
    app::raise(ed.hooks.allPathLines);
    ed.runtime.cancel(ed.playbackTimer);
    if (ed.play.currentFrame >= int(ed.play.frames.size())) ed.play.currentFrame = 1;
    // The delay is read now: a changed setting applies from the next Play.
    ed.playbackTimer = ed.runtime.every(ed.settings.playbackdelay, 0, [&ed](const engine::TimerEvent&) { showNextFrame(ed); });
}

void stop(Editor& ed) { ed.runtime.cancel(ed.playbackTimer); }

void showNextFrame(Editor& ed) {
    int n = int(ed.play.frames.size());
    if (ed.play.currentFrame >= n) {
        ed.runtime.cancel(ed.playbackTimer);
        ed.play.currentFrame = n;
        return;
    }
    ++ed.play.currentFrame;
    showFrame(ed.play, ed.play.currentFrame, 0);
}

}  // namespace editor
