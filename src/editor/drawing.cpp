#include "editor/drawing.h"
#include "editor/editor.h"

#include <cmath>

#include "editor/editor.h"
#include "editor/command_bar.h"
#include "view/path_lines.h"
#include "editor/undo.h"

namespace editor {

namespace {

constexpr double kStrokeStep = 4;  // a move must pass this on one axis to draw

// The stroke's last point is (startx, starty); (0, 0), which no rink touch reaches, is none.
bool hasStrokePoint(const Editor& ed) { return ed.dragStartX != 0 || ed.dragStartY != 0; }

void setStrokePoint(Editor& ed, double x, double y) {
    ed.dragStartX = x;
    ed.dragStartY = y;
}

}  // namespace

void onRinkTouch(Editor& ed, engine::Phase phase, double x, double y) {
    if (!ed.drawingOn) return;
    beginChange(ed);
    ed.runtime.cancel(ed.playbackTimer);
    switch (phase) {
        case engine::Phase::Began: setStrokePoint(ed, x, y); break;
        case engine::Phase::Moved:
            // A stroke that slid onto the rink from elsewhere starts where it arrives.
            if (!hasStrokePoint(ed)) {
                setStrokePoint(ed, x, y);
            } else if (std::abs(x - ed.dragStartX) > kStrokeStep || std::abs(y - ed.dragStartY) > kStrokeStep) {
                view::drawIntoLinegroup(ed.view, view::DrawnLine::Kind::Stroke, {ed.dragStartX, ed.dragStartY}, {x, y});
                setStrokePoint(ed, x, y);
            }
            break;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: setStrokePoint(ed, 0, 0); break;
    }
}

void toggleDrawing(Editor& ed) {
    ed.drawingOn = !ed.drawingOn;
    if (ed.drawingOn) ed.resetOffered = true;
    showBar(ed);
}

}  // namespace editor
