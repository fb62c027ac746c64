#include "editor/drawing.h"
#include "editor/editor.h"

#include <cmath>

#include "app/context.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"

namespace editor {

namespace {

constexpr double kStrokeStep = 4;  // a move must pass this on one axis to draw

// The stroke's last point is (startx, starty); (0, 0), which no rink touch reaches, is none.
bool hasStrokePoint(const app::Context& ctx) { return ctx.editor->dragStartX != 0 || ctx.editor->dragStartY != 0; }

void setStrokePoint(app::Context& ctx, double x, double y) {
    ctx.editor->dragStartX = x;
    ctx.editor->dragStartY = y;
}

}  // namespace

void onRinkTouch(app::Context& ctx, engine::Phase phase, double x, double y) {
    if (!ctx.editor->drawingOn) return;
    beginChange(ctx);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    switch (phase) {
        case engine::Phase::Began: setStrokePoint(ctx, x, y); break;
        case engine::Phase::Moved:
            // A stroke that slid onto the rink from elsewhere starts where it arrives.
            if (!hasStrokePoint(ctx)) {
                setStrokePoint(ctx, x, y);
            } else if (std::abs(x - ctx.editor->dragStartX) > kStrokeStep || std::abs(y - ctx.editor->dragStartY) > kStrokeStep) {
                drawIntoLinegroup(ctx, editor::DrawnLine::Kind::Stroke, {ctx.editor->dragStartX, ctx.editor->dragStartY}, {x, y});
                setStrokePoint(ctx, x, y);
            }
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: setStrokePoint(ctx, 0, 0); break;
    }
}

void toggleDrawing(app::Context& ctx) {
    ctx.editor->drawingOn = !ctx.editor->drawingOn;
    showDrawIcon(ctx, ctx.editor->drawingOn);
    if (ctx.editor->drawingOn) setSlotEnabled(ctx, app::Command::Reset, true);
}

}  // namespace editor
