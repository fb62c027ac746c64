/*
 * Draws each alert as a group in the stage's overlay and keeps its entry in alerts_ until one of
 * its buttons is released. show() builds the group and appends the entry; a button's touch
 * listener calls close(), which takes both away and runs the callback. press() goes through those
 * same listeners with a made-up touch, so a press from code and one by finger end alike.
 */
#include "services/native_alert.h"

#include <algorithm>

#include "engine/display.h"

namespace services {

namespace {

constexpr double kWidth = 300, kButtonHeight = 46, kPad = 18;
const char* kFont = "fonts/DejaVuSans.ttf";
const char* kBold = "fonts/DejaVuSans-Bold.ttf";

}  // namespace

engine::Text* NativeAlerts::addText(engine::Group& g, const std::string& s, const char* font, double size, double y) {
    auto* t = g.add<engine::Text>(s, font, size);
    engine::TextSize m = runtime_.metrics().measure(font, size, s);
    t->width = m.width;
    t->height = m.height;
    t->y = y;
    t->color = {0.07f, 0.07f, 0.09f, 1};
    return t;
}

// The entry is found by comparing group pointers, so closing an alert that is no longer in alerts_
// does nothing and its callback cannot run twice.
void NativeAlerts::close(engine::Group* group, int button) {
    auto it = std::find_if(alerts_.begin(), alerts_.end(),
                           [group](const NativeAlert& a) { return a.group == group; });
    if (it == alerts_.end()) return;
    // The callback is moved out before erase destroys its entry, and runs last, so it may show
    // another alert and change alerts_ itself.
    auto done = std::move(it->onComplete);
    alerts_.erase(it);
    group->removeSelf();
    if (done) done(button);
}

void NativeAlerts::show(NativeAlert alert) {
    auto& overlay = runtime_.stage().overlay();
    auto* g = overlay.add<engine::Group>();
    g->name = "nativeAlert";
    g->x = screen_.centreX();
    g->y = screen_.centreY();

    // Twice the screen's size around the centre, the dim layer reaches half a screen past each
    // edge. Its listeners answer true to touches and taps.
    auto* dim = g->add<engine::Rect>(screen_.width() * 2.0, screen_.height() * 2.0);
    dim->fill = {0, 0, 0, 0.35f};
    dim->setTouchListener([](const engine::TouchEvent&) { return true; });
    dim->setTapListener([](const engine::TapEvent&) { return true; });

    int n = std::max<int>(1, alert.buttons.size());
    // The height comes to 36 + 28 + 40 + 46 = 150, so top is -75, the title sits at -47, the
    // message at -15, the button row at 52 and the rule at 29.
    double height = 2 * kPad + 28 + 40 + kButtonHeight;
    auto* box = g->add<engine::Rect>(kWidth, height);
    box->fill = {0.97f, 0.97f, 0.98f, 0.98f};
    box->cornerRadius = 14;
    double top = -height / 2;
    addText(*g, alert.title, kBold, 17, top + kPad + 10);
    addText(*g, alert.message, kFont, 14, top + kPad + 42)->color = {0.2f, 0.2f, 0.24f, 1};
    double rowY = height / 2 - kButtonHeight / 2;
    auto* rule = g->add<engine::Line>(-kWidth / 2, rowY - kButtonHeight / 2, kWidth / 2, rowY - kButtonHeight / 2);
    rule->color = {0.78f, 0.78f, 0.8f, 1};
    for (int k = 1; k <= int(alert.buttons.size()); ++k) {
        // The buttons share the width equally: two are 150 wide, centred at -75 and 75. The last
        // one gets the bold font.
        double w = kWidth / n;
        double cx = -kWidth / 2 + w * (k - 0.5);
        auto* hit = g->add<engine::Rect>(w, kButtonHeight);
        hit->x = cx;
        hit->y = rowY;
        hit->fill = {0, 0, 0, 0};
        hit->name = "alertButton" + std::to_string(k);
        hit->setTouchListener([this, g, k](const engine::TouchEvent& e) {
            if (e.phase != engine::Phase::Ended) return true;
            // The alert goes at once: the tap that follows must not reach what lay under it.
            runtime_.stage().takeTap(e.id);
            close(g, k);
            return true;
        });
        auto* label = addText(*g, alert.buttons[k - 1], k == n ? kBold : kFont, 16, rowY);
        label->x = cx;
        label->color = {0.0f, 0.42f, 0.95f, 1};
        if (k > 1) {
            auto* sep = g->add<engine::Line>(cx - w / 2, rowY - kButtonHeight / 2, cx - w / 2, rowY + kButtonHeight / 2);
            sep->color = rule->color;
        }
    }
    // The alert is moved only here, after its title, message and buttons have been read above.
    alert.group = g;
    alerts_.push_back(std::move(alert));
}

bool NativeAlerts::press(int k) {
    if (alerts_.empty()) return false;
    const NativeAlert& top = alerts_.back();
    if (k < 1 || k > int(top.buttons.size())) return false;
    for (const auto& child : top.group->children()) {
        if (child->name != "alertButton" + std::to_string(k)) continue;
        // A button's place is relative to its group, so the group's own is added. The Ended touch
        // can close the alert and erase the entry top refers to, hence the copied coordinates and
        // the return straight after.
        double x = child->x + top.group->x, y = child->y + top.group->y;
        runtime_.stage().touch(engine::Phase::Began, x, y, 0);
        runtime_.stage().touch(engine::Phase::Ended, x, y, 0);
        return true;
    }
    return false;
}

}  // namespace services
