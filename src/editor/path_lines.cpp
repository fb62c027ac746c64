#include "editor/path_lines.h"

#include "view/path_lines.h"

namespace editor {

void drawPathLines(Editor& ed, int player) {
    if (!ed.settings.showLines) return;
    for (int k : view::drawPathLines(ed.view, ed.play, player))
        if (model::Player& p = ed.play.player(k); p.visible) ed.play.raise(p);
}

void clearPathLines(Editor& ed) { view::clearPathLines(ed.view); }

}  // namespace editor
