#include "editor/modes.h"
#include "editor/editor.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/command_bar.h"
#include "gui/kit.h"

namespace editor {

namespace {

void setBallGestures(app::Context& ctx, bool on) {
    for (model::Ball* b : ctx.play.balls)
        if (b->visible) b->gestures = on;
}

void showWidget(app::Context& ctx, const char* name, bool visible) {
    if (gui::Widget* w = ctx.kit->find(name)) w->setVisible(visible);
}

void showArrows(app::Context& ctx, int from, int to, bool visible) {
    for (int n = from; n <= to; ++n)
        if (ctx.editor->arrows[n]) ctx.editor->arrows[n]->visible = visible;
}

}  // namespace

void placeModeOn(app::Context& ctx) {
    ctx.editor->inPlaceMode = true;
    showWidget(ctx, "BUT_OK", true);
    showWidget(ctx, "BUT_EXPORT", false);
    if (auto* label = ctx.kit->find<gui::Label>("playname")) label->setCaption("");
    showWidget(ctx, "lblBack", true);
    showArrows(ctx, 1, 4, true);
    showArrows(ctx, 5, 8, ctx.settings.blueplayers >= 1);
    if (!ctx.editor->formationList.empty()) showArrows(ctx, 11, 12, true);
    setBarForMode(ctx, true);
    setBallGestures(ctx, true);
}

void placeModeOff(app::Context& ctx) {
    ctx.editor->inPlaceMode = false;
    showWidget(ctx, "BUT_OK", false);
    showWidget(ctx, "BUT_EXPORT", true);
    showWidget(ctx, "lblBack", false);
    showArrows(ctx, 1, 12, false);
    setBarForMode(ctx, false);
    setBallGestures(ctx, false);
}

void setSlotEnabled(app::Context& ctx, app::Command command, bool enabled) {
    if (ctx.editor->commandBar) ctx.editor->commandBar->setEnabled(app::slotOf(command), enabled);
}

void showDrawIcon(app::Context& ctx, bool drawing) {
    if (ctx.editor->commandBar) ctx.editor->commandBar->setIcon(app::slotOf(app::Command::Draw), drawing ? 82 : 83);
}

// Closed this way the message still releases windowopen, or nothing would: the editor would
// ignore every tap from then on.
void closeAlertIfShowing(app::Context& ctx) {
    if (!ctx.kit || !ctx.kit->isShowing("WIN_ALERT")) return;
    ctx.kit->destroy("WIN_ALERT");
    ctx.modal.releaseWindowAfter(ctx.runtime, 200);
}

}  // namespace editor
