#include "editor/rink.h"
#include "editor/editor.h"

#include "app/context.h"

namespace editor {

double rinkHeight(double w, double h) {
    if (w > 1024) return 493 * (2 - 1024 / w);
    if (w < 1024) return h * w / 1024;
    return 493;
}

void showRink(app::Context& ctx, double) {
    if (ctx.editor->rink) ctx.editor->rink->removeSelf();
    auto* court = ctx.editor->scene->add<engine::Image>("f1.png", ctx.screen.width(), rinkHeight(ctx.screen.width(), ctx.screen.height()));
    court->name = "court2";
    court->x = ctx.screen.centreX();
    court->y = ctx.screen.centreY();
    court->setTapListener([&ctx](const engine::TapEvent& e) {
        app::raise(ctx.hooks.rinkTap, e.x, e.y);
        return true;
    });
    court->setTouchListener([&ctx](const engine::TouchEvent& e) {
        app::raise(ctx.hooks.rinkTouch, e.phase, e.x, e.y);
        return true;
    });
    court->toBack();
    ctx.editor->rink = court;
}

void addBackdrop(engine::Runtime& runtime, const app::ContentArea& a) {
    auto* back = runtime.stage().scenes().add<engine::Rect>(a.screenWidth - 2 * a.originX, a.screenHeight - 2 * a.originY);
    back->name = "backdrop";
    back->x = a.screenWidth / 2.0;
    back->y = a.screenHeight / 2.0;
    back->fill = {28 / 255.f, 36 / 255.f, 48 / 255.f, 1};
    back->toBack();
}

}  // namespace editor
