#include "editor/drawing.h"

#include <cmath>

#include "app/context.h"
#include "editor/modes.h"
#include "editor/path_lines.h"

namespace editor {

namespace {

constexpr double kStrokeStep = 4;  // a move must pass this on one axis to draw

// The stroke's last point is (startx, starty); (0, 0), which no rink touch reaches, is none.
bool hasStrokePoint(const app::Context& ctx) { return ctx.startx != 0 || ctx.starty != 0; }

void setStrokePoint(app::Context& ctx, double x, double y) {
    ctx.startx = x;
    ctx.starty = y;
}

}  // namespace

void onCourtTouch(app::Context& ctx, engine::Phase phase, double x, double y) {
    if (!ctx.scribble) return;
    ctx.runtime.cancel(ctx.timer1);
    switch (phase) {
        case engine::Phase::Began: setStrokePoint(ctx, x, y); break;
        case engine::Phase::Moved:
            // A stroke that slid onto the rink from elsewhere starts where it arrives.
            if (!hasStrokePoint(ctx)) {
                setStrokePoint(ctx, x, y);
            } else if (std::abs(x - ctx.startx) > kStrokeStep || std::abs(y - ctx.starty) > kStrokeStep) {
                drawIntoLinegroup(ctx, app::DrawnLine::Kind::Stroke, {ctx.startx, ctx.starty}, {x, y});
                setStrokePoint(ctx, x, y);
            }
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: setStrokePoint(ctx, 0, 0); break;
    }
}

void toggleDrawing(app::Context& ctx) {
    ctx.scribble = !ctx.scribble;
    showDrawIcon(ctx, ctx.scribble);
    if (ctx.scribble) setSlotEnabled(ctx, Command::Reset, true);
}

}  // namespace editor
