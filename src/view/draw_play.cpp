/*
 * Redraws or clears the path lines, then syncs the sprites with the play.
 */
#include "view/draw_play.h"

#include "view/path_lines.h"

namespace view {

void drawPlay(PlayView& view, const model::Play& play, bool showLines) {
    if (showLines)
        drawPathLines(view, play, 0);
    else
        clearPathLines(view);
    view.sprites.sync(play);
}

}  // namespace view
