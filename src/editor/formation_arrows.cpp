#include "app/context.h"
#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/undo.h"

namespace editor {

namespace {

void showFormation(app::Context& ctx, int index) {
    beginChange(ctx);
    ctx.editor->formationIndex = index;
    loadPlay(ctx, ctx.editor->formationList[size_t(index - 1)], true);
}

}  // namespace

// From index 0 the left arrow shows the last formation. An index left beyond a list that a
// rebuild has shortened also goes to the last one.
void showPreviousFormation(app::Context& ctx) {
    beginChange(ctx);
    ctx.catalogue.playbook = 1;
    const int count = int(ctx.editor->formationList.size());
    if (count == 0) return;
    int index = ctx.editor->formationIndex - 1;
    if (index < 1 || index > count) index = count;
    showFormation(ctx, index);
}

// From index 0, or from beyond the end of a shortened list, the right arrow shows the first.
void showNextFormation(app::Context& ctx) {
    beginChange(ctx);
    ctx.catalogue.playbook = 1;
    const int count = int(ctx.editor->formationList.size());
    if (count == 0) return;
    int index = ctx.editor->formationIndex + 1;
    if (index < 1 || index > count) index = 1;
    showFormation(ctx, index);
}

void bindFormationArrows(app::Context& ctx) {
    ctx.hooks.previousFormation = [&ctx] { showPreviousFormation(ctx); };
    ctx.hooks.nextFormation = [&ctx] { showNextFormation(ctx); };
}

}  // namespace editor
