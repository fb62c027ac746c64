#include "editor/drawing.h"

#include <cmath>

#include "app/context.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "editor/undo.h"

namespace editor {

namespace {

constexpr double kStrokeStep = 4;  // a move must pass this on one axis to draw

// The stroke's last point is (startx, starty); (0, 0), which no rink touch reaches, is none.
bool hasStrokePoint(const app::Context& ctx) { return ctx.dragStartX != 0 || ctx.dragStartY != 0; }

void setStrokePoint(app::Context& ctx, double x, double y) {
    ctx.dragStartX = x;
    ctx.dragStartY = y;
}

}  // namespace

void onRinkTouch(app::Context& ctx, engine::Phase phase, double x, double y) {
    if (!ctx.drawingOn) return;
    beginChange(ctx);
    ctx.runtime.cancel(ctx.playbackTimer);
    switch (phase) {
        case engine::Phase::Began: setStrokePoint(ctx, x, y); break;
        case engine::Phase::Moved:
            // A stroke that slid onto the rink from elsewhere starts where it arrives.
            if (!hasStrokePoint(ctx)) {
                setStrokePoint(ctx, x, y);
            } else if (std::abs(x - ctx.dragStartX) > kStrokeStep || std::abs(y - ctx.dragStartY) > kStrokeStep) {
                drawIntoLinegroup(ctx, app::DrawnLine::Kind::Stroke, {ctx.dragStartX, ctx.dragStartY}, {x, y});
                setStrokePoint(ctx, x, y);
            }
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: setStrokePoint(ctx, 0, 0); break;
    }
}

void toggleDrawing(app::Context& ctx) {
    ctx.drawingOn = !ctx.drawingOn;
    showDrawIcon(ctx, ctx.drawingOn);
    if (ctx.drawingOn) setSlotEnabled(ctx, app::Command::Reset, true);
}

}  // namespace editor
