/*
 * Makes the rink picture and the backdrop, and passes the rink's taps and touches on to the
 * editor.
 */
#include "editor/rink.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/placement.h"

#include "editor/editor.h"

namespace editor {

// The two sides of 1024 follow different rules: a width of 2048 gives 493 * 1.5 = 739.5, while 512
// by 768 gives 384.
double rinkHeight(double w, double h) {
    if (w > 1024) return 493 * (2 - 1024 / w);
    if (w < 1024) return h * w / 1024;
    return 493;
}

void showRink(Editor& ed, double) {
    if (ed.rink) ed.rink->removeSelf();
    auto* court = ed.scene->add<engine::Image>("f1.png", ed.screen.width(), rinkHeight(ed.screen.width(), ed.screen.height()));
    court->name = "court2";
    court->x = ed.screen.centreX();
    court->y = ed.screen.centreY();
    court->setTapListener([&ed](const engine::TapEvent& e) {
        onRinkTap(ed, e.x, e.y);
        return true;
    });
    court->setTouchListener([&ed](const engine::TouchEvent& e) {
        onRinkTouch(ed, e.phase, e.x, e.y);
        return true;
    });
    court->toBack();
    ed.rink = court;
}

void addBackdrop(engine::Runtime& runtime, const services::ContentArea& a) {
    // The origin is subtracted once for each side: a screenWidth of 1024 with originX -40 gives a
    // backdrop 1104 wide.
    auto* back = runtime.stage().scenes().add<engine::Rect>(a.screenWidth - 2 * a.originX, a.screenHeight - 2 * a.originY);
    back->name = "backdrop";
    back->x = a.screenWidth / 2.0;
    back->y = a.screenHeight / 2.0;
    back->fill = {28 / 255.f, 36 / 255.f, 48 / 255.f, 1};
    back->toBack();
}

}  // namespace editor
