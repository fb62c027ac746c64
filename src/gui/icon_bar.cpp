/*
 * Draws a row of equal slots under a single touch surface and works out the slot from the finger's
 * position. One touch at a time owns the bar: its slot number is fixed in buttonDown_ when it
 * begins and read back when it ends. spec_.slots and looks_ run in parallel, slot k at index k -
 * 1, and the slot setters change the spec and then redraw through drawSlot().
 */
#include "gui/icon_bar.h"

#include <algorithm>
#include <cmath>

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

nlohmann::json ButtonDown::toJson() const {
    switch (state_) {
        case State::Absent: return nullptr;
        // A touch held on a disabled slot gives the number 0, which is distinct from the false of
        // a release.
        case State::Held: return slot_;
        case State::Released: return false;
    }
    return nullptr;
}

IconBar::IconBar(Kit& kit, IconBarSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

double IconBar::naturalHeight(double) const { return kit_.px(56); }

// Without slots the whole width is returned, which avoids dividing by zero.
double IconBar::slotWidth() const { return slotCount() > 0 ? box_.width / slotCount() : box_.width; }

int IconBar::slotAt(double localX) const {
    // With four slots on a bar 400 wide, x = 250 gives slot 3, and x = 400 would give 5 but is
    // clamped to 4. The inner max keeps the clamp's upper bound from falling below 1 when there
    // are no slots.
    return std::clamp(int(std::floor(localX / slotWidth())) + 1, 1, std::max(1, slotCount()));
}

void IconBar::build() {
    const auto& c = kit_.theme().colors;
    double line = kit_.px(kit_.theme().metrics.border);
    addGradient(*root_, {0, 0, box_.width, box_.height}, c.barTop, c.barBottom);
    engine::Color sheen{1, 1, 1, float(spec_.gloss)};
    addGradient(*root_, {0, 0, box_.width, box_.height / 2}, sheen, {1, 1, 1, float(spec_.gloss * 0.25)});
    addRect(*root_, {0, 0, box_.width, line}, c.barLine);
    for (int k = 1; k < slotCount(); ++k)
        addRect(*root_, {k * slotWidth() - line / 2, box_.height * 0.18, line, box_.height * 0.64},
                {c.barLine.r, c.barLine.g, c.barLine.b, 0.35f});

    for (int k = 1; k <= slotCount(); ++k) {
        auto* g = root_->add<engine::Group>();
        g->x = (k - 1) * slotWidth();
        double inset = kit_.px(3);
        auto* pressed =
            addRect(*g, {inset, inset, slotWidth() - 2 * inset, box_.height - 2 * inset}, c.barPressed, kit_.px(8));
        pressed->visible = false;
        auto* icon = addText(*g, kit_.text(Font::Icons, spec_.iconSize), "", c.text);
        auto* caption = addText(*g, kit_.text(Font::Regular, spec_.captionSize), "", c.textMuted);
        // Must come before drawSlot(k), which looks the slot up in looks_.
        looks_.push_back({g, pressed, icon, caption});
        drawSlot(k);
    }

    auto* surface = addSurface(*root_, {0, 0, box_.width, box_.height});
    listen(*surface, [this, surface](const engine::TouchEvent& e) { return onTouch(e, *surface); });
}

void IconBar::drawSlot(int slot) {
    const IconSlot& s = spec_.slots[slot - 1];
    SlotLook& look = looks_[slot - 1];
    setText(*look.icon, kit_.text(Font::Icons, spec_.iconSize), kit_.theme().icon(s.icon));
    setText(*look.caption, kit_.text(Font::Regular, spec_.captionSize), s.caption);
    double h = box_.height;
    bool captioned = !s.caption.empty();
    // A captioned icon moves up to make room, and the caption's top touches the icon's bottom. At
    // height 100 with an icon 30 high and a caption 16 high, their centres are at 42 and 65.
    double iconY = captioned ? h * 0.42 : h / 2;
    placeText(*look.icon, engine::Align::Center, 0, slotWidth(), iconY);
    placeText(*look.caption, engine::Align::Center, 0, slotWidth(),
              iconY + look.icon->height / 2 + look.caption->height / 2);
    look.icon->alpha = look.caption->alpha = s.enabled ? 1.0 : 0.3;
}

bool IconBar::onTouch(const engine::TouchEvent& e, engine::DisplayObject& surface) {
    using engine::Phase;
    if (e.phase == Phase::Began) {
        // A second finger is ignored while the first one holds the bar.
        if ((touch_ && *touch_ != e.id) || slotCount() == 0) return true;
        touch_ = e.id;
        // Focus keeps the touch coming here after the finger leaves the bar, so its end is still
        // seen.
        kit_.stage().setFocus(&surface, e.id);
        int slot = slotAt(e.x - toContent(0, 0).x);
        bool enabled = spec_.slots[slot - 1].enabled;
        looks_[slot - 1].pressed->visible = enabled;
        // Set before onPress, so the handler already reads the held number from buttonDown().
        buttonDown_ = ButtonDown::held(enabled ? slot : 0);
        if (spec_.onPress) spec_.onPress(enabled ? slot : 0);
        return true;
    }
    if (touch_ != e.id || e.phase == Phase::Moved) return true;
    touch_.reset();
    kit_.stage().releaseFocus(e.id);
    for (auto& look : looks_) look.pressed->visible = false;
    // Taken from the press, not from the finger's present place, so moving or disabling the slot
    // meanwhile does not change the number.
    int slot = buttonDown_.slot().value_or(0);
    if (spec_.onRelease) spec_.onRelease(slot);
    // Follows onRelease, so that handler still sees the slot as held.
    buttonDown_ = ButtonDown::released();
    return true;
}

int IconBar::icon(int slot) const { return valid(slot) ? spec_.slots[slot - 1].icon : 0; }

void IconBar::setIcon(int slot, int icon) {
    if (!valid(slot)) return;
    spec_.slots[slot - 1].icon = icon;
    drawSlot(slot);
}

bool IconBar::enabled(int slot) const { return valid(slot) && spec_.slots[slot - 1].enabled; }

void IconBar::setEnabled(int slot, bool enabled) {
    if (!valid(slot)) return;
    spec_.slots[slot - 1].enabled = enabled;
    drawSlot(slot);
}

void IconBar::setCaption(int slot, const std::string& caption) {
    if (!valid(slot)) return;
    spec_.slots[slot - 1].caption = caption;
    drawSlot(slot);
}

// The half slot back gives the centre: with slots 100 wide, slot 3 is at 250. The number is not
// range-checked here.
Point IconBar::slotPoint(int slot) const { return toContent((slot - 0.5) * slotWidth(), box_.height / 2); }

}  // namespace gui
