#include "editor/path_lines.h"

#include "view/path_lines.h"

namespace editor {

void drawPathLines(Editor& ed, int player) {
    if (!ed.settings.showLines || !view::drawPathLines(ed.view, ed.play, player)) return;
    for (model::Player& p : ed.play.players)
        if ((player == 0 || p.index == player) && p.visible) ed.play.raise(p);
}

void clearPathLines(Editor& ed) { view::clearPathLines(ed.view); }

}  // namespace editor
