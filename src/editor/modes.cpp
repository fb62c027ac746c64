#include "editor/modes.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/command_bar.h"
#include "gui/kit.h"

namespace editor {

namespace {

void setBallGestures(app::Context& ctx, bool on) {
    for (model::Ball* b : ctx.ballimage)
        if (b->visible) b->gestures = on;
}

void showWidget(app::Context& ctx, const char* name, bool visible) {
    if (gui::Widget* w = ctx.GUI->find(name)) w->setVisible(visible);
}

void showArrows(app::Context& ctx, int from, int to, bool visible) {
    for (int n = from; n <= to; ++n)
        if (ctx.arrows[n]) ctx.arrows[n]->visible = visible;
}

}  // namespace

void placeModeOn(app::Context& ctx) {
    ctx.placeflag = true;
    showWidget(ctx, "BUT_OK", true);
    showWidget(ctx, "BUT_EXPORT", false);
    if (auto* label = ctx.GUI->find<gui::Label>("playname")) label->setCaption("");
    showWidget(ctx, "lblBack", true);
    showArrows(ctx, 1, 4, true);
    showArrows(ctx, 5, 8, ctx.mySettings.blueplayers >= 1);
    if (!ctx.formationList.empty()) showArrows(ctx, 11, 12, true);
    setBarForMode(ctx, true);
    setBallGestures(ctx, true);
}

void placeModeOff(app::Context& ctx) {
    ctx.placeflag = false;
    showWidget(ctx, "BUT_OK", false);
    showWidget(ctx, "BUT_EXPORT", true);
    showWidget(ctx, "lblBack", false);
    showArrows(ctx, 1, 12, false);
    setBarForMode(ctx, false);
    setBallGestures(ctx, false);
}

void setSlotEnabled(app::Context& ctx, int slot, bool enabled) {
    if (ctx.V.Menu) ctx.V.Menu->setEnabled(slot, enabled);
}

void showDrawIcon(app::Context& ctx, bool drawing) {
    if (ctx.V.Menu) ctx.V.Menu->setIcon(16, drawing ? 82 : 83);
}

// Closed this way the message still releases windowopen, or nothing would: the editor would
// ignore every tap from then on.
void closeAlertIfShowing(app::Context& ctx) {
    if (!ctx.GUI || !ctx.GUI->isShowing("WIN_ALERT")) return;
    ctx.GUI->destroy("WIN_ALERT");
    app::releaseAlert(ctx);
}

}  // namespace editor
