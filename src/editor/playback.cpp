#include "editor/playback.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/undo.h"
#include "model/frame_apply.h"

namespace editor {

using namespace model;

void rewind(app::Context& ctx) {
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    ctx.play.rewind();
}

// Drawing the lines anew takes the freehand strokes away: a change a coach can take back.
void play(app::Context& ctx) {
    beginChange(ctx);
    app::raise(ctx.hooks.clearPathLines);
    app::raise(ctx.hooks.allPathLines);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    if (ctx.play.currentFrame >= int(ctx.play.frames.size())) ctx.play.currentFrame = 1;
    // The delay is read now: a changed setting applies from the next Play.
    ctx.editor->playbackTimer = ctx.runtime.every(ctx.settings.playbackdelay, 0, [&ctx](const engine::TimerEvent&) { showNextFrame(ctx); });
}

void stop(app::Context& ctx) { ctx.runtime.cancel(ctx.editor->playbackTimer); }

void showNextFrame(app::Context& ctx) {
    int n = int(ctx.play.frames.size());
    if (ctx.play.currentFrame >= n) {
        ctx.runtime.cancel(ctx.editor->playbackTimer);
        ctx.play.currentFrame = n;
        return;
    }
    ++ctx.play.currentFrame;
    showFrame(ctx.play, ctx.play.currentFrame, 0);
}

}  // namespace editor
